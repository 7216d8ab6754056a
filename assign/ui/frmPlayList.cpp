/*
 * Runs the Custom Play List Assignment window for the disc title passed to the constructor, whose
 * PlayListStore holds the entries. Load places the window at the left edge of the screen and fills
 * it. Each change first goes to the store: a drop on a row, a drag out onto the frame, an arrow
 * press or Clear. Fill_Play_List then rebuilds every row from the store. Each row keeps its
 * entry's position in the stored list under PositionRole, and the store operations take that
 * position, not the row index, because entries skipped when filling make the two differ. The last
 * row is always the add row. Any dao::Error is caught by guarded and shown as an error message.
 */
#include "assign/ui/frmPlayList.h"

#include "assign/AssignmentContext.h"
#include "assign/ui/DropArea.h"
#include "assign/ui/MoveButtons.h"
#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/host/HostHelp.h"
#include "core/ui/AssignDrag.h"
#include "core/ui/WindowPlacement.h"
#include "platform/dao/Error.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column
{
    Hidden,
    SlotColumn,
    TitleColumn,
    TimeColumn
};

// The stored-list position of each entry row is kept under this role in the hidden column; the add
// row has no value there, so positionOf gives 0 for it.
constexpr int PositionRole = Qt::UserRole;

} // namespace

frmPlayList::frmPlayList(AppState &state, AssignmentContext &context, HostHelp &help, const QString &title,
                         QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_context(context)
    , m_help(help)
    , m_store(state.CatalogueDb, title)
{
    setObjectName(QStringLiteral("frmPlayList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Custom Play List Assignment"));
    ProgramIcon::apply(this);
    buildControls();
    connectDrags();
    offerHelp();
}

frmPlayList::~frmPlayList() = default;

void frmPlayList::buildControls()
{
    const QFont layoutFont = font();
    const auto px = [&layoutFont](double twips) { return TextFit::toPixels(twips, layoutFont); };

    m_fraList = new QFrame(this);
    m_fraList->setObjectName(QStringLiteral("fraList"));
    m_fraList->setFrameShape(QFrame::StyledPanel);

    m_lvwList = new QTreeWidget(m_fraList);
    m_lvwList->setObjectName(QStringLiteral("lvwList"));
    m_lvwList->setRootIsDecorated(false);
    m_lvwList->setUniformRowHeights(true);
    m_lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwList->setColumnCount(4);
    m_lvwList->setHeaderLabels(
        {QString(), QStringLiteral("Slot"), QStringLiteral("Track Title"), QStringLiteral("Time")});
    m_lvwList->headerItem()->setTextAlignment(SlotColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwList->headerItem()->setTextAlignment(TimeColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwList->setColumnHidden(Hidden, true);
    // Only the title column stretches, so the Time column keeps its width at the right edge.
    m_lvwList->header()->setStretchLastSection(false);
    m_lvwList->header()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    m_lvwList->setColumnWidth(SlotColumn, qMax(px(450), m_lvwList->header()->sectionSizeHint(SlotColumn)));
    m_lvwList->setColumnWidth(TimeColumn, qMax(px(600), m_lvwList->header()->sectionSizeHint(TimeColumn)));
    m_lvwList->setMinimumSize(px(3420), px(3260));

    const MoveButtons moves = MoveButtons::create(m_fraList, layoutFont, QStringLiteral("Move Tracks"),
                                                  QStringLiteral("Move the track one place up"),
                                                  QStringLiteral("Move the track one place down"));
    m_cmdUp = moves.up;
    m_lblMove = moves.caption;
    m_cmdDown = moves.down;
    m_cmdClose = moves.close;
    m_cmdClear = moves.clear;

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_lvwList, 1);
    middle->addLayout(moves.column);
    auto *inside = new QVBoxLayout(m_fraList);
    inside->setContentsMargins(px(120), px(120), px(120), px(120));
    inside->addLayout(middle, 1);
    inside->addLayout(moves.row);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(px(120), 0, px(60), px(60));
    whole->addWidget(m_fraList);

    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(m_cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(m_cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { m_help.showHelpTopic(HelpTopic); });
}

void frmPlayList::connectDrags()
{
    new DropArea(
        m_lvwList->viewport(),
        [this](const AssignDrag &drag, const QPoint &point) {
            // A track drop is offered over any row, the add row included, and only for a track the
            // player list currently shows; the track number travels as the drag key.
            return drag.kind == Drag::AssignTrack && m_lvwList->itemAt(point) &&
                   m_context.playerListShowsTrack(drag.key.toInt());
        },
        [this](const AssignDrag &drag, const QPoint &point) {
            // The 0-based row index goes to dropTrack, which tells the add row apart from entry
            // rows.
            dropTrack(drag.key.toInt(), m_lvwList->indexOfTopLevelItem(m_lvwList->itemAt(point)));
        });
    // The frame takes back only entries dragged out of this list; their key is the entry's stored
    // position.
    new DropArea(
        m_fraList, [](const AssignDrag &drag, const QPoint &) { return drag.kind == Drag::UnassignTrack; },
        [this](const AssignDrag &drag, const QPoint &) { removeEntry(drag.key.toInt()); });
    DropArea::refuse({this, m_cmdUp, m_cmdDown, m_lblMove, m_cmdClose, m_cmdClear});

    new DragSource(
        m_lvwList->viewport(),
        [this](const QPoint &point) -> std::optional<AssignDrag> {
            // The add row and the empty space below the rows cannot be dragged. Dragging an entry
            // selects its row first, and the drag carries the entry's stored position as text.
            QTreeWidgetItem *row = m_lvwList->itemAt(point);
            if (!row || isAddRow(row))
                return std::nullopt;
            selectRow(m_lvwList->indexOfTopLevelItem(row));
            return AssignDrag{Drag::UnassignTrack, QString::number(positionOf(row))};
        },
        [this](const AssignDrag &drag) { m_state.DragKind = drag.kind; });
}

void frmPlayList::offerHelp()
{
    m_help.offerWhatsThis(m_lvwList, 3017);
    m_help.offerWhatsThis(m_cmdUp, 3016);
    m_help.offerWhatsThis(m_cmdDown, 3016);
    m_help.offerWhatsThis(m_lblMove, 3016);
    m_help.offerWhatsThis(m_cmdClose, 1071);
    m_help.offerWhatsThis(m_cmdClear, 3020);
}

template<typename Action>
void frmPlayList::guarded(Action action)
{
    // Only dao::Error is caught; the message reads "Error <number>: <description>" under the
    // window title.
    try {
        action();
    } catch (const dao::Error &error) {
        m_state.MsgTitle = windowTitle();
        m_state.MsgText = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
        Show_Error(m_state);
    }
}

void frmPlayList::Load()
{
    // The frame at the left edge of the screen's free area, halfway down.
    adjustSize();
    if (const QScreen *screen = screenOf(*this)) {
        const QRect area = screen->availableGeometry();
        placeFrame(this, [this, area](const QMargins &margins) {
            const QSize frame = size().grownBy(margins);
            // The left edge of the free area, with the window centred vertically: an area 1040
            // high and a 300-pixel frame give y top+370.
            const QPoint at(area.left(), area.top() + (area.height() - frame.height()) / 2);
            return FramePlace::keptInside(QRect(at, frame), frame, area);
        });
    }
    show();
    // The window is already shown, so a store error during the first fill is reported over it.
    guarded([this] { Fill_Play_List(); });
}

void frmPlayList::Fill_Play_List()
{
    m_lvwList->clear();
    // Counts only the rows shown, not every stored entry.
    int entries = 0;
    QList<QTreeWidgetItem *> rows;
    for (const PlayListEntry &entry : m_store.entries()) {
        // An entry whose track has no row is kept in the stored list but not shown.
        if (!entry.stored)
            continue;
        auto *row = new QTreeWidgetItem({QString(), QString::number(entry.track), entry.title, entry.time});
        row->setData(Hidden, PositionRole, entry.position);
        row->setTextAlignment(SlotColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(TimeColumn, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
        ++entries;
    }
    // The trailing add row shows "?" as its slot and has no position; a track dropped on it is
    // appended.
    auto *add = new QTreeWidgetItem({QString(), QStringLiteral("?"), addRowTitle(), QString()});
    add->setTextAlignment(SlotColumn, Qt::AlignRight | Qt::AlignVCenter);
    rows.append(add);
    m_lvwList->addTopLevelItems(rows);
    // A move needs a neighbour, so the arrows stay off with fewer than two entries: with one entry
    // both are disabled.
    m_cmdUp->setEnabled(entries > 1);
    m_cmdDown->setEnabled(entries > 1);
}

bool frmPlayList::hasEntries() const
{
    try {
        // Asks the store rather than the rows, so entries that Fill_Play_List skipped still count;
        // a store error gives false instead of a message.
        return !m_store.tracks().isEmpty();
    } catch (const dao::Error &) {
        return false;
    }
}

QStringList frmPlayList::slotTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_lvwList->topLevelItemCount(); ++i)
        texts << m_lvwList->topLevelItem(i)->text(SlotColumn);
    return texts;
}

int frmPlayList::positionOf(const QTreeWidgetItem *row) const
{
    return row ? row->data(Hidden, PositionRole).toInt() : 0;
}

bool frmPlayList::isAddRow(const QTreeWidgetItem *row) const
{
    // The add row is always the last row; a null row is never the add row. The const_cast is there
    // only because indexOfTopLevelItem takes a non-const pointer.
    return row &&
           m_lvwList->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row)) == m_lvwList->topLevelItemCount() - 1;
}

void frmPlayList::selectRow(int row)
{
    if (QTreeWidgetItem *item = m_lvwList->topLevelItem(row)) {
        m_lvwList->setCurrentItem(item);
        item->setSelected(true);
    }
}

void frmPlayList::dropTrack(int track, int row)
{
    QTreeWidgetItem *target = m_lvwList->topLevelItem(row);
    // A row index outside the list, or a track key that did not parse to a positive number, is
    // ignored.
    if (!target || track <= 0)
        return;
    guarded([&] {
        // A drop on the add row appends; a drop on an entry replaces the track at that entry's
        // position. When replace reports no change, nothing is redrawn and DragKind is kept.
        if (isAddRow(target))
            m_store.append(track);
        else if (!m_store.replace(positionOf(target), track))
            return;
        Fill_Play_List();
        m_state.DragKind = Drag::None;
    });
}

void frmPlayList::removeEntry(int position)
{
    guarded([&] {
        // When remove reports no change, the list is not rebuilt and DragKind is kept.
        if (!m_store.remove(position))
            return;
        Fill_Play_List();
        m_state.DragKind = Drag::None;
    });
}

void frmPlayList::cmdUp_Click()
{
    const QList<QTreeWidgetItem *> selected = m_lvwList->selectedItems();
    if (selected.isEmpty() || isAddRow(selected.first()))
        return;
    const int row = m_lvwList->indexOfTopLevelItem(selected.first());
    // The first row has no row above it to swap with.
    if (row == 0)
        return;
    guarded([&] {
        // The entries are swapped by their stored positions, which are read from the two
        // neighbouring rows; after the rebuild, the selection follows the moved entry up.
        if (!m_store.swap(positionOf(m_lvwList->topLevelItem(row)), positionOf(m_lvwList->topLevelItem(row - 1))))
            return;
        Fill_Play_List();
        selectRow(row - 1);
    });
}

void frmPlayList::cmdDown_Click()
{
    const QList<QTreeWidgetItem *> selected = m_lvwList->selectedItems();
    if (selected.isEmpty() || isAddRow(selected.first()))
        return;
    const int row = m_lvwList->indexOfTopLevelItem(selected.first());
    // Fill_Play_List always ends with the add row, so any entry row has a row below it; when that
    // row is the add row, the entry is already last.
    if (isAddRow(m_lvwList->topLevelItem(row + 1)))
        return;
    guarded([&] {
        if (!m_store.swap(positionOf(m_lvwList->topLevelItem(row)), positionOf(m_lvwList->topLevelItem(row + 1))))
            return;
        Fill_Play_List();
        selectRow(row + 1);
    });
}

void frmPlayList::cmdClear_Click()
{
    m_state.MsgText = QStringLiteral("Do you want to eliminate all songs from this custom play list?");
    Warn_Yes_No(m_state);
    if (m_state.MsgResult != QLatin1String("6"))
        return;
    guarded([this] {
        m_store.clear();
        // After clearing, only the add row remains and both arrows are disabled.
        Fill_Play_List();
    });
}

void frmPlayList::closeEvent(QCloseEvent *event)
{
    // Emitted on every close, the Close button included, before the base handling.
    emit unloaded();
    QWidget::closeEvent(event);
}
