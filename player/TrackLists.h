#pragma once

#include "player/PlayListRow.h"

#include <QList>
#include <QMap>
#include <QString>

class AppState;
class PlayerCatalogue;
class PlayerDrive;
class PlayerScreen;
class PlayerTransport;
struct PlayerSession;
struct StoredTrack;

// The player's track lists: the song list and the custom play list of the
// player list (lvwPlayList), the CDDB Link screen's list (lvwCddbList), the
// bypass check boxes and the View > Song List / Custom Play List switches.
// The rows of the player list are kept here; the screen shows them.
class TrackLists
{
public:
    TrackLists(AppState &state, PlayerSession &session, PlayerCatalogue &catalogue, PlayerDrive &drive,
               PlayerScreen &screen, PlayerTransport &transport);

    // Fills the player list with the stored tracks of CurrentKey, or the
    // table of contents of an unlinked disc, or the data-CD row; on the CDDB
    // Link screen the online list first.
    void Display_SongList();
    // Fills the player list with the linked disc's custom play list.
    void Display_CustomList();
    // Fills the CDDB Link screen's list as the song list.
    void Display_CddbList();

    // The check box of the player list's entry `index` (1-based) changed.
    void lvwPlayList_ItemCheck(int index, bool checked);
    // View > Song List, View > Custom Play List.
    void mnuViewSongList_Click();
    void mnuViewPlayList_Click();

    // The player list's rows as last filled (with the ticks since).
    const QList<PlayListRow> &rows() const { return m_rows; }
    // The row of an entry (1-based); nullptr outside the list.
    const PlayListRow *entry(int index) const;

    static QString allBypassedText();

private:
    enum class Source
    {
        Stored,
        TableOfContents,
        DataDisc,
        None
    };
    struct Filled
    {
        QList<PlayListRow> rows;
        int count = 0;
        Source source = Source::None;
    };

    Filled songRows(bool tableOfContentsToo);
    PlayListRow storedRow(const StoredTrack &track) const;
    QString discLength(int track) const;
    QString totalFromTableOfContents() const;
    void showRows(const QList<PlayListRow> &rows);
    bool linked() const;

    AppState &m_state;
    PlayerSession &m_session;
    PlayerCatalogue &m_catalogue;
    PlayerDrive &m_drive;
    PlayerScreen &m_screen;
    PlayerTransport &m_transport;
    QList<PlayListRow> m_rows;
    bool m_filling = false;
};
