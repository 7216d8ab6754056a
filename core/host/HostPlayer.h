#pragma once

class DiscReader;
class DriveSelection;
class MciCommand;
class PlayerState;
class VolumeMixer;

// The player's state and the drives as the player, Offline Link and CDDB Link
// screens reach them. The main window owns them.
class HostPlayer
{
public:
    virtual ~HostPlayer() = default;

    // The cdaudio command routine (Send_MCI_Command) on the drives the scan opened.
    virtual MciCommand &mciCommand() = 0;
    // The speakers' mixer; nullptr when it could not be opened (Mute and the volume
    // controls are then disabled).
    virtual VolumeMixer *mixer() = 0;
    // The flags DoorClosed, DiscLoaded, SeekOnly and CommandDrive.
    virtual PlayerState &playerState() = 0;
    // The drive choice; nullptr before the load has scanned the drives.
    virtual DriveSelection *drives() = 0;
    // Reads the table of contents of the chosen drive's disc.
    virtual DiscReader &discReader() = 0;
    // Shows the Drives menu when there are two drives or more (LastDriveIndex > 0);
    // every screen switch hides it, the player and online loaders run this.
    virtual void Show_Drives_Menu() = 0;
    // Why the chosen drive held no usable disc ("" when it did): the player's "no disc" display.
    virtual QString driveProblem() const = 0;
};
