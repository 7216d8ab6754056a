/*
 * Offers to hang up at exit. Offer_Hang_Up asks through the shared message state and stores the
 * default entry in AppState.DialupEntry. Hang_Up_Default_Entry reads that entry back, hangs up and
 * waits on EventWait.
 */
#include "core/DialUp.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/EventWait.h"
#include "core/MessageBoxes.h"
#include "core/ReentrancyGuard.h"
#include "core/TitleText.h"
#include "platform/desktop/DialupBackend.h"

DialUp::DialUp(AppState &state, DialupBackend &backend, EventWait &wait)
    : m_state(state)
    , m_backend(backend)
    , m_wait(wait)
{
}

bool DialUp::Is_Dialup_Connected()
{
    return m_backend.isConnected();
}

QString DialUp::Get_Default_Dialup_Entry()
{
    if (!Is_Dialup_Connected())
        return QString();
    return m_backend.defaultEntry();
}

void DialUp::Offer_Hang_Up()
{
    // A second call while the question or the waits are up returns at once.
    ReentrancyGuard guard(m_busy);
    if (!guard.entered())
        return;
    if (!Is_Dialup_Connected())
        return;
    m_state.MsgText = QStringLiteral("Would you like to disconnect from the Internet now?");
    Ask_Yes_No(m_state);
    if (m_state.MsgResult != MsgResults::Yes)
        return;
    m_state.DialupEntry = Get_Default_Dialup_Entry();
    Hang_Up_Default_Entry();
}

void DialUp::Hang_Up_Default_Entry()
{
    // Names are compared after trimming blanks, and every active connection with that name is hung
    // up. An empty entry hangs up nothing but still waits.
    const QString wanted = TitleText::trimBlanks(m_state.DialupEntry);
    if (!wanted.isEmpty()) {
        if (const auto connections = m_backend.activeConnections()) {
            for (const DialupConnection &connection : *connections) {
                if (TitleText::trimBlanks(connection.entryName) == wanted)
                    m_backend.hangUp(connection.handle);
            }
        }
    }
    m_wait.Wait_Seconds(3);
    // When the link never drops, the wait lasts at most 3 + maxPolls = 13 seconds.
    for (int polls = 0; polls < maxPolls && Is_Dialup_Connected(); ++polls)
        m_wait.Wait_Seconds(1);
}
