/*
 * Checks ScreenLayout's arithmetic in three areas: the metrics for a client area, the default
 * column widths for a set of list widths, and the column widths shown for each list of a screen.
 * The two local wrappers take a group and a screen as design-name strings, turn them into
 * ScreenNames values and pass every other argument through unchanged. The overflow and width tests
 * follow one pattern. Each builds an appearance hash of field widths and a hash of list boxes,
 * calls shownListWidths, and reads back one column of the returned ListColumns. A filled list
 * whose rows overflow should lose the scroll-bar width of 195 from that column, so 3000 becomes
 * 2805 and 1000 becomes 805.
 */
#include "mainwindow/ScreenLayout.h"

#include <gtest/gtest.h>

using namespace ScreenLayout;

namespace {

// The screens by their design names, as the tables below write them.
QStringList widthFields(const char *group, const char *screen)
{
    // Latin-1 conversion is enough because every name the tests pass is a plain ASCII literal.
    return ScreenLayout::widthFields(ScreenNames::groupOf(QString::fromLatin1(group)),
                                     ScreenNames::screenNamed(QString::fromLatin1(screen)));
}

QList<ListColumns> shownListWidths(const char *group, const char *screen, const QHash<QString, QVariant> &appearance,
                                   const QHash<QString, ListBox> &lists, const Counts &counts, int scrollBarWidth)
{
    return ScreenLayout::shownListWidths(ScreenNames::groupOf(QString::fromLatin1(group)),
                                         ScreenNames::screenNamed(QString::fromLatin1(screen)), appearance, lists,
                                         counts, scrollBarWidth);
}

TEST(ScreenLayout, MetricsOfA9105By5580ClientArea)
{
    // The expected values are literal numbers, so any change to the layout formulas shows here;
    // only the two status-bar message positions are written as offsets from the third argument,
    // 9225.
    const Metrics m = compute(9105, 5580, 9225);
    EXPECT_EQ(m.ToolbarWidth, 9000);
    EXPECT_EQ(m.StatusBarTop, 5170);
    EXPECT_EQ(m.ScreenFrameWidth, 7920);
    EXPECT_EQ(m.ScreenFrameHeight, 4255);
    EXPECT_EQ(m.EditFrameLeft, 3370);
    EXPECT_EQ(m.navBarHeight, 4665);
    EXPECT_EQ(m.headingWidth, 7900);
    EXPECT_EQ(m.lvwView, (Size{7720, 3475}));
    EXPECT_EQ(m.lvwEdit, (Size{3145, 3475}));
    EXPECT_EQ(m.lvwPlayList, (Size{3965, 3880}));
    EXPECT_EQ(m.lvwOffline, (Size{7720, 3505}));
    EXPECT_EQ(m.fraEditSongsHeight, 3355);
    EXPECT_EQ(m.lvwSongsHeight, 1905);
    EXPECT_EQ(m.fraEditTrackTop, 2145);
    EXPECT_EQ(m.sbrEditMessage, 9225 - 1639);
    EXPECT_EQ(m.sbrPlayerMessage, 9225 - 5425);
}

TEST(ScreenLayout, DefaultWidthsFromTheListWidths)
{
    ListWidths w;
    w.view = 7840;
    w.playList = 3945;
    w.cddbList = 3945;
    w.offline = 3375;
    w.songs = 3615;
    w.edit = 3145;
    const FieldValues values = defaultColumnWidths(w);
    // Thirty-six fields come back, but only the 23 in the table below are compared.
    ASSERT_EQ(values.size(), 36);
    QHash<QString, double> v;
    // Values are read as doubles because some defaults are fractional: Offline1 is 1687.5, half of
    // the offline width 3375.
    for (const auto &[field, value] : values)
        v.insert(field, value.toDouble());
    const QList<QPair<const char *, double>> expected = {
        {"ViewCD1", 3695},     {"ViewCD2", 3615},      {"ViewCD3", 450},        {"ViewArtist1", 2463},
        {"ViewArtist2", 2463}, {"ViewArtist3", 2363},  {"ViewArtist4", 450},    {"ViewStyle3", 2363},
        {"ViewSong1", 2463},   {"ViewMag1", 3695},     {"ViewMag2", 450},       {"ViewMag3", 3615},
        {"PlayList1", 350},    {"PlayList3", 2405},    {"CDDBList1", 1},        {"CDDBList3", 2754},
        {"Offline1", 1687.5},  {"Offline2", 1597.5},   {"EditSongView3", 2425}, {"EditCD1", 3055},
        {"EditSong1", 3055},   {"EditSongView2", 450}, {"EditSongView4", 650}};
    // A field missing from the result reads as -1, so the check fails and names the field.
    for (const auto &[field, width] : expected)
        EXPECT_DOUBLE_EQ(v.value(field, -1), width) << field;
}

// One list of each kind at the row boundary: as many rows as fit keep the stretch
// column; one more narrows it by the scroll-bar width.
struct OverflowCase
{
    const char *name;
    const char *group;
    const char *screen;
    const char *list;
    // Index of the column whose width is compared, as it appears in ListColumns::columns.
    int stretchColumn;
    const char *stretchField;
    double height; // list height giving exactly `fits` rows
    int fits;
    // Selects which Counts member receives the row count for this list.
    enum Counter
    {
        List,
        Songs,
        Player
    } counter;
    int margin; // the list's margin right of its columns
};

class RowOverflow : public ::testing::TestWithParam<OverflowCase>
{};

TEST_P(RowOverflow, NarrowsTheStretchColumnOnlyWhenRowsOverflow)
{
    const OverflowCase &c = GetParam();
    // Widths that fill the list exactly, so the width test holds.
    QHash<QString, QVariant> appearance;
    // Every width field of the screen is zeroed, so the 3000 of the stretch field is the whole
    // column width.
    for (const QString &field : widthFields(c.group, c.screen))
        appearance.insert(field, 0);
    appearance.insert(c.stretchField, 3000);
    // The songs list's other two columns are zeroed too, so they add nothing to its width.
    appearance.insert("EditSongView2", 0);
    appearance.insert("EditSongView4", 0);
    QHash<QString, ListBox> lists;
    // List width is the columns plus the list's own margin, so the columns fill it exactly and
    // only the row count decides the result.
    lists.insert(c.list, {3000.0 + c.margin, c.height});

    // First exactly as many rows as fit, then one more.
    for (int extra : {0, 1}) {
        Counts counts;
        const int rows = c.fits + extra;
        (c.counter == OverflowCase::Songs    ? counts.SongCount
         : c.counter == OverflowCase::Player ? counts.PlayerListCount
                                             : counts.ListCount) = rows;
        const QList<ListColumns> result = shownListWidths(c.group, c.screen, appearance, lists, counts, 195);
        // Stays -1 if the list or its stretch column is missing from the result, which fails the
        // check.
        double stretch = -1;
        for (const ListColumns &columns : result) {
            if (columns.list != c.list)
                continue;
            for (const auto &[column, width] : columns.columns) {
                if (column == c.stretchColumn)
                    stretch = width;
            }
        }
        EXPECT_DOUBLE_EQ(stretch, extra ? 3000 - 195 : 3000) << c.name << " rows " << rows;
    }
}

// Heights are a header plus whole rows, e.g. CddbList 330 + 210 × 8 = 2010 for 8 rows. The player
// adds 273 and Offline adds 209, each one twip short of another row, so a partial row must not
// count.
INSTANTIATE_TEST_SUITE_P(Lists, RowOverflow,
                         ::testing::Values(OverflowCase{"PlayList", "1", "CD Player", "lvwPlayList", 3, "PlayList3",
                                                        274 * 10 + 273, 10, OverflowCase::Player, 100},
                                           OverflowCase{"CddbList", "1", "CDDB Link", "lvwCddbList", 3, "CDDBList3",
                                                        330 + 210 * 8, 8, OverflowCase::List, 100},
                                           OverflowCase{"Offline", "1", "Offline Link", "lvwOffline", 2, "Offline2",
                                                        330 + 210 * 5 + 209, 5, OverflowCase::List, 90},
                                           OverflowCase{"ViewCD", "2", "CD Title", "lvwView", 2, "ViewCD2",
                                                        330 + 210 * 12, 12, OverflowCase::List, 80},
                                           OverflowCase{"ViewArtist", "2", "Artist", "lvwView", 3, "ViewArtist3",
                                                        330 + 210 * 12, 12, OverflowCase::List, 100},
                                           OverflowCase{"ViewMagazine", "2", "Magazine", "lvwView", 1, "ViewMag1",
                                                        330 + 210 * 12, 12, OverflowCase::List, 80},
                                           OverflowCase{"Edit", "3", "Artist", "lvwEdit", 1, "EditArtist1",
                                                        325 + 210 * 7, 7, OverflowCase::List, 90},
                                           OverflowCase{"EditSongs", "3", "Track Title", "lvwSongs", 3, "EditSongView3",
                                                        330 + 210 * 4, 4, OverflowCase::Songs, 1190}),
                         [](const ::testing::TestParamInfo<OverflowCase> &info) {
                             // The case name becomes the parameter's suffix in the test name.
                             return std::string(info.param.name);
                         });

// The views' width test: the columns fill the list when the list is less than 6
// twips wider than them and their margin. The Artist view follows the same rule.
TEST(ScreenLayout, WidthTestAllowsLessThanSixTwipsOfSlack)
{
    for (const char *screen : {"Artist", "Music Style", "Track Title"}) {
        const QStringList fields = widthFields("2", screen);
        QHash<QString, QVariant> appearance;
        for (const QString &field : fields)
            appearance.insert(field, 1000);
        for (double slack : {0.0, 1.0, 5.0, 6.0}) {
            QHash<QString, ListBox> lists;
            // The width assumes each of these screens' fields add up to 4000 with a margin of 100.
            // The height of 330 with 50 rows means the rows always overflow, so a filled list
            // shows 1000 − 195 = 805 in its last column.
            lists.insert("lvwView", {4000 + 100 + slack, 330});
            Counts counts;
            counts.ListCount = 50;
            const auto result = shownListWidths("2", screen, appearance, lists, counts, 195);
            // Each of these screens has only lvwView, so exactly one ListColumns is expected.
            ASSERT_EQ(result.size(), 1);
            EXPECT_DOUBLE_EQ(result.first().columns.last().second, slack < 6 ? 805 : 1000)
                << screen << " slack " << slack;
        }
    }
}

// Each list's margin right of its columns, to the twip: a list up to 5 twips wider
// than its columns and margin is filled (the stretch column makes room for the scroll
// bar when rows overflow); 6 twips wider, it is not.
TEST(ScreenLayout, EachScreensWidthTestUsesItsOwnMargin)
{
    const struct
    {
        const char *group;
        const char *screen;
        const char *list;
        int margin;
    } cases[] = {{"1", "CD Player", "lvwPlayList", 100},  {"1", "CDDB Link", "lvwCddbList", 100},
                 {"1", "Offline Link", "lvwOffline", 90}, {"2", "CD Title", "lvwView", 80},
                 {"2", "Artist", "lvwView", 100},         {"2", "Music Style", "lvwView", 100},
                 {"2", "Magazine", "lvwView", 80},        {"2", "Track Title", "lvwView", 100},
                 {"3", "CD Title", "lvwEdit", 90},        {"3", "Artist", "lvwEdit", 90},
                 {"3", "Music Style", "lvwEdit", 90},     {"3", "Magazine", "lvwEdit", 90},
                 {"3", "Track Title", "lvwSongs", 1190}};
    for (const auto &c : cases) {
        QHash<QString, QVariant> appearance;
        double columns = 0;
        QStringList fields = widthFields(c.group, c.screen);
        // The songs list takes its widths from the three EditSongView fields rather than the
        // screen's width fields.
        if (QLatin1String(c.list) == QLatin1String("lvwSongs"))
            fields = {"EditSongView2", "EditSongView3", "EditSongView4"};
        for (const QString &field : fields) {
            appearance.insert(field, 1000);
            columns += 1000;
        }
        // EditSong1 is also given a width, since the Track Title screen lays out a second list
        // besides lvwSongs.
        if (QLatin1String(c.list) == QLatin1String("lvwSongs"))
            appearance.insert("EditSong1", 1000);
        for (const int slack : {5, 6}) {
            QHash<QString, ListBox> lists;
            // Every list is present but too wide to be filled, so only the list under test can be
            // narrowed.
            for (const char *list : {"lvwEdit", "lvwSongs", "lvwView", "lvwPlayList", "lvwCddbList", "lvwOffline"})
                lists.insert(list, {9999, 330});
            // The margin plus 5 twips of slack must count as filled, while 6 must not.
            lists.insert(c.list, {columns + c.margin + slack, 330});
            Counts counts;
            // All three counters are set so that rows overflow whichever counter the list uses.
            counts.ListCount = counts.SongCount = counts.PlayerListCount = 50;
            bool found = false;
            for (const ListColumns &result : shownListWidths(c.group, c.screen, appearance, lists, counts, 195)) {
                if (result.list != QLatin1String(c.list))
                    continue;
                found = true;
                EXPECT_DOUBLE_EQ(result.columns.last().second, slack < 6 ? 805 : 1000)
                    << c.screen << " " << c.list << " slack " << slack;
            }
            // Fails if the screen returned no widths for its list at all.
            EXPECT_TRUE(found) << c.screen << " " << c.list;
        }
    }
}

TEST(ScreenLayout, ScreensWithoutListGetNoWidths)
{
    QHash<QString, ListBox> lists;
    // Reports and Properties have no list and return nothing, even with no list boxes given.
    EXPECT_TRUE(shownListWidths("2", "Reports", {}, lists, {}, 195).isEmpty());
    EXPECT_TRUE(shownListWidths("3", "Properties", {}, lists, {}, 195).isEmpty());
    // Track Title always yields its two lists, even with empty appearance and list hashes.
    EXPECT_EQ(shownListWidths("3", "Track Title", {}, lists, {}, 195).size(), 2);
}

} // namespace
