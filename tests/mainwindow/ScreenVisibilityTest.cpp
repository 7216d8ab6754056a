// Which frames and toolbars the user sees after every way into and out of a
// screen of the real main window: exactly one screen at a time, also while an
// Edit screen lies over the View screen it was opened from.
#include "MainWindowRun.h"

#include "editing/EditScreen.h"
#include "mainwindow/NavigationItems.h"
#include "views/ViewScreen.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The frames that seen checks, in this order, so every expected string names its frame before its
// toolbar.
const QStringList Frames = {"fraPlayer", "fraOffline", "fraView", "fraEdit", "fraOptions", "fraReport"};
const QStringList Bars = {"tbrPlayer", "tbrCDDB", "tbrView", "tbrEdit", "tbrOptions"};

// The frames and toolbars of the window that the user can see: shown, and inside the window.
QString seen(frmMain &w)
{
    QStringList out;
    auto check = [&](const QString &name, QWidget *widget) {
        // Null widgets are skipped. A widget counts as seen only if it is shown relative to the
        // window and also overlaps its parent's area, so a frame moved outside its parent counts
        // as hidden.
        if (widget && widget->isVisibleTo(&w) && widget->geometry().intersects(widget->parentWidget()->rect()))
            out.append(name);
    };
    for (const QString &name : Frames)
        check(name, w.frame(name));
    for (const QString &name : Bars)
        check(name, w.commands().toolbar(name));
    // Names are joined with single spaces, which gives the "fraView tbrView" form the tests
    // compare against.
    return out.join(' ');
}

class ScreenVisibility : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Sample catalogue of two discs, only the second of which has a track.
        run.catalogue.addDisc("Abbey Road", "Beatles, The", "Rock");
        run.catalogue.addDisc("Kind Of Blue", "Miles Davis", "Jazz");
        run.catalogue.addTrack("Kind Of Blue", 1, "So What", 9, 22);
        run.set("Properties", "Magazine Assign", true);
        // The stored item key makes the window start on the CD Title View screen.
        run.set("Properties", "ItemKey", "2CD Title");
        run.start().show();
        // A fatal failure here stops the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(run.window.get()));
    }

    frmMain &w() { return *run.window; }
    // Returns the first EditScreen child, or null; the tests dereference it without checking.
    EditScreen *edit() { return w().findChild<EditScreen *>(); }

    void go(const QString &key)
    {
        // The first character of the key is the group, e.g. "2CD Title" gives "2", so the group
        // changes before the full key is clicked.
        w().obrMain().call(QStringLiteral("ChangeGroup"), {key.left(1)});
        w().ItemClick(key);
        // Lets queued layout and visibility changes happen before the caller inspects the window.
        QCoreApplication::processEvents();
    }
    void selectViewRow(int row)
    {
        QTreeView *lvwView = w().list("lvwView");
        // Changes the current row directly, without any mouse click.
        lvwView->setCurrentIndex(lvwView->model()->index(row, 0));
        QCoreApplication::processEvents();
    }
    void doubleClickViewRow(int row)
    {
        QTreeView *lvwView = w().list("lvwView");
        const QRect r = lvwView->visualRect(lvwView->model()->index(row, 0));
        // A single click comes first, the way a user double-clicks a row.
        QTest::mouseClick(lvwView->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lvwView->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    void clickToolbar(const QString &bar, const QString &key)
    {
        QAction *action = w().commands().toolbarButton(bar, key);
        // These assertions end only this helper, not the calling test; the test then fails where
        // it next checks visibility.
        ASSERT_NE(action, nullptr) << key.toStdString();
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << key.toStdString();
        auto *toolbar = qobject_cast<QToolBar *>(w().commands().toolbar(bar));
        ASSERT_NE(toolbar, nullptr);
        QWidget *button = toolbar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // The click lands on whatever the user sees at the button's place.
        const QPoint at = button->mapTo(&w(), button->rect().center());
        // childAt returns the topmost child under the point, so a frame lying over the toolbar
        // takes the click instead of the button.
        QWidget *hit = w().childAt(at);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&w(), at));
        QCoreApplication::processEvents();
    }

    MainWindowRun run;
};

const QString ViewScreen_ = "fraView tbrView";
const QString EditScreen_ = "fraEdit tbrEdit";

TEST_F(ScreenVisibility, everyBarItem_showsOneFrameAndOneToolbar)
{
    for (const NavItem &item : NavigationItems::items()) {
        go(item.key);
        // Offline Link has the CDDB toolbar, CDDB Link the player's frame.
        EXPECT_EQ(seen(w()).toStdString(), (item.frame + ' ' + item.toolbar).toStdString()) << item.key.toStdString();
    }
}

TEST_F(ScreenVisibility, editScreenOpenedFromAViewRow_coversTheViewScreen_untilBack)
{
    struct Way
    {
        const char *name;
        std::function<void(ScreenVisibility &)> open;
    };
    const QList<Way> ways = {
        {"double click", [](ScreenVisibility &t) { t.doubleClickViewRow(1); }},
        {"Selected Item button",
         [](ScreenVisibility &t) {
             t.selectViewRow(1);
             QTreeView *lvwView = t.w().list("lvwView");
             const QRect r = lvwView->visualRect(lvwView->model()->index(1, 0));
             QTest::mouseClick(lvwView->viewport(), Qt::LeftButton, {}, r.center());
             t.clickToolbar("tbrView", "Selected Item");
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        go("2CD Title");
        ASSERT_EQ(seen(w()).toStdString(), ViewScreen_.toStdString());
        way.open(*this);
        // Both ways must open the row for modifying before visibility is checked.
        ASSERT_EQ(edit()->mode(), EditScreen::Mode::Modifying);
        EXPECT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
        // The mode stays View while the Edit screen covers the View screen.
        EXPECT_EQ(run.state.CurrentMode, ScreenMode::View);

        // Cancel leaves the Edit screen where it is; the bar still shows the View item.
        QTest::mouseClick(edit()->button("cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());

        // The first Back returns to the View screen, with the opened row selected.
        clickToolbar("tbrEdit", "Back");
        EXPECT_EQ(seen(w()).toStdString(), ViewScreen_.toStdString());
        EXPECT_EQ(w().viewScreen()->selectedRow(), 1);
        // Once back on the View screen, the Edit toolbar's Back button is hidden.
        EXPECT_FALSE(w().commands().toolbarButton("tbrEdit", "Back")->isVisible());
    }
}

TEST_F(ScreenVisibility, editScreenOpenedFromAViewRow_leftThroughTheBar_showsOnlyTheNewScreen)
{
    for (const char *key : {"3Artist", "2Artist", "1CD Player", "3Properties", "2Reports"}) {
        SCOPED_TRACE(key);
        go("2CD Title");
        doubleClickViewRow(0);
        ASSERT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
        // The key is looked up and the result is dereferenced without a null check.
        const NavItem *item = NavigationItems::find(QString::fromLatin1(key));
        go(item->key);
        EXPECT_EQ(seen(w()).toStdString(), (item->frame + ' ' + item->toolbar).toStdString());
    }
}

TEST_F(ScreenVisibility, editScreenOpenedFromAViewRow_okThenBack_returnsToTheView)
{
    go("2CD Title");
    doubleClickViewRow(0);
    ASSERT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
    // OK succeeds but keeps the Edit screen shown; only the menu's Back operation returns to the
    // view.
    ASSERT_TRUE(edit()->cmdOK_Click());
    EXPECT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
    w().runOperation("mnuFileBack");
    EXPECT_EQ(seen(w()).toStdString(), ViewScreen_.toStdString());
}

TEST_F(ScreenVisibility, trackTrip_andBack_keepOneScreenShown)
{
    go("3CD Title");
    ASSERT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
    QTreeWidget *list = edit()->lvwEdit();
    // Selects the second disc, the one that has a track, before it is displayed and modified.
    list->setCurrentItem(list->topLevelItem(1));
    edit()->Display_Edit_Item();
    edit()->mnuEditModify_Click();
    // Pressing cmdTrack switches between the CD Title and Track Title screens, and both stay
    // inside the one Edit frame.
    QTest::mouseClick(edit()->button("cmdTrack"), Qt::LeftButton);
    ASSERT_EQ(run.state.CurrentScreen, Screen::TrackTitle);
    EXPECT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
    QTest::mouseClick(edit()->button("cmdTrack"), Qt::LeftButton);
    ASSERT_EQ(run.state.CurrentScreen, Screen::CDTitle);
    EXPECT_EQ(seen(w()).toStdString(), EditScreen_.toStdString());
}

} // namespace

// A start that reopens a stored Edit screen shows that screen's fields and command
// buttons inside the Edit frame, as a switch through the bar does.
TEST(StartOnStoredScreen, anEditScreenShowsItsFieldsAndButtons)
{
    const QList<QPair<QString, QString>> pages = {{"3CD Title", "fraEditCD"},
                                                  {"3Artist", "fraEditArtist"},
                                                  {"3Music Style", "fraEditStyle"},
                                                  {"3Track Title", "fraEditSongs"}};
    for (const auto &[key, page] : pages) {
        SCOPED_TRACE(key.toStdString());
        // A fresh run for each key, so each start reads only the stored settings given below.
        MainWindowRun run;
        run.catalogue.addDisc("Abbey Road", "Beatles, The", "Rock");
        run.set("Properties", "ItemKey", key);
        // A stored window place and size, which the start applies before laying out the Edit
        // frame.
        run.set("Appearance", "Main Top", 1872);
        run.set("Appearance", "Main Left", 4023);
        run.set("Appearance", "Main Width", 11400);
        run.set("Appearance", "Main Height", 8398);
        frmMain &w = run.start();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QFrame *edit = w.frame("fraEdit");
        ASSERT_NE(edit, nullptr);
        for (const QString &name : {page, QStringLiteral("fraButtons")}) {
            QWidget *sub = w.frame(name);
            ASSERT_NE(sub, nullptr) << name.toStdString();
            EXPECT_TRUE(sub->isVisibleTo(&w)) << name.toStdString();
            // The sub-frame's rectangle in fraEdit's coordinates; it must lie wholly inside the
            // frame, not just overlap it.
            const QRect place(sub->mapTo(edit, QPoint(0, 0)), sub->size());
            EXPECT_TRUE(edit->rect().contains(place))
                << name.toStdString() << " lies at " << place.x() << "," << place.y() << " " << place.width() << "x"
                << place.height() << " in a frame of " << edit->width() << "x" << edit->height();
        }
    }
}
