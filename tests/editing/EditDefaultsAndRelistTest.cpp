// The Edit screens in the assembled main window: Enter presses OK (the default
// button) and Escape Cancel, and a stored entry takes its place in the sorted list
// with the count following it.
#include "tests/mainwindow/MainWindowRun.h"

#include "editing/EditScreen.h"
#include "editing/store/CatalogueStore.h"
#include "tests/fixtures/HeadingClick.h"

#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

struct EditRun
{
    MainWindowRun run;
    EditScreen *edit = nullptr;

    // Two CDs, and the artists and music styles given besides theirs.
    explicit EditRun(const QString &itemKey, const QStringList &artists = {}, const QStringList &styles = {})
    {
        run.catalogue.addDisc(QStringLiteral("Kind Of Blue"), QStringLiteral("Miles Davis"), QStringLiteral("Jazz"));
        run.catalogue.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("Beatles, The"), QStringLiteral("Rock"));
        for (const QString &artist : artists)
            run.catalogue.addArtist(artist);
        for (const QString &style : styles)
            run.catalogue.addStyle(style);
        frmMain &window = run.start();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        edit = window.findChild<EditScreen *>();
        window.ItemClick(itemKey);
        QCoreApplication::processEvents();
    }
    frmMain &window() { return *run.window; }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < edit->lvwEdit()->topLevelItemCount(); ++i)
            out.append(edit->lvwEdit()->topLevelItem(i)->text(0));
        return out;
    }
    // A key as the user presses it: to the window with the keyboard, so that its
    // shortcuts see the key before the control with the focus (or an open list) does.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window().windowHandle(), key, modifiers);
    }
    // Modify on a listed CD, then the given text typed into its Changer Display box.
    void modifyCd(const QString &title, const QString &display)
    {
        const auto found = edit->lvwEdit()->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        edit->lvwEdit()->setCurrentItem(found.first());
        edit->Display_Edit_Item();
        window().runOperation(QStringLiteral("mnuEditModify"));
        ASSERT_EQ(edit->mode(), EditScreen::Mode::Modifying);
        QLineEdit *box = edit->box(QStringLiteral("txtDisplay(2)"));
        box->setFocus();
        QTest::keyClicks(box, display);
    }
    // Opens a list of the CD page with Alt+Down, as a user does, and waits until it shows.
    void openList(QComboBox *combo)
    {
        combo->setFocus();
        press(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    }
    std::optional<DiscRow> stored(const QString &title)
    {
        CatalogueStore store([this] { return run.catalogue.database(); });
        return store.disc(title);
    }
    void typeNewCd(const QString &title)
    {
        window().runOperation(QStringLiteral("mnuFileNew"));
        QLineEdit *box = edit->box(QStringLiteral("txtCDTitle"));
        box->setFocus();
        QTest::keyClicks(box, title);
    }
};

TEST(EditKeys, enterPressesOk_escapeCancels_aFocusedButtonTakesItsOwnEnter)
{
    struct Case
    {
        const char *name;
        const char *focus; // a field, or a button of the frame
        Qt::Key key;
        bool stored;
        EditScreen::Mode after;
    };
    const Case cases[] = {
        {"Enter in the title", "txtCDTitle", Qt::Key_Return, true, EditScreen::Mode::Idle},
        {"keypad Enter in the display box", "txtDisplay(2)", Qt::Key_Enter, true, EditScreen::Mode::Idle},
        {"Escape in the title", "txtCDTitle", Qt::Key_Escape, false, EditScreen::Mode::Idle},
        {"Enter on the focused Cancel button", "cmdCancel", Qt::Key_Return, false, EditScreen::Mode::Idle},
        {"Enter on the focused Next button", "cmdNext", Qt::Key_Return, true, EditScreen::Mode::Adding},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditRun r(QStringLiteral("3CD Title"));
        ASSERT_NE(r.edit, nullptr);
        r.typeNewCd(QStringLiteral("Blue Train"));
        QWidget *target = r.edit->box(QString::fromLatin1(c.focus));
        if (!target)
            target = r.edit->button(QString::fromLatin1(c.focus));
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(r.run.catalogue.count(QStringLiteral("Discs")), c.stored ? 3 : 2);
        EXPECT_EQ(r.edit->mode(), c.after);
    }
}

// An open list of the CD page takes Enter and Escape first: Enter chooses the
// highlighted entry, Escape closes the list as it was; neither stores nor ends the
// edit. With the list closed, Enter stores and Escape cancels as before.
TEST(EditKeys, anOpenListTakesEnterAndEscape_theScreenTakesThemOnceTheListIsClosed)
{
    struct Case
    {
        const char *name;
        const char *combo;
        Qt::Key listKey;
        Qt::KeyboardModifiers modifiers;
        bool chosen;     // the highlighted entry taken
        Qt::Key thenKey; // with the list closed
        bool stored;
    };
    const Case cases[] = {
        {"Enter in the Artist list", "cboArtist", Qt::Key_Return, Qt::NoModifier, true, Qt::Key_Return, true},
        {"Enter in the Music Style list", "cboStyle", Qt::Key_Return, Qt::NoModifier, true, Qt::Key_Return, true},
        {"keypad Enter in the Music Style list", "cboStyle", Qt::Key_Enter, Qt::KeypadModifier, true, Qt::Key_Return,
         true},
        {"Escape in the Artist list", "cboArtist", Qt::Key_Escape, Qt::NoModifier, false, Qt::Key_Escape, false},
        {"Escape in the Music Style list", "cboStyle", Qt::Key_Escape, Qt::NoModifier, false, Qt::Key_Enter, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditRun r(QStringLiteral("3CD Title"), {QStringLiteral("Monk, Thelonious"), QStringLiteral("Parker, Charlie")},
                  {QStringLiteral("Latin"), QStringLiteral("Pop")});
        r.modifyCd(QStringLiteral("Kind Of Blue"), QStringLiteral("Shelf 4"));
        QComboBox *combo = c.combo == QLatin1String("cboArtist") ? r.edit->cboArtist() : r.edit->cboStyle();
        const QString before = combo->currentText();
        const QString highlighted = combo->itemText(combo->currentIndex() + 2);
        ASSERT_FALSE(highlighted.isEmpty());
        ASSERT_FALSE(highlighted.startsWith(QLatin1String("Add new")));

        r.openList(combo);
        r.press(Qt::Key_Down);
        r.press(Qt::Key_Down);
        r.press(c.listKey, c.modifiers);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        EXPECT_EQ(combo->currentText(), c.chosen ? highlighted : before);
        EXPECT_EQ(r.edit->mode(), EditScreen::Mode::Modifying);
        EXPECT_EQ(r.edit->box(QStringLiteral("txtDisplay(2)"))->text(), QStringLiteral("Shelf 4"));
        ASSERT_TRUE(r.stored(QStringLiteral("Kind Of Blue")));
        EXPECT_NE(r.stored(QStringLiteral("Kind Of Blue"))->display.toString(), QStringLiteral("Shelf 4"));

        EXPECT_EQ(QApplication::focusWidget(), combo);
        r.press(c.thenKey, c.thenKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(r.edit->mode(), EditScreen::Mode::Idle);
        const std::optional<DiscRow> disc = r.stored(QStringLiteral("Kind Of Blue"));
        ASSERT_TRUE(disc);
        EXPECT_EQ(disc->display.toString() == QLatin1String("Shelf 4"), c.stored);
        const QString kept = c.combo == QLatin1String("cboArtist") ? disc->artist : disc->style;
        EXPECT_EQ(kept, c.stored ? combo->currentText() : before);
    }
}

TEST(EditKeys, enterWithOkDisabled_doesNothing)
{
    EditRun r(QStringLiteral("3CD Title"));
    r.window().runOperation(QStringLiteral("mnuFileNew"));
    ASSERT_FALSE(r.edit->button(QStringLiteral("cmdOK"))->isEnabled());
    QLineEdit *box = r.edit->box(QStringLiteral("txtCDTitle"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(r.edit->mode(), EditScreen::Mode::Adding);
    EXPECT_EQ(r.run.catalogue.count(QStringLiteral("Discs")), 2);
}

// After an add the list is sorted again (by text, or in the order a heading click
// chose) and the count names its rows.
TEST(EditRelist, addedCd_takesItsSortedPlace_andTheCountFollows)
{
    struct Case
    {
        const char *name;
        int headingClicks; // on the list's one column
        QStringList rows;
    };
    const Case cases[] = {
        {"never sorted by a click", 0, {"Abbey Road", "Blue Train", "Kind Of Blue"}},
        {"ascending by a click", 1, {"Abbey Road", "Blue Train", "Kind Of Blue"}},
        {"descending by two clicks", 2, {"Kind Of Blue", "Blue Train", "Abbey Road"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditRun r(QStringLiteral("3CD Title"));
        for (int i = 0; i < c.headingClicks; ++i)
            HeadingClick::click(r.edit->lvwEdit()->header(), 0);
        ASSERT_EQ(r.window().panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count")), QStringLiteral("Count: 2"));
        r.typeNewCd(QStringLiteral("Blue Train"));
        ASSERT_TRUE(r.edit->cmdOK_Click());
        EXPECT_EQ(r.rows(), c.rows);
        EXPECT_EQ(r.edit->lvwEdit()->currentItem()->text(0), QStringLiteral("Blue Train"));
        EXPECT_EQ(r.edit->lvwEdit()->currentItem()->toolTip(0), QStringLiteral("Blue Train"));
        EXPECT_EQ(r.window().panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count")), QStringLiteral("Count: 3"));
        EXPECT_EQ(r.window().panelText(QStringLiteral("sbrEdit"), QStringLiteral("Message")),
                  QStringLiteral("\"Blue Train\" added successfully."));
    }
}

TEST(EditRelist, renamedEntry_movesToItsSortedPlace)
{
    EditRun r(QStringLiteral("3Music Style"));
    const auto found = r.edit->lvwEdit()->findItems(QStringLiteral("Jazz"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *first = found.first();
    const QString count = r.window().panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count"));
    r.edit->lvwEdit()->setCurrentItem(first);
    r.edit->Display_Edit_Item();
    r.edit->mnuEditModify_Click();
    QLineEdit *style = r.edit->box(QStringLiteral("txtStyle"));
    style->setText(QStringLiteral("Zydeco"));
    ASSERT_TRUE(r.edit->cmdOK_Click());
    EXPECT_EQ(r.rows().last(), QStringLiteral("Zydeco"));
    EXPECT_EQ(r.window().panelText(QStringLiteral("sbrEdit"), QStringLiteral("Count")), count);
    // A key cut short by a narrow list shows whole in the row's tool tip, the new one.
    EXPECT_EQ(r.edit->lvwEdit()->currentItem()->toolTip(0), QStringLiteral("Zydeco"));
}

} // namespace

namespace {

// A key cut short by a narrow list shows whole in its row's tool tip, as typed even
// when it looks like markup.
TEST(EditRelist, aRowsToolTipShowsItsKeyAsTyped)
{
    EditRun r(QStringLiteral("3CD Title"));
    r.typeNewCd(QStringLiteral("<b>x</b>"));
    ASSERT_TRUE(r.edit->cmdOK_Click());
    const QString key = r.edit->lvwEdit()->currentItem()->text(0);
    ASSERT_TRUE(key.contains(QStringLiteral("</b>"))) << key.toStdString();
    const QString tip = r.edit->lvwEdit()->currentItem()->toolTip(0);
    const QString shown = Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    EXPECT_EQ(shown, key);
}

} // namespace
