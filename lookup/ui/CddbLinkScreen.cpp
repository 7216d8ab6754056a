/*
 * Drives the CDDB Link screen inside the player frame. It builds a title box and artist and style
 * combos that lie over the player's disc labels, plus a customer panel for display text, price and
 * date. Loading the screen sets its menus, toolbar and track list. Show_Linked_Disc_Data and
 * Show_Unlinked_Disc fill or clear the panel, and the user's edits enable Update. cmdUpdate_Click
 * hands every field to CddbUpdate, then passes the stored title to the application state, the
 * player's label and its linked disc record.
 */
#include "lookup/ui/CddbLinkScreen.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/MessageBoxes.h"
#include "core/PropertiesTextOptions.h"
#include "core/TextRules.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/ui/SelectAllText.h"
#include "core/ui/OneLineValidator.h"
#include "editing/store/CatalogueStore.h"
#include "editing/store/EditValues.h"
#include "lookup/CddbUpdate.h"
#include "lookup/ui/CustomerPanel.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "player/ui/CDPlayerScreen.h"
#include "player/ui/PlayerFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

const QString CddbBar = Control::sbrCDDB;

// Geometry in this file is given in twips and converted to pixels by the player frame's rule.
int px(double twips)
{
    return PlayerFrame::px(twips);
}

QString textOf(const QVariant &value)
{
    // Null database values read as empty text.
    return value.isNull() ? QString() : value.toString();
}

// Sets a box's text as code does: its change handling runs when the text differs.
void setText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

CddbLinkScreen::CddbLinkScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostHelp &help,
                               HostPlayer &drives, AppState &state, CDPlayerScreen &player, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_help(help)
    , m_drives(drives)
    , m_state(state)
    , m_player(&player)
{
    build();
}

CddbLinkScreen::~CddbLinkScreen()
{
    if (m_player)
        m_player->removeLinkPanels(this);
}

void CddbLinkScreen::registerWith()
{
    m_screens.registerScreen(ItemKey::CDDBLink, this);
    m_player->addLinkPanels(this);
}

void CddbLinkScreen::build()
{
    // All three edit boxes are children of the player frame and start hidden; showCddbEditFields
    // brings them up over the disc labels.
    QFrame *frame = m_screens.frame(Control::fraPlayer);
    m_txtCDDBTitle = new QLineEdit(frame);
    m_txtCDDBTitle->setObjectName(QStringLiteral("txtCDDBTitle"));
    OneLineValidator::install(m_txtCDDBTitle, 50);
    m_txtCDDBTitle->setGeometry(px(480), px(240), px(3210), px(285));
    m_txtCDDBTitle->hide();
    // The filter selects all text on focus and applies the first-capital rule when the focus
    // leaves.
    m_txtCDDBTitle->installEventFilter(this);

    // The combos take the labels' height, so that the music style's ends above the customer panel.
    const auto addCombo = [frame](const QString &name, double left, double top, double width) {
        auto *combo = new QComboBox(frame);
        combo->setObjectName(name);
        combo->setEditable(true);
        // With NoInsert, a typed artist or style stays as edit text and is never added to the
        // combo's list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setGeometry(px(left), px(top), px(width), px(285));
        combo->hide();
        return combo;
    };
    m_cboCDDBArtist = addCombo(QStringLiteral("cboCDDBArtist"), 600, 600, 3100);
    m_cboCDDBStyle = addCombo(QStringLiteral("cboCDDBStyle"), 1050, 960, 2655);
    OneLineValidator::install(m_cboCDDBArtist, 50);
    OneLineValidator::install(m_cboCDDBStyle, 25);

    m_panel = std::make_unique<CustomerPanel>(m_screens.frame(Control::fraCDDBCustomer));
    m_panel->frame()->hide();

    // The user's edits enable Update: typing a title, choosing a combo entry, or a change the
    // panel signals.
    const auto enableUpdate = [this] { m_panel->cmdUpdate()->setEnabled(true); };
    connect(m_txtCDDBTitle, &QLineEdit::textChanged, this, enableUpdate);
    connect(m_cboCDDBArtist, &QComboBox::activated, this, enableUpdate);
    connect(m_cboCDDBStyle, &QComboBox::activated, this, enableUpdate);
    connect(m_panel.get(), &CustomerPanel::changed, this, enableUpdate);
    // A database error raised during the update is shown as "Error number: description" under the
    // update's title.
    connect(m_panel->cmdUpdate(), &QAbstractButton::clicked, this, [this] {
        try {
            cmdUpdate_Click();
        } catch (const dao::Error &error) {
            m_state.MsgTitle = CddbUpdate::title();
            m_state.MsgText = QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description());
            Show_Error(m_state);
        }
    });
    // The three text boxes get select-all on focus; of these, only the display box is
    // recapitalised when the focus leaves.
    for (QLineEdit *box : {m_panel->txtDisplay(), m_panel->txtPrice(), m_panel->txtDate()})
        box->installEventFilter(this);

    m_help.offerWhatsThis(m_panel->cmdUpdate(), HelpTopic::UpdateButton);
    m_help.offerWhatsThis(m_panel->txtDisplay(), HelpTopic::ChangerDisplay, true);
    m_help.offerWhatsThis(m_panel->txtPrice(), HelpTopic::PurchasePrice, true);
    m_help.offerWhatsThis(m_panel->txtDate(), HelpTopic::PurchaseDate, true);
}

bool CddbLinkScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        selectAllText(box);
    } else if (box && event->type() == QEvent::FocusOut) {
        if (box == m_txtCDDBTitle) {
            txtCDDBTitle_LostFocus();
        } else if (box == m_panel->txtDisplay()) {
            // The text options are read from the Properties row at each focus change, so a changed
            // option applies the next time a box is left.
            DataControlRow properties(m_screens.dataControl(Control::datProperties));
            PropertiesTextOptions options(properties);
            QString text = box->text();
            setText(box, TextRules(m_state, options).Apply_FirstCap(text));
        }
    }
    return QObject::eventFilter(watched, event);
}

void CddbLinkScreen::txtCDDBTitle_LostFocus()
{
    DataControlRow properties(m_screens.dataControl(Control::datProperties));
    PropertiesTextOptions options(properties);
    QString text = m_txtCDDBTitle->text();
    // Only a real change is written, so leaving a title that already has its first capital does
    // not fire textChanged and enable Update.
    setText(m_txtCDDBTitle, TextRules(m_state, options).Apply_FirstCap(text));
}

void CddbLinkScreen::loadScreen(Screen)
{
    Load_CDDBLink();
}

void CddbLinkScreen::Load_CDDBLink()
{
    // The CDDB menus are shown first, then the items this screen does not use are hidden one by
    // one.
    m_commands.Show_CDDB_Menus();
    // The music browser's menu item and button stay hidden until the browser has been offered.
    if (!m_musicBrowserOffered) {
        if (QAction *browser = m_commands.menuItem(Control::mnuFileBrowser))
            browser->setVisible(false);
        if (QAction *browser = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Browser))
            browser->setVisible(false);
    }
    if (QAction *link = m_commands.menuItem(Control::mnuFileLink))
        link->setText(QStringLiteral("CDDB &Link"));
    for (QLatin1StringView name : {Control::mnuEdit, Control::mnuView, Control::mnuEditRefresh}) {
        if (QAction *item = m_commands.menuItem(name))
            item->setVisible(true);
    }
    m_commands.Hide_Modify_Delete();
    if (QAction *find = m_commands.menuItem(Control::mnuEditFind))
        find->setVisible(false);
    m_commands.Hide_Player_View_Menus();
    m_help.setHelpContext(HelpTopic::CDDBLinkScreen);
    m_drives.Show_Drives_Menu();

    m_screens.showScreen(Control::fraPlayer, Control::tbrCDDB, CddbBar);
    if (QAction *link = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::CDDBLink))
        link->setToolTip(QStringLiteral("CDDB Link"));
    m_commands.setButtonPicture(Control::tbrCDDB, ToolbarButton::CDDBLink, QStringLiteral("CDDB"));
    m_commands.Disable_CDDB_Link();
    if (QAction *refresh = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
        refresh->setVisible(true);

    if (m_player)
        m_player->frame().setTransportPanelVisible(false);
    // The panel is hidden on entry; it comes back only when a disc's data or the Unlinked state is
    // shown.
    m_panel->frame()->hide();
    if (QTreeView *list = m_screens.list(Control::lvwPlayList))
        list->hide();
    QTreeView *cddb = m_screens.list(Control::lvwCddbList);
    if (cddb)
        cddb->show();
    m_panel->cmdUpdate()->show();
    m_status.setPanelText(CddbBar, Panel::Message, QString());

    // The store reads the database through the getter when it runs, so it sees whichever catalogue
    // is open then.
    CatalogueStore store([this] { return m_state.CatalogueDb; });
    fillCombo(m_cboCDDBArtist, [&] { return store.artistKeys(); });
    fillCombo(m_cboCDDBStyle, [&] { return store.musicStyleKeys(); });
    setColumns();

    if (m_player)
        m_player->poll().setTimerEnabled(true);

    // Only a QTreeWidget list is cleared and focused; the main window is shown first so that the
    // list can take the focus.
    if (auto *list = qobject_cast<QTreeWidget *>(cddb)) {
        list->clear();
        if (QWidget *window = m_screens.mainWindow())
            window->show();
        list->setFocus();
    }
}

// The combo's entries: every row's value, in the order the table gives them.
void CddbLinkScreen::fillCombo(QComboBox *combo, const std::function<QStringList()> &keys)
{
    // The typed text is saved first because clear() drops it. Setting index -1 leaves the edit
    // line free, so the text is put back even when no catalogue is open.
    const QString typed = combo->currentText();
    combo->clear();
    if (m_state.CatalogueDb)
        combo->addItems(keys());
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void CddbLinkScreen::setColumns()
{
    auto *list = qobject_cast<QTreeWidget *>(m_screens.list(Control::lvwCddbList));
    if (!list)
        return;
    DataControlRow appearance(m_screens.dataControl(Control::datAppearance));
    // Column 0 has no heading. Each width comes from the Appearance row's CDDBList1 to CDDBList4
    // values, in twips.
    list->setColumnCount(4);
    list->setHeaderLabels({QString(), QStringLiteral("No."), QStringLiteral("Track Title"), QStringLiteral("Time ")});
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, px(appearance.value(QStringLiteral("CDDBList%1").arg(c + 1)).toDouble()));
}

void CddbLinkScreen::showCddbEditFields(const QString &title, const QString &artist, const QString &style)
{
    // Only the title uses setText: the combos' edit text raises no signal that enables Update,
    // because only activated is connected.
    setText(m_txtCDDBTitle, title);
    m_cboCDDBArtist->setEditText(artist);
    m_cboCDDBStyle->setEditText(style);
    for (QWidget *box : {static_cast<QWidget *>(m_txtCDDBTitle), static_cast<QWidget *>(m_cboCDDBArtist),
                         static_cast<QWidget *>(m_cboCDDBStyle)}) {
        box->show();
        box->raise();
    }
    // The labels the boxes lie over keep their texts, out of sight.
    setLabelsCovered(true);
    // Refresh is enabled on both the toolbar and the menu whenever the fields are shown.
    if (QAction *refresh = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
        refresh->setEnabled(true);
    if (QAction *refresh = m_commands.menuItem(Control::mnuEditRefresh))
        refresh->setEnabled(true);
}

void CddbLinkScreen::hideCddbEditFields()
{
    m_txtCDDBTitle->hide();
    m_cboCDDBArtist->hide();
    m_cboCDDBStyle->hide();
    setLabelsCovered(false);
}

void CddbLinkScreen::setLabelsCovered(bool covered)
{
    if (m_player)
        m_player->frame().setDiscLabelsVisible(!covered);
}

void CddbLinkScreen::Show_Linked_Disc_Data(const QString &title)
{
    QFrame *frame = m_panel->frame();
    // Only the x position is set; the frame keeps its y.
    frame->move(px(120), frame->y());
    frame->show();
    frame->raise();

    // The disc's row, found by its key: the data control's current row may stand elsewhere.
    std::optional<DiscRow> row;
    // Without an open catalogue no row is looked up, and the panel shows empty values with its
    // boxes closed.
    if (m_state.CatalogueDb)
        row = CatalogueStore([this] { return m_state.CatalogueDb; }).disc(title);
    const DiscRow shown = row.value_or(DiscRow());
    setText(m_panel->txtDisplay(), textOf(shown.display));
    setText(m_panel->txtPrice(), EditValues::priceText(shown.price));
    setText(m_panel->txtDate(), EditValues::dateText(shown.date));
    m_panel->lblMagazine()->setText(textOf(shown.magazine));
    m_panel->lblSlot()->setText(textOf(shown.slot));
    // The boxes open for input only when the disc has a catalogue row.
    m_panel->setBoxesOpen(row.has_value());
    // Filling the boxes is no change of the user's.
    m_panel->cmdUpdate()->setEnabled(false);
}

void CddbLinkScreen::Show_Unlinked_Disc()
{
    const QString unlinked = QStringLiteral("Unlinked");
    if (m_player)
        m_player->frame().setDiscTitle(unlinked);
    // Setting the title can fire textChanged and enable Update, which is why Update is disabled
    // only after this.
    setText(m_txtCDDBTitle, unlinked);
    hideCddbEditFields();
    m_panel->clear();
    m_panel->setBoxesOpen(false);
    m_panel->cmdUpdate()->setEnabled(false);
    // The panel is shown only when this is the current screen, so unlinking while another screen
    // shows leaves it hidden.
    if (m_state.CurrentScreen == Screen::CDDBLink) {
        QFrame *frame = m_panel->frame();
        frame->move(px(120), frame->y());
        frame->show();
        frame->raise();
    }
}

void CddbLinkScreen::cmdUpdate_Click()
{
    // Pressing Update takes the focus from the title box, whose clean-up runs first.
    if (m_txtCDDBTitle->hasFocus())
        txtCDDBTitle_LostFocus();
    // MsgTitle is set before the update, so any box shown from here on carries the update's title.
    m_state.MsgTitle = CddbUpdate::title();

    CddbUpdate::Fields fields;
    fields.title = m_txtCDDBTitle->text();
    fields.artist = m_cboCDDBArtist->currentText();
    fields.style = m_cboCDDBStyle->currentText();
    fields.display = m_panel->txtDisplay()->text();
    fields.price = m_panel->txtPrice()->text();
    fields.date = m_panel->txtDate()->text();

    // The update is made against the key the disc had so far; on success the stored title replaces
    // that key.
    const CddbUpdate::Outcome outcome = CddbUpdate(m_state.CatalogueDb).update(fields, m_state.CurrentKey);
    if (!outcome.ok) {
        m_state.MsgText = outcome.message;
        Show_Error(m_state);
        // A refusal names the field to correct. Title, price and date take the focus; for any
        // other field the focus stays where it is.
        QLineEdit *focus = outcome.focus == CddbUpdate::Focus::Title   ? m_txtCDDBTitle
                           : outcome.focus == CddbUpdate::Focus::Price ? m_panel->txtPrice()
                           : outcome.focus == CddbUpdate::Focus::Date  ? m_panel->txtDate()
                                                                       : nullptr;
        if (focus)
            focus->setFocus();
        return;
    }
    m_state.CurrentKey = outcome.storedTitle;
    // The player's title label (behind the title box) names the disc as now stored.
    if (m_player) {
        m_player->frame().setDiscTitle(outcome.storedTitle);
        // The player's linked disc record, if there is one, is brought in line with what was
        // written, with the artist and style as typed.
        if (std::optional<DiscRecord> &disc = m_player->session().linkedDisc) {
            disc->title = outcome.storedTitle;
            disc->artist = fields.artist;
            disc->style = fields.style;
        }
    }
    // Reloading the panel from the stored row disables Update again until the next edit.
    Show_Linked_Disc_Data(outcome.storedTitle);
}
