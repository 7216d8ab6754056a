#pragma once

#include "player/PlayerScreen.h"

class AppState;
class HostCommands;
class HostScreens;
class HostStatus;
class PlayerFrame;
class QAction;

// The player logic's view of the main window: the disc labels and the player
// list on the player frame, and the status panels, menu marks, toolbar
// buttons, heading and caption of the main window, reached through its
// screens, commands and status roles.
class MainWindowPlayerScreen : public PlayerScreen
{
public:
    MainWindowPlayerScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, AppState &state,
                           PlayerFrame &frame);

    QString discTitle() const override;
    void setDiscTitle(const QString &title) override;
    void setArtistAndStyle(const QString &artist, const QString &style) override;
    void setRows(TrackList list, const QList<PlayListRow> &rows) override;
    void selectEntry(int index) override;
    int selectedEntry() const override;
    void focusPlayList() override;
    void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) override;
    void setHeading(const QString &heading) override;
    void setCommandEnabled(PlayerCommand command, bool enabled) override;
    void setCommandChecked(PlayerCommand command, bool checked) override;
    bool commandChecked(PlayerCommand command) const override;
    void setCddbLinkEnabled(bool enabled) override;
    void letEventsRun() override;
    void setOfflineListEnabled(bool enabled) override;
    void setWindowCaption(const QString &caption) override;
    bool windowMinimized() const override;

    // The menu item of a command ("mnuViewSongList") and its tbrPlayer button's key.
    static QString menuItemOf(PlayerCommand command);
    static QString buttonOf(PlayerCommand command);

private:
    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    AppState &m_state;
    PlayerFrame &m_frame;
};
