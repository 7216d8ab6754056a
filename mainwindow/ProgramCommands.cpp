/*
 * Implements the WindowCommands interface by forwarding every call to one MainCommands object,
 * which it creates from the window and the app state and owns. The menu, toolbar, checked-state
 * and button-picture calls pass straight through, as do the Show, Hide and Enable calls. Named
 * operations go to the MainCommands registry. Drive captions, the checked drive and per-drive
 * problems go to its menus. The drive-click signal is bridged to a plain std::function.
 * buttonPicture is answered here by reading the action's "Picture" property.
 */
#include "mainwindow/ProgramCommands.h"

#include "mainwindow/commands/CommandRegistry.h"
#include "mainwindow/commands/MainCommands.h"
#include "mainwindow/commands/MainMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

// MainCommands is created at once and lives as long as this object. That is why no forwarding
// method checks m_commands for null.
ProgramCommands::ProgramCommands(QMainWindow *window, AppState &state)
    : m_commands(std::make_unique<MainCommands>(window, state))
{
}

// Defined here, where MainCommands is a complete type, because unique_ptr must see the full type
// to delete it.
ProgramCommands::~ProgramCommands() = default;

// Returns the base pointer, so callers depend only on WindowCommands.
std::unique_ptr<WindowCommands> makeProgramCommands(QMainWindow *window, AppState &state)
{
    return std::make_unique<ProgramCommands>(window, state);
}

QMenuBar *ProgramCommands::menuBar()
{
    return m_commands->menuBar();
}
QWidget *ProgramCommands::toolbar(const QString &name)
{
    return m_commands->toolbar(name);
}
QAction *ProgramCommands::menuItem(const QString &name)
{
    return m_commands->menuItem(name);
}
QAction *ProgramCommands::toolbarButton(const QString &toolbar, const QString &key)
{
    return m_commands->button(toolbar, key);
}

void ProgramCommands::setItemChecked(const QString &name, bool checked)
{
    m_commands->setItemChecked(name, checked);
}
bool ProgramCommands::isItemChecked(const QString &name) const
{
    return m_commands->isItemChecked(name);
}

void ProgramCommands::setButtonPicture(const QString &toolbar, const QString &key, const QString &picture)
{
    m_commands->setButtonPicture(toolbar, key, picture);
}

// Reads the "Picture" dynamic property of the button's action. A missing button, or an action
// without that property, gives an empty string.
QString ProgramCommands::buttonPicture(const QString &toolbar, const QString &key) const
{
    const QAction *button = m_commands->button(toolbar, key);
    return button ? button->property("Picture").toString() : QString();
}

void ProgramCommands::setEditButtons(QAbstractButton *cmdOK, QAbstractButton *cmdNext, QAbstractButton *cmdTrack)
{
    m_commands->setEditButtons(cmdOK, cmdNext, cmdTrack);
}

void ProgramCommands::Show_File_New()
{
    m_commands->Show_File_New();
}
void ProgramCommands::Hide_File_New()
{
    m_commands->Hide_File_New();
}
void ProgramCommands::Show_Back()
{
    m_commands->Show_Back();
}
void ProgramCommands::Hide_Back()
{
    m_commands->Hide_Back();
}
void ProgramCommands::Show_CDDB_Menus()
{
    m_commands->Show_CDDB_Menus();
}
void ProgramCommands::Hide_CDDB_Menus()
{
    m_commands->Hide_CDDB_Menus();
}
void ProgramCommands::Enable_CDDB_Link()
{
    m_commands->Enable_CDDB_Link();
}
void ProgramCommands::Disable_CDDB_Link()
{
    m_commands->Disable_CDDB_Link();
}
void ProgramCommands::Show_Modify_Delete()
{
    m_commands->Show_Modify_Delete();
}
void ProgramCommands::Hide_Modify_Delete()
{
    m_commands->Hide_Modify_Delete();
}
void ProgramCommands::Hide_Selected_Item()
{
    m_commands->Hide_Selected_Item();
}
void ProgramCommands::Show_Print_Menus()
{
    m_commands->Show_Print_Menus();
}
void ProgramCommands::Hide_Print_Menus()
{
    m_commands->Hide_Print_Menus();
}
void ProgramCommands::Show_Player_View_Menus()
{
    m_commands->Show_Player_View_Menus();
}
void ProgramCommands::Hide_Player_View_Menus()
{
    m_commands->Hide_Player_View_Menus();
}
void ProgramCommands::Enable_Item_Buttons()
{
    m_commands->Enable_Item_Buttons();
}
void ProgramCommands::Enable_New_Only()
{
    m_commands->Enable_New_Only();
}
void ProgramCommands::Enable_Commit_Buttons()
{
    m_commands->Enable_Commit_Buttons();
}

void ProgramCommands::hideScreenMenus()
{
    m_commands->hideScreenMenus();
}
void ProgramCommands::installKeyPreview()
{
    m_commands->installKeyPreview();
}

// The handler is moved into the MainCommands registry under the operation's name.
void ProgramCommands::setOperation(const QString &operation, std::function<void()> handler)
{
    m_commands->registry().setHandler(operation, std::move(handler));
}

bool ProgramCommands::runOperation(const QString &operation)
{
    return m_commands->registry().run(operation);
}

bool ProgramCommands::hasOperation(const QString &operation) const
{
    return m_commands->registry().hasHandler(operation);
}

// The captions are set before the checked index. Problems are matched to drive items by position,
// only up to the shorter list. An empty problem leaves the caption as the tooltip and clears the
// status tip. With the default empty list, no tips change.
void ProgramCommands::setDrives(const QStringList &captions, int checked, const QStringList &problems)
{
    m_commands->menus().setDriveCaptions(captions);
    m_commands->menus().setDriveChecked(checked);
    const QList<QAction *> items = m_commands->menus().driveItems();
    for (int i = 0; i < items.size() && i < problems.size(); ++i) {
        items.at(i)->setToolTip(problems.at(i).isEmpty() ? items.at(i)->text() : problems.at(i));
        items.at(i)->setStatusTip(problems.at(i));
    }
}

// The MainCommands object is the connection's context, so the connection ends when it is
// destroyed. Each call adds a further connection, and every connected handler runs on a click.
void ProgramCommands::onDriveChosen(std::function<void(int index)> handler)
{
    QObject::connect(m_commands.get(), &MainCommands::driveItemClicked, m_commands.get(),
                     [handler = std::move(handler)](int index) { handler(index); });
}
