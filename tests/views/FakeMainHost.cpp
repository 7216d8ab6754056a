/*
 * Builds an unshown QMainWindow named frmMain and holds its frames, list controls, toolbars and
 * menu actions in hashes keyed by object name. Status-bar panel text and operation handlers are
 * kept in maps, so tests can read back what a screen set. Data controls are created only when
 * first asked for, against the database path given at construction. The MCI, player-state and
 * disc-reader accessors throw logic_error. Lookups by names that were never created return null or
 * do nothing.
 */
#include "tests/views/FakeMainHost.h"

#include "platform/desktop/TextFit.h"

#include <QApplication>

#include "platform/dao/DataControl.h"

#include <QAction>
#include <QFrame>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>

FakeMainHost::FakeMainHost(const QString &databasePath)
    : m_window(std::make_unique<QMainWindow>())
    , m_path(databasePath)
{
    m_window->setObjectName(QStringLiteral("frmMain"));
    m_window->resize(760, 560);
    auto *client = new QWidget(m_window.get());
    m_window->setCentralWidget(client);
    // All three frames share one geometry and start hidden; showScreen makes at most one of them
    // visible.
    for (const char *name : {"fraView", "fraEdit", "fraReport"}) {
        auto *frame = new QFrame(client);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(0, 0, 600, 450);
        frame->hide();
        m_frames.insert(QString::fromLatin1(name), frame);
    }
    // The main window's own list controls, as frmMain creates them.
    auto *lvwView = new QTreeView(m_frames.value("fraView"));
    lvwView->setObjectName(QStringLiteral("lvwView"));
    // 3495 twips high in the main window's layout twips.
    lvwView->setGeometry(8, 40, 560, TextFit::toPixels(3495, QApplication::font()));
    m_lists.insert(QStringLiteral("lvwView"), lvwView);
    auto *lvwEdit = new QTreeWidget(m_frames.value("fraEdit"));
    lvwEdit->setObjectName(QStringLiteral("lvwEdit"));
    m_lists.insert(QStringLiteral("lvwEdit"), lvwEdit);

    for (const char *name : {"tbrView", "tbrEdit"}) {
        auto *bar = new QToolBar(m_window.get());
        bar->setObjectName(QString::fromLatin1(name));
        m_toolbars.insert(QString::fromLatin1(name), bar);
    }
    QToolBar *tbrView = m_toolbars.value("tbrView");
    // A "|" becomes a hidden separator. Every button starts hidden and carries its key in the
    // "Key" property, which toolbarButton matches instead of the action's text.
    for (const char *key : {"Selected Item", "Mag Assign", "|", "Print", "Preview", "|", "Find", "Refresh"}) {
        if (QLatin1String(key) == QLatin1String("|")) {
            tbrView->addSeparator()->setVisible(false);
            continue;
        }
        QAction *button = tbrView->addAction(QString::fromLatin1(key));
        button->setProperty("Key", QString::fromLatin1(key));
        button->setVisible(false);
    }
    for (const char *name : {"mnuFileNew", "mnuFileBack", "mnuFileExport", "mnuFilePreview", "mnuFilePrintSetup",
                             "mnuFilePrint", "mnuEdit", "mnuEditModify", "mnuEditDelete", "mnuEditFind",
                             "mnuEditSelected", "mnuView", "mnuViewMagAssign"}) {
        auto *item = new QAction(QString::fromLatin1(name), m_window.get());
        item->setObjectName(QString::fromLatin1(name));
        m_menuItems.insert(QString::fromLatin1(name), item);
    }
    // Only this item is checkable from the start; setItemChecked makes any other item checkable
    // when it is first set.
    m_menuItems.value("mnuViewMagAssign")->setCheckable(true);
}

FakeMainHost::~FakeMainHost()
{
    // The data controls are released at the start of destruction, before any member is destroyed.
    m_dataControls.clear();
}

dao::DataControl &FakeMainHost::dataControl(const QString &name)
{
    // Only these two names have a record source; any other name throws out_of_range.
    static const QHash<QString, QString> sources = {{QStringLiteral("datAppearance"), QStringLiteral("Appearance")},
                                                    {QStringLiteral("datDiscs"), QStringLiteral("Discs")}};
    if (!sources.contains(name))
        throw std::out_of_range("no such data control");
    // operator[] inserts an empty pointer on the first request. The control is then built, pointed
    // at the database path and refreshed once, and later calls return that same object.
    auto &control = m_dataControls[name];
    if (!control) {
        control = std::make_unique<dao::DataControl>();
        control->setDatabaseName(m_path);
        control->setRecordSource(sources.value(name));
        control->refresh();
    }
    return *control;
}

QWidget *FakeMainHost::toolbar(const QString &name)
{
    return m_toolbars.value(name);
}

QAction *FakeMainHost::toolbarButton(const QString &toolbar, const QString &key)
{
    QToolBar *bar = m_toolbars.value(toolbar);
    if (!bar)
        return nullptr;
    for (QAction *action : bar->actions()) {
        if (action->property("Key").toString() == key)
            return action;
    }
    return nullptr;
}

// The two trailing arguments are ignored. A name that matches no frame hides all three frames but
// is still recorded.
void FakeMainHost::showScreen(const QString &frame, const QString &, const QString &)
{
    for (QFrame *f : std::as_const(m_frames))
        f->setVisible(f->objectName() == frame);
    m_shownFrame = frame;
}

void FakeMainHost::setPanelText(const QString &statusBar, const QString &panelKey, const QString &text)
{
    // A panel is keyed as "statusBar/panelKey", e.g. "sbrPlayer/Message"; panelText returns an
    // empty string for a pair that was never set.
    m_panels.insert(statusBar + QLatin1Char('/') + panelKey, text);
}

QString FakeMainHost::panelText(const QString &statusBar, const QString &panelKey) const
{
    return m_panels.value(statusBar + QLatin1Char('/') + panelKey);
}

void FakeMainHost::setOperation(const QString &operation, std::function<void()> handler)
{
    // Passing an empty handler removes the operation, and later runs then count as unhandled.
    if (handler)
        m_operations.insert(operation, std::move(handler));
    else
        m_operations.remove(operation);
}

bool FakeMainHost::runOperation(const QString &operation)
{
    const auto handler = m_operations.value(operation);
    // An unregistered operation is added to unhandledRuns and reports false.
    if (!handler) {
        unhandledRuns.append(operation);
        return false;
    }
    handler();
    return true;
}

MciCommand &FakeMainHost::mciCommand()
{
    throw std::logic_error("the View screens send no MCI commands");
}

void FakeMainHost::setVisible(const QStringList &items, bool visible)
{
    // Names without a menu item are skipped.
    for (const QString &name : items) {
        if (QAction *item = m_menuItems.value(name))
            item->setVisible(visible);
    }
}

PlayerState &FakeMainHost::playerState()
{
    throw std::logic_error("the View screens use no player state");
}

DiscReader &FakeMainHost::discReader()
{
    throw std::logic_error("the View screens read no discs");
}

void FakeMainHost::setItemChecked(const QString &name, bool checked)
{
    if (QAction *item = m_menuItems.value(name)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

bool FakeMainHost::isItemChecked(const QString &name) const
{
    const QAction *item = m_menuItems.value(name);
    // An unknown name reads as unchecked.
    return item && item->isChecked();
}
