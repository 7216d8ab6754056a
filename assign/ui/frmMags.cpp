/*
 * Runs the Magazine Assignment tool window. The constructor builds the controls, then wires drags
 * and help. Load places the window at the right edge of the screen, fills the combo from
 * MagazineStore and chooses a magazine. Choosing a magazine rebuilds one row per slot and then
 * writes the stored disc titles into them. Drops, moves and Clear first write to m_store, then
 * redraw the titles from it, then report each disc whose place changed to AssignmentContext. Any
 * dao::Error raised inside these actions is caught by guarded and shown as an error message.
 * m_filling mutes the combo's change signal while the combo is being refilled.
 */
#include "assign/ui/frmMags.h"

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
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 is hidden and column 1 shows the slot number, so the disc title is in column 2; an
// empty title there means an empty slot.
constexpr int TitleColumn = 2;

} // namespace

// A tool window that stays on top and has only a title and a close button.
frmMags::frmMags(AppState &state, AssignmentContext &context, HostHelp &help, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_context(context)
    , m_help(help)
    , m_store(state.CatalogueDb)
{
    setObjectName(QStringLiteral("frmMags"));
    // Once a close is accepted, Qt deletes the window, so holders hear about it only through
    // unloaded.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Magazine Assignments"));
    ProgramIcon::apply(this);
    // buildControls must run first, because connectDrags and offerHelp use the widgets it creates.
    buildControls();
    connectDrags();
    offerHelp();
}

frmMags::~frmMags() = default;

void frmMags::buildControls()
{
    // The font is read once here, so all twip sizes use the window's font as it is at
    // construction.
    const QFont layoutFont = font();
    const auto px = [&layoutFont](double twips) { return TextFit::toPixels(twips, layoutFont); };

    m_fraMags = new QFrame(this);
    m_fraMags->setObjectName(QStringLiteral("fraMags"));
    m_fraMags->setFrameShape(QFrame::StyledPanel);

    m_cmbMags = new QComboBox(m_fraMags);
    m_cmbMags->setObjectName(QStringLiteral("cmbMags"));
    m_cmbMags->setEditable(false);
    m_cmbMags->setMinimumWidth(px(3375));

    m_lvwMags = new QTreeWidget(m_fraMags);
    m_lvwMags->setObjectName(QStringLiteral("lvwMags"));
    m_lvwMags->setRootIsDecorated(false);
    m_lvwMags->setUniformRowHeights(true);
    m_lvwMags->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwMags->setColumnCount(3);
    m_lvwMags->setHeaderLabels({QString(), QStringLiteral("Slot"), QStringLiteral("CD Title")});
    // The Slot header is right-aligned to match the slot numbers, which Fill_Current_Magazine
    // right-aligns row by row.
    m_lvwMags->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwMags->setColumnHidden(0, true);
    m_lvwMags->header()->setStretchLastSection(true);
    // The slot column takes the wider of 450 twips and the width its header text needs, so the
    // header is never cut off.
    m_lvwMags->setColumnWidth(1, qMax(px(450), m_lvwMags->header()->sectionSizeHint(1)));
    m_lvwMags->setMinimumSize(px(3390), px(2875));

    const MoveButtons moves =
        MoveButtons::create(m_fraMags, layoutFont, QStringLiteral("Move CDs"),
                            QStringLiteral("Move the CD one slot up"), QStringLiteral("Move the CD one slot down"));
    m_cmdUp = moves.up;
    m_lblMove = moves.caption;
    m_cmdDown = moves.down;
    m_cmdClose = moves.close;
    m_cmdClear = moves.clear;

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_lvwMags, 1);
    middle->addLayout(moves.column);
    auto *inside = new QVBoxLayout(m_fraMags);
    inside->setContentsMargins(px(120), px(120), px(120), px(120));
    inside->addWidget(m_cmbMags, 0, Qt::AlignLeft);
    inside->addLayout(middle, 1);
    inside->addLayout(moves.row);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(px(120), 0, px(60), px(60));
    whole->addWidget(m_fraMags);

    // Load clears and refills the combo, and each of those steps emits currentIndexChanged.
    // Without the m_filling check, each step would rebuild the list and store a choice halfway
    // through the refill; Load then chooses a magazine explicitly.
    connect(m_cmbMags, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            guarded([this] { Fill_Current_Magazine(); });
    });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(m_cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(m_cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    // A window-wide shortcut, so F1 opens the window's help topic whichever child has focus.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { m_help.showHelpTopic(HelpTopic); });
}

// The slot list takes the main window's discs and gives its own to the frame;
// nothing else in the window takes a drop.
void frmMags::connectDrags()
{
    new DropArea(
        m_lvwMags->viewport(),
        [this](const AssignDrag &drag, const QPoint &point) {
            // A drop is offered only for a disc-to-slot drag, with a magazine chosen, over an
            // existing slot row.
            return drag.isDiscToSlot() && !chosenMagazine().isEmpty() && slotAt(point);
        },
        [this](const AssignDrag &drag, const QPoint &point) {
            // Rows are 0-based and slots 1-based: a drop on the third row assigns slot 3.
            if (QTreeWidgetItem *row = slotAt(point))
                dropOnSlot(drag.key, m_lvwMags->indexOfTopLevelItem(row) + 1);
        });
    // The frame takes back only discs dragged out of this window's own slot list (UnassignCD).
    new DropArea(
        m_fraMags, [](const AssignDrag &drag, const QPoint &) { return drag.kind == Drag::UnassignCD; },
        [this](const AssignDrag &drag, const QPoint &) { dropOnFrame(drag.key); });
    // These widgets refuse every drag, so a drag over the combo or a button never falls through to
    // the frame and unassigns a disc.
    DropArea::refuse({this, m_cmbMags, m_cmdUp, m_cmdDown, m_lblMove, m_cmdClose, m_cmdClear});

    new DragSource(
        m_lvwMags->viewport(),
        [this](const QPoint &point) -> std::optional<AssignDrag> {
            // Pressing on an empty slot or below the rows starts no drag and resets the shared
            // DragKind to None. Otherwise the drag carries the disc title as its key, and its kind
            // is recorded in AppState once the drag starts.
            QTreeWidgetItem *row = slotAt(point);
            if (!row || row->text(TitleColumn).isEmpty()) {
                m_state.DragKind = Drag::None;
                return std::nullopt;
            }
            return AssignDrag{Drag::UnassignCD, row->text(TitleColumn)};
        },
        [this](const AssignDrag &drag) { m_state.DragKind = drag.kind; });
}

void frmMags::offerHelp()
{
    // Up, Down and the move caption share one help topic.
    m_help.offerWhatsThis(m_lvwMags, 1093);
    m_help.offerWhatsThis(m_cmdUp, 1045);
    m_help.offerWhatsThis(m_cmdDown, 1045);
    m_help.offerWhatsThis(m_lblMove, 1045);
    m_help.offerWhatsThis(m_cmdClose, 1071);
    m_help.offerWhatsThis(m_cmdClear, 1069);
}

template<typename Action>
void frmMags::guarded(Action action)
{
    // Only dao::Error is caught; the message reads "Error <number>: <description>" under the
    // window title, and any other exception passes on to the caller.
    try {
        action();
    } catch (const dao::Error &error) {
        m_state.MsgTitle = windowTitle();
        m_state.MsgText = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
        Show_Error(m_state);
    }
}

QTreeWidgetItem *frmMags::slotAt(const QPoint &point) const
{
    return m_lvwMags->itemAt(point);
}

// adjustSize comes first so that size() below already reflects the finished layout.
void frmMags::Load()
{
    // The frame at the right edge of the screen's free area, halfway down.
    adjustSize();
    // cmdClear_Click sets only MsgText, so its prompt relies on the title set here or by guarded.
    m_state.MsgTitle = windowTitle();
    if (const QScreen *screen = screenOf(*this)) {
        const QRect area = screen->availableGeometry();
        placeFrame(this, [this, area](const QMargins &margins) {
            const QSize frame = size().grownBy(margins);
            // QRect::right() is left+width-1, so right()+1-width puts the frame flush with the
            // right edge. Example: an area spanning x 0..1919 with a 400-pixel frame gives x 1520;
            // an area 1040 high with a 300-pixel frame gives y top+370.
            const QPoint at(area.right() + 1 - frame.width(), area.top() + (area.height() - frame.height()) / 2);
            return FramePlace::keptInside(QRect(at, frame), frame, area);
        });
    }
    // The window is shown before filling, so it appears even when the store throws, and the error
    // message then shows over it.
    show();
    guarded([this] {
        m_filling = true;
        m_cmbMags->clear();
        m_cmbMags->addItems(m_store.magazines());
        m_filling = false;
        // With no magazines, the list is emptied and enableMoves disables both arrows, since no
        // row holds a disc.
        if (m_cmbMags->count() == 0) {
            m_lvwMags->clear();
            enableMoves();
            return;
        }
        // The last choice, else the first; the magazine of the disc the screen shows wins.
        QString wanted = m_store.chosenMagazine();
        // Choice order: the stored last choice, overridden by the shown disc's magazine when the
        // combo lists it, falling back to the first item if the chosen name is not listed.
        if (const QString shown = m_context.shownDiscMagazine(); !shown.isEmpty() && m_cmbMags->findText(shown) >= 0)
            wanted = shown;
        choose(m_cmbMags->findText(wanted) >= 0 ? wanted : m_cmbMags->itemText(0));
    });
}

// Setting the index that is already current emits no change signal, so in that case the list is
// filled directly; any other index fills it through the combo's signal handler.
void frmMags::choose(const QString &magazine)
{
    const int index = m_cmbMags->findText(magazine);
    if (index == m_cmbMags->currentIndex())
        Fill_Current_Magazine();
    else
        m_cmbMags->setCurrentIndex(index);
}

QString frmMags::chosenMagazine() const
{
    return m_cmbMags->currentIndex() >= 0 ? m_cmbMags->currentText() : QString();
}

void frmMags::Fill_Current_Magazine()
{
    m_lvwMags->clear();
    const QString magazine = chosenMagazine();
    // When no magazine is chosen, or the store gives no slot count for it, the list stays empty
    // and the arrows are disabled.
    const std::optional<int> slotTotal = magazine.isEmpty() ? std::nullopt : m_store.slotCount(magazine);
    if (!slotTotal) {
        enableMoves();
        return;
    }
    QList<QTreeWidgetItem *> rows;
    for (int slot = 1; slot <= *slotTotal; ++slot) {
        // The slot number goes in the hidden column as well as in Slot; the title stays blank
        // until showStoredTitles fills it.
        auto *row = new QTreeWidgetItem({QString::number(slot), QString::number(slot), QString()});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    m_lvwMags->addTopLevelItems(rows);
    showStoredTitles();
    m_cmbMags->setFocus();
    // The choice is stored only after the list has been built, so the next Load reopens this
    // magazine.
    m_store.storeChosenMagazine(magazine);
}

// The slotTotal show the discs as stored now.
void frmMags::showStoredTitles()
{
    // The store is asked for one title per row; value(i) gives an empty string for any slot it
    // returns no title for, leaving that row blank.
    const QStringList titles = m_store.slotTitles(chosenMagazine(), m_lvwMags->topLevelItemCount());
    for (int i = 0; i < m_lvwMags->topLevelItemCount(); ++i)
        m_lvwMags->topLevelItem(i)->setText(TitleColumn, titles.value(i));
    enableMoves();
}

void frmMags::enableMoves()
{
    // The arrows depend only on whether some slot holds a disc, not on the selection; cmdUp_Click
    // and cmdDown_Click check the selection themselves.
    bool anyDisc = false;
    for (int i = 0; i < m_lvwMags->topLevelItemCount() && !anyDisc; ++i)
        anyDisc = !m_lvwMags->topLevelItem(i)->text(TitleColumn).isEmpty();
    m_cmdUp->setEnabled(anyDisc);
    m_cmdDown->setEnabled(anyDisc);
}

QString frmMags::slotTitle(int slot) const
{
    // Slots are 1-based; for an out-of-range slot, topLevelItem gives null and the result is an
    // empty title.
    const QTreeWidgetItem *row = m_lvwMags->topLevelItem(slot - 1);
    return row ? row->text(TitleColumn) : QString();
}

int frmMags::selectedSlot() const
{
    const QList<QTreeWidgetItem *> selected = m_lvwMags->selectedItems();
    // Converts the 0-based row index to a 1-based slot, so 0 can mean that no slot is selected.
    return selected.isEmpty() ? 0 : m_lvwMags->indexOfTopLevelItem(selected.first()) + 1;
}

void frmMags::selectSlot(int slot)
{
    if (QTreeWidgetItem *row = m_lvwMags->topLevelItem(slot - 1)) {
        m_lvwMags->setCurrentItem(row);
        row->setSelected(true);
    }
}

void frmMags::dropOnSlot(const QString &title, int slot)
{
    guarded([&] {
        const QString magazine = chosenMagazine();
        const std::optional<SlotAssignment> done = m_store.assign(title, magazine, slot);
        // DragKind is reset once assign returns, whether or not anything was assigned; if assign
        // throws, DragKind is left as it was.
        m_state.DragKind = Drag::None;
        if (!done)
            return;
        showStoredTitles();
        selectSlot(slot);
        // Displaced discs are reported as unplaced before the dropped disc's new place is
        // reported, so the dropped disc's report comes last.
        for (const QString &displaced : done->displaced)
            m_context.discPlaceChanged(displaced, DiscPlace{});
        m_context.discPlaceChanged(done->title, DiscPlace{magazine, slot});
    });
}

void frmMags::dropOnFrame(const QString &title)
{
    guarded([&] {
        // When unassign reports no change, nothing is redrawn and DragKind keeps its value.
        if (!m_store.unassign(title))
            return;
        m_state.DragKind = Drag::None;
        showStoredTitles();
        m_context.discPlaceChanged(title, DiscPlace{});
    });
}

void frmMags::cmdClear_Click()
{
    m_state.MsgText = QStringLiteral("Do you want to eliminate all CD assignments for this magazine?");
    Warn_Yes_No(m_state);
    if (m_state.MsgResult != QLatin1String("6"))
        return;
    guarded([this] {
        // clear returns the titles it removed; the list is rebuilt before each of them is reported
        // as unplaced, and the view is reloaded last.
        const QStringList cleared = m_store.clear(chosenMagazine());
        Fill_Current_Magazine();
        for (const QString &title : cleared)
            m_context.discPlaceChanged(title, DiscPlace{});
        m_context.reloadView();
    });
}

void frmMags::cmdUp_Click()
{
    const int slot = selectedSlot();
    // No slot selected (0) or slot 1: there is nothing above to swap with.
    if (slot <= 1)
        return;
    swapWithPrevious(slot);
    selectSlot(slot - 1);
}

void frmMags::cmdDown_Click()
{
    const int slot = selectedSlot();
    // Moving down swaps the next slot with this one: with slot 4 of 10 selected,
    // swapWithPrevious(5) exchanges slots 4 and 5, then slot 5 is selected. The last slot, or no
    // selection, returns early.
    if (slot == 0 || slot >= m_lvwMags->topLevelItemCount())
        return;
    swapWithPrevious(slot + 1);
    selectSlot(slot + 1);
}

// Exchanges the discs of a slot and the slot above it as they are stored now.
void frmMags::swapWithPrevious(int slot)
{
    guarded([&] {
        const QString magazine = chosenMagazine();
        // After the swap, upper names the disc now in slot-1 and lower the disc now in slot; an
        // empty name means that slot is now empty, so nothing is reported for it.
        const SlotSwap swapped = m_store.swapWithPrevious(magazine, slot);
        showStoredTitles();
        if (!swapped.upper.isEmpty())
            m_context.discPlaceChanged(swapped.upper, DiscPlace{magazine, slot - 1});
        if (!swapped.lower.isEmpty())
            m_context.discPlaceChanged(swapped.lower, DiscPlace{magazine, slot});
    });
}

void frmMags::closeEvent(QCloseEvent *event)
{
    // The Close button also goes through QWidget::close, so unloaded is emitted on every close,
    // before the base handling.
    emit unloaded();
    QWidget::closeEvent(event);
}
