/*
 * Carries out the help command on a help window that is made at the first showing call and kept
 * for later calls.
 */
#include "core/ui/HelpDialog.h"

#include "core/ui/CentreOnScreen.h"
#include "platform/desktop/HelpWindow.h"

HelpDialog::HelpDialog() = default;
HelpDialog::~HelpDialog() = default;

HelpWindow &HelpDialog::ensureWindow()
{
    // An existing window is reused. A changed HelpFile only points it at the new folder, without
    // centring it again.
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>(HelpFile);
        // Its whole frame on the screen's free area, no larger than that.
        centreOnScreen(m_window.get());
    } else if (m_window->folder() != HelpFile)
        m_window->setFolder(HelpFile);
    return *m_window;
}

void HelpDialog::ShowHelp()
{
    switch (HelpCommand) {
    case cdlHelpContext: ensureWindow().showTopic(HelpContext); break;
    case cdlHelpIndex: ensureWindow().showContents(); break;
    case cdlHelpQuit:
        // Quit before any help was shown does nothing and makes no window.
        if (m_window)
            m_window->close();
        break;
    default: break;
    }
}
