#pragma once

#include "player/PlayListRow.h"
#include "player/PlayerDisplay.h"
#include "player/VolumeView.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QSlider;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The controls of the CD Player screen on the main window's frames: the disc
// labels, the track displays and the transport (fraPlayBottom) on fraPlayer, the
// player list lvwPlayList, and the volume picture and slider on fraVolume. It
// shows what the player writes (PlayerDisplay) and reports the user's clicks.
class PlayerFrame : public QObject, public PlayerDisplay, public VolumeView
{
    Q_OBJECT

public:
    // The frames and the list belong to the main window; they are held weakly.
    PlayerFrame(QFrame *fraPlayer, QTreeWidget *lvwPlayList, QFrame *fraVolume, QObject *parent = nullptr);

    // --- PlayerDisplay
    void showTrack(const TrackDisplay &track) override;
    void clearTrack(Reach reach = Reach::Everywhere) override;
    void setTransportReady(bool ready, Reach reach = Reach::Everywhere) override;
    void setTransportState(TransportState state) override;
    TransportState transportState() const override { return m_transportState; }
    void setTime(const QString &time) override;
    void setTimeDefinition(const QString &text) override;
    void setEjectEnabled(bool enabled) override;

    // lblCDTitle, lblArtistName, lblStyleName.
    QString discTitle() const;
    void setDiscTitle(const QString &title);
    void setArtistAndStyle(const QString &artist, const QString &style);
    // Hides the three while other boxes lie over them (the CDDB Link screen's); they keep their texts.
    void setDiscLabelsVisible(bool visible);
    // The disc title label itself (a drag of the disc starts on it).
    QLabel *lblCDTitle() const { return m_lblCDTitle; }

    // lvwPlayList: the columns "X", "No.", "Track Title", "Time " with widths in twips.
    void setColumns(const QList<double> &widths);
    QList<double> columnWidths() const;
    // The rows, their check boxes set without reporting a check change.
    void setRows(const QList<PlayListRow> &rows);
    void clearRows();
    void selectEntry(int index);
    void focusPlayList();

    // --- VolumeView: sliVolume and imgVolume on fraVolume.
    int volumePosition() const override;
    void setVolumePosition(int position) override;
    void setVolumePicture(VolumePicture picture) override;
    VolumePicture volumePicture() const override { return m_volumePicture; }
    void setVolumeEnabled(bool enabled) override;

    // fraPlayBottom: shown on the CD Player screen, hidden where the CDDB Link
    // screen's customer panel takes its place.
    void setTransportPanelVisible(bool visible);

    // A transport button's picture by its image name ("PlayGreen", "StopRed", ...).
    QString buttonPicture(const QString &key) const;
    QAction *transportButton(const QString &key) const;
    QAbstractButton *holdButton(const QString &name) const;

    // Twips in the main window's layout scale, to pixels and back.
    static double twipsPerPixel();
    static int px(double twips);
    static double tw(double pixels);

    // The help topics of lblArtistName and lblStyleName, which the CD Player and
    // CDDB Link screens share.
    void setSharedLabelTopics(int artistTopic, int styleTopic);
    // Controls that show help on a right click, with their topics.
    QList<QPair<QWidget *, int>> helpTargets() const;

signals:
    // A click on an entry of the player list (1-based).
    void entryClicked(int index);
    // The check box of an entry (1-based) changed by the user.
    void entryChecked(int index, bool checked);
    // A button of tbrVCR1 or tbrVCR2 by key ("Play", "Prev", ...).
    void transportClicked(const QString &key);
    // cmdFF or cmdRewind pressed or released.
    void holdPressed(const QString &name);
    void holdReleased(const QString &name);
    // The user moved the volume slider (sliVolume.Click).
    void volumeChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Makes row (0-based) the list's current entry again; none when there is no such row.
    void restoreCurrentRow(int row);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption, double left, double top,
                     double width, double height, bool rightAligned);
    QLabel *addTitleLabel(QWidget *parent, const QString &name, double left, double top, double width, double height);
    QLabel *addTrackLabel(QWidget *parent, const QString &name, double left, double top, double width, double height,
                          bool rightAligned);
    QToolBar *addTransportBar(QWidget *parent, const QString &name, const QStringList &keys,
                              const QStringList &toolTips);
    QAbstractButton *addHoldButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip,
                                   double left);
    void setPicture(const QString &key, const QString &picture);

    QPointer<QFrame> m_fraPlayer;
    QPointer<QTreeWidget> m_list;
    QPointer<QFrame> m_fraVolume;
    QFrame *m_fraPlayBottom = nullptr;
    QLabel *m_lblCDTitle = nullptr;
    QLabel *m_lblArtistName = nullptr;
    QLabel *m_lblStyleName = nullptr;
    QLabel *m_lblTrack = nullptr;
    QLabel *m_lblTrackTitle = nullptr;
    QLabel *m_lblTrackTime = nullptr;
    QLabel *m_lblTimeDef = nullptr;
    QLabel *m_lblTime = nullptr;
    QToolBar *m_tbrVCR1 = nullptr;
    QToolBar *m_tbrVCR2 = nullptr;
    QAbstractButton *m_cmdRewind = nullptr;
    QAbstractButton *m_cmdFF = nullptr;
    QLabel *m_imgVolume = nullptr;
    QSlider *m_sliVolume = nullptr;
    TransportState m_transportState = TransportState::Stopped;
    bool m_filling = false;
    // The last press on the player list: its row (-1 none), that row's box, and
    // the row that was current before it.
    int m_pressedRow = -1;
    Qt::CheckState m_pressedCheck = Qt::Unchecked;
    int m_currentAtPress = -1;
    bool m_settingVolume = false;
    VolumePicture m_volumePicture = VolumePicture::Volume;
};
