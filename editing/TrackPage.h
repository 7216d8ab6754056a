#pragma once

#include "editing/EditPage.h"

#include <QPoint>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The Track page: the songs of the disc chosen in the Edit list (lvwSongs), the
// fields of one song, and the Move Songs buttons. Its list rows are discs; the
// entries it adds and modifies are that disc's tracks.
class TrackPage : public EditPage
{
    Q_OBJECT

public:
    // `idle`: whether no entry is being added or modified (the shell's mode).
    TrackPage(EditPageContext &context, QWidget *fraEdit, std::function<bool()> idle, QObject *parent = nullptr);

    QTreeWidget *lvwSongs() const { return m_lvwSongs; }
    QFrame *fieldFrame() const override { return m_fraEditTrack; }
    // The disc and number of the track being edited (number 0 for a new one).
    QString trackCd() const { return m_trackCd; }
    int trackNumber() const { return m_trackNumber; }

    void listFilled() override;
    void clearFields() override;
    QString display(const QString &) override { return QString(); }
    CatalogueEditor::Outcome save(const QString &originalKey, bool adding) override;

    // Display_Edit_Songs: the songs of this disc (the shell reports a failure).
    void showSongs(const QString &disc);
    // No track is being edited.
    void forgetTrack();
    // New: a track after the disc's last one.
    void startNewOn(const QString &disc);
    // Modify: the selected song of this disc into the fields; false when there is
    // none or it is gone. The track's title is the key being modified.
    bool startModify(const QString &disc, QString &editedKey);
    // After OK: the stored song in view.
    void scrollToStored(bool added);
    // The song of this number, selected (a View row opened for editing).
    void selectSong(const QString &number);
    // A press on the song list: the right button shows the list's What's This.
    void lvwSongs_MouseDown(Qt::MouseButton button, const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeMoveSongs();
    void setSongColumns();
    void resetSongList();
    void enableMoves(bool enabled);
    static QString timeText(const QVariant &minutes, const QVariant &seconds);

    std::function<bool()> m_idle;
    QTreeWidget *m_lvwSongs = nullptr;
    QFrame *m_fraEditTrack = nullptr;
    QString m_trackCd;
    int m_trackNumber = 0;
};
