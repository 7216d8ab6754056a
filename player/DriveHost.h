#pragma once

class DriveMenu;

// What the drive handling needs of the main window.
class DriveHost
{
public:
    virtual ~DriveHost() = default;

    // The Drives menu got new entries or another checked entry. The menu is
    // offered on the player screens when menu.worthShowing().
    virtual void showDrivesMenu(const DriveMenu &menu) = 0;
    // Empties the player display (the player clean-up).
    virtual void Clear_CDPlayer() = 0;
    // Runs the player poll once at once.
    virtual void CD_Refresh() = 0;
};
