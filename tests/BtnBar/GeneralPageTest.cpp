/*
 * Tests the bar's general property page: how it loads a bar's settings and remembered design
 * group; how it adds, inserts, deletes, re-keys and selects groups and items; and what Apply
 * writes back. It also covers the page's numeric boxes and image scroller. The fixture builds a
 * form holding an image list of five solid-colour pictures and a bar named obrMain, then opens the
 * page on that bar. A handler records each message box and answers it from a queue. Helpers find
 * page controls by object name and drive them with simulated keys and clicks, so every change
 * passes through the page's own handlers.
 */
#include "BtnBar/BtnBar.h"
#include "BtnBar/PropertyPage/GeneralPage.h"
#include "BtnBar/PropertyPage/ImageScroller.h"
#include "BtnBar/PropertyPage/NumericBox.h"
#include "BtnBar/PropertyPage/PageMessageBox.h"
#include "platform/control/ControlImageList.h"
#include "tests/fixtures/ShownText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One recorded message box: its text, its title and the style number passed to the box.
struct Box
{
    QString text;
    QString title;
    int style;
};

// A 16 by 16 pixmap of one colour; the scroller test reads a pixel to tell which picture is shown.
QPixmap solid(QColor colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return p;
}

// A form with the bar "obrMain" and the image list "imgNavBar" of five pictures,
// and the page opened on the bar. Message boxes are recorded and answered from
// a queue (Yes when it is empty).
class GeneralPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Returns Yes once the queue is empty, so a test that does not care about confirmations
        // simply proceeds.
        PageMessageBox::setTestHandler([this](const QString &text, const QString &title, int style) {
            boxes.push_back({text, title, style});
            if (answers.empty())
                return int(PageMessageBox::Yes);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        images = new ControlImageList(QStringLiteral("imgNavBar"), &form);
        // Pictures are added in this order, so image 1 is red and image 2 is green, which the
        // scroller test relies on.
        for (QColor c : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan})
            images->add(c.name(), solid(c));
        bar = new BtnBar(&form);
        bar->setObjectName(QStringLiteral("obrMain"));
        bar->setAmbientUserMode(false);
        bar->setGeometry(0, 0, 120, 400);
        bar->setImageList(QStringLiteral("imgNavBar"));
        page.setSelectedControls({bar});
        page.show();
        // Each failure the page signals is kept as "number description"; TearDown expects none, so
        // a test that provokes one clears the list itself.
        QObject::connect(&page, &GeneralPage::failed, [this](int number, const QString &description) {
            failures << QStringLiteral("%1 %2").arg(number).arg(description);
        });
    }
    void TearDown() override
    {
        PageMessageBox::setTestHandler({});
        EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    }

    // Groups "A", "B", "C" (keys a, b, c) and items in this Items order, each
    // "group:key:image".
    void fill(const QStringList &groupKeys, const QStringList &itemSpecs = {})
    {
        // A group's caption is its upper-cased key. An item spec gives the group, the key and the
        // image index, which is 1 when absent; e.g. "b:b2" adds item B2, keyed b2, in group b with
        // image 1.
        for (const QString &key : groupKeys)
            bar->AddGroup(key.toUpper(), key);
        for (const QString &entry : itemSpecs) {
            const QStringList f = entry.split(QLatin1Char(':'));
            bar->AddItem(f[0], f[1].toUpper(), f[1], short(f.value(2, QStringLiteral("1")).toInt()));
        }
        // An error recorded by AddGroup or AddItem stops the test before the page is reloaded
        // through SelectionChanged.
        ASSERT_EQ(bar->takeAutomationError().value("number").toInt(), 0);
        page.SelectionChanged();
    }

    template<typename W = QLineEdit>
    W *control(const char *name)
    {
        // A missing control fails an expectation that names it, and the null pointer is still
        // returned.
        W *w = page.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) { return control(name)->text(); }
    void type(const char *name, const QString &text)
    {
        // Clears the box and then types the text, so the page's edit handlers see the new text as
        // keystrokes.
        control(name)->clear();
        QTest::keyClicks(control(name), text);
    }
    void click(const char *name)
    {
        QAbstractButton *b = control<QAbstractButton>(name);
        // A disabled button is not clicked, because a simulated click on it would do nothing and
        // the test would carry on silently.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList keys(CItemCollection *list)
    {
        QStringList out;
        for (const CItemPtr &item : list->objects())
            out << item->Key();
        return out;
    }
    QStringList itemGroups()
    {
        QStringList out;
        for (const CItemPtr &item : bar->Items()->objects())
            out << item->Group();
        return out;
    }
    QString selectedGroupKey()
    {
        // The page's selected indexes are one-based, with 0 meaning none, so they index the
        // collections directly; no selection gives an empty key.
        return page.SelectedGroupIndex() ? bar->Groups()->at(page.SelectedGroupIndex())->Key() : QString();
    }
    QString selectedItemKey()
    {
        return page.SelectedItemIndex() ? bar->Items()->at(page.SelectedItemIndex())->Key() : QString();
    }
    void selectGroup(int position)
    {
        // Moves down one group at a time until the selected index reaches position; it never moves
        // up.
        while (page.SelectedGroupIndex() < position)
            click("cmdGroupDn");
    }
    void selectItem(const QString &key)
    {
        // Steps down until key is selected; the guard of 20 steps ends the loop if Down stops
        // moving, and the assertion then reports the failure.
        for (int guard = 0; selectedItemKey() != key && guard < 20; ++guard)
            click("cmdItemDn");
        ASSERT_EQ(selectedItemKey(), key);
    }

    QWidget form;
    ControlImageList *images = nullptr;
    BtnBar *bar = nullptr;
    GeneralPage page;
    std::vector<Box> boxes;
    std::deque<int> answers;
    QStringList failures;
};

// Settings made on the bar before loading show in the page's controls. The remembered design group
// 2 opens group b, makes it the bar's current group and selects b1, its first item. With captions
// off, the caption position box is disabled.
TEST_F(GeneralPageTest, SelectionChangedLoadsTheBarsSettingsAndRememberedGroup)
{
    bar->setShowCaptions(false);
    bar->setItemCaptionPos(2);
    bar->setItemWidth(720);
    bar->setGroupBtnVGap(15);
    bar->setLastDesignGroup(2);
    fill({"a", "b"}, {"a:a1", "b:b1", "b:b2"});

    EXPECT_FALSE(control<QCheckBox>("chkShowCaptions")->isChecked());
    EXPECT_FALSE(control<QComboBox>("cboCaptionPos")->isEnabled());
    EXPECT_EQ(control<QComboBox>("cboCaptionPos")->currentText(), "2 - icRight");
    EXPECT_EQ(control<QComboBox>("cboImageList")->currentText(), "imgNavBar");
    EXPECT_EQ(text("txtItemWidth"), "720");
    EXPECT_EQ(text("txtItemHeight"), "600");
    EXPECT_EQ(text("txtGroupVertGap"), "15");
    EXPECT_EQ(selectedGroupKey(), "b");
    EXPECT_EQ(bar->CurrentGroup(), "b");
    EXPECT_EQ(selectedItemKey(), "b1");
    EXPECT_EQ(bar->SelectedItem()->Key(), "b1");
    EXPECT_EQ(text("txtGroupCaption"), "B");
    EXPECT_EQ(text("txtItemKey"), "b1");
    EXPECT_TRUE(page.Changed()) << "a page opened on a bar with groups reports changes";
    EXPECT_TRUE(control<QComboBox>("cboImageList")->findText("obrMain") >= 0);
}

// A remembered group past the last one opens the last, here group 2 of 2.
TEST_F(GeneralPageTest, RememberedGroupBeyondTheGroupsOpensTheLast)
{
    bar->setLastDesignGroup(7);
    fill({"a", "b"});
    EXPECT_EQ(selectedGroupKey(), "b");
}

// After a confirmed deletion, the selection follows the cases: deleting the first or second of
// three groups selects the last one, deleting the last selects the one before it, and deleting the
// only group selects none.
TEST_F(GeneralPageTest, DeletingAGroupSelectsAsTheTableSays)
{
    struct Case
    {
        QStringList groups;
        int deleted;
        QString selected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, 1, "c"}, // the first of several selects the last group
        {{"a", "b", "c"}, 2, "c"},
        {{"a", "b", "c"}, 3, "b"},
        {{"a"}, 1, ""},
    };
    for (const Case &c : cases) {
        bar->Clear();
        bar->setLastDesignGroup(0);
        fill(c.groups, {"a:a1"});
        selectGroup(c.deleted);
        // The caption is read before the click because the confirmation quotes the group being
        // deleted.
        const QString caption = text("txtGroupCaption");
        boxes.clear();
        click("cmdDeleteGroup");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Are you sure you want to delete '" + caption + "' and all of its items?");
        EXPECT_EQ(boxes[0].title, "Delete Group");
        EXPECT_EQ(boxes[0].style, 308);
        EXPECT_EQ(selectedGroupKey(), c.selected) << "deleting " << c.deleted << " of " << c.groups.size();
        EXPECT_EQ(text("txtGroupKey"), c.selected);
    }
    // The only group gone: the item controls are empty and disabled.
    EXPECT_EQ(bar->Items()->count(), 0);
    EXPECT_FALSE(control("txtItemCaption")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdAddItem")->isEnabled());
    EXPECT_EQ(text("txtItemCaption"), "");
}

// Answering No keeps both the group and its items.
TEST_F(GeneralPageTest, DeleteGroupAnsweredNoKeepsTheGroup)
{
    fill({"a", "b"}, {"a:a1"});
    answers = {PageMessageBox::No};
    click("cmdDeleteGroup");
    EXPECT_EQ(keys(bar->Groups()), QStringList({"a", "b"}));
    EXPECT_EQ(keys(bar->Items()), QStringList({"a1"}));
}

// The real box quotes a group's caption from the bar's stored data as typed.
TEST_F(GeneralPageTest, DeleteGroupBoxQuotesTheCaptionAsTyped)
{
    // Removes the handler so the real message box is shown; a zero-delay timer then finds the box
    // while the click below is blocked in its modal loop, records it and answers No.
    PageMessageBox::setTestHandler({});
    for (const QString caption : {"<b>x</b>", "a < b & c", "<font size=7>big</font>", "&lt;b&gt; Home", "Home"}) {
        SCOPED_TRACE(caption.toStdString());
        bar->Clear();
        bar->AddGroup(caption, "a");
        page.SelectionChanged();
        selectGroup(1);
        ShownText::Shown shown;
        // Captured by reference so the callback can post itself again; it stays alive until this
        // loop pass ends, after the click has returned.
        std::function<void()> answer = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(0, answer);
                return;
            }
            shown = ShownText::of(box);
            box->button(QMessageBox::No)->click();
        };
        QTimer::singleShot(0, answer);
        click("cmdDeleteGroup");
        // The caption must appear verbatim and must not be treated as formatted text, so markup
        // and entities in it are shown literally.
        EXPECT_EQ(shown.text, "Are you sure you want to delete '" + caption + "' and all of its items?");
        EXPECT_FALSE(shown.formatted);
        EXPECT_EQ(keys(bar->Groups()), QStringList({"a"})) << "answered No";
    }
}

// Deleting an item asks nothing and selects the next item of the same group in Items order,
// skipping items of other groups. For the last item of its group the nearest earlier one of that
// group is selected, and for the only item none is selected.
TEST_F(GeneralPageTest, DeletingAnItemSelectsTheNextOfItsGroupElseAnEarlierElseNone)
{
    struct Case
    {
        QStringList items;
        QString deleted;
        QString selected;
    };
    const Case cases[] = {
        {{"a:a1", "b:b1", "a:a2", "a:a3", "b:b2"}, "a2", "a3"},
        {{"a:a1", "b:b1", "a:a2"}, "a1", "a2"},                 // skips the other group's item
        {{"a:a1", "b:b1", "a:a2", "a:a3", "b:b2"}, "a3", "a2"}, // last of the group: the nearest earlier
        {{"a:a1", "a:a2"}, "a2", "a1"},                         // last of all
        {{"b:b1", "a:a1", "b:b2"}, "a1", ""},                   // the only item of the group
    };
    for (const Case &c : cases) {
        bar->Clear();
        fill({"a", "b"}, c.items);
        selectItem(c.deleted);
        boxes.clear();
        click("cmdDeleteItem");
        EXPECT_TRUE(boxes.empty()) << "no confirmation";
        EXPECT_EQ(bar->Items()->find(c.deleted), nullptr);
        EXPECT_EQ(selectedItemKey(), c.selected) << "deleting " << c.deleted.toStdString();
        EXPECT_EQ(text("txtItemKey"), c.selected);
    }
}

// Each refused add or insert shows exactly one box with style 48 and leaves groups and items
// unchanged. The refusals are a key already used in the same kind of list, matched without regard
// to case (B against b, A1 against a1), or a blank caption or key.
TEST_F(GeneralPageTest, RefusedAppendsShowTheirBoxAndAddNothing)
{
    struct Case
    {
        const char *captionBox;
        const char *keyBox;
        const char *button;
        QString caption;
        QString key;
        QString text;
        QString title;
    };
    const QString inUse = QStringLiteral("Key in Use");
    const QString missing = QStringLiteral("Missing Caption or Key");
    const QString blank = QStringLiteral("Caption or Key cannot be blank.");
    const Case cases[] = {
        {"txtGroupCaption", "txtGroupKey", "cmdAddGroup", "New", "B", "Key is already in use by another group.", inUse},
        {"txtGroupCaption", "txtGroupKey", "cmdInsertGroup", "New", "", blank, missing},
        {"txtGroupCaption", "txtGroupKey", "cmdAddGroup", "", "n", blank, missing},
        {"txtItemCaption", "txtItemKey", "cmdAddItem", "New", "A1", "Key is already in use by another item.", inUse},
        {"txtItemCaption", "txtItemKey", "cmdInsertItem", "", "n", blank, missing},
    };
    fill({"a", "b"}, {"a:a1"});
    for (const Case &c : cases) {
        type(c.captionBox, c.caption);
        type(c.keyBox, c.key);
        boxes.clear();
        click(c.button);
        ASSERT_EQ(boxes.size(), 1u) << c.button;
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].style, 48);
        EXPECT_EQ(keys(bar->Groups()), QStringList({"a", "b"}));
        EXPECT_EQ(keys(bar->Items()), QStringList({"a1"}));
    }
    // A group and an item may share a key.
    type("txtGroupCaption", "Shared");
    type("txtGroupKey", "a1");
    click("cmdAddGroup");
    EXPECT_EQ(keys(bar->Groups()), QStringList({"a", "b", "a1"}));
}

// Insert puts the new group before the selected one and selects it, but does not commit the edits
// shown for the group that was selected before.
TEST_F(GeneralPageTest, AppendAndInsertPlaceTheNewEntryAndSelectIt)
{
    fill({"a", "b"}, {"a:a1", "b:b1", "a:a2"});
    selectGroup(2);
    type("txtGroupCaption", "Middle");
    type("txtGroupKey", "m");
    click("cmdInsertGroup");
    EXPECT_EQ(keys(bar->Groups()), QStringList({"a", "m", "b"}));
    EXPECT_EQ(selectedGroupKey(), "m");
    EXPECT_EQ(bar->CurrentGroup(), "m");
    EXPECT_EQ(bar->Groups()->byKey("b")->Caption(), "B") << "the shown group is not committed by Insert";

    // An item inserted into a group without items goes to the end of Items.
    type("txtItemCaption", "First");
    type("txtItemKey", "m1");
    click("cmdInsertItem");
    EXPECT_EQ(keys(bar->Items()), QStringList({"a1", "b1", "a2", "m1"}));
    EXPECT_EQ(selectedItemKey(), "m1");

    // Up from m reaches a, and selectItem then steps through a's items to a2.
    click("cmdGroupUp");
    ASSERT_EQ(selectedGroupKey(), "a");
    selectItem("a2");
    type("txtItemCaption", "Before a2");
    type("txtItemKey", "x");
    click("cmdInsertItem");
    EXPECT_EQ(keys(bar->Items()), QStringList({"a1", "b1", "x", "a2", "m1"}));
    EXPECT_EQ(selectedItemKey(), "x");
    EXPECT_EQ(bar->Items()->byKey("x")->Group(), "a");
    EXPECT_EQ(bar->SelectedItem()->Key(), "x");
}

// Moving to another group commits the shown group first. A key that clashes with another group
// only by case (C against c) is refused with the Key in Use box, and neither the key nor the
// caption is written. The selection stays on b, and the fields are reloaded from the bar.
TEST_F(GeneralPageTest, CommitWithAKeyInUseKeepsTheGroupWhereItWas)
{
    fill({"a", "b", "c"}, {"b:b1"});
    selectGroup(2);
    type("txtGroupKey", "C"); // differs from "c" only in case
    type("txtGroupCaption", "Renamed");
    boxes.clear();
    click("cmdGroupDn");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Key in Use");
    EXPECT_EQ(boxes[0].text, "Key is already in use by another group.");
    EXPECT_EQ(keys(bar->Groups()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(bar->Groups()->at(2)->Caption(), "B");
    EXPECT_EQ(selectedGroupKey(), "b") << "the Select button leaves the selection where it was";
    EXPECT_EQ(text("txtGroupKey"), "b");
    EXPECT_EQ(text("txtGroupCaption"), "B");
    EXPECT_EQ(itemGroups(), QStringList({"b"}));
}

// Committing a new group key rewrites the Group of every item in that group. This holds both for
// the fresh key x and for B, which differs from b only in case, and the items are found again when
// the group is reselected.
TEST_F(GeneralPageTest, ReKeyingAGroupCarriesItsItems)
{
    for (const QString &newKey : {QStringLiteral("x"), QStringLiteral("B")}) {
        bar->Clear();
        fill({"a", "b"}, {"b:b1", "a:a1", "b:b2"});
        selectGroup(2);
        type("txtGroupKey", newKey);
        click("cmdGroupUp");
        EXPECT_EQ(keys(bar->Groups()), QStringList({"a", newKey}));
        EXPECT_EQ(itemGroups(), QStringList({newKey, "a", newKey}));
        click("cmdGroupDn");
        EXPECT_EQ(selectedGroupKey(), newKey);
        EXPECT_EQ(selectedItemKey(), "b1");
    }
}

// Apply writes the group edit and the item edit together: both items of a follow the group to key
// z, and the item selection follows the new key e2.
TEST_F(GeneralPageTest, ApplyKeepsTheItemEditsBesideAGroupEdit)
{
    fill({"a", "b"}, {"a:a1", "a:a2", "b:b1"});
    selectItem("a2");
    type("txtGroupCaption", "Renamed");
    type("txtGroupKey", "z");
    type("txtItemCaption", "Edited");
    type("txtItemKey", "e2");
    page.ApplyChanges();
    EXPECT_EQ(bar->Groups()->at(1)->Caption(), "Renamed");
    EXPECT_EQ(keys(bar->Items()), QStringList({"a1", "e2", "b1"}));
    EXPECT_EQ(bar->Items()->at(2)->Caption(), "Edited");
    EXPECT_EQ(itemGroups(), QStringList({"z", "z", "b"}));
    EXPECT_EQ(selectedItemKey(), "e2");
    EXPECT_EQ(text("txtItemCaption"), "Edited");
    EXPECT_EQ(bar->SelectedItem()->Key(), "e2");
}

// Apply rounds the numeric boxes half to even (12.5 gives 12, 13.5 gives 14) and turns an empty
// box into 0. The caption combo at index 1 stores position 2, and the open group, 2, becomes the
// remembered design group.
TEST_F(GeneralPageTest, ApplyWritesTheGeneralSettings)
{
    fill({"a", "b"});
    click("cmdGroupDn");
    control<QCheckBox>("chkShowCaptions")->click();
    control<QComboBox>("cboCaptionPos")->setCurrentIndex(1);
    type("txtItemWidth", "12.5");
    type("txtItemHeight", "13.5");
    type("txtGroupBtnHeight", "");
    type("txtGroupVertGap", "7");
    page.ApplyChanges();
    EXPECT_FALSE(bar->ShowCaptions());
    EXPECT_EQ(bar->ItemCaptionPos(), 2);
    EXPECT_EQ(bar->ItemWidth(), 12);
    EXPECT_EQ(bar->ItemHeight(), 14);
    EXPECT_EQ(bar->GroupBtnHeight(), 0);
    EXPECT_EQ(bar->GroupBtnVGap(), 7);
    EXPECT_EQ(bar->LastDesignGroup(), 2);
    EXPECT_EQ(bar->ImageList(), "imgNavBar");
}

// The image list box selects only an exact name, so IMGNAVBAR leaves it empty and Apply clears the
// bar's list, while the item keeps its image index.
TEST_F(GeneralPageTest, ImageListStoredOnlyAsAListedEntry)
{
    bar->setImageList(QStringLiteral("IMGNAVBAR"));
    fill({"a"}, {"a:a1:2"});
    auto *combo = control<QComboBox>("cboImageList");
    EXPECT_EQ(combo->currentIndex(), -1) << "a name matching only without regard to case selects nothing";
    EXPECT_EQ(combo->currentText(), "");
    EXPECT_TRUE(control<QLabel>("picItemImage")->pixmap().isNull());
    page.ApplyChanges();
    EXPECT_EQ(bar->ImageList(), "");
    EXPECT_EQ(bar->Items()->at(1)->ImageIndex(), 2) << "the item keeps its image without an image list";

    QTest::keyClicks(combo->lineEdit(), "imgNavBar");
    // Typing the name is enough to size the scroller to the five pictures, even though the typed
    // text is not stored.
    EXPECT_EQ(control<ImageScroller>("scrImage")->scrollMin(), 5);
    page.ApplyChanges();

    EXPECT_EQ(bar->ImageList(), "") << "typed text is never stored as such";

    combo->setCurrentIndex(combo->findText("imgNavBar"));

    page.ApplyChanges();
    EXPECT_EQ(bar->ImageList(), "imgNavBar");
}

// The scroller runs reversed: its minimum is the picture count, 5, and its maximum is 1, so image
// 1 sits at the bottom of the underlying scroll bar and the up arrow raises the image index.
TEST_F(GeneralPageTest, ScrollerRunsFromTheCountAtTheTopAndItsUpArrowRaisesTheIndex)
{
    fill({"a"}, {"a:a1:1"});
    auto *scroller = control<ImageScroller>("scrImage");
    ASSERT_TRUE(scroller->isEnabled());
    EXPECT_EQ(scroller->scrollMin(), 5);
    EXPECT_EQ(scroller->scrollMax(), 1);
    EXPECT_EQ(scroller->scrollValue(), 1);
    EXPECT_EQ(scroller->value(), scroller->maximum()) << "index 1 sits at the bottom";

    // Fills in a style option for the scroll bar so the style can say where its up arrow lies, and
    // the click lands on that arrow under any style.
    scroller->resize(20, 120);
    QStyleOptionSlider option;
    option.initFrom(scroller);
    option.orientation = Qt::Vertical;
    option.minimum = scroller->minimum();
    option.maximum = scroller->maximum();
    option.sliderPosition = scroller->sliderPosition();
    option.sliderValue = scroller->value();
    option.singleStep = 1;
    option.pageStep = 1;
    option.subControls = QStyle::SC_All;
    const QRect up =
        scroller->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, scroller);
    ASSERT_TRUE(up.isValid());
    QTest::mouseClick(scroller, Qt::LeftButton, {}, up.center());
    // One step up moves from image 1 to image 2, and the preview shows the second picture, green.
    EXPECT_EQ(scroller->scrollValue(), 2);
    EXPECT_FALSE(control<QLabel>("picItemImage")->pixmap().isNull());
    EXPECT_EQ(control<QLabel>("picItemImage")->pixmap().toImage().pixelColor(4, 4), QColor(Qt::green));

    page.ApplyChanges();
    EXPECT_EQ(bar->Items()->at(1)->ImageIndex(), 2);
}

// Without an image list, moving between items does not overwrite their image indexes, while a new
// item takes the scroller's value, here 0.
TEST_F(GeneralPageTest, WithoutAnImageListItemsKeepTheirImagesAndNewOnesTakeTheScroller)
{
    bar->setImageList(QString());
    fill({"a"}, {"a:a1:3", "a:a2:0"});
    click("cmdItemDn");
    click("cmdItemUp");
    click("cmdItemDn");
    EXPECT_EQ(bar->Items()->at(1)->ImageIndex(), 3);
    EXPECT_EQ(bar->Items()->at(2)->ImageIndex(), 0);
    type("txtItemCaption", "New");
    type("txtItemKey", "a3");
    click("cmdAddItem");
    EXPECT_EQ(bar->Items()->at(3)->ImageIndex(), 0);
}

// Down on the last item of a group stays there instead of crossing into the next group's items.
TEST_F(GeneralPageTest, SelectItemDownStaysOnTheLastItemOfTheGroup)
{
    fill({"a", "b"}, {"a:a1", "a:a2", "b:b1"});
    selectItem("a2");
    click("cmdItemDn");
    EXPECT_EQ(selectedItemKey(), "a2");
    click("cmdItemUp");
    EXPECT_EQ(selectedItemKey(), "a1");
}

// Opening a group whose item cannot be drawn reports the bar's failure at once and
// goes no further: the item fields keep what they showed.
TEST_F(GeneralPageTest, AGroupThatFailsToDrawReportsTheFailure)
{
    // The sixth entry is not a picture, so b1, which uses image 6, cannot be drawn; opening group
    // b must report 481 once and leave the item fields showing a1.
    images->addPicture(QStringLiteral("bad"), QStringLiteral("not a picture"));
    fill({"a", "b"}, {"a:a1:1", "b:b1:6"});
    ASSERT_EQ(text("txtItemKey"), "a1");
    click("cmdGroupDn");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith("481")) << failures.first().toStdString();
    EXPECT_EQ(text("txtItemKey"), "a1");
    // Cleared because TearDown expects no failures.
    failures.clear();
}

// With no groups, the item boxes, item buttons and scroller are disabled, while adding a group
// stays possible; the first group added enables item adding and becomes the bar's current group.
TEST_F(GeneralPageTest, NoGroupsDisablesTheItemControls)
{
    fill({});
    for (const char *name : {"txtItemCaption", "txtItemKey"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    for (const char *name : {"cmdAddItem", "cmdInsertItem", "cmdDeleteItem", "cmdItemUp", "cmdItemDn"})
        EXPECT_FALSE(control<QAbstractButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(control<ImageScroller>("scrImage")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmdAddGroup")->isEnabled());

    type("txtGroupCaption", "First");
    type("txtGroupKey", "1");
    click("cmdAddGroup");
    EXPECT_TRUE(control<QPushButton>("cmdAddItem")->isEnabled());
    EXPECT_EQ(bar->CurrentGroup(), "1");
}

TEST_F(GeneralPageTest, NumericBoxesDropLettersAndStopAtTheirLimit)
{
    fill({"a"});
    auto *height = control<NumericBox>("txtGroupBtnHeight");
    height->clear();
    height->setFocus();
    // Letters and the minus sign are dropped as they are typed, and the box holds three
    // characters: 2, 8, 0 and 5 pass the filter, but only 280 fits.
    QTest::keyClicks(height, "2x8-05");
    EXPECT_EQ(height->text(), "280");
    // A value the page shows is not cut to the limit.
    bar->setItemWidth(-1200);
    page.SelectionChanged();
    EXPECT_EQ(text("txtItemWidth"), "-1200");
    page.ApplyChanges();
    EXPECT_EQ(bar->ItemWidth(), -1200);

    // Pasted text that is no number converts without failing.
    height->clear();
    height->insert(QStringLiteral("ab12")); // as a paste inserts it
    EXPECT_EQ(height->text(), "ab1");
    // Only a leading number is read, and ab1 has none, so Apply writes 0.
    page.ApplyChanges();
    EXPECT_EQ(bar->GroupBtnHeight(), 0);
}

// numberOf reads a leading number, rounds halves to even and gives 0 for empty or non-numeric
// text; 1.2.3 gives 1, .5 gives 0, 0.51 gives 1, and 99999 is held at 32767.
TEST(NumericBox, NumberOfTextRoundsHalvesToEven)
{
    const std::pair<const char *, short> cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"", 0},        {"abc", 0},  {"7x", 7},        {"1.2.3", 1},
        {".5", 0},    {"1.5", 2},   {"-100", -100}, {"0.51", 1}, {"99999", 32767},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(NumericBox::numberOf(QString::fromLatin1(text)), number) << text;
}

TEST(NumericBox, FilterNumericKeyKeepsDigitsBackspaceAndPoint)
{
    // Every ASCII code is tried: digits, the point and 8 come back unchanged, and every other code
    // becomes 0.
    for (int code = 0; code < 128; ++code) {
        const bool kept = (code >= '0' && code <= '9') || code == 8 || code == '.';
        EXPECT_EQ(NumericBox::FilterNumericKey(code), kept ? code : 0) << code;
    }
}

// Setting the range 5..1 moves the starting value 0 into range, to 1, and emits Change. A later
// out-of-range 0 is kept as set and emits Change again. The underlying scroll bar runs the other
// way from the scroller's value.
TEST(ImageScroller, ValueOutsideTheRangeIsKeptUntilTheRangeChanges)
{
    ImageScroller scroller;
    int changes = 0;
    QObject::connect(&scroller, &ImageScroller::Change, [&] { ++changes; });
    scroller.setScrollRange(5, 1);
    EXPECT_EQ(scroller.scrollValue(), 1) << "0 is brought into the new range";
    EXPECT_EQ(changes, 1);
    scroller.setScrollValue(0);
    EXPECT_EQ(scroller.scrollValue(), 0);
    EXPECT_EQ(changes, 2);
    scroller.setScrollValue(4);
    EXPECT_EQ(scroller.value(), 2) << "4 of 5..1 sits one step below the top";
}

} // namespace
