/*
 * Runs the shell of the Edit screens: the Edit list with its search box, the command buttons and
 * one page per catalogue kind, of which only the page matching AppState's CurrentScreen is shown.
 * The constructor builds a chain of helpers, each taking the one before by reference (properties
 * row, text options, rules, editor and store, page context), and only then the controls, since the
 * pages are built on that context. Load_Edit hides every page and the button frame, shows the
 * current page, fills the list through the catalogue store with the Find filter and returns to
 * Idle through Cancel. Clicking a row goes through Display_Edit_Item, which asks the page to
 * display the entry and keeps the key it returns; on the track page the CD's songs are listed
 * instead.
 */
#include "editing/EditScreen.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/MessageBoxes.h"
#include "core/PropertiesTextOptions.h"
#include "core/TextRules.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/host/OperationNames.h"
#include "core/ui/CatalogueOrderItem.h"
#include "core/ui/OneLineValidator.h"
#include "core/ui/PlainToolTip.h"
#include "editing/ArtistPage.h"
#include "editing/CdPage.h"
#include "editing/EditDelete.h"
#include "editing/FrameKeys.h"
#include "editing/MagazinePage.h"
#include "editing/MusicStylePage.h"
#include "editing/TrackMoves.h"
#include "editing/TrackPage.h"
#include "editing/store/CatalogueEditor.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Workspace.h"
#include "platform/desktop/TextFit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <stdexcept>

// Declares lcEditing for readList's warning; this is only a declaration, so the category object
// comes from a Q_LOGGING_CATEGORY definition at link time.
Q_DECLARE_LOGGING_CATEGORY(lcEditing)

namespace {

// A left position in twips, passed through px, to which Load_Edit moves every page frame and the
// button frame besides hiding them.
constexpr int OffScreen = -22000;

// All geometry in this file is written in twips; this converts it to pixels through
// EditPageContext::px.
int px(double twips)
{
    return EditPageContext::px(twips);
}

// The menu item and toolbar button lookups are used unchecked by Load_Edit, so a null action is
// skipped here.
void setVisible(QAction *action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

void setEnabled(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

EditScreen::EditScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                       HostHelp &help, AppState &state, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_help(help)
    , m_state(state)
{
    m_propertiesRow = std::make_unique<DataControlRow>(m_screens.dataControl(Control::datProperties));
    m_textOptions = std::make_unique<PropertiesTextOptions>(*m_propertiesRow);
    m_rules = std::make_unique<TextRules>(m_state, *m_textOptions);
    // The lambda calls catalogue() on each use, so a database opened after construction is still
    // picked up.
    m_editor = std::make_unique<CatalogueEditor>(m_state, *m_rules, [this] { return catalogue(); });
    m_store = std::make_unique<CatalogueStore>([this] { return catalogue(); });
    m_context = std::make_unique<EditPageContext>(m_screens, m_commands, m_help, m_state, *m_store, *m_editor,
                                                  m_controls, this, [this] { fieldEdited(); });
    // Shows the menu at the mouse cursor; setPopupRunner can replace it.
    m_popupRunner = [](QMenu *menu) { return menu->exec(QCursor::pos()); };
    // Must follow the context's creation: buildControls calls m_context->addLabel and passes
    // *m_context to every page.
    buildControls();
    // The Screen callbacks read m_lvwEdit and lvwSongs() when they are called, not when EditDelete
    // is made.
    m_delete = std::make_unique<EditDelete>(
        m_state,
        EditDelete::Screen{[this] { return m_lvwEdit; }, [this] { return lvwSongs(); }, [this] { cmdCancel_Click(); },
                           [this] { Load_Edit(); }, [this] { Display_Edit_Songs(); },
                           [this](const QString &text) { setMessage(text); }},
        [this] { return catalogue(); });
    m_moves =
        std::make_unique<TrackMoves>(m_state,
                                     TrackMoves::Screen{[this] { return m_lvwEdit; }, [this] { return lvwSongs(); },
                                                        [this] { Display_Edit_Songs(); }},
                                     [this] { return catalogue(); });
    // cmdUp and cmdDown are not among the four buttons buildButtons makes; button() finds them in
    // m_controls.buttons, so they must be there after buildControls, and the click reaches m_moves
    // only at click time.
    connect(button(QStringLiteral("cmdUp")), &QPushButton::clicked, this, [this] { m_moves->cmdUp_Click(); });
    connect(button(QStringLiteral("cmdDown")), &QPushButton::clicked, this, [this] { m_moves->cmdDown_Click(); });
}

EditScreen::~EditScreen() = default;

// ---- controls ----

void EditScreen::buildControls()
{
    m_fraEdit = m_screens.frame(Control::fraEdit);
    // A host without this frame or list stops construction with std::logic_error instead of
    // leaving null pointers for later calls.
    if (!m_fraEdit)
        throw std::logic_error("the main window has no frame fraEdit");
    // qobject_cast also yields null, and so throws, when the list exists but is no QTreeWidget.
    m_lvwEdit = qobject_cast<QTreeWidget *>(m_screens.list(Control::lvwEdit));
    if (!m_lvwEdit)
        throw std::logic_error("the main window has no list lvwEdit");

    QLabel *search =
        m_context->addLabel(m_fraEdit, QStringLiteral("lblArtist(2)"), QStringLiteral("Search"), 120, 270, 600, 1005);
    search->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtEditSearch = new QLineEdit(m_fraEdit);
    m_txtEditSearch->setObjectName(QStringLiteral("txtEditSearch"));
    OneLineValidator::install(m_txtEditSearch, 20);
    // Placed 90 twips right of the label's right edge and at least as tall as the box's size hint,
    // so a large font is not clipped.
    m_txtEditSearch->setGeometry(search->geometry().right() + px(90), px(240), px(1800),
                                 std::max(px(285), m_txtEditSearch->sizeHint().height()));
    search->setBuddy(m_txtEditSearch);
    m_txtEditSearch->installEventFilter(this);
    m_help.offerWhatsThis(m_txtEditSearch, HelpTopic::SearchBox, true);
    connect(m_txtEditSearch, &QLineEdit::textChanged, this, &EditScreen::txtEditSearch_Change);

    m_lvwEdit->setColumnCount(1);
    m_lvwEdit->setRootIsDecorated(false);
    m_lvwEdit->setUniformRowHeights(true);
    m_lvwEdit->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_lvwEdit->header()->setSectionsClickable(true);
    m_lvwEdit->header()->setStretchLastSection(false);
    // Mouse presses arrive on the viewport, not on the tree itself, so the filter is installed
    // there.
    m_lvwEditViewport = m_lvwEdit->viewport();
    m_lvwEditViewport->installEventFilter(this);
    connect(m_lvwEdit->header(), &QHeaderView::sectionClicked, this, &EditScreen::lvwEdit_ColumnClick);
    // A click outside any row gives a null item and displays nothing.
    connect(m_lvwEdit, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            Display_Edit_Item();
    });

    // In the design's order, which is also the order of their controls' focus chain.
    m_cdPage = new CdPage(*m_context, m_fraEdit, this);
    m_cdPage->setNewEntryTrips([this] { mnuPopupEditCDArtist_Click(); }, [this] { mnuPopupEditCDStyle_Click(); });
    auto *artist = new ArtistPage(*m_context, m_fraEdit, this);
    auto *style = new MusicStylePage(*m_context, m_fraEdit, this);
    auto *magazine = new MagazinePage(*m_context, m_fraEdit, m_propertiesRow.get(), this);
    // The predicate reads m_mode at each call: true only while the screen is Idle.
    m_trackPage = new TrackPage(
        *m_context, m_fraEdit, [this] { return m_mode == Mode::Idle; }, this);
    // page() and registerWith walk this list in this order; the first pair whose screen matches
    // wins.
    m_pages = {{Screen::CDTitle, m_cdPage},
               {Screen::Artist, artist},
               {Screen::MusicStyle, style},
               {Screen::Magazine, magazine},
               {Screen::TrackTitle, m_trackPage}};
    m_lvwSongsViewport = m_trackPage->lvwSongs()->viewport();
    m_lvwSongsViewport->installEventFilter(this);
    buildButtons();
    buildPopup();
}

void EditScreen::buildButtons()
{
    m_fraButtons = m_context->subFrame(Control::fraButtons, m_fraEdit);
    m_fraButtons->resize(px(4350), px(600));
    // One command button: its object name, its caption with an & mnemonic, and its What's This
    // help topic.
    struct ButtonDef
    {
        const char *name;
        const char *caption;
        int help;
    };
    const ButtonDef buttons[] = {
        {"cmdNext", "&Next", 2001}, {"cmdOK", "OK", 1065}, {"cmdCancel", "Cancel", 1066}, {"cmdTrack", "&Track", 2002}};
    // Left edges in twips grow by 1050 per button: Next at 120, OK at 1170, Cancel at 2220, Track
    // at 3270, until layoutButtons spreads them.
    int left = 120;
    for (const ButtonDef &def : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(def.caption), m_fraButtons);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setGeometry(px(left), px(120), std::max(px(975), button->sizeHint().width()), px(375));
        left += 1050;
        // Registered by name so button() and the pages find them through m_controls.
        m_controls.buttons.insert(QString::fromLatin1(def.name), button);
        m_help.offerWhatsThis(button, def.help);
    }
    QPushButton *ok = button(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // A lambda because cmdOK_Click returns whether the save succeeded; a click drops that result.
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(button(QStringLiteral("cmdNext")), &QPushButton::clicked, this, &EditScreen::cmdNext_Click);
    connect(button(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, &EditScreen::cmdCancel_Click);
    connect(button(Control::cmdTrack), &QPushButton::clicked, this, &EditScreen::cmdTrack_Click);
    // OK is the screen's default button and Cancel its cancel button; Enter on a
    // focused button of the frame presses that button. An open list or menu keeps
    // its own Enter and Escape.
    new FrameKeys(
        m_fraEdit,
        [this] {
            // The focused widget may be no button at all; then the cast gives null and Enter goes
            // to OK.
            auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            // Only a focused button inside fraEdit is pressed; a button elsewhere still sends
            // Enter to OK.
            QPushButton *target =
                focused && m_fraEdit->isAncestorOf(focused) ? focused : button(QStringLiteral("cmdOK"));
            // A hidden or disabled target ignores Enter.
            if (target->isVisible() && target->isEnabled())
                target->click();
        },
        [this] {
            // Escape cancels only while Cancel is shown.
            if (button(QStringLiteral("cmdCancel"))->isVisible())
                cmdCancel_Click();
        },
        this);
    m_commands.setEditButtons(ok, button(QStringLiteral("cmdNext")), button(Control::cmdTrack));
}

// The visible command buttons share the button frame's width, each at least as
// wide as its caption.
void EditScreen::layoutButtons()
{
    QList<QPushButton *> shown;
    for (const char *name : {"cmdNext", "cmdOK", "cmdCancel", "cmdTrack"}) {
        QPushButton *b = button(QString::fromLatin1(name));
        // isHidden, not isVisible: Load_Edit lays out while the button frame is hidden, when
        // isVisible would be false for every button, but isHidden still reflects each button's own
        // setVisible.
        if (!b->isHidden())
            shown.append(b);
    }
    // With no button shown there is nothing to divide the width by.
    if (shown.isEmpty())
        return;
    const int margin = px(60), gap = px(45);
    // An equal share of the inner width: with a 300 px frame, 4 px margin, 3 px gap and four
    // buttons, (300 - 8 - 9) / 4 = 70 px each.
    int width = (m_fraButtons->width() - 2 * margin - gap * int(shown.size() - 1)) / int(shown.size());
    for (QPushButton *b : shown)
        width = std::max(width, b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + px(180));
    const int needed = 2 * margin + int(shown.size()) * width + gap * int(shown.size() - 1);
    // The frame only grows here, to fit the widest caption; it is never narrowed.
    if (needed > m_fraButtons->width())
        m_fraButtons->resize(needed, m_fraButtons->height());
    int left = margin;
    for (QPushButton *b : shown) {
        b->setGeometry(left, px(120), width, std::max(px(375), b->sizeHint().height()));
        left += width + gap;
    }
    // The frame's height ends 120 twips below the buttons, as measured on the first one; all share
    // a top.
    m_fraButtons->resize(m_fraButtons->width(), shown.constFirst()->geometry().bottom() + px(120));
}

// ---- registration ----

void EditScreen::registerWith()
{
    for (const auto &[screen, page] : std::as_const(m_pages))
        m_screens.registerScreen({ScreenGroup::Edit, screen}, this);
    m_operations.setOperation(Operation::Load_Edit, [this] { Load_Edit(); });
    m_operations.setOperation(Operation::Edit_Selected_Item, [this] { Edit_Selected_Item(); });
    m_operations.setOperation(Control::mnuFileNew, [this] { mnuFileNew_Click(); });
    m_operations.setOperation(Control::mnuEditModify, [this] { mnuEditModify_Click(); });
    // The popup's New and Modify run the same handlers as the menu items.
    m_operations.setOperation(Control::mnuPopupEditNew, [this] { mnuFileNew_Click(); });
    m_operations.setOperation(Control::mnuPopupEditModify, [this] { mnuEditModify_Click(); });
    // Popup Delete runs whatever is registered for mnuEditDelete, which below is m_delete's
    // handler.
    m_operations.setOperation(Control::mnuPopupEditDelete,
                              [this] { m_operations.runOperation(Control::mnuEditDelete); });
    m_operations.setOperation(Control::mnuEditDelete, [this] { m_delete->mnuEditDelete_Click(); });
    m_operations.setOperation(Control::mnuPopupEditCDArtist, [this] { mnuPopupEditCDArtist_Click(); });
    m_operations.setOperation(Control::mnuPopupEditCDStyle, [this] { mnuPopupEditCDStyle_Click(); });
}

void EditScreen::loadScreen(Screen)
{
    // A load through the screen registry is not an opening from a View row, so that flag is
    // dropped first.
    m_openedFromView = false;
    Load_Edit();
}

// ---- helpers ----

EditPage *EditScreen::page() const
{
    for (const auto &[screen, page] : m_pages) {
        if (screen == m_state.CurrentScreen)
            return page;
    }
    return nullptr;
}

bool EditScreen::onTrackPage() const
{
    return page() == m_trackPage;
}

bool EditScreen::onCdPage() const
{
    return page() == m_cdPage;
}

QPushButton *EditScreen::button(const QString &name) const
{
    return m_controls.buttons.value(name);
}

QLineEdit *EditScreen::box(const QString &name) const
{
    return m_controls.boxes.value(name);
}

QLabel *EditScreen::label(const QString &name) const
{
    return m_controls.labels.value(name);
}

QFrame *EditScreen::fieldFrame(Screen screen) const
{
    for (const auto &[shown, page] : m_pages) {
        if (shown == screen)
            return page->fieldFrame();
    }
    return nullptr;
}

QTreeWidget *EditScreen::lvwSongs() const
{
    return m_trackPage->lvwSongs();
}

QComboBox *EditScreen::cboArtist() const
{
    return m_cdPage->cboArtist();
}

QComboBox *EditScreen::cboStyle() const
{
    return m_cdPage->cboStyle();
}

QString EditScreen::editedTrackCd() const
{
    return m_trackPage->trackCd();
}

int EditScreen::editedTrackNumber() const
{
    return m_trackPage->trackNumber();
}

void EditScreen::setMessage(const QString &text)
{
    m_status.setPanelText(Control::sbrEdit, Panel::Message, text);
}

std::shared_ptr<dao::Database> EditScreen::catalogue()
{
    // The shared catalogue is reused while open; otherwise a database at DatabasePath is opened on
    // each call and is not stored in AppState.
    if (m_state.CatalogueDb && m_state.CatalogueDb->isOpen())
        return m_state.CatalogueDb;
    return dao::Engine::instance().defaultWorkspace().openDatabase(m_state.DatabasePath);
}

QString EditScreen::heading() const
{
    QString text = QStringLiteral(" Edit ") + ScreenNames::name(m_state.CurrentScreen);
    const QString field = findFieldOf(m_state.WhereClause);
    // With WhereClause "WHERE [Discs].[Artist] LIKE ..." the heading gains " (Filtered using
    // Artist)"; a filter of another shape leaves the plain heading.
    if (!m_state.WhereClause.isEmpty() && !field.isEmpty())
        text += QStringLiteral(" (Filtered using ") + field + QLatin1Char(')');
    return text;
}

// The Find filter's heading: the field its column names ("WHERE [Discs].[Artist] LIKE ...").
QString EditScreen::findFieldOf(const QString &whereClause) const
{
    // Anchored at the start; the capture is the bracketed name after the dot, the column, not the
    // table.
    static const QRegularExpression column(QStringLiteral("^WHERE \\[[^\\]]+\\]\\.\\[([^\\]]+)\\]"));
    const QRegularExpressionMatch match = column.match(whereClause);
    return match.hasMatch() ? match.captured(1) : QString();
}

QTreeWidgetItem *EditScreen::selectedItem(QTreeWidget *list) const
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// The row whose text is the key, letter case ignored: "Help" never finds "Help!".
QTreeWidgetItem *EditScreen::findExact(QTreeWidget *list, const QString &key, int column) const
{
    // Only top-level rows are searched and the first match wins.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(column).compare(key, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void EditScreen::selectItem(QTreeWidgetItem *item)
{
    // With no item there is no tree to ask, so the Edit list's selection is cleared.
    QTreeWidget *list = item ? item->treeWidget() : m_lvwEdit;
    if (!item) {
        list->clearSelection();
        return;
    }
    // ClearAndSelect keeps the single selection and the current item on the same row.
    list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(item);
}

void EditScreen::reportDatabaseError(const std::exception &error)
{
    // A dao::Error is shown as "Error <number>: <description>"; any other exception with its
    // what() text. Both callers set MsgTitle before calling.
    if (const auto *numbered = dynamic_cast<const dao::Error *>(&error))
        m_state.MsgText = QStringLiteral("Error ") + QString::number(numbered->number()) + QStringLiteral(": ") +
                          numbered->description();
    else
        m_state.MsgText = QString::fromUtf8(error.what());
    Show_Error(m_state);
}

// ---- Load_Edit ----

void EditScreen::Load_Edit()
{
    EditPage *current = page();
    // On a screen that has no Edit page nothing is changed.
    if (!current)
        return;
    const EditPage::Look &look = current->look();
    m_state.SearchText.clear();
    m_txtEditSearch->clear();

    m_commands.Show_File_New();
    setVisible(m_commands.menuItem(Control::mnuEdit), true);
    m_commands.Show_Modify_Delete();
    setVisible(m_commands.menuItem(Control::mnuEditFind), true);
    setVisible(m_commands.menuItem(Control::mnuView), false);
    setVisible(m_commands.toolbarButton(Control::tbrEdit, ToolbarButton::MagAssign), false);
    m_screens.showScreen(Control::fraEdit, Control::tbrEdit, Control::sbrEdit);

    // Every page is moved away and hidden, so only the current one shows after the steps below.
    for (const auto &[screen, page] : std::as_const(m_pages)) {
        page->frame()->move(px(OffScreen), page->frame()->y());
        page->frame()->hide();
    }
    m_fraButtons->move(px(OffScreen), m_fraButtons->y());
    m_fraButtons->hide();

    m_screens.setCaption(QStringLiteral("Edit - Orvak"));
    m_screens.setHeading(heading());

    // Clearing deletes the rows, so a kept pressed row would point at a freed item.
    m_lvwEdit->clear();
    m_pressedRow = nullptr;

    m_help.setHelpContext(look.helpTopic);
    QFrame *frame = current->frame();
    frame->move(px(m_state.EditFrameLeft), px(150));
    frame->show();
    frame->raise();
    QPushButton *track = button(Control::cmdTrack);
    // A trip left through the navigation bar waits on the CD screen's Back.
    track->setText(m_tripCd.isEmpty() ? QStringLiteral("&Track") : QStringLiteral("&Back"));
    track->setVisible(look.trackButton);
    // The button frame sits 150 twips under the page frame's bottom, with the width the page's
    // look asks for.
    m_fraButtons->setGeometry(px(m_state.EditFrameLeft), frame->height() + px(150), px(look.buttonsWidth),
                              m_fraButtons->height());
    layoutButtons();
    m_fraButtons->show();
    m_fraButtons->raise();
    setEnabled(m_commands.menuItem(Control::mnuEditFind), true);
    setEnabled(m_commands.toolbarButton(Control::tbrEdit, ToolbarButton::Find), true);
    // The page is told it is showing before the list is filled, and told after filling that the
    // list is ready.
    current->showing();
    fillList();
    current->listFilled();

    // Mode is set to Idle before Cancel so that Cancel resets the fields of an idle screen.
    m_mode = Mode::Idle;
    cmdCancel_Click();
    if (m_state.FindOpen)
        m_operations.runOperation(Operation::Activate_Items);
    showCount(m_state.ListCount);
    // The track page counts songs, which appear only once a CD is chosen, so the CD count just
    // shown is replaced.
    if (onTrackPage())
        m_status.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: None"));
}

void EditScreen::showCount(int count)
{
    QWidget *window = m_screens.mainWindow();
    // With entries the search box is enabled and focused; with none it is disabled and focus goes
    // to the list.
    if (count != 0) {
        m_status.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: ") + QString::number(count));
        m_txtEditSearch->setEnabled(true);
        if (window)
            window->show();
        m_txtEditSearch->setFocus();
    } else {
        m_status.setPanelText(Control::sbrEdit, Panel::Count, QStringLiteral("Count: None"));
        m_txtEditSearch->setEnabled(false);
        if (window)
            window->show();
        m_lvwEdit->setFocus();
    }
}

void EditScreen::fillList()
{
    // Called only from Load_Edit after page() was checked, so page() is not null here.
    const EditPage::Look &look = page()->look();
    // The filter is the Find dialog's, rendered with quoted literals. A View's
    // filter can name a column this list lacks: the list then shows every entry.
    bool read = readList(look.list, m_state.WhereClause);
    // A filter the list cannot read is dropped: the plain heading is restored and the list is read
    // again unfiltered.
    if (!read && !m_state.WhereClause.isEmpty()) {
        m_screens.setHeading(QStringLiteral(" Edit ") + ScreenNames::name(m_state.CurrentScreen));
        read = readList(look.list, QString());
    }
    m_lvwEdit->setHeaderLabels({look.header});
    // The stored column width in twips, 3000 when none is stored.
    double width = m_context->storedWidth(look.widthField, 3000);
    // Rows that fit: a list 200 px high at 15 twips per pixel is 3000 twips, and (3000 - 325) /
    // 210 gives 12 rows; a longer list loses the scroll bar's width from the column.
    const int fit = int(((m_lvwEdit->height()) * TextFit::twipsPerPixel(QApplication::font()) - 325) / 210);
    if (m_state.ListCount > fit)
        width -= m_state.ScrollBarWidth;
    // The width is never set below zero.
    m_lvwEdit->header()->resizeSection(0, std::max(0, px(width)));
}

QTreeWidgetItem *EditScreen::listRow(const QString &key)
{
    auto *row = new CatalogueOrderItem(QStringList{key});
    // The tool tip shows the whole key when the column cuts it short.
    row->setToolTip(0, plainToolTip(key));
    return row;
}

void EditScreen::setRowKey(QTreeWidgetItem *row, const QString &key)
{
    row->setText(0, key);
    // Keeps the tool tip equal to the new key.
    row->setToolTip(0, plainToolTip(key));
}

bool EditScreen::readList(CatalogueStore::Kind kind, const QString &whereClause)
{
    // Zeroed first, so a failed read leaves a count of zero.
    m_state.ListCount = 0;
    const std::optional<QStringList> keys = m_store->entryKeys(kind, whereClause);
    // No value means the read failed; an empty list is a successful read with no entries.
    if (!keys) {
        qCWarning(lcEditing).noquote() << "The Edit list cannot be read with the filter" << whereClause;
        return false;
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(keys->size());
    for (const QString &key : *keys)
        items.append(listRow(key));
    m_state.ListCount = int(items.size());
    // Rows are appended; Load_Edit clears the list before filling, and a failed read adds nothing,
    // so the retry adds no duplicates.
    m_lvwEdit->addTopLevelItems(items);
    return true;
}

// ---- display ----

void EditScreen::Display_Edit_Item()
{
    // A press not yet consumed selects its row first, and is then forgotten.
    if (QTreeWidgetItem *pressed = pressedRow())
        selectItem(pressed);
    m_pressedRow = nullptr;
    if (onTrackPage()) {
        m_commands.Enable_New_Only();
        Display_Edit_Songs();
    } else {
        m_commands.Enable_Item_Buttons();
    }
    QTreeWidgetItem *item = selectedItem(m_lvwEdit);
    if (item && !onTrackPage()) {
        // Showing a row ends an edit in progress, and whatever was shown before
        // goes, so that nothing of it reaches this entry.
        EditPage *current = page();
        m_mode = Mode::Idle;
        button(QStringLiteral("cmdOK"))->setEnabled(false);
        button(QStringLiteral("cmdNext"))->setEnabled(false);
        enableFieldFrame(false);
        if (current)
            current->clearFields();
        // Cleared before display, so an exception leaves no key from the previous entry.
        m_editedKey.clear();
        try {
            if (current)
                m_editedKey = current->display(item->text(0));
        } catch (const std::exception &error) {
            // The message title is the heading without its leading and trailing spaces.
            m_state.MsgTitle = heading().trimmed();
            reportDatabaseError(error);
        }
    }
    clearSearchQuietly();
}

void EditScreen::Display_Edit_Songs()
{
    QTreeWidgetItem *cd = selectedItem(m_lvwEdit);
    // Without a selected CD nothing changes, not even the count panel.
    if (!cd)
        return;
    try {
        m_trackPage->showSongs(cd->text(0));
    } catch (const std::exception &error) {
        m_state.MsgTitle = heading().trimmed();
        reportDatabaseError(error);
    }
    // The count is written even after a failed read, from whatever SongCount holds; below one it
    // reads "Count: None".
    m_status.setPanelText(Control::sbrEdit, Panel::Count,
                          m_state.SongCount < 1 ? QStringLiteral("Count: None")
                                                : QStringLiteral("Count: ") + QString::number(m_state.SongCount));
}
