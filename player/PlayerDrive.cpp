/*
 * Sends MCI string commands to the current drive. The drive is read fresh from
 * AppState::CurrentDrive on every call, so a drive switch takes effect at once. status and mode
 * return the reply text, or "" when the command fails. CD_isPlaying and isPaused read the mode
 * through status.
 */
#include "player/PlayerDrive.h"

#include "core/AppState.h"
#include "core/MciCommand.h"
#include "platform/mci/CdDrive.h"
#include "platform/mci/MciService.h"
#include "player/DriveMenu.h"

PlayerDrive::PlayerDrive(MciCommand &mci, AppState &state)
    : m_mci(mci)
    , m_state(state)
{
}

QString PlayerDrive::device() const
{
    return m_state.CurrentDrive;
}

QString PlayerDrive::plainName() const
{
    const CdDrive *drive = m_mci.service().drive(device());
    // When the service knows no drive by this device name, the caption is built from the device
    // name itself.
    return DriveMenu::caption(drive ? drive->path() : device());
}

QString PlayerDrive::status(const QString &item)
{
    QString reply;
    if (m_mci.service().sendString(
            QStringLiteral("status ") + device() + QLatin1Char(' ') + item + QStringLiteral(" wait"), &reply) != 0)
        return QString();
    return reply;
}

QString PlayerDrive::mode(Wait wait)
{
    QString reply;
    const QString command = QStringLiteral("status ") + device() + QStringLiteral(" mode");
    // Both forms send the same query, differing only in " wait", and a failure gives "" either
    // way.
    if (m_mci.service().sendString(wait == Wait::Yes ? command + QStringLiteral(" wait") : command, &reply) != 0)
        return QString();
    return reply;
}

bool PlayerDrive::send(const QString &verb, const QString &rest, bool showError)
{
    return m_mci.Send_MCI_Command(verb + QLatin1Char(' ') + device() + rest, showError);
}

bool PlayerDrive::CD_isPlaying()
{
    // A failed query gives "", so a drive that cannot answer counts as neither playing nor paused.
    return status(QStringLiteral("mode")).startsWith(QLatin1String("playing"));
}

bool PlayerDrive::isPaused()
{
    return status(QStringLiteral("mode")).startsWith(QLatin1String("paused"));
}
