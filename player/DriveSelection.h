#pragma once

#include "player/DriveMenu.h"

#include <QStringList>

class AppState;
class DiscReader;
class DriveHost;
class MciCommand;
class RowAccess;
class PlayerState;

// Where the drive scan looks for drives: the CD-ROM drives of the system
// (unless realDrives is off) and the disc images of the settings, followed by
// those of ORVAK_DISC_IMAGES.
struct DriveSources
{
    QStringList imagePaths;
    bool realDrives = true;
};

// The drive scan and the drive choice: finds and opens the drives, keeps the
// Drives menu, and makes one drive CurrentDrive. The chosen index is kept in
// the Properties field "Drive".
class DriveSelection
{
public:
    DriveSelection(MciCommand &mci, AppState &state, RowAccess &properties, DriveHost &host, DiscReader &reader,
                   PlayerState &player, DriveSources sources);

    // Closes every device, opens the drives found (at most DriveMenu::MaxDrives),
    // fills the Drives menu and chooses the drive of the command line or the one
    // stored. When none can be opened, asks whether to look again, as long as
    // the answer is Yes. A stored index without a drive chooses the first drive.
    void Detect_CD_Drives();

    // The Drives menu entry `index` was chosen: checks it, stores it, and when
    // it is another drive than CurrentDrive stops the old drive if it plays,
    // closes the new drive's door and reads its disc. Unless LoadState is
    // "Init", the player poll runs once afterwards.
    void mnuDrivesLetter_Click(int index);

    const DriveMenu &menu() const { return m_menu; }
    int LastDriveIndex() const { return m_menu.LastDriveIndex(); }
    // Why the chosen drive held no usable disc at the scan ("" when it did, or
    // when no drive is chosen): what the player shows in place of a disc.
    QString chosenDriveProblem() const;

    // The question asked when no drive can be opened.
    static QString noDriveTitle();
    static QString noDriveText();

private:
    QList<DriveMenuEntry> openDrives();
    int storedDrive() const;
    void storeDrive(int index);
    bool isPlaying(const QString &device);

    MciCommand &m_mci;
    AppState &m_state;
    RowAccess &m_properties;
    DriveHost &m_host;
    DiscReader &m_reader;
    PlayerState &m_player;
    DriveSources m_sources;
    DriveMenu m_menu;
};
