#pragma once

#include "core/ScreenIdentity.h"

#include <QPoint>
#include <QString>

// What the main window's screen switch needs of the screens of the other
// folders. Each screen registers its part with the main window through the
// roles the composition root (mainwindow/ScreenCatalogue.cpp) hands it.

// The loader of one screen (Load_CDPlayer, Sort_View, Load_Edit, Load_Properties, ...).
class ScreenLoader
{
public:
    virtual ~ScreenLoader() = default;

    // Shows and fills the screen (CurrentScreen, which the switch has set to it).
    virtual void loadScreen(Screen screen) = 0;
    // Leaving the screen (Save_Properties for the Properties screen): false refuses
    // the switch; the screen has shown its message.
    virtual bool leaveScreen() { return true; }
};

// The CD player and the remote player as the screen switch uses them.
class PlayerLink
{
public:
    virtual ~PlayerLink() = default;

    virtual bool CD_isPlaying() = 0;
    // The next player poll shows the current track again.
    virtual void setPlayerRefreshPending() = 0;
    virtual void Clear_CDPlayer() = 0;
    // Runs the player poll once.
    virtual void CD_Refresh() = 0;
    virtual bool remoteActive() const = 0;
    // Shows the remote player window where it stands; returns its Top and Left in twips.
    virtual QPoint showRemotePlayer() = 0;
    // The start-up timer: restores the play mode and the elapsed-time display.
    virtual void restorePlayMode() = 0;
};

// The Magazine Assignment and Custom Play List Assignment windows.
class AssignmentWindows
{
public:
    virtual ~AssignmentWindows() = default;

    // Closes both where they are open; each runs its own closing behaviour.
    virtual void closeAssignmentWindows() = 0;
};
