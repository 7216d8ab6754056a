#pragma once

#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStartup.h"
#include "core/host/HostStatus.h"

// The main window as the screens of the other folders reach it, by role: screens
// and frames, menus and toolbars, status panels, operations by name, help and
// What's This, player and drives, start-up values and steps. The main window
// (frmMain) implements every role but the menus and toolbars, which it hands out
// as commands(); a screen takes the roles it uses and never includes a header of
// mainwindow/.
class MainHost : public HostScreens,
                 public HostStatus,
                 public HostOperations,
                 public HostHelp,
                 public HostPlayer,
                 public HostStartup
{
public:
    ~MainHost() override = default;

    // The menus and toolbars: a role of their own, held by the window.
    virtual HostCommands &commands() = 0;
};
