#pragma once

#include <QString>

// The main window's player variables that the drive handling and the disc
// reader share.
struct PlayerState
{
    // The drive named by the command line (its device name); "" when none.
    QString CommandDrive;
    // The door was closed by the program since the drive was chosen.
    bool DoorClosed = false;
    // The table of contents of the disc in the drive has been read and shown.
    bool DiscLoaded = false;
    // The first positioning on a new disc only seeks.
    bool SeekOnly = false;
};
