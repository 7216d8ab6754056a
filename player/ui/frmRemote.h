#pragma once

#include "player/RemotePlayer.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSlider;
class QSystemTrayIcon;
class QToolBar;

// The remote player window: a small window with the transport, the volume and
// the current track, living in the system tray. Its buttons and slider go to
// its context (RemoteCommands); the player writes into it as a RemoteView.
// Where the desktop has no tray, it lives minimized in the task list instead,
// and its close minimizes it.
class frmRemote : public QWidget, public RemoteWindow
{
    Q_OBJECT

public:
    explicit frmRemote(RemoteCommands &context, QWidget *parent = nullptr);
    ~frmRemote() override;

    static QString caption() { return QStringLiteral("Orvak Remote Player"); }
    // Tests and desktops without a tray: whether the tray is used.
    static void setTrayAvailableForTests(std::optional<bool> available);
    static bool trayAvailable();

    // --- PlayerDisplay
    void showTrack(const TrackDisplay &track) override;
    void clearTrack(Reach reach = Reach::Everywhere) override;
    void setTransportReady(bool ready, Reach reach = Reach::Everywhere) override;
    void setTransportState(TransportState state) override;
    TransportState transportState() const override { return m_transportState; }
    void setTime(const QString &time) override;
    // --- VolumeView
    int volumePosition() const override;
    void setVolumePosition(int position) override;
    void setVolumePicture(VolumePicture picture) override;
    VolumePicture volumePicture() const override { return m_volumePicture; }
    void setVolumeEnabled(bool enabled) override;
    // --- RemoteView
    void setCaption(const QString &caption) override;
    bool minimized() const override { return isMinimized(); }
    bool playEnabled() const override;
    // --- RemoteWindow
    void placeAt(QPoint place) override;
    QPoint place() const override;
    QRect screenArea() const override;
    void putInTray() override;
    void showWindow() override;
    void closeWindow() override;

    QAction *button(const QString &key) const;
    QAbstractButton *holdButton(const QString &name) const;
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *trayMenu() const { return m_trayMenu; }
    // The pictures' names of a button ("PlayGreen", ...).
    QString buttonPicture(const QString &key) const;
    // Controls that show help on a right click, with their topics.
    QList<QPair<QWidget *, int>> helpTargets() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QToolBar *addBar(const QString &name, const QStringList &keys, double left, double top, double width,
                     double height);
    QLabel *addDisplay(const QString &name, double left, double top, double width, double height, bool rightAligned);
    QAbstractButton *addHoldButton(const QString &name, const QString &toolTip, double left, bool forward);
    void setPicture(const QString &key, const QString &picture);
    void fitSeekBar();

    RemoteCommands &m_context;
    QFrame *m_fraPlayBottom = nullptr;
    QToolBar *m_tbrVCR1 = nullptr;
    QToolBar *m_tbrVCR2 = nullptr;
    QAbstractButton *m_cmdRewind = nullptr;
    QAbstractButton *m_cmdFF = nullptr;
    QSlider *m_sliVolume = nullptr;
    QLabel *m_imgVolume = nullptr;
    QLabel *m_lblTrackTitle = nullptr;
    QLabel *m_lblTrack = nullptr;
    QLabel *m_lblTrackTime = nullptr;
    QLabel *m_lblTime = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    TransportState m_transportState = TransportState::Stopped;
    VolumePicture m_volumePicture = VolumePicture::Volume;
    bool m_settingVolume = false;
    bool m_closing = false;
};
