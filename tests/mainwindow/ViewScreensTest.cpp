// The "View CDs by" screens on the real main window: the bar opens them, their
// list is the window's lvwView, a heading click sorts, Find opens and filters,
// and the column widths go through Save_Layout into Appearance and back.
#include "MainWindowRun.h"

#include "core/ui/HelpDialog.h"
#include "views/ViewListModel.h"
#include "views/ViewScreen.h"
#include "views/frmFind.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class frmMainViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run.catalogue.addDisc("Kind Of Blue", "Miles Davis", "Jazz");
        run.catalogue.addDisc("Abbey Road", "Beatles, The", "Rock");
        run.catalogue.addDisc("Blue Train", "John Coltrane", "Jazz");
    }

    // The first column of lvwView, top to bottom.
    static QStringList titles(frmMain &w)
    {
        const QAbstractItemModel *model = w.list("lvwView")->model();
        QStringList out;
        for (int r = 0; model && r < model->rowCount(); ++r)
            out.append(model->index(r, 0).data().toString());
        return out;
    }
    static QString heading(frmMain &w) { return w.findChild<QLabel *>("lblPage")->text(); }

    MainWindowRun run;
};

TEST_F(frmMainViews, BarItemShowsTheCatalogueInTheWindowsList)
{
    run.set("Properties", "ItemKey", "2Artist");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *bar = qobject_cast<QWidget *>(w.obrMain().object());
    ASSERT_NE(bar, nullptr);
    LateBoundObject item = w.obrMain().getObject("Items").callObject("Item", {"2CD Title"});
    const double tpp = 1440.0 / bar->logicalDpiX(); // the bar's own twips
    const QPoint at(int(item.get("X").toDouble() / tpp) + 20, int(item.get("Y").toDouble() / tpp) + 16);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();

    ASSERT_EQ(run.state.CurrentScreen, Screen::CDTitle);
    QTreeView *lvwView = w.list("lvwView");
    EXPECT_EQ(lvwView->model(), static_cast<QAbstractItemModel *>(w.viewScreen()->model()));
    EXPECT_TRUE(lvwView->isVisibleTo(&w));
    EXPECT_EQ(titles(w), (QStringList{"Abbey Road", "Blue Train", "Kind Of Blue"}));
    EXPECT_EQ(w.panelText("sbrEdit", "Count"), "Count: 3");
    EXPECT_EQ(w.panelText("sbrEdit", "Message"), "Ready");
    EXPECT_EQ(heading(w), " View CDs by CD Title");
    EXPECT_EQ(w.dlgCommon().HelpContext, 2036);

    // The captions above the list are whole and clear of each other.
    const QWidget *label = w.findChild<QWidget *>("lblSearch");
    const QWidget *box = w.viewScreen()->txtViewSearch();
    const QWidget *filter = w.viewScreen()->chkFilter();
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GE(filter->width(), filter->sizeHint().width());
    EXPECT_FALSE(label->geometry().intersects(box->geometry()));
    EXPECT_FALSE(box->geometry().intersects(filter->geometry()));
    EXPECT_FALSE(filter->geometry().intersects(lvwView->geometry()));

    // The quick search selects the first title beginning with the text.
    QTest::keyClicks(w.viewScreen()->txtViewSearch(), "bl");
    EXPECT_EQ(w.viewScreen()->selectedRow(), 1);
}

TEST_F(frmMainViews, HeadingClickSortsTheList)
{
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QHeaderView *header = w.list("lvwView")->header();
    const QPoint title(header->sectionViewportPosition(0) + 10, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title); // ascending, as loaded
    EXPECT_EQ(titles(w), (QStringList{"Abbey Road", "Blue Train", "Kind Of Blue"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title); // the same heading again
    EXPECT_EQ(titles(w), (QStringList{"Kind Of Blue", "Blue Train", "Abbey Road"}));
    EXPECT_EQ(w.panelText("sbrEdit", "Count"), "Count: 3");
}

TEST_F(frmMainViews, FindOpensFiltersAndFollowsTheScreen)
{
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QAction *find = w.commands().menuItem("mnuEditFind");
    ASSERT_TRUE(find->isVisible());
    find->trigger();
    frmFind *dialog = w.viewScreen()->findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(run.state.FindOpen);

    dialog->txtFind()->setText("Blue");
    QTest::mouseClick(dialog->cmdFind(), Qt::LeftButton);
    EXPECT_EQ(titles(w), QStringList{"Blue Train"});
    EXPECT_EQ(heading(w), " View CDs by CD Title (Filtered using CD Title)");

    // The Properties screen has no headings to find in: its load clears the buttons.
    w.ItemClick("3Properties");
    ASSERT_EQ(run.state.CurrentScreen, Screen::Properties);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(dialog->optField(i)->isEnabled()) << i;
}

TEST_F(frmMainViews, ResizedColumnIsStoredAndShownAgain)
{
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const double tpp = w.twipsPerPixel();
    ASSERT_NE(w.list("lvwView")->header()->sectionSize(0), 150);

    w.list("lvwView")->header()->resizeSection(0, 150);
    w.Save_Layout();
    EXPECT_NEAR(run.get("Appearance", "ViewCD1").toDouble(), 150 * tpp, 0.5); // stored whole

    // A switch away and back fills the list again from Appearance.
    w.ItemClick("2Artist");
    w.ItemClick("2CD Title");
    EXPECT_EQ(w.list("lvwView")->header()->sectionSize(0), 150);
}

TEST_F(frmMainViews, NextStartKeepsTheWindowSizeAndTheStoredWidths)
{
    run.set("Properties", "ItemKey", "2CD Title");
    frmMain &first = run.start();
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    first.list("lvwView")->header()->resizeSection(0, 150);
    const QSize size = first.size();
    first.Save_Layout();
    run.window.reset();

    // The window frame is not known before the window is shown; the stored placement
    // must not make the window grow by it, which would count as a resize and put the
    // default widths over the stored ones.
    frmMain &second = run.start();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QCoreApplication::processEvents();
    EXPECT_EQ(second.size(), size);
    EXPECT_EQ(second.list("lvwView")->header()->sectionSize(0), 150);
}

} // namespace
