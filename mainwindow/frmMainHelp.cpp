// The main window's help: F1 and the Help menu, What's This, and each screen's topic.

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainShared.h"

#include "core/VersionText.h"
#include "core/ui/AboutBox.h"
#include "core/ui/HelpDialog.h"
#include "core/ui/TechSupportBox.h"
#include "core/ui/WhatsThisHandler.h"
#include "core/ui/WhatsThisHelp.h"
#include "mainwindow/NavigationItems.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/Paths.h"

#include <QAction>
#include <QMenu>

void frmMain::createHelp()
{
    m_dlgCommon = std::make_unique<HelpDialog>();
    QAction *popup = m_commands->menuItem(Control::mnuPopupHelp);
    // Its entry runs by name like every menu item (registered with the operations).
    m_whatsThis =
        new WhatsThisHelp(popup ? popup->menu() : nullptr, nullptr, Paths::shareFile(QStringLiteral("help")), this);
}

void frmMain::setHelpContext(int topic)
{
    m_dlgCommon->HelpContext = topic;
}

void frmMain::showHelpTopic(int topic)
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpContext = topic;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpContext;
    m_dlgCommon->ShowHelp();
}

void frmMain::offerWhatsThis(QWidget *control, int topic, bool textBox)
{
    if (!control)
        return;
    if (topic)
        WhatsThisHelp::setTag(control, topic);
    WhatsThisHandler::install(control, *m_whatsThis, textBox ? WhatsThisHandler::TextBox : WhatsThisHandler::AnyButton);
}

void frmMain::showWhatsThis(QWidget *control, int topic)
{
    if (!control || topic == 0)
        return;
    WhatsThisHelp::setTag(control, topic);
    m_whatsThis->WhatsThisTarget = control;
    QPointer<QWidget> target = control;
    m_whatsThis->Show_Whats_This(WhatsThisHelp::vbRightButton);
    if (target)
        WhatsThisHelp::setWhatsThisHelpID(target, 0);
}

void frmMain::mnuHelpF1_Click()
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpContext;
    m_dlgCommon->ShowHelp();
}

void frmMain::mnuHelpContents_Click()
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpIndex;
    m_dlgCommon->ShowHelp();
}

void frmMain::mnuHelpAbout_Click()
{
    const QString server = InstallSettings::fromShareFolder().value(QStringLiteral("CDDB"), QStringLiteral("Server"));
    AboutBox::showAbout(applicationTitle(), applicationMajorVersion(), applicationMinorVersion(), server, this);
}

void frmMain::mnuHelpSupport_Click()
{
    TechSupportBox::showSupport(applicationVersionText(), this);
}

// After a switch, F1 shows the new screen's topic. A screen with a loader sets
// its own (also when it is shown again without a switch, as Back does).
void frmMain::setScreenHelp(ScreenKey keyBefore)
{
    const ScreenKey key = m_navigator->shownKey();
    if (key == keyBefore || m_loaders.contains(key))
        return;
    if (const NavItem *item = NavigationItems::find(key); item && item->helpTopic)
        m_dlgCommon->HelpContext = item->helpTopic;
}
