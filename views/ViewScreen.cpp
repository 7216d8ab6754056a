/*
 * Runs the five View screens on the main window's list. It adds the search box and filter check
 * box, registers the screen's operations, and fills the list from a query chosen by the current
 * screen, the last Find's filter and the sort. Load_View is the central path: it clears the search
 * and sets the menus, toolbar and heading, then fill() loads the rows, resets the model, sizes the
 * columns and shows the sort indicator. Mouse and focus events on the list, search box and check
 * box arrive through eventFilter, which routes them to the click, double-click and help handlers.
 * The Find dialog is built on first use and held in a QPointer.
 */
#include "views/ViewScreen.h"

#include "core/HelpTopicNumbers.h"
#include "core/Names.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/ui/OneLineValidator.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Error.h"
#include "platform/desktop/TextFit.h"
#include "views/ViewListLook.h"
#include "views/ViewListModel.h"
#include "views/ViewScreenDef.h"
#include "views/frmFind.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <stdexcept>
#include <utility>

Q_LOGGING_CATEGORY(lcViews, "orvak.views")

namespace {

constexpr int SearchHelp = HelpTopic::SearchBox;
constexpr int FilterHelp = HelpTopic::DisplayUnassignedOrUnlinkedOnly;
constexpr int ListHelp = HelpTopic::CatalogueList;
// An x position in twips, used to move the Edit frame and toolbar out of sight.
constexpr int OffScreen = -22000; // twips

// The main window's layout twips: the design's, scaled to the font in use.
int px(double twips)
{
    // The twips are converted against the application font, so the layout follows the font in use.
    return TextFit::toPixels(twips, QApplication::font());
}

// Our fonts run wider than the design's: a check box whose caption needs more
// room than its designed width grows to the right.
void widenToText(QWidget *widget)
{
    // Only widens the widget; it is never narrowed.
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

void setVisible(QAction *action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

} // namespace

ViewScreen::ViewScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                       HostHelp &help, AppState &state, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_help(help)
    , m_state(state)
{
    // Made before buildControls, which hands the model to setUpViewList.
    m_model = new ViewListModel(this);
    buildControls();
    // When disableTarget is set, the widget is disabled while its help shows and enabled again
    // afterwards. The QPointer skips re-enabling if the widget has been deleted by then.
    m_whatsThis = [this](QWidget *target, int topic, bool disableTarget) {
        QPointer<QWidget> shown = target;
        if (disableTarget && shown)
            shown->setEnabled(false);
        m_help.showWhatsThis(shown, topic);
        if (disableTarget && shown)
            shown->setEnabled(true);
    };
}

ViewScreen::~ViewScreen()
{
    // The QPointer is null once the dialog has been deleted elsewhere, so it is deleted at most
    // once.
    if (m_frmFind)
        delete m_frmFind.data();
}

void ViewScreen::buildControls()
{
    // The main window's list: it places and sizes it and reads its widths for the layout.
    m_lvwView = m_screens.list(Control::lvwView);
    // The screen cannot work without this list, so construction fails.
    if (!m_lvwView)
        throw std::logic_error("the main window has no list lvwView");

    QFrame *fraView = m_screens.frame(Control::fraView);
    // The controls go on the View frame, or straight on the main window when there is no frame.
    QWidget *parent = fraView ? static_cast<QWidget *>(fraView) : m_screens.mainWindow();

    m_lblSearch = new QLabel(QStringLiteral("Search"), parent);
    m_lblSearch->setObjectName(QStringLiteral("lblSearch"));
    m_lblSearch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Positions and sizes are the design's twips, converted by px.
    m_lblSearch->setGeometry(px(120), px(240), px(495), px(255));

    m_txtViewSearch = new QLineEdit(parent);
    m_txtViewSearch->setObjectName(QStringLiteral("txtViewSearch"));
    m_txtViewSearch->setContextMenuPolicy(Qt::NoContextMenu);
    OneLineValidator::install(m_txtViewSearch);
    m_txtViewSearch->setGeometry(px(720), px(240), px(1095), px(285));
    m_lblSearch->setBuddy(m_txtViewSearch);
    // Right-aligned before its box; when the caption needs more than the designed
    // width, the label takes the room from the frame's edge to the box.
    if (m_lblSearch->sizeHint().width() > m_lblSearch->width())
        m_lblSearch->setGeometry(0, m_lblSearch->y(), m_txtViewSearch->x() - px(45), m_lblSearch->height());

    m_chkFilter = new QCheckBox(QStringLiteral("Display unassigned"), parent);
    m_chkFilter->setObjectName(QStringLiteral("chkFilter"));
    m_chkFilter->setGeometry(px(2040), px(240), px(1815), px(255));
    widenToText(m_chkFilter);

    // setUpViewList runs first; the lines after it override its drag, context-menu and header
    // settings.
    setUpViewList(m_lvwView, m_model);
    m_lvwView->setDragEnabled(false);
    m_lvwView->setContextMenuPolicy(Qt::NoContextMenu);
    m_lvwView->header()->setSectionsClickable(true);
    m_lvwView->header()->setSortIndicatorShown(false);
    // Presses and double clicks on the list arrive through eventFilter.
    m_lvwView->viewport()->installEventFilter(this);

    connect(m_txtViewSearch, &QLineEdit::textChanged, this, &ViewScreen::txtViewSearch_Change);
    connect(m_chkFilter, &QCheckBox::clicked, this, &ViewScreen::chkFilter_Click);
    connect(m_lvwView->header(), &QHeaderView::sectionClicked, this, &ViewScreen::lvwView_ColumnClick);
    // Clicks on empty space give an invalid index and are ignored.
    connect(m_lvwView, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            lvwView_ItemClick();
    });
    // Right presses on these two controls open their help, and focus on the search box selects its
    // text, both in eventFilter.
    m_txtViewSearch->installEventFilter(this);
    m_chkFilter->installEventFilter(this);
}

void ViewScreen::registerWith()
{
    // Every View screen is registered with this one object.
    for (const ViewScreenDef &def : ViewScreens::all())
        m_screens.registerScreen({ScreenGroup::View, def.screen}, this);
    m_operations.setOperation(Operation::Sort_View, [this] { Sort_View(); });
    m_operations.setOperation(Operation::Reset_View_Sort, [this] { Reset_View_Sort(); });
    m_operations.setOperation(Operation::Load_View, [this] { Load_View(); });
    m_operations.setOperation(Control::mnuFileBack, [this] { mnuFileBack_Click(); });
    m_operations.setOperation(Control::mnuEditFind, [this] { mnuEditFind_Click(); });
    m_operations.setOperation(Control::mnuEditSelected, [this] { runOperation(Operation::Edit_Selected_Item); });
    // Load_Edit and Load_Properties refresh the open Find dialog's headings through this.
    m_operations.setOperation(Operation::Activate_Items, [this] {
        // The dialog's headings are refreshed only while it is open and still exists.
        if (m_state.FindOpen && m_frmFind)
            m_frmFind->Activate_Items();
    });
}

void ViewScreen::loadScreen(Screen)
{
    // Sort_View builds the order clause and then fills the list.
    Reset_View_Sort();
    Sort_View();
}

// ---- fill ----

void ViewScreen::Sort_View()
{
    // Writes the clause into m_state.OrderByClause, which fill() then uses.
    ViewSort::orderByClause(m_state.CurrentScreen, m_sort.SortColumn, m_sort.SortDirection, m_state.OrderByClause);
    Load_View();
}

void ViewScreen::Load_View()
{
    // Only the five View screens have this list; the Reports screen shares the
    // group and must not be covered by it.
    const ViewScreenDef *def = ViewScreens::find(m_state.CurrentScreen);
    // A screen without a View definition, such as Reports, returns here with nothing changed.
    if (!def)
        return;

    // SearchText is emptied before the box. Clearing the box then reaches txtViewSearch_Change
    // with both texts empty, and it returns without searching.
    m_state.SearchText.clear();
    m_txtViewSearch->clear();
    setViewMenus();
    setViewToolbar();
    m_screens.showScreen(Control::fraView, Control::tbrView, Control::sbrEdit);
    m_state.CurrentMode = ScreenMode::View;

    // The filter note appears whenever a WHERE clause is in force.
    QString heading = QStringLiteral(" View CDs by ") + ScreenNames::name(m_state.CurrentScreen);
    if (!m_state.WhereClause.isEmpty())
        heading += QStringLiteral(" (Filtered using ") + m_find.appliedField + QLatin1Char(')');
    m_screens.setHeading(heading);
    m_screens.setCaption(QStringLiteral("View CDs - Orvak"));

    // Leaves the model with no columns, so the reset in fill() rebuilds the columns and headings.
    m_model->clear();
    m_help.setHelpContext(def->helpTopic);
    m_chkFilter->setEnabled(def->filterEnabled);
    fill(*def);

    m_status.setPanelText(Control::sbrEdit, Panel::Message, QStringLiteral("Ready"));
    // Runs after the fill, so the open dialog sees the new headings.
    if (m_state.FindOpen && m_frmFind)
        m_frmFind->Activate_Items();
    // Comes last: it shows the window and moves focus.
    showCount(m_state.ListCount);
}

void ViewScreen::fill(const ViewScreenDef &def)
{
    // The filter in force is the one the last Find set (or none): the dialog's
    // choices not yet applied never reach the list.
    const QString sql = ViewScreens::listSql(def, m_state.WhereClause, m_state.OrderByClause);
    // Whether the check box is ticked changes which rows are loaded.
    ListQueryLoader::Result result = m_loader.load(m_state.DatabasePath, def, sql, m_chkFilter->isChecked());
    // The count shown comes from the loader's result, not from the model's row count.
    m_state.ListCount = result.ListCount;

    QList<ViewListModel::Column> columns;
    for (const ViewColumn &column : def.columns)
        columns.append({column.heading, column.key, column.rightAligned});
    // The model is reset even when reading failed, so the error below is shown over the rows the
    // result carries.
    m_model->reset(columns, std::move(result.rows));
    // Done after the reset, so the header has its sections to size.
    applyColumnWidths(def, result.ListCount);
    showSortIndicator(def);

    if (!result.ok) {
        m_state.MsgTitle = QStringLiteral("View CDs by ") + ScreenNames::name(def.screen);
        m_state.MsgText = QStringLiteral("The list cannot be read.\r\n\r\n") + result.error;
        Show_Error(m_state);
    }
}

// The heading of the column the list is sorted on shows the sort and its
// direction: the column whose ORDER BY is the one in force.
void ViewScreen::showSortIndicator(const ViewScreenDef &def)
{
    QHeaderView *header = m_lvwView->header();
    for (int c = 0; c < def.columns.size(); ++c) {
        // For each column and both directions, builds the clause a sort would produce and compares
        // it with the one in force. If column 2 with " DESC" matches, column 2 shows a descending
        // indicator and the search stops.
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QString clause;
            const QString direction = order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
            if (ViewSort::orderByClause(def.screen, c, direction, clause) && clause == m_state.OrderByClause) {
                header->setSortIndicator(c, order);
                header->setSortIndicatorShown(true);
                return;
            }
        }
    }
    // No column produces the clause in force, so no indicator is shown.
    header->setSortIndicatorShown(false);
}

double ViewScreen::storedWidth(const QString &field, double designWidth)
{
    // The width stored in the appearance record is used only when it reads as a number of zero or
    // more. A missing record, a value that is not a number, a negative value or an exception all
    // give the design width, and an exception is logged.
    try {
        const auto rs = m_screens.dataControl(Control::datAppearance).recordset();
        bool ok = false;
        const double width = rs ? rs->value(field).toDouble(&ok) : 0;
        if (ok && width >= 0)
            return width;
    } catch (const std::exception &error) {
        qCWarning(lcViews).noquote() << "No stored width for" << field << ":" << error.what();
    }
    return designWidth;
}

void ViewScreen::applyColumnWidths(const ViewScreenDef &def, int listCount)
{
    // The list's height in twips, passed to columnWidth together with the row count and the scroll
    // bar's width.
    const double height = m_lvwView->height() * TextFit::twipsPerPixel(QApplication::font());
    for (int c = 0; c < def.columns.size(); ++c) {
        const ViewColumn &column = def.columns.at(c);
        const double width = ViewScreens::columnWidth(def, c, storedWidth(column.widthField, column.designWidth),
                                                      listCount, height, m_state.ScrollBarWidth);
        // A negative result is clamped to zero width.
        m_lvwView->header()->resizeSection(c, std::max(0, px(width)));
    }
}

void ViewScreen::showCount(int listCount)
{
    showCountPanel(listCount);
    if (QWidget *window = m_screens.mainWindow())
        window->show();
    // Focus goes to the search box when there are rows, otherwise to the list.
    if (listCount != 0)
        m_txtViewSearch->setFocus();
    else
        m_lvwView->setFocus();
}

// The "Count" panel, and the search box on while there are rows to search.
void ViewScreen::showCountPanel(int listCount)
{
    m_status.setPanelText(Control::sbrEdit, Panel::Count,
                          listCount != 0 ? QStringLiteral("Count: ") + QString::number(listCount)
                                         : QStringLiteral("Count: None"));
    // With no rows there is nothing to search, so the box is disabled.
    m_txtViewSearch->setEnabled(listCount != 0);
}

void ViewScreen::removeQueryRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->removeRowAt(row);
    // The count drops by one and never goes below zero.
    m_state.ListCount = std::max(0, m_state.ListCount - 1);
    showCountPanel(m_state.ListCount);
}

void ViewScreen::setViewMenus()
{
    m_commands.Show_Print_Menus();
    setVisible(m_commands.menuItem(Control::mnuEdit), true);
    m_commands.Hide_Modify_Delete();
    setVisible(m_commands.menuItem(Control::mnuEditFind), true);
    m_commands.Hide_Selected_Item();
    setVisible(m_commands.menuItem(Control::mnuView), true);
    m_commands.Hide_Player_View_Menus();
    if (QAction *magAssign = m_commands.menuItem(Control::mnuViewMagAssign))
        magAssign->setText(QStringLiteral("&Magazine Assignment"));
}

void ViewScreen::setViewToolbar()
{
    const QString bar = Control::tbrView;
    for (QLatin1StringView key :
         {ToolbarButton::SelectedItem, ToolbarButton::MagAssign, ToolbarButton::Find, ToolbarButton::Refresh})
        setVisible(m_commands.toolbarButton(bar, key), true);
    // The separator that follows "Mag Assign".
    QAction *magAssign = m_commands.toolbarButton(bar, ToolbarButton::MagAssign);
    if (QWidget *toolbar = m_commands.toolbar(bar); toolbar && magAssign) {
        const QList<QAction *> actions = toolbar->actions();
        const qsizetype at = actions.indexOf(magAssign);
        // Only the action right after Mag Assign is shown, and only when it is a separator.
        if (at >= 0 && at + 1 < actions.size() && actions.at(at + 1)->isSeparator())
            actions.at(at + 1)->setVisible(true);
    }
    if (magAssign)
        magAssign->setToolTip(QStringLiteral("Magazine Assignment"));
    if (QAction *selected = selectedItemButton()) {
        selected->setToolTip(QStringLiteral("Edit Selected Item"));
        // Stays disabled until a row is clicked.
        selected->setEnabled(false);
    }
}

QAction *ViewScreen::selectedItemButton() const
{
    return m_commands.toolbarButton(Control::tbrView, ToolbarButton::SelectedItem);
}

// ---- sorting, search, filter ----

void ViewScreen::lvwView_ColumnClick(int column)
{
    // m_sort updates its column and direction from the click; Sort_View then refills the list.
    m_sort.columnClick(column, m_state.CurrentMode, m_state.CurrentScreen);
    Sort_View();
}

void ViewScreen::txtViewSearch_Change()
{
    // Set by clearSearchQuietly, so emptying the box does not search.
    if (m_state.LoadState == LoadStates::Select)
        return;
    const QString text = m_txtViewSearch->text();
    // Nothing was searched and nothing is typed, as happens when Load_View clears the box.
    if (m_state.SearchText.isEmpty() && text.isEmpty())
        return;
    // When no row matches, the selection stays as it was, but SearchText still takes the new text.
    const int row = m_model->findItem(text);
    if (row >= 0)
        selectRow(row);
    m_state.SearchText = text;
}

void ViewScreen::chkFilter_Click()
{
    m_txtViewSearch->clear();
    Load_View();
}

void ViewScreen::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // Selects the whole row, makes it current and drops any earlier selection.
    m_lvwView->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_lvwView->scrollTo(index);
}

int ViewScreen::selectedRow() const
{
    const QModelIndexList rows = m_lvwView->selectionModel()->selectedRows();
    // The first selected row, or -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

// Empties the search box without searching (after a row click or double click).
void ViewScreen::clearSearchQuietly()
{
    if (m_txtViewSearch->text().isEmpty())
        return;
    // The flag covers only the clear, so the textChanged it emits returns at once.
    m_state.LoadState = LoadStates::Select;
    m_txtViewSearch->clear();
    m_state.LoadState.clear();
}

// ---- row actions ----

void ViewScreen::lvwView_ItemClick()
{
    if (QAction *selected = selectedItemButton())
        selected->setEnabled(true);
    clearSearchQuietly();
}

void ViewScreen::lvwView_DblClick()
{
    // A double click with no row selected does nothing.
    if (selectedRow() < 0)
        return;
    runOperation(Operation::Edit_Selected_Item);
    clearSearchQuietly();
}

void ViewScreen::lvwView_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    const QModelIndex hit = m_lvwView->indexAt(pos);
    // A press on empty space clears the selection and disables Edit Selected Item again.
    if (!hit.isValid()) {
        m_lvwView->selectionModel()->clearSelection();
        if (QAction *selected = selectedItemButton())
            selected->setEnabled(false);
        return;
    }
    // Any button pressed on a row selects it.
    selectRow(hit.row());
    // A left press may also start the drag of the disc to a magazine (the assignment
    // windows watch the list for it).
    if (button == Qt::RightButton) {
        whatsThis(m_lvwView, ListHelp);
    }
}

void ViewScreen::whatsThis(QWidget *target, int topic, bool disableTarget)
{
    // Set in the constructor; the check covers calls made before that.
    if (m_whatsThis)
        m_whatsThis(target, topic, disableTarget);
}

// Edit_Selected_Item and Load_Edit belong to the Edit screens.
void ViewScreen::runOperation(const QString &operation)
{
    // When no handler is registered, the operation is logged and nothing else happens.
    if (!m_operations.runOperation(operation))
        qCWarning(lcViews).noquote() << "No handler for" << operation;
}

bool ViewScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lvwView->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Read before the handler runs, because the handler changes the selection.
            const bool hit = m_lvwView->indexAt(mouse->position().toPoint()).isValid();
            // The press is consumed only when it is on a row and not made with the left button.
            // Left presses and presses on empty space go on to the list.
            lvwView_MouseDown(mouse->button(), mouse->position().toPoint());
            // A right press has been handled here; a left press goes on to the list so
            // that its click follows.
            return hit && mouse->button() != Qt::LeftButton;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The second press of a double click is a press too.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Handled as a press followed by a double click, and consumed.
            lvwView_MouseDown(mouse->button(), mouse->position().toPoint());
            lvwView_DblClick();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // Right presses on these two controls show their help and are consumed.
        if (watched == m_chkFilter) {
            whatsThis(m_chkFilter, FilterHelp);
            return true;
        }
        if (watched == m_txtViewSearch) {
            // The search box is disabled while its help shows.
            whatsThis(m_txtViewSearch, SearchHelp, true);
            return true;
        }
    } else if (watched == m_txtViewSearch && event->type() == QEvent::FocusIn) {
        // Queued so it runs after the line edit has handled the focus-in itself.
        QTimer::singleShot(0, m_txtViewSearch, &QLineEdit::selectAll);
    }
    return QObject::eventFilter(watched, event);
}

// ---- Back and Find ----

void ViewScreen::mnuFileBack_Click()
{
    if (QFrame *fraEdit = m_screens.frame(Control::fraEdit)) {
        // The Edit frame is moved out of sight and hidden; the Edit toolbar is only moved.
        fraEdit->move(px(OffScreen), fraEdit->y());
        fraEdit->hide();
    }
    if (QWidget *tbrEdit = m_commands.toolbar(Control::tbrEdit))
        tbrEdit->move(px(OffScreen), tbrEdit->y());
    // The Edit screen's File > New and Back have no place on a View screen.
    m_commands.Hide_File_New();
    m_commands.Hide_Back();
    Load_View();
    // After the reload, the row of ReturnItem is selected: an exact match first, else the first
    // row starting with it.
    const int row = m_model->findReturnItem(ReturnItem);
    if (row >= 0)
        selectRow(row);
}

void ViewScreen::mnuEditFind_Click()
{
    // A dialog closed a moment ago may still await its deletion: the next opening
    // starts from the defaults.
    if (m_frmFind && !m_state.FindOpen)
        delete m_frmFind.data();
    if (!m_frmFind) {
        frmFind::Links links;
        links.viewHeadings = [this] { return m_model->headings(); };
        links.editHeadings = [this] {
            QStringList headings;
            const QTreeView *lvwEdit = m_screens.list(Control::lvwEdit);
            if (const QAbstractItemModel *model = lvwEdit ? lvwEdit->model() : nullptr) {
                for (int c = 0; c < model->columnCount(); ++c)
                    headings.append(model->headerData(c, Qt::Horizontal).toString());
            }
            return headings;
        };
        links.Load_View = [this] { Load_View(); };
        links.Load_Edit = [this] { runOperation(Operation::Load_Edit); };
        links.showHelp = [this](int topic) { m_help.showHelpTopic(topic); };
        links.whatsThis = [this](QWidget *target, int topic, bool disable) { whatsThis(target, topic, disable); };
        // A dialog built here is not shown by this method; show, raise and activate apply only to
        // one that already exists.
        m_frmFind = new frmFind(m_state, m_find, std::move(links), m_screens.mainWindow());
        return;
    }
    m_frmFind->show();
    m_frmFind->raise();
    m_frmFind->activateWindow();
}

frmFind *ViewScreen::findDialog() const
{
    // Null when no dialog exists.
    return m_frmFind.data();
}
