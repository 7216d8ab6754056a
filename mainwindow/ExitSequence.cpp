#include "mainwindow/ExitSequence.h"

#include "core/Names.h"
#include "core/AppState.h"
#include "core/MciCommand.h"
#include "core/MessageBoxes.h"
#include "core/ReentrancyGuard.h"
#include "core/RowAccess.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <exception>

Q_LOGGING_CATEGORY(lcExit, "orvak.mainwindow.exit")

namespace {

QString applicationTitle()
{
    return ApplicationTitle;
}

// The program's windows that the exit closes: every top-level window but menus,
// tooltips and the like.
bool isProgramWindow(const QWidget *widget)
{
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Sheet:
    case Qt::Drawer: return true;
    default: return false;
    }
}

} // namespace

// The order in which the program's top-level windows were last shown.
class ShownWindows : public QObject
{
public:
    explicit ShownWindows(QObject *parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    // Shown longest ago first; windows that are gone are left out.
    QList<QPointer<QWidget>> order()
    {
        m_order.removeAll(QPointer<QWidget>());
        return m_order;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow()) {
                m_order.removeAll(QPointer<QWidget>(widget));
                m_order.append(widget);
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_order;
};

ExitSequence::ExitSequence(AppState &state, RowAccess &properties, MciCommand &mci, QWidget *mainWindow, Steps steps)
    : m_state(state)
    , m_properties(properties)
    , m_mci(mci)
    , m_mainWindow(mainWindow)
    , m_steps(std::move(steps))
    , m_shownWindows(new ShownWindows(mainWindow))
{
}

ExitSequence::~ExitSequence() = default;

QString ExitSequence::confirmText(const QString &title)
{
    return QStringLiteral("Are you sure you want to exit ") + title + QStringLiteral("?");
}

bool ExitSequence::propertiesShown() const
{
    return m_state.CurrentScreen == Screen::Properties;
}

void ExitSequence::Confirm_Exit()
{
    m_state.MsgTitle = QStringLiteral("Confirm Exit");
    m_state.MsgText = confirmText(applicationTitle());
    Ask_Yes_No(m_state);
}

// The question, when Confirm Exit is on; true when the exit may go on.
bool ExitSequence::confirmed()
{
    const QVariant confirm = m_properties.value(QStringLiteral("Confirm Exit"));
    if (confirm.isNull() || !confirm.toBool())
        return true;
    Confirm_Exit();
    return m_state.MsgResult == MsgResults::Yes;
}

void ExitSequence::mnuFileExit_Click()
{
    ReentrancyGuard guard(m_busy);
    if (!guard.entered() || m_exitMarked)
        return;
    if (propertiesShown() && m_steps.saveProperties && !m_steps.saveProperties())
        return;
    if (!confirmed())
        return;
    m_exitMarked = true;
    Exit_Program();
    call(m_steps.endProcess);
}

bool ExitSequence::Unload()
{
    // The close that the sequence itself causes.
    if (m_closingMainWindow)
        return true;
    // A close while an exit is being decided or carried out.
    if (m_busy)
        return false;
    // The sequence has run already; nothing holds the window.
    if (m_exitMarked)
        return true;

    ReentrancyGuard guard(m_busy);
    if (propertiesShown() && m_steps.saveProperties && !m_steps.saveProperties())
        return false;
    if (!confirmed())
        return false;
    m_exitMarked = true;
    m_unloading = true;
    Exit_Program();
    call(m_steps.endProcess);
    return true;
}

void ExitSequence::systemExit()
{
    if (m_exitMarked || m_busy)
        return;
    ReentrancyGuard guard(m_busy);
    if (propertiesShown())
        call(m_steps.savePropertiesQuietly);
    m_exitMarked = true;
    Exit_Program();
    call(m_steps.endProcess);
}

void ExitSequence::Exit_Program()
{
    ReentrancyGuard guard(m_running);
    if (!guard.entered())
        return;

    m_state.MsgTitle = applicationTitle();
    call(m_steps.closeHelp);
    if (!m_state.CurrentDrive.isEmpty())
        m_mci.Send_MCI_Command(QStringLiteral("stop ") + m_state.CurrentDrive, false);
    m_mci.Send_MCI_Command(QStringLiteral("close all"), false);
    call(m_steps.offerHangUp);
    call(m_steps.saveLayout);
    call(m_steps.clearRemoteActive);
    call(m_steps.cancelReports);

    closeOtherWindows();
    closeMainWindow();

    // From here every failure is ignored: an object may be closed already.
    try {
        call(m_steps.closeDatabases);
    } catch (const std::exception &e) {
        qCInfo(lcExit).noquote() << "Closing the database objects:" << e.what();
    } catch (...) {
        qCInfo(lcExit) << "Closing the database objects failed";
    }
}

// Every window but the main one, the one shown last first; windows that were
// never shown (loaded hidden) go first.
void ExitSequence::closeOtherWindows()
{
    const QList<QPointer<QWidget>> shown = m_shownWindows->order();
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != m_mainWindow && isProgramWindow(widget) && !shown.contains(QPointer<QWidget>(widget)))
            windows.append(widget);
    }
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (*it != m_mainWindow && isProgramWindow(*it))
            windows.append(*it);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window)
            window->close();
    }
}

void ExitSequence::closeMainWindow()
{
    // When the exit began with the main window's close, that close is under way.
    if (m_unloading || !m_mainWindow)
        return;
    m_closingMainWindow = true;
    m_mainWindow->close();
    m_closingMainWindow = false;
}

void ExitSequence::call(const std::function<void()> &step)
{
    if (step)
        step();
}
