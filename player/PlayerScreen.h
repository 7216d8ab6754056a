#pragma once

#include "player/PlayListRow.h"

#include <QString>

// The commands of the View and Player menus the player logic marks, each a
// menu item together with its toolbar buttons.
enum class PlayerCommand
{
    SongList,           // mnuViewSongList, tbrPlayer "Song List"
    CustomPlayList,     // mnuViewPlayList, tbrPlayer "Custom Play List"
    ListAssign,         // mnuViewListAssign, tbrPlayer "List Assign"
    TrackTimeRemaining, // mnuViewRemaining, tbrPlayer "Track Time Remaining"
    MagAssign,          // mnuViewMagAssign, "Mag Assign" of tbrPlayer and tbrCDDB
    Mute,               // mnuPlayerMute, tbrPlayer "Mute"
    TrackTimeElapsed,   // mnuViewElapsed, tbrPlayer "Track Time Elapsed"
    // The play modes: the Player menu's items and the play-mode buttons of tbrPlayer.
    RegularPlay,    // mnuPlayerRegular, "Regular"
    ContinuousPlay, // mnuPlayerRepeatDisc, "Repeat Disc"
    RepeatTrack,    // mnuPlayerRepeatSong, "Repeat Track"
    IntroPlay,      // mnuPlayerIntro, "Intro"
    RandomPlay,     // mnuPlayerRandom, "Random"
};

// The two track lists of the player group.
enum class TrackList
{
    PlayList, // lvwPlayList, the player list (check boxes)
    CddbList, // lvwCddbList, the CDDB Link screen's list
};

// What the player logic writes into the main window's player-group screens
// beyond the track display (PlayerDisplay): the disc labels, the track lists,
// status panels, menu marks and the page heading.
class PlayerScreen
{
public:
    virtual ~PlayerScreen() = default;

    // lblCDTitle: "" while no disc is shown.
    virtual QString discTitle() const = 0;
    virtual void setDiscTitle(const QString &title) = 0;
    // lblArtistName and lblStyleName.
    virtual void setArtistAndStyle(const QString &artist, const QString &style) = 0;

    // Replaces the rows of a list. The check boxes are set without running the
    // bypass handler. The list's columns then follow TrackListColumns::fitRows.
    virtual void setRows(TrackList list, const QList<PlayListRow> &rows) = 0;
    // Makes the entry (1-based) of the player list the selected one and
    // scrolls it into view.
    virtual void selectEntry(int index) = 0;
    // The selected entry of the player list (1-based); 0 when none.
    virtual int selectedEntry() const = 0;
    // Gives the keyboard focus to the player list.
    virtual void focusPlayList() = 0;

    // A panel of a status bar: "sbrPlayer", "sbrCDDB", "sbrOffline"; keys
    // "Message", "Count", "Time", "Link".
    virtual void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) = 0;
    // lblPage.
    virtual void setHeading(const QString &heading) = 0;

    virtual void setCommandEnabled(PlayerCommand command, bool enabled) = 0;
    // The menu item's check mark and the toolbar button pressed.
    virtual void setCommandChecked(PlayerCommand command, bool checked) = 0;
    virtual bool commandChecked(PlayerCommand command) const = 0;
    // Enable_CDDB_Link / Disable_CDDB_Link.
    virtual void setCddbLinkEnabled(bool enabled) = 0;

    // Lets pending window events run (a status text gets painted).
    virtual void letEventsRun() = 0;

    // The Offline Link screen's list lvwOffline, usable or not.
    virtual void setOfflineListEnabled(bool enabled) = 0;

    // The main window's caption, and whether the window is minimized.
    virtual void setWindowCaption(const QString &caption) = 0;
    virtual bool windowMinimized() const = 0;
};

// What the link screens show of the disc read (Offline Link, CDDB Link). The
// lookup screens implement it; without them nothing is shown there.
class LinkPanels
{
public:
    virtual ~LinkPanels() = default;

    // The disc is unlinked: the link screens' title labels read "Unlinked",
    // the customer panel is emptied.
    virtual void Show_Unlinked_Disc() {}
    // The CDDB Link screen's customer panel from the disc's row.
    virtual void Show_Linked_Disc_Data(const QString &title) { Q_UNUSED(title); }
    // The CDDB Link screen's title box and artist and style combos, shown over
    // the labels, and its Refresh command enabled.
    virtual void showCddbEditFields(const QString &title, const QString &artist, const QString &style)
    {
        Q_UNUSED(title);
        Q_UNUSED(artist);
        Q_UNUSED(style);
    }
    // The CDDB Link screen's title box and combos hidden.
    virtual void hideCddbEditFields() {}
    // The Offline Link screen: the disc is linked to `title` ("" when not
    // linked); lblTitleLink shows it, and the offline list selects its row (or
    // the first row) and takes the focus.
    virtual void showOfflineLink(const QString &title) { Q_UNUSED(title); }
};

// The link screens' panels together: each call goes to every screen that
// registered, in the order they did. Screens unregister before they go.
class LinkPanelSet : public LinkPanels
{
public:
    void add(LinkPanels *panels)
    {
        if (panels && !m_panels.contains(panels))
            m_panels.append(panels);
    }
    void remove(LinkPanels *panels) { m_panels.removeAll(panels); }

    void Show_Unlinked_Disc() override
    {
        for (LinkPanels *panels : m_panels)
            panels->Show_Unlinked_Disc();
    }
    void Show_Linked_Disc_Data(const QString &title) override
    {
        for (LinkPanels *panels : m_panels)
            panels->Show_Linked_Disc_Data(title);
    }
    void showCddbEditFields(const QString &title, const QString &artist, const QString &style) override
    {
        for (LinkPanels *panels : m_panels)
            panels->showCddbEditFields(title, artist, style);
    }
    void hideCddbEditFields() override
    {
        for (LinkPanels *panels : m_panels)
            panels->hideCddbEditFields();
    }
    void showOfflineLink(const QString &title) override
    {
        for (LinkPanels *panels : m_panels)
            panels->showOfflineLink(title);
    }

private:
    QList<LinkPanels *> m_panels;
};

// The transport commands the track lists and the positioning start.
class PlayerTransport
{
public:
    virtual ~PlayerTransport() = default;

    virtual void CD_Play() = 0;
    virtual void CD_Stop() = 0;
    virtual void CD_Next() = 0;
};

// The player poll as the transport runs it (CD_Pause runs one poll at once).
class PlayerPollRunner
{
public:
    virtual ~PlayerPollRunner() = default;

    virtual void CD_Refresh() = 0;
};

// The player poll's timer (TimerMCI), single-shot and re-armed by the poll.
class PlayerTimer
{
public:
    virtual ~PlayerTimer() = default;

    virtual void setTimerEnabled(bool enabled) = 0;
};
