/*
 * Ties the main window's menu bar, toolbars and named operations together. Menu clicks and toolbar
 * buttons (through the ToolbarDispatch table) end in runOperation, which runs the registry's
 * handler. The state routines show, hide, enable and disable menu items, toolbar buttons and the
 * Edit screen's OK, Next and Track buttons. The m_editInProgress flag, set by New and
 * Enable_Commit_Buttons and cleared by the item routines and by Hide_File_New, decides whether
 * typing in the window offers the commit buttons. A key preview filter sends F1, Delete and typed
 * keys here before the focused control sees them.
 */
#include "mainwindow/commands/MainCommands.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/host/ControlNames.h"
#include "core/host/OperationNames.h"
#include "core/ui/PlainToolTip.h"
#include "mainwindow/commands/CommandRegistry.h"
#include "mainwindow/commands/KeyPreviewFilter.h"
#include "mainwindow/commands/MainMenuBar.h"
#include "mainwindow/commands/MainToolbars.h"
#include "mainwindow/commands/ToolbarDispatch.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace {

// Controls in which Delete edits text rather than deleting the selected item.
bool isTextBox(const QWidget *widget)
{
    // A null widget (nothing has the focus) is not a text box.
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    // Only an editable combo box takes typed text; a plain one is not a text box.
    return combo && combo->isEditable();
}

} // namespace

MainCommands::MainCommands(QWidget *frmMain, AppState &state)
    : QObject(frmMain)
    , m_window(frmMain)
    , m_state(state)
    , m_menus(new MainMenuBar(frmMain))
    , m_toolbars(new MainToolbars(frmMain))
    , m_registry(new CommandRegistry(this))
{
    // Every run, including those of Refresh and the key handlers, is forwarded as this object's
    // operationRequested.
    connect(m_registry, &CommandRegistry::operationRequested, this, &MainCommands::operationRequested);
    connect(m_menus, &MainMenuBar::itemClicked, this, &MainCommands::menuItemClicked);
    connect(m_menus, &MainMenuBar::driveClicked, this, &MainCommands::driveItemClicked);
    connect(m_toolbars, &MainToolbars::buttonClicked, this, &MainCommands::ButtonClick);
    // Refresh is registered here. A later setHandler under the same name replaces it.
    m_registry->setHandler(Control::mnuEditRefresh, [this] { mnuEditRefresh_Click(); });
}

MainCommands::~MainCommands() = default;

QMenuBar *MainCommands::menuBar() const
{
    return m_menus->menuBar();
}

QMenu *MainCommands::menu(const QString &name) const
{
    return m_menus->menu(name);
}

QAction *MainCommands::menuItem(const QString &name)
{
    return m_menus->item(name);
}

QToolBar *MainCommands::toolbar(const QString &name)
{
    // An empty toolbar name gives null without asking the toolbars.
    return name.isEmpty() ? nullptr : m_toolbars->toolbar(name);
}

QAction *MainCommands::button(const QString &toolbar, const QString &key) const
{
    return m_toolbars->button(toolbar, key);
}

QList<QAction *> MainCommands::buttons(const QString &key) const
{
    return m_toolbars->buttons(key);
}

QAction *MainCommands::toolbarSeparator(const QString &toolbar, int number) const
{
    return m_toolbars->separator(toolbar, number);
}

void MainCommands::setItemChecked(const QString &name, bool checked)
{
    m_menus->setChecked(name, checked);
}

bool MainCommands::isItemChecked(const QString &name) const
{
    return m_menus->isChecked(name);
}

void MainCommands::setButtonPicture(const QString &toolbar, const QString &key, const QString &picture)
{
    MainToolbars::setPicture(button(toolbar, key), picture);
}

QString MainCommands::buttonPicture(const QString &toolbar, const QString &key) const
{
    const QAction *action = button(toolbar, key);
    // The picture is read back from the action's "Picture" property. A missing button gives an
    // empty string.
    return action ? action->property("Picture").toString() : QString();
}

void MainCommands::setEditButtons(QAbstractButton *cmdOK, QAbstractButton *cmdNext, QAbstractButton *cmdTrack)
{
    // Any of these may be null; each routine checks a button before using it.
    m_cmdOK = cmdOK;
    m_cmdNext = cmdNext;
    m_cmdTrack = cmdTrack;
}

void MainCommands::setEditList(QAbstractItemView *list)
{
    m_editList = list;
}

// ---- state routines ----

void MainCommands::setVisible(const QStringList &items, bool visible)
{
    // A name with no menu item is skipped without notice.
    for (const QString &name : items) {
        if (QAction *action = m_menus->item(name))
            action->setVisible(visible);
    }
}

void MainCommands::setEnabled(const QStringList &items, bool enabled)
{
    for (const QString &name : items) {
        if (QAction *action = m_menus->item(name))
            action->setEnabled(enabled);
    }
}

void MainCommands::setButtonVisible(const QString &toolbar, const QString &key, bool visible)
{
    if (QAction *action = button(toolbar, key))
        action->setVisible(visible);
}

void MainCommands::setButtonEnabled(const QString &toolbar, const QString &key, bool enabled)
{
    if (QAction *action = button(toolbar, key))
        action->setEnabled(enabled);
}

void MainCommands::Show_File_New()
{
    setVisible({Control::mnuFileNew, Control::mnuFileNewBreak}, true);
}

void MainCommands::Hide_File_New()
{
    setVisible({Control::mnuFileNew, Control::mnuFileNewBreak}, false);
    // The Edit screen is being left: whatever was typed there is no longer an edit.
    m_editInProgress = false;
}

void MainCommands::Show_Back()
{
    setVisible({Control::mnuFileBack, Control::mnuFileBackBreak}, true);
    setButtonVisible(Control::tbrEdit, ToolbarButton::Back, true);
}

void MainCommands::Hide_Back()
{
    setVisible({Control::mnuFileBack, Control::mnuFileBackBreak}, false);
    setButtonVisible(Control::tbrEdit, ToolbarButton::Back, false);
}

void MainCommands::Show_CDDB_Menus()
{
    setVisible({Control::mnuFileLink, Control::mnuFileLinkBreak}, true);
    // The link items show on every screen that calls this. The web site, browser, registration and
    // submit items and their buttons show only on the CDDB Link screen, while Hide_CDDB_Menus
    // hides all of them.
    if (m_state.CurrentScreen != Screen::CDDBLink)
        return;
    setVisible({Control::mnuFileWebSite, Control::mnuFileBrowser, Control::mnuFileReg, Control::mnuFileSubmit}, true);
    setButtonVisible(Control::tbrCDDB, ToolbarButton::Browser, true);
    setButtonVisible(Control::tbrCDDB, ToolbarButton::Registration, true);
}

void MainCommands::Hide_CDDB_Menus()
{
    setVisible({Control::mnuFileLink, Control::mnuFileLinkBreak, Control::mnuFileWebSite, Control::mnuFileBrowser,
                Control::mnuFileReg, Control::mnuFileSubmit},
               false);
    setButtonVisible(Control::tbrCDDB, ToolbarButton::Browser, false);
    setButtonVisible(Control::tbrCDDB, ToolbarButton::Registration, false);
}

void MainCommands::Enable_CDDB_Link()
{
    setEnabled({Control::mnuFileLink, Control::mnuFileSubmit}, true);
    setButtonEnabled(Control::tbrCDDB, ToolbarButton::CDDBLink, true);
}

void MainCommands::Disable_CDDB_Link()
{
    setEnabled({Control::mnuFileLink, Control::mnuFileSubmit}, false);
    setButtonEnabled(Control::tbrCDDB, ToolbarButton::CDDBLink, false);
}

void MainCommands::Show_Modify_Delete()
{
    setVisible({Control::mnuEditModify, Control::mnuEditDelete, Control::mnuEditFindBreak}, true);
}

void MainCommands::Hide_Modify_Delete()
{
    setVisible({Control::mnuEditModify, Control::mnuEditDelete, Control::mnuEditFindBreak}, false);
}

void MainCommands::Hide_Selected_Item()
{
    setVisible({Control::mnuEditSelected, Control::mnuEditSelectedBreak}, false);
}

namespace {
const QStringList PrintItems{Control::mnuFileExport,     Control::mnuFileExportBreak, Control::mnuFilePrint,
                             Control::mnuFilePrintSetup, Control::mnuFilePreview,     Control::mnuFilePrintBreak};
const QStringList PlayerViewItems{Control::mnuViewRemaining, Control::mnuViewElapsed,  Control::mnuViewSongListBreak,
                                  Control::mnuViewSongList,  Control::mnuViewPlayList, Control::mnuViewAssignmentsBreak,
                                  Control::mnuViewListAssign};
} // namespace

void MainCommands::Show_Print_Menus()
{
    setVisible(PrintItems, true);
}

void MainCommands::Hide_Print_Menus()
{
    setVisible(PrintItems, false);
}

void MainCommands::Show_Player_View_Menus()
{
    setVisible(PlayerViewItems, true);
}

void MainCommands::Hide_Player_View_Menus()
{
    setVisible(PlayerViewItems, false);
}

void MainCommands::Enable_Item_Buttons()
{
    // An item is selected: New is off, Modify and Delete are on, OK is off and no edit is in
    // progress.
    setButtonEnabled(Control::tbrEdit, ToolbarButton::New, false);
    setEnabled({Control::mnuFileNew}, false);
    setButtonEnabled(Control::tbrEdit, ToolbarButton::Modify, true);
    setButtonEnabled(Control::tbrEdit, ToolbarButton::Delete, true);
    setEnabled({Control::mnuEditModify, Control::mnuEditDelete}, true);
    if (m_cmdOK)
        m_cmdOK->setEnabled(false);
    m_editInProgress = false;
}

void MainCommands::Enable_New_Only()
{
    // Nothing is selected: the reverse of Enable_Item_Buttons, with OK off and the edit flag
    // cleared.
    setButtonEnabled(Control::tbrEdit, ToolbarButton::New, true);
    setEnabled({Control::mnuFileNew}, true);
    setButtonEnabled(Control::tbrEdit, ToolbarButton::Modify, false);
    setButtonEnabled(Control::tbrEdit, ToolbarButton::Delete, false);
    setEnabled({Control::mnuEditModify, Control::mnuEditDelete}, false);
    if (m_cmdOK)
        m_cmdOK->setEnabled(false);
    m_editInProgress = false;
}

void MainCommands::Enable_Commit_Buttons()
{
    // The flag is set after the offer, so later typed keys keep offering OK and Next through
    // handleKeyPress.
    offerCommit();
    m_editInProgress = true;
}

void MainCommands::offerCommit()
{
    // offerCommit leaves the flag alone. Track is enabled only while it is not hidden, and nothing
    // here disables a button.
    setButtonEnabled(Control::tbrEdit, ToolbarButton::New, false);
    setEnabled({Control::mnuFileNew}, false);
    if (m_cmdOK)
        m_cmdOK->setEnabled(true);
    if (m_cmdNext)
        m_cmdNext->setEnabled(true);
    if (m_cmdTrack && !m_cmdTrack->isHidden())
        m_cmdTrack->setEnabled(true);
}

void MainCommands::hideScreenMenus()
{
    // Hide_File_New also clears the edit flag, so hiding the screens ends any edit in progress.
    Hide_File_New();
    Hide_Back();
    Hide_CDDB_Menus();
    Hide_Print_Menus();
    setVisible({Control::mnuEdit, Control::mnuView}, false);
    Hide_Selected_Item();
    setVisible({Control::mnuPlayer, Control::mnuDrives}, false);
}

// ---- dispatch ----

void MainCommands::runOperation(const QString &operation)
{
    // The flag is set only when a New handler actually ran. A New with no handler leaves the flag
    // as it was.
    const bool ran = m_registry->run(operation);
    // New opens empty fields: from here on typing offers OK and Next.
    if (ran && (operation == Control::mnuFileNew || operation == Control::mnuPopupEditNew))
        m_editInProgress = true;
}

void MainCommands::menuItemClicked(const QString &name)
{
    runOperation(name);
}

void MainCommands::ButtonClick(const QString &toolbar, const QString &key)
{
    // A toolbar and key pair that is not in the table is ignored.
    const ToolbarCommand *row = ToolbarDispatch::find(toolbar, key);
    if (!row)
        return;
    // ReportAction is written before the run so the handler reads it. An empty action leaves the
    // previous value.
    if (!row->reportAction.isEmpty())
        m_state.ReportAction = row->reportAction;
    runOperation(row->operation);
}

void MainCommands::mnuEditRefresh_Click()
{
    m_state.WhereClause.clear();
    // Refresh picks one path. The CDDB Link screen fetches the CD information again. Any mode
    // other than View unsorts the Edit list and reloads it. View resets its sort and then sorts
    // again. These run through the registry directly, so they leave the edit flag alone, and a
    // missing handler is simply skipped.
    if (m_state.CurrentScreen == Screen::CDDBLink) {
        m_registry->run(Operation::Get_CDInfo);
        return;
    }
    if (m_state.CurrentMode != ScreenMode::View) {
        unsortEditList();
        m_registry->run(Operation::Load_Edit);
        return;
    }
    m_registry->run(Operation::Reset_View_Sort);
    m_registry->run(Operation::Sort_View);
}

void MainCommands::unsortEditList()
{
    // A list that was never set, or one that has been destroyed, matches none of the casts, so
    // nothing happens.
    QAbstractItemView *list = m_editList.data();
    if (auto *tree = qobject_cast<QTreeView *>(list)) {
        // The indicator goes back to column 0 ascending, and sorting is switched off so the rows
        // Load_Edit adds are not sorted again by the view.
        tree->header()->setSortIndicator(0, Qt::AscendingOrder);
        tree->setSortingEnabled(false);
    } else if (auto *table = qobject_cast<QTableView *>(list)) {
        table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        table->setSortingEnabled(false);
    } else if (auto *plain = qobject_cast<QListWidget *>(list)) {
        plain->setSortingEnabled(false);
    }
}

void MainCommands::setOperation(const QString &operation, std::function<void()> handler)
{
    m_registry->setHandler(operation, std::move(handler));
}

bool MainCommands::runHandler(const QString &operation)
{
    return m_registry->run(operation);
}

bool MainCommands::hasOperation(const QString &operation) const
{
    return m_registry->hasHandler(operation);
}

// ---- the Drives menu ----

void MainCommands::setDrives(const QStringList &captions, int checked, const QStringList &problems)
{
    // The captions are set first, since the checked index and the tips refer to the items those
    // captions create.
    m_menus->setDriveCaptions(captions);
    m_menus->setDriveChecked(checked);
    const QList<QAction *> items = m_menus->driveItems();
    // The loop is bounded by all three lists. With the default empty problems list, no tip
    // changes.
    for (int i = 0; i < items.size() && i < captions.size() && i < problems.size(); ++i) {
        // The name as spelt, not the item's caption, whose '&' are doubled.
        items.at(i)->setToolTip(plainToolTip(problems.at(i).isEmpty() ? captions.at(i) : problems.at(i)));
        items.at(i)->setStatusTip(problems.at(i));
    }
}

void MainCommands::onDriveChosen(std::function<void(int index)> handler)
{
    // Each call adds another connection. Handlers given earlier stay connected and also run.
    connect(this, &MainCommands::driveItemClicked, this, [handler = std::move(handler)](int index) { handler(index); });
}

// ---- keys ----

bool MainCommands::handleKeyDown(QKeyEvent *event)
{
    // F1 runs the help item, but the key is never swallowed.
    if (event->key() == Qt::Key_F1)
        runOperation(Control::mnuHelpF1);
    return false;
}

bool MainCommands::handleKeyUp(QKeyEvent *event)
{
    // Delete acts on release and ignores auto-repeat, so holding the key deletes only once.
    if (event->key() != Qt::Key_Delete || event->isAutoRepeat())
        return false;
    // Delete offered where the Edit menu offers it; in a text box it edits the text.
    if (!m_menus->isAvailable(Control::mnuEditDelete) || isTextBox(QApplication::focusWidget()))
        return false;
    runOperation(Control::mnuEditDelete);
    // The key is not swallowed, so the control still gets it after the delete has run.
    return false;
}

bool MainCommands::handleKeyPress(QKeyEvent *event)
{
    // Keys with no text, such as arrows and function keys, and Tab or Backtab do not count as
    // typing. Typing in txtEditSearch is a search, not an edit.
    if (event->text().isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != m_window || focus->objectName() == "txtEditSearch")
        return false;
    // Only an edit in progress has anything to commit.
    if (m_editInProgress)
        offerCommit();
    return false;
}

void MainCommands::installKeyPreview()
{
    // The filter is made and installed only once; later calls do nothing.
    if (m_keyPreview)
        return;
    m_keyPreview = new KeyPreviewFilter(
        m_window,
        [this](QKeyEvent *event) {
            // F1 is checked first, and only a key that produces text is then treated as typing.
            bool swallow = handleKeyDown(event);
            if (!swallow && !event->text().isEmpty())
                swallow = handleKeyPress(event);
            return swallow;
        },
        [this](QKeyEvent *event) { return handleKeyUp(event); },
        [this](QKeyEvent *event) { return m_menus->offersShortcut(QKeySequence(event->keyCombination())); }, this);
    m_keyPreview->install();
}
