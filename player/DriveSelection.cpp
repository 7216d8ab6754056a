/*
 * Finds the CD drives, opens each one for cdaudio through the MCI service, lists them in the
 * Drives menu and makes one of them CurrentDrive. Detect_CD_Drives closes every device, has
 * openDrives scan and open the drives, and shows the rebuilt menu. When no drive opens it asks
 * through Warn_Yes_No and scans again for as long as the answer is Yes. It then chooses the stored
 * index through mnuDrivesLetter_Click, which switches CurrentDrive, closes the door and has
 * DiscReader compute the CD ID. The chosen index is written back to the Properties field "Drive",
 * so the next run starts on it.
 */
#include "player/DriveSelection.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MciCommand.h"
#include "core/MessageBoxes.h"
#include "core/RowAccess.h"
#include "platform/mci/MciService.h"
#include "player/DiscReader.h"
#include "player/DriveHost.h"
#include "player/PlayerState.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDrives, "orvak.player.drives")

namespace {

// The Properties field that holds the chosen drive's menu index. storedDrive reads it and
// storeDrive writes it.
const QString DriveField = QStringLiteral("Drive");
const QString LineBreak = QStringLiteral("\r\n");

} // namespace

DriveSelection::DriveSelection(MciCommand &mci, AppState &state, RowAccess &properties, DriveHost &host,
                               DiscReader &reader, PlayerState &player, DriveSources sources)
    : m_mci(mci)
    , m_state(state)
    , m_properties(properties)
    , m_host(host)
    , m_reader(reader)
    , m_player(player)
    , m_sources(std::move(sources))
{
}

QString DriveSelection::noDriveTitle()
{
    return QStringLiteral("No CD-ROM drive available");
}

QString DriveSelection::noDriveText()
{
    return QStringLiteral(
               "Orvak does not recognize any CD-ROM drives.  We assume that another CD Player is running and Orvak ") +
           QStringLiteral("cannot access the CD-ROM drive(s).") + LineBreak + LineBreak +
           QStringLiteral("Click Yes if you want Orvak to recheck the availability of your CD-ROM drive(s). ") +
           QStringLiteral("You must close the other CD Player before clicking Yes.  ") +
           QStringLiteral("Click No if don't want Orvak to recheck.") + LineBreak + LineBreak +
           QStringLiteral("To keep this from happening in the future, start Orvak before closing the CD-ROM door ") +
           QStringLiteral("(which automatically starts up the default CD Player) or change your default player to "
                          "Orvak using Edit Properties.");
}

void DriveSelection::Detect_CD_Drives()
{
    for (;;) {
        // Runs at the start of each pass, so a rescan after Yes opens the drives again from none.
        m_mci.Send_MCI_Command(QStringLiteral("close all wait"), true);
        m_menu.rebuild(openDrives());
        m_host.showDrivesMenu(m_menu);
        if (m_menu.count() > 0)
            break;
        m_state.MsgTitle = noDriveTitle();
        m_state.MsgText = noDriveText();
        Warn_Yes_No(m_state);
        // Any answer but Yes leaves with an empty menu and with CurrentDrive unchanged.
        if (m_state.MsgResult != QString::number(MsgAnswer::Yes))
            return; // the program runs without a drive
    }

    // A stored index past the last entry (3 when two drives opened) or a negative one falls back
    // to index 0, the first drive.
    int index = storedDrive();
    if (index < 0 || index > LastDriveIndex())
        index = 0;
    mnuDrivesLetter_Click(index);
}

QList<DriveMenuEntry> DriveSelection::openDrives()
{
    MciService &mci = m_mci.service();
    QList<DriveMenuEntry> opened;
    const QList<DriveInfo> found = mci.scanDrives(m_sources.imagePaths, m_sources.realDrives);
    for (const DriveInfo &drive : found) {
        // Once DriveMenu::MaxDrives entries are open, each later drive is only logged and gets no
        // entry.
        if (opened.size() == DriveMenu::MaxDrives) {
            qCWarning(lcDrives).noquote() << "More than" << DriveMenu::MaxDrives << "drives; left out:" << drive.path;
            continue;
        }
        // A nonzero result from sendString counts as failure.
        if (mci.sendString(QStringLiteral("open ") + drive.name + QStringLiteral(" type cdaudio wait")) != 0)
            continue; // a drive that cannot be opened takes no entry
        // An entry's index is its position in the menu, so indices count only the drives that
        // opened.
        const int index = int(opened.size());
        opened.append({DriveMenu::caption(drive.path), drive.name, drive.problem});
        const QString &command = m_player.CommandDrive;
        // A drive named on the command line, by device name or by path, becomes the stored choice,
        // and Detect_CD_Drives then picks it. The storedDrive check skips a write that would
        // change nothing.
        if (!command.isEmpty() && (command == drive.name || command == drive.path) && storedDrive() != index)
            storeDrive(index);
    }
    return opened;
}

void DriveSelection::mnuDrivesLetter_Click(int index)
{
    // An out-of-range index changes nothing: the menu check, the stored value and the current
    // drive all stay as they were.
    if (index < 0 || index > LastDriveIndex())
        return;
    m_menu.check(index);
    m_host.showDrivesMenu(m_menu);
    storeDrive(index);

    const QString device = m_menu.entries().at(index).device;
    // Choosing the drive that is already current only checks and stores it again. The reset below
    // runs only on a switch.
    if (device != m_state.CurrentDrive) {
        m_host.Clear_CDPlayer();
        // The old drive gets a stop only when it reports "playing", so a paused or idle drive
        // receives no command.
        if (!m_state.CurrentDrive.isEmpty() && isPlaying(m_state.CurrentDrive))
            m_mci.Send_MCI_Command(QStringLiteral("stop ") + m_state.CurrentDrive + QStringLiteral(" wait"), true);
        m_state.CurrentDrive = device;
        m_mci.Send_MCI_Command(QStringLiteral("set ") + device + QStringLiteral(" door closed"), true);
        // DiscLoaded false makes the next disc read treat this drive's disc as new. SeekOnly true
        // has the poll position the first track without playing it.
        m_player.DoorClosed = true;
        m_player.DiscLoaded = false;
        m_reader.Compute_CD_ID();
        m_player.SeekOnly = true;
    }
    // During LoadState Init no poll runs here. Otherwise CD_Refresh runs at once, so the player
    // shows the new drive.
    if (m_state.LoadState != LoadStates::Init)
        m_host.CD_Refresh();
}

bool DriveSelection::isPlaying(const QString &device)
{
    QString reply;
    // A failed status query counts as not playing.
    if (m_mci.service().sendString(QStringLiteral("status ") + device + QStringLiteral(" mode wait"), &reply) != 0)
        return false;
    return reply.startsWith(QLatin1String("playing"));
}

int DriveSelection::storedDrive() const
{
    bool ok = false;
    // A missing or non-numeric value gives 0, the first drive.
    const int index = m_properties.value(DriveField).toInt(&ok);
    return ok ? index : 0;
}

// A store that fails loses only the choice for the next run; the drive is
// chosen for this one all the same.
void DriveSelection::storeDrive(int index)
{
    // When the row cannot enter edit mode, nothing is written and nothing is logged.
    if (!m_properties.edit())
        return;
    if (!m_properties.setValue(DriveField, index) || !m_properties.update()) {
        qCWarning(lcDrives).noquote() << "Cannot store the chosen drive:" << m_properties.errorText();
        // cancelUpdate ends the edit that the failed setValue or update left open.
        m_properties.cancelUpdate();
    }
}

QString DriveSelection::chosenDriveProblem() const
{
    // With no entry checked, the problem text is empty.
    const int index = m_menu.checkedIndex();
    return index < 0 ? QString() : m_menu.entries().at(index).problem;
}
