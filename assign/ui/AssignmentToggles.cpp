/*
 * Opens and closes the two assignment windows from their menu items and toolbar buttons. Each
 * window is held in a QPointer, so it reads as closed once deleted. Opening a window checks its
 * item and buttons. The window's unloaded signal unchecks them and clears the pointer, so a close
 * from any source leaves the same state. Closing the play-list window also hands the player its
 * list back through the context. registerWith must run before the menu items reach these handlers.
 */
#include "assign/ui/AssignmentToggles.h"

#include "assign/AssignmentContext.h"
#include "assign/ui/frmMags.h"
#include "assign/ui/frmPlayList.h"
#include "core/AppState.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"

#include <QAction>
#include <QComboBox>

namespace {

// The Magazine Assignment button appears on these four toolbars, and all of them are pressed or
// released together.
const QLatin1StringView MagazineToolbars[] = {Control::tbrPlayer, Control::tbrView, Control::tbrCDDB, Control::tbrEdit};

} // namespace

AssignmentToggles::AssignmentToggles(HostCommands &commands, HostOperations &operations, HostHelp &help,
                                     AppState &state, AssignmentContext &context, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
    , m_operations(operations)
    , m_help(help)
    , m_state(state)
    , m_context(context)
    , m_mainWindow(mainWindow)
{
}

AssignmentToggles::~AssignmentToggles()
{
    // The windows go with the main window; their closing no longer reaches the player.
    for (QWidget *window : {static_cast<QWidget *>(m_mags.data()), static_cast<QWidget *>(m_playList.data())}) {
        if (window) {
            // Disconnecting before the delete keeps the unloaded handlers from running against
            // these toggles while they are being destroyed.
            window->disconnect(this);
            delete window;
        }
    }
}

void AssignmentToggles::registerWith()
{
    m_operations.setOperation(Control::mnuViewMagAssign, [this] { mnuViewMagAssign_Click(); });
    m_operations.setOperation(Control::mnuViewListAssign, [this] { mnuViewListAssign_Click(); });
}

QString AssignmentToggles::chosenMagazine() const
{
    return m_mags ? m_mags->chosenMagazine() : QString();
}

void AssignmentToggles::showMagAssign(bool open)
{
    m_commands.setItemChecked(Control::mnuViewMagAssign, open);
    for (QLatin1StringView toolbar : MagazineToolbars) {
        // A toolbar that lacks the button is skipped.
        if (QAction *button = m_commands.toolbarButton(toolbar, ToolbarButton::MagAssign))
            button->setChecked(open);
    }
}

void AssignmentToggles::mnuViewMagAssign_Click()
{
    // A second click only closes the window; the unloaded handler then unchecks the item and
    // buttons.
    if (m_mags) {
        m_mags->close();
        return;
    }
    showMagAssign(true);
    m_mags = new frmMags(m_state, m_context, m_help, m_mainWindow);
    connect(m_mags, &frmMags::unloaded, this, [this] {
        showMagAssign(false);
        m_mags = nullptr;
    });
    m_mags->Load();
}

void AssignmentToggles::mnuViewListAssign_Click()
{
    if (m_playList) {
        m_playList->close();
        return;
    }
    const QString title = m_context.playerDiscTitle();
    // With no linked disc the click is refused. The pressed button is set back, and the menu item
    // is never checked.
    if (title.isEmpty()) {
        // Only a disc linked to the catalogue has a play list to edit.
        if (QAction *button = m_commands.toolbarButton(Control::tbrPlayer, ToolbarButton::ListAssign))
            button->setChecked(false);
        return;
    }
    m_commands.setItemChecked(Control::mnuViewListAssign, true);
    if (QAction *button = m_commands.toolbarButton(Control::tbrPlayer, ToolbarButton::ListAssign))
        button->setChecked(true);
    // The player offers the disc's stored tracks while the window is open; the disc plays on.
    if (m_commands.isItemChecked(Control::mnuViewPlayList)) {
        // CurrentKey names the disc whose songs mnuViewSongList shows. The custom play-list item
        // and button are then disabled.
        m_state.CurrentKey = title;
        m_operations.runOperation(Control::mnuViewSongList);
        if (QAction *item = m_commands.menuItem(Control::mnuViewPlayList))
            item->setEnabled(false);
        if (QAction *button = m_commands.toolbarButton(Control::tbrPlayer, ToolbarButton::CustomPlayList))
            button->setEnabled(false);
    }
    m_playList = new frmPlayList(m_state, m_context, m_help, title, m_mainWindow);
    // The window is captured when connecting because m_playList is cleared before its title and
    // entries are read.
    connect(m_playList, &frmPlayList::unloaded, this, [this, window = m_playList.data()] {
        m_playList = nullptr;
        playListUnloaded(window->discTitle(), window->hasEntries());
    });
    m_playList->Load();
}

void AssignmentToggles::playListUnloaded(const QString &title, bool hasEntries)
{
    // This mirrors the checks made on opening and then lets the context restore the player's list.
    m_commands.setItemChecked(Control::mnuViewListAssign, false);
    if (QAction *button = m_commands.toolbarButton(Control::tbrPlayer, ToolbarButton::ListAssign))
        button->setChecked(false);
    m_context.giveBackPlayList(title, hasEntries);
}

void AssignmentToggles::closeAssignmentWindows()
{
    // Each close goes through the window's unloaded handler, which unchecks the item and clears
    // the pointer.
    if (m_mags)
        m_mags->close();
    if (m_playList)
        m_playList->close();
}
