/*
 * Builds the CD edit page with a column of eight captions and text boxes for title, changer
 * display, price and date. It also creates combo boxes for artist and music style and boxed
 * read-only labels for magazine and slot. showing sets up the View menu and toolbar and refills
 * both combos from the store, each with an add-new entry. display fills every control from one
 * disc row, and save sends the fields to the editor and writes the outcome's price and date texts
 * back into their boxes. AppState::LoadState is "Load" while this code changes combo selections,
 * and the click handlers test it before starting the new-entry trips that setNewEntryTrips stores.
 */
#include "editing/CdPage.h"

#include "core/AppState.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "editing/store/EditValues.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

#include <tuple>

// The category is defined in EditPage.cpp, so warnings from readKeys share its name.
Q_DECLARE_LOGGING_CATEGORY(lcEditing)

CdPage::CdPage(EditPageContext &context, QWidget *fraEdit, QObject *parent)
    : EditPage(context,
               {1024, 4350, true, CatalogueStore::Kind::Disc, QStringLiteral("CD Title"), QStringLiteral("EditCD1"),
                QStringLiteral("txtCDTitle"), QStringLiteral("txtDate(2)")},
               parent)
{
    const auto px = &EditPageContext::px;
    m_frame = context.subFrame(Control::fraEditCD, fraEdit);
    m_frame->resize(px(4350), px(3690));
    // Design twips: captions sit at 120, fields at 1560 and are 2640 wide.
    const int labelLeft = 120, labelWidth = 1350, boxLeft = 1560, boxWidth = 2640;
    // A help id of 0 makes addLabel offer no What's This for the caption.
    struct Row
    {
        const char *label;
        const char *caption;
        int help;
    };
    const Row rows[] = {{"lblDisp(13)", "CD Title", 0},       {"lblDisp(16)", "Artist", 0},
                        {"lblDisp(15)", "Music Style", 0},    {"lblDisp(14)", "Changer Display", 0},
                        {"lblDisp(12)", "Purchase Price", 0}, {"lblDisp(11)", "Purchase Date", 0},
                        {"lblMagazine(0)", "Magazine", 2003}, {"lblSlot(0)", "Slot", 1060}};
    // Rows are 420 twips apart from 255, each caption 15 below its field; the sixth (Purchase
    // Date) lands at 255 + 5*420 + 15 = 2370, beside txtDate(2) at 2355.
    int top = 255;
    for (const Row &row : rows) {
        m_captions.append(context.addLabel(m_frame, QString::fromLatin1(row.label), QString::fromLatin1(row.caption),
                                           labelLeft, top + 15, labelWidth, row.help));
        top += 420;
    }
    context.addBox(m_frame, QStringLiteral("txtCDTitle"), 50, boxLeft, 255, boxWidth, 1054, true, true);
    m_cboArtist = new QComboBox(m_frame);
    m_cboArtist->setObjectName(QStringLiteral("cboArtist"));
    // The combo is 315 twips high unless its size hint asks for more.
    m_cboArtist->setGeometry(px(boxLeft), px(675), px(boxWidth), std::max(px(315), m_cboArtist->sizeHint().height()));
    m_cboArtist->setProperty("Tag", 1122);
    m_cboStyle = new QComboBox(m_frame);
    m_cboStyle->setObjectName(QStringLiteral("cboStyle"));
    m_cboStyle->setGeometry(px(boxLeft), px(1095), px(boxWidth), std::max(px(315), m_cboStyle->sizeHint().height()));
    for (QComboBox *combo : {m_cboArtist, m_cboStyle})
        connect(combo, &QComboBox::activated, context.filter, [edited = context.fieldEdited] { edited(); });
    connect(m_cboArtist, &QComboBox::activated, this, &CdPage::cboArtist_Click);
    connect(m_cboStyle, &QComboBox::activated, this, &CdPage::cboStyle_Click);
    context.addBox(m_frame, QStringLiteral("txtDisplay(2)"), 20, boxLeft, 1515, boxWidth, 1057, true);
    // Price and date pass firstCap false, so only title and changer display are capitalised; the
    // title alone is centred.
    context.addBox(m_frame, QStringLiteral("txtPrice(2)"), 20, boxLeft, 1935, boxWidth, 1058, false);
    context.addBox(m_frame, QStringLiteral("txtDate(2)"), 20, boxLeft, 2355, boxWidth, 1077, false);
    // Magazine and slot are labels, framed and filled with the base colour so they look like
    // boxes, because they are shown but not edited.
    for (const auto &[name, top, help] :
         {std::tuple{"lblMagazine(2)", 2775, 2003}, std::tuple{"lblSlot(2)", 3195, 1060}}) {
        QLabel *value =
            context.addLabel(m_frame, QString::fromLatin1(name), QStringLiteral(" "), boxLeft, top, boxWidth, help);
        value->setTextFormat(Qt::PlainText); // a magazine's title as stored
        value->setFrameShape(QFrame::Box);
        value->setAutoFillBackground(true);
        value->setBackgroundRole(QPalette::Base);
        value->resize(px(boxWidth), std::max(px(285), value->sizeHint().height()));
    }
    EditPageContext::alignFields(m_frame, m_captions);
    // The frame itself is also given the shell's event filter, besides each box.
    m_frame->installEventFilter(context.filter);
    // The combos and labels are not listed, so typedAny ignores a chosen artist or style.
    m_fieldNames = {QStringLiteral("txtCDTitle"), QStringLiteral("txtDisplay(2)"), QStringLiteral("txtPrice(2)"),
                    QStringLiteral("txtDate(2)")};
}

// An unset trip leaves the add-new entries doing nothing, since both click handlers test the
// function before calling it.
void CdPage::setNewEntryTrips(std::function<void()> newArtist, std::function<void()> newStyle)
{
    m_newArtist = std::move(newArtist);
    m_newStyle = std::move(newStyle);
}

QLineEdit *CdPage::txtCDTitle() const
{
    return m_context.box(QStringLiteral("txtCDTitle"));
}

QLabel *CdPage::lblMagazine() const
{
    return m_context.label(QStringLiteral("lblMagazine(2)"));
}

QLabel *CdPage::lblSlot() const
{
    return m_context.label(QStringLiteral("lblSlot(2)"));
}

namespace {

// menuItem and toolbarButton may give null; the action is then left alone.
void setVisible(QAction *action, bool visible)
{
    if (action)
        action->setVisible(visible);
}

// The keys of one table for a combo; a read that fails leaves the list empty
// and is logged.
QStringList readKeys(CatalogueStore &store, QStringList (CatalogueStore::*keys)(), const char *table)
{
    // The member pointer lets one reader serve both artistKeys and musicStyleKeys; an exception
    // only empties that one combo.
    try {
        return (store.*keys)();
    } catch (const std::exception &error) {
        qCWarning(lcEditing).noquote() << "Cannot read" << table << ":" << error.what();
        return {};
    }
}

// The entries after "(Add New ...)", which comes second (first in an empty list).
void fillCombo(QComboBox *combo, QStringList entries, const QString &addNew)
{
    combo->clear();
    // Entries {"A","B"} become {"A", addNew, "B"}; an empty list becomes just {addNew}, so the
    // add-new choice is always present.
    entries.insert(entries.isEmpty() ? 0 : 1, addNew);
    combo->addItems(entries);
}

} // namespace

// The CD screen offers the View menu's Magazine Assignment and its button, and
// the artists and music styles to choose from.
void CdPage::showing()
{
    // The fields stay disabled while the page only shows entries.
    m_frame->setEnabled(false);
    HostCommands &commands = m_context.commands;
    setVisible(commands.menuItem(Control::mnuView), true);
    if (QAction *magAssign = commands.menuItem(Control::mnuViewMagAssign)) {
        magAssign->setVisible(true);
        magAssign->setText(QStringLiteral("&Magazine Assignment"));
    }
    commands.Hide_Player_View_Menus();
    setVisible(commands.toolbarButton(Control::tbrEdit, ToolbarButton::MagAssign), true);
    // The combos are refilled each time the page is shown, so artists and styles added on their
    // own pages appear on return.
    fillCombos();
}

void CdPage::fillCombos()
{
    AppState &state = m_context.state;
    // Cleared again after both fills; readKeys catches store errors, so the flag is not left set.
    state.LoadState = QStringLiteral("Load");
    fillCombo(m_cboArtist, readKeys(m_context.store, &CatalogueStore::artistKeys, "Artists"),
              CatalogueEditor::addNewArtist());
    fillCombo(m_cboStyle, readKeys(m_context.store, &CatalogueStore::musicStyleKeys, "Music Styles"),
              CatalogueEditor::addNewStyle());
    state.LoadState.clear();
}

void CdPage::clearFields()
{
    AppState &state = m_context.state;
    m_context.box(QStringLiteral("txtCDTitle"))->clear();
    state.LoadState = QStringLiteral("Load");
    // Index 0 is the first entry (the add-new one when the list was empty); -1 is used only for a
    // combo with no items.
    m_cboArtist->setCurrentIndex(m_cboArtist->count() ? 0 : -1);
    m_cboStyle->setCurrentIndex(m_cboStyle->count() ? 0 : -1);
    state.LoadState.clear();
    for (const char *name : {"txtDisplay(2)", "txtPrice(2)", "txtDate(2)"})
        m_context.box(QString::fromLatin1(name))->clear();
    // A single space, as at construction, rather than an empty label.
    m_context.label(QStringLiteral("lblMagazine(2)"))->setText(QStringLiteral(" "));
    m_context.label(QStringLiteral("lblSlot(2)"))->setText(QStringLiteral(" "));
}

QString CdPage::display(const QString &key)
{
    // An unknown key returns an empty string before any control is touched.
    const std::optional<DiscRow> disc = m_context.store.disc(key);
    if (!disc)
        return QString();
    AppState &state = m_context.state;
    m_context.box(QStringLiteral("txtCDTitle"))->setText(disc->title);
    state.LoadState = QStringLiteral("Load");
    for (auto [combo, value] : {std::pair{m_cboArtist, disc->artist}, std::pair{m_cboStyle, disc->style}})
        combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
    state.LoadState.clear();
    m_context.box(QStringLiteral("txtDisplay(2)"))->setText(disc->display.toString());
    m_context.box(QStringLiteral("txtPrice(2)"))->setText(EditValues::priceText(disc->price));
    m_context.box(QStringLiteral("txtDate(2)"))->setText(EditValues::dateText(disc->date));
    m_context.label(QStringLiteral("lblMagazine(2)"))
        ->setText(disc->magazine.isNull() ? QString() : disc->magazine.toString());
    // The slot is shown only when the magazine is non-null, whatever the slot value holds.
    m_context.label(QStringLiteral("lblSlot(2)"))->setText(disc->magazine.isNull() ? QString() : disc->slot.toString());
    // The disc's title serves as its key.
    return disc->title;
}

CatalogueEditor::Outcome CdPage::save(const QString &originalKey, bool)
{
    QLineEdit *price = m_context.box(QStringLiteral("txtPrice(2)"));
    QLineEdit *date = m_context.box(QStringLiteral("txtDate(2)"));
    // The field order is title, artist, style, changer display, price text, date text.
    const CatalogueEditor::Outcome out = m_context.editor.saveCd(
        {m_context.box(QStringLiteral("txtCDTitle"))->text(), m_cboArtist->currentText(), m_cboStyle->currentText(),
         m_context.box(QStringLiteral("txtDisplay(2)"))->text(), price->text(), date->text()},
        originalKey);
    // The outcome's texts replace the boxes whatever its result.
    price->setText(out.priceText);
    date->setText(out.dateText);
    return out;
}

void CdPage::cboArtist_Click(int index)
{
    // Only a user pick of the add-new entry outside a load, with a trip set, starts the trip.
    if (m_context.state.LoadState != QLatin1String("Load") &&
        m_cboArtist->itemText(index) == CatalogueEditor::addNewArtist() && m_newArtist)
        m_newArtist();
}

// Same rule as cboArtist_Click, for the music-style trip.
void CdPage::cboStyle_Click(int index)
{
    if (m_context.state.LoadState != QLatin1String("Load") &&
        m_cboStyle->itemText(index) == CatalogueEditor::addNewStyle() && m_newStyle)
        m_newStyle();
}
