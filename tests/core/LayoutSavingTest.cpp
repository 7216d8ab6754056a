/*
 * Checks that LayoutSaver turns a layout snapshot into stored appearance fields. The tests cover
 * which fields each screen writes and in what order, how a list's stretch column gets back the
 * scroll bar width, and what happens when no play mode is checked or the database fails.
 * FakeSource hands the saver a fixed snapshot. FakeRow records the written fields, their order,
 * updates and cancels, and FakeReporter keeps the status messages. Other tests pin
 * LayoutFields::playMethod, ListFit's row arithmetic and fillWindowPlacement on a real window.
 */
#include "FakeRow.h"

#include "core/AppState.h"
#include "core/LayoutFields.h"
#include "core/LayoutSaver.h"
#include "core/LayoutSource.h"
#include "core/ListFit.h"
#include "core/StatusReporter.h"
#include "core/ui/WindowPlacement.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Returns whatever snapshot a test put in its public field, so each test shapes the saver's input
// directly.
class FakeSource : public LayoutSource
{
public:
    LayoutSnapshot snapshot;
    LayoutSnapshot layoutSnapshot() const override { return snapshot; }
};

// Collects each status message so a test can count and compare what the saver reported.
class FakeReporter : public StatusReporter
{
public:
    QStringList messages;
    void showStatusMessage(const QString &message) override { messages.append(message); }
};

// saver is declared last because members are built in declaration order and it takes references to
// the other four.
struct LayoutFixture : ::testing::Test
{
    AppState state;
    FakeSource source;
    FakeRow appearance;
    FakeReporter reporter;
    LayoutSaver saver{state, source, appearance, reporter};

    // Every test starts from a window of 12000 by 7500 at left 3000, top 1500, with the third play
    // mode checked, which the saver stores as "Repeat Track". Each test overrides only what it
    // needs.
    void SetUp() override
    {
        // Added back to a stretch column when the saver restores it, as 3195 = 3000 + 195 in the
        // first test shows.
        state.ScrollBarWidth = 195;
        source.snapshot.top = 1500;
        source.snapshot.left = 3000;
        source.snapshot.height = 7500;
        source.snapshot.width = 12000;
        source.snapshot.playModeChecks = {false, false, true, false, false};
    }
};

// The four columns sum to 4900. At list widths 5000 and 5005 the third column is stored as shown,
// 3000. At 5006 it gets ScrollBarWidth back, 3000 + 195 = 3195, so the switch lies between 5 and 6
// twips past 5000. The other columns are stored unchanged in every case.
TEST_F(LayoutFixture, playListStretch_5versus6TwipsOverColumnsAndMargin)
{
    state.CurrentGroupKey = ScreenGroup::Player;
    state.CurrentScreen = Screen::CDPlayer;
    const struct
    {
        double listWidth;
        double expected;
    } cases[] = {{5000, 3000}, {5005, 3000}, {5006, 3195}};
    for (const auto &c : cases) {
        // The same list is reused across the cases. Only its width changes, and each save
        // overwrites PlayList3.
        source.snapshot.lists[QStringLiteral("lvwPlayList")] = {c.listWidth, {400, 1000, 3000, 500}};
        ASSERT_TRUE(saver.Save_Layout());
        EXPECT_EQ(appearance.fields.value(QStringLiteral("PlayList3")).toDouble(), c.expected)
            << "list width " << c.listWidth;
        EXPECT_EQ(appearance.fields.value(QStringLiteral("PlayList1")).toDouble(), 400);
        EXPECT_EQ(appearance.fields.value(QStringLiteral("PlayList4")).toDouble(), 500);
    }
    EXPECT_EQ(appearance.fields.value(QStringLiteral("Play Method")).toString(), QStringLiteral("Repeat Track"));
}

// A maximized window writes only its flag and the play method. The stored top of 111 survives, so
// the placement last stored for the normal window is kept, and a single update commits the row.
TEST_F(LayoutFixture, maximized_keepsPlacementFields)
{
    appearance.fields.insert(QStringLiteral("Main Top"), 111);
    source.snapshot.windowState = LayoutSnapshot::WindowState::Maximized;
    state.CurrentGroupKey = ScreenGroup::Edit;
    state.CurrentScreen = Screen::Properties;

    ASSERT_TRUE(saver.Save_Layout());

    EXPECT_EQ(appearance.writeOrder, QStringList({QStringLiteral("Main Maximized"), QStringLiteral("Play Method")}));
    EXPECT_TRUE(appearance.fields.value(QStringLiteral("Main Maximized")).toBool());
    EXPECT_EQ(appearance.fields.value(QStringLiteral("Main Top")).toInt(), 111);
    EXPECT_EQ(appearance.updates, 1);
}

// Reports stores no list widths even though lvwView is in the snapshot. The six writes come in
// this fixed order: the maximized flag, then top, left, height and width, then the play method.
TEST_F(LayoutFixture, reportsScreen_writesPlacementAndPlayMethodOnly)
{
    state.CurrentGroupKey = ScreenGroup::View;
    state.CurrentScreen = Screen::Reports;
    source.snapshot.lists[QStringLiteral("lvwView")] = {7840, {3695, 3615, 450}};
    ASSERT_TRUE(saver.Save_Layout());
    EXPECT_EQ(appearance.writeOrder,
              QStringList({"Main Maximized", "Main Top", "Main Left", "Main Height", "Main Width", "Play Method"}));
    EXPECT_FALSE(appearance.fields.value(QStringLiteral("Main Maximized")).toBool());
    EXPECT_EQ(appearance.fields.value(QStringLiteral("Main Width")).toDouble(), 12000);
}

// On the CDDB Link screen only the lookup list's widths are stored. The play list in the same
// snapshot must not reach any PlayList field.
TEST_F(LayoutFixture, cddbLink_writesLookupListNotPlayList)
{
    state.CurrentGroupKey = ScreenGroup::Player;
    state.CurrentScreen = Screen::CDDBLink;
    source.snapshot.lists[QStringLiteral("lvwPlayList")] = {5000, {1, 2, 3, 4}};
    source.snapshot.lists[QStringLiteral("lvwCddbList")] = {3945, {1, 450, 2754, 650}};
    ASSERT_TRUE(saver.Save_Layout());
    EXPECT_TRUE(appearance.fields.contains(QStringLiteral("CDDBList3")));
    for (const char *f : {"PlayList1", "PlayList2", "PlayList3", "PlayList4"})
        EXPECT_FALSE(appearance.fields.contains(QString::fromLatin1(f))) << f;
}

// EditSong1 takes lvwEdit's single column. The song list's hidden first column is not written, and
// its stretch column, the third, is written after the fourth.
TEST_F(LayoutFixture, editTrackTitle_writesBothListsInOrder_songTestSumsHiddenColumn)
{
    state.CurrentGroupKey = ScreenGroup::Edit;
    state.CurrentScreen = Screen::TrackTitle;
    source.snapshot.lists[QStringLiteral("lvwEdit")] = {3145, {3055}};
    // 300 + 450 + 2000 + 650 + 90 = 3490: the hidden first column decides the test.
    source.snapshot.lists[QStringLiteral("lvwSongs")] = {3495, {300, 450, 2000, 650}};
    ASSERT_TRUE(saver.Save_Layout());
    // The first six writes are placement and play method, as the Reports test shows, so mid(6)
    // leaves only the width fields.
    const QStringList widths = appearance.writeOrder.mid(6);
    EXPECT_EQ(widths, QStringList({"EditSong1", "EditSongView2", "EditSongView4", "EditSongView3"}));
    EXPECT_EQ(appearance.fields.value(QStringLiteral("EditSongView3")).toDouble(), 2000);
    EXPECT_EQ(appearance.fields.value(QStringLiteral("EditSong1")).toDouble(), 3055);
}

// The first true entry in index order decides, so entries 1 and 4 both checked give entry 1's
// method. An empty list or all false gives an empty string.
TEST(LayoutFields, playMethod_firstCheckedItemWins)
{
    EXPECT_EQ(LayoutFields::playMethod({}), QString());
    EXPECT_EQ(LayoutFields::playMethod({false, false, false, false, false}), QString());
    EXPECT_EQ(LayoutFields::playMethod({true, false, false, false, false}), QStringLiteral("Regular Play"));
    EXPECT_EQ(LayoutFields::playMethod({false, true, false, false, true}), QStringLiteral("Continuous Play"));
    EXPECT_EQ(LayoutFields::playMethod({false, false, false, true, false}), QStringLiteral("Random Play"));
    EXPECT_EQ(LayoutFields::playMethod({false, false, false, false, true}), QStringLiteral("Intro Play"));
}

// Nothing has checked a play mode yet: the stored method is not overwritten.
TEST_F(LayoutFixture, noPlayModeChosen_keepsTheStoredPlayMethod)
{
    appearance.fields.insert(QStringLiteral("Play Method"), QStringLiteral("Random Play"));
    source.snapshot.playModeChecks = {false, false, false, false, false};
    state.CurrentGroupKey = ScreenGroup::Edit;
    state.CurrentScreen = Screen::Properties;

    ASSERT_TRUE(saver.Save_Layout());

    // It is the absence of any write, not a write of the empty method, that keeps the stored
    // value.
    EXPECT_FALSE(appearance.writeOrder.contains(QStringLiteral("Play Method")));
    EXPECT_EQ(appearance.fields.value(QStringLiteral("Play Method")).toString(), QStringLiteral("Random Play"));
}

// A failing database is reported in the status bar and never blocks the caller.
TEST_F(LayoutFixture, databaseFailure_isReportedAndEditCancelled)
{
    state.CurrentGroupKey = ScreenGroup::View;
    state.CurrentScreen = Screen::CDTitle;
    source.snapshot.lists[QStringLiteral("lvwView")] = {7840, {3695, 3615, 450}};

    appearance.failEdit = true;
    EXPECT_FALSE(saver.Save_Layout());
    appearance.failEdit = false;
    appearance.failField = QStringLiteral("ViewCD2");
    EXPECT_FALSE(saver.Save_Layout());
    appearance.failField.clear();
    appearance.failUpdate = true;
    EXPECT_FALSE(saver.Save_Layout());

    ASSERT_EQ(reporter.messages.size(), 3);
    for (const QString &m : reporter.messages)
        EXPECT_EQ(m, QStringLiteral("The window layout could not be saved: database is locked"));
    // A failed start leaves no edit open, so only the field and update failures need a cancel: two
    // cancels for three failures.
    EXPECT_EQ(appearance.cancels, 2);
    EXPECT_FALSE(appearance.editing);
    // Nothing written before the failing field or the failing update survives the cancel.
    EXPECT_TRUE(appearance.fields.isEmpty());
}

// What a list filler shows from the stored widths, the saving stores again unchanged.
TEST_F(LayoutFixture, fillThenSave_givesIdenticalWidths)
{
    // One screen's list: the field for each column, which column stretches, the list width, and
    // the allowance and row height ListFit uses to count the rows that fit.
    struct Screen
    {
        const char *group;
        const char *screen;
        const char *list;
        QStringList fields; // in column order
        int stretch;        // 1-based
        double listWidth;
        int allowance;
        int rowHeight;
    };
    const Screen screens[] = {
        {"2", "CD Title", "lvwView", {"ViewCD1", "ViewCD2", "ViewCD3"}, 2, 7840, 330, 210},
        {"2", "Artist", "lvwView", {"ViewArtist1", "ViewArtist2", "ViewArtist3", "ViewArtist4"}, 3, 7840, 330, 210},
        {"2", "Magazine", "lvwView", {"ViewMag1", "ViewMag2", "ViewMag3"}, 3, 7840, 330, 210},
        {"1", "Offline Link", "lvwOffline", {"Offline1", "Offline2"}, 2, 3375, 330, 210},
        {"3", "Artist", "lvwEdit", {"EditArtist1"}, 1, 3145, 325, 210},
        {"1", "CD Player", "lvwPlayList", {"PlayList1", "PlayList2", "PlayList3", "PlayList4"}, 3, 3945, 0, 274},
    };
    // The defaults that a resize writes for these widths.
    const QHash<QString, double> stored = {
        {"ViewCD1", 3695},     {"ViewCD2", 3615},     {"ViewCD3", 450},     {"ViewArtist1", 2463},
        {"ViewArtist2", 2463}, {"ViewArtist3", 2363}, {"ViewArtist4", 450}, {"ViewMag1", 3695},
        {"ViewMag2", 450},     {"ViewMag3", 3615},    {"Offline1", 1687.5}, {"Offline2", 1597.5},
        {"EditArtist1", 3055}, {"PlayList1", 350},    {"PlayList2", 450},   {"PlayList3", 2405},
        {"PlayList4", 650},
    };
    // With a list 3475 high, 14 rows fit most lists, (3475 - 330) / 210. The edit list fits 15,
    // (3475 - 325) / 210, and the play list 12, 3475 / 274. So 3 rows always fit and 500 always
    // overflow.
    const double listHeight = 3475;
    for (const Screen &s : screens) {
        for (const int rows : {3, 500}) {
            const bool overflow = ListFit::rowsOverflow(rows, listHeight, s.allowance, s.rowHeight);
            LayoutSnapshot::ListGeometry shown{s.listWidth, {}};
            // Builds what a filler would show: stored widths as they are, except the stretch
            // column, which goes through fittedWidth with the overflow flag. The save must give
            // back the stored width from either form.
            for (int k = 0; k < s.fields.size(); ++k) {
                const double width = stored.value(s.fields.at(k));
                shown.columns.append(k + 1 == s.stretch ? ListFit::fittedWidth(width, overflow, state.ScrollBarWidth)
                                                        : width);
            }
            // Clearing the lists and fields keeps one screen's data from satisfying another
            // screen's checks.
            source.snapshot.lists.clear();
            source.snapshot.lists.insert(QString::fromLatin1(s.list), shown);
            state.CurrentGroupKey = ScreenNames::groupOf(QString::fromLatin1(s.group));
            state.CurrentScreen = ScreenNames::screenNamed(QString::fromLatin1(s.screen));
            appearance.fields.clear();
            ASSERT_TRUE(saver.Save_Layout());
            for (const QString &field : s.fields)
                EXPECT_EQ(appearance.fields.value(field).toDouble(), stored.value(field))
                    << qPrintable(field) << " rows " << rows;
        }
    }
}

// The song list's columns leave room in the list: leaving the screen again and again,
// with rows that fit, keeps its widths instead of growing the title column until the
// time column passes the list's edge.
TEST_F(LayoutFixture, songListRevisited_keepsItsWidths_untilRowsOverflow)
{
    // The song list is 4110 wide with a hidden first column of 0. Each visit feeds back the title
    // width just saved, so expecting 2425 on every visit shows the width does not creep.
    state.CurrentGroupKey = ScreenGroup::Edit;
    state.CurrentScreen = Screen::TrackTitle;
    double title = 2425;
    for (int visit = 0; visit < 4; ++visit) {
        // Only the last value differs from the overflow case below, 2 here and 30 there. That
        // value alone turns on the restore of the scroll bar width.
        source.snapshot.lists[QStringLiteral("lvwSongs")] = {4110, {0, 450, title, 650}, 3350, 2};
        ASSERT_TRUE(saver.Save_Layout());
        title = appearance.fields.value(QStringLiteral("EditSongView3")).toDouble();
        EXPECT_EQ(title, 2425) << "visit " << visit;
    }
    // With more rows than fit, the filler narrowed the column: it gets its width back.
    source.snapshot.lists[QStringLiteral("lvwSongs")] = {4110, {0, 450, 2230, 650}, 3350, 30};
    ASSERT_TRUE(saver.Save_Layout());
    // 2230 + ScrollBarWidth 195 = 2425, the same width the visits above kept.
    EXPECT_EQ(appearance.fields.value(QStringLiteral("EditSongView3")).toDouble(), 2425);
}

TEST(ListFit, rowsOverflow_atTheEdge)
{
    // Int((3475 - 330) / 210) = 14 rows fit.
    EXPECT_EQ(ListFit::visibleRows(3475, 330, 210), 14);
    // Exactly 14 rows still fit; the 15th is the first overflow.
    EXPECT_FALSE(ListFit::rowsOverflow(14, 3475, 330, 210));
    EXPECT_TRUE(ListFit::rowsOverflow(15, 3475, 330, 210));
    // 100 is below the 330 allowance, so no row fits and the count is 0 rather than negative. With
    // no allowance, 3880 / 274 truncates to 14.
    EXPECT_EQ(ListFit::visibleRows(100, 330, 210), 0);
    EXPECT_EQ(ListFit::visibleRows(3880, 0, 274), 14);
}

// A minimized window must store the frame it had before minimizing, not its minimized geometry.
TEST(WindowPlacement, minimizedWindow_storesItsNormalFrame)
{
    QWidget window;
    window.setGeometry(100, 80, 640, 480);
    window.show();
    // Geometry is read only once the window is exposed, so the frame includes the decorations.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LayoutSnapshot normal;
    // With 96 passed, each pixel counts as 15, as the last two checks show.
    fillWindowPlacement(normal, window, 96);

    window.showMinimized();
    // Gives the minimize time to take effect before the placement is read again.
    QTest::qWait(20);
    LayoutSnapshot minimized;
    fillWindowPlacement(minimized, window, 96);

    EXPECT_EQ(minimized.windowState, LayoutSnapshot::WindowState::Minimized);
    EXPECT_EQ(minimized.top, normal.top);
    EXPECT_EQ(minimized.left, normal.left);
    EXPECT_EQ(minimized.width, normal.width);
    EXPECT_EQ(minimized.height, normal.height);
    // The whole frame, the window manager's title bar and borders included.
    EXPECT_EQ(normal.width, window.frameGeometry().width() * 15.0);
    EXPECT_EQ(normal.top, window.frameGeometry().top() * 15.0);
}

} // namespace
