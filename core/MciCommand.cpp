#include "core/MciCommand.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "platform/mci/MciService.h"

MciCommand::MciCommand(MciService &mci, AppState &state)
    : m_mci(mci)
    , m_state(state)
{
}

bool MciCommand::Send_MCI_Command(const QString &command, bool showError)
{
    m_lastCode = m_mci.sendString(command);
    if (m_lastCode != 0 && showError) {
        m_lastErrorText = MciService::errorText(m_lastCode);
        showErrorBox(m_lastErrorText);
    }
    return m_lastCode == 0;
}

// The box goes through the shared message-box routine, but the error text is
// no caller's message: the title, text and answer the callers set stay as they
// were, so that a later box without a title of its own still shows the last
// title a caller chose.
void MciCommand::showErrorBox(const QString &text)
{
    const QString title = m_state.MsgTitle;
    const QString message = m_state.MsgText;
    const QString style = m_state.MsgStyle;
    const QString result = m_state.MsgResult;

    m_state.MsgTitle = ApplicationTitle;
    m_state.MsgText = text;
    showMessageBox(m_state, MsgStyleFlag::OkOnly);

    m_state.MsgTitle = title;
    m_state.MsgText = message;
    m_state.MsgStyle = style;
    m_state.MsgResult = result;
}
