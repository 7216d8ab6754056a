#include "platform/desktop/AudioCdHandler.h"

#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/MimeAppsList.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/ProgramIcon.h"

QString AudioCdHandler::currentHandler() const
{
    const QStringList ids = MimeAppsList(MimeAppsList::userFilePath()).defaultApplications(mimeType());
    for (const QString &id : ids)
        if (DesktopEntries::isInstalled(id))
            return id;
    return QString();
}

bool AudioCdHandler::setHandler(const QString &desktopId)
{
    m_error.clear();
    if (!DesktopEntries::isInstalled(desktopId)) {
        m_error = QStringLiteral("no installed desktop entry %1").arg(desktopId);
        return false;
    }
    MimeAppsList list(MimeAppsList::userFilePath());
    if (!list.setDefaultApplication(mimeType(), desktopId)) {
        m_error = list.errorText();
        return false;
    }
    return true;
}

bool AudioCdHandler::removeHandler()
{
    m_error.clear();
    MimeAppsList list(MimeAppsList::userFilePath());
    if (!list.removeDefaultApplication(mimeType())) {
        m_error = list.errorText();
        return false;
    }
    return true;
}

bool AudioCdHandler::installOwnEntry(const QString &executable)
{
    m_error.clear();
    const QString program = DesktopEntries::execArgument(executable);
    if (program.isEmpty()) {
        m_error = QStringLiteral("the program's path cannot be written in a desktop entry");
        return false;
    }
    // The desktop passes the disc's address (cdda://sr0/), which the command line accepts.
    QString execLine = program + QStringLiteral(" %U");
    // GLib looks the program up from the Exec line before it turns "%%" back into "%",
    // so it would not find a program whose path holds a percent sign: env starts it.
    if (executable.contains(QLatin1Char('%')))
        execLine = QStringLiteral("env ") + execLine;
    // The entry names the program's icon; it goes into the user's icon theme first.
    if (!ProgramIcon::installForUser(&m_error))
        return false;
    return DesktopEntries::installEntry(Paths::shareFile(ownId()), ownId(), executable, execLine, &m_error);
}
