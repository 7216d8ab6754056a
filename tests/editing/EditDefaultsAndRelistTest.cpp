// The Edit screens in the assembled main window: Enter presses OK (the default
// button) and Escape Cancel, and a stored entry takes its place in the sorted list
// with the count following it.
#include "tests/mainwindow/MainWindowRun.h"

#include "editing/EditScreen.h"
#include "tests/fixtures/HeadingClick.h"

#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <QApplication>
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

    explicit EditRun(const QString &itemKey)
    {
        run.catalogue.addDisc(QStringLiteral("Kind Of Blue"), QStringLiteral("Miles Davis"), QStringLiteral("Jazz"));
        run.catalogue.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("Beatles, The"), QStringLiteral("Rock"));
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
