#include "core/DefaultPlayer.h"

#include "core/RowAccess.h"
#include "platform/desktop/DesktopEntries.h"

#include <QCoreApplication>

namespace {
const QString playerAppField = QStringLiteral("Player App");
}

DefaultPlayer::DefaultPlayer(RowAccess &properties)
    : m_properties(properties)
{
}

bool DefaultPlayer::isOwnHandler(const QString &desktopId)
{
    return desktopId.compare(AudioCdHandler::ownId(), Qt::CaseInsensitive) == 0;
}

bool DefaultPlayer::Is_Default_Player()
{
    RegisteredPlayer = m_handler.currentHandler();
    return isOwnHandler(RegisteredPlayer);
}

bool DefaultPlayer::Toggle_Default_Player()
{
    m_error.clear();
    if (Is_Default_Player()) {
        // Only an installed desktop entry goes back: Player App may hold anything,
        // a command line of an older edition included.
        const QVariant kept = m_properties.value(playerAppField);
        const QString previous = kept.isNull() ? QString() : kept.toString().trimmed();
        const bool restore = !previous.isEmpty() && !isOwnHandler(previous) && DesktopEntries::isInstalled(previous);
        const bool done = restore ? m_handler.setHandler(previous) : m_handler.removeHandler();
        if (!done) {
            m_error = m_handler.errorText();
            return false;
        }
        RegisteredPlayer = restore ? previous : QString();
        return true;
    }

    if (!storePlayerApp(RegisteredPlayer))
        return false;
    if (!m_handler.installOwnEntry(QCoreApplication::applicationFilePath()) ||
        !m_handler.setHandler(AudioCdHandler::ownId())) {
        m_error = m_handler.errorText();
        return false;
    }
    RegisteredPlayer = AudioCdHandler::ownId();
    return true;
}

void DefaultPlayer::Record_Previous_Player()
{
    if (!m_properties.value(playerAppField).isNull())
        return;
    // When the program is the handler already, nothing is known of the one before:
    // Null, so that switching off hands audio CDs back to the desktop's default.
    const bool own = Is_Default_Player();
    storePlayerApp(own ? QString() : RegisteredPlayer);
}

bool DefaultPlayer::storePlayerApp(const QString &desktopId)
{
    const QVariant value = desktopId.isEmpty() ? QVariant() : QVariant(desktopId);
    if (!m_properties.edit() || !m_properties.setValue(playerAppField, value) || !m_properties.update()) {
        m_error = m_properties.errorText();
        m_properties.cancelUpdate();
        return false;
    }
    return true;
}
