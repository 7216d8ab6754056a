// The ORDER BY table, the heading-click direction rule and the Find filter's SQL.
#include "tests/views/ViewScreenHarness.h"
#include "views/FindFilter.h"
#include "views/ViewSort.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// ---- heading clicks ----

struct Click
{
    // The heading index the click lands on; column, mode and screen together decide whether the
    // click reverses the last one.
    int column;
    ScreenMode mode;
    Screen screen;
    const char *expected; // SortDirection afterwards; "reset" rows reset instead of clicking
};

// All clicks go through one ViewSort in order, so each expectation depends on every click before
// it: a click reverses the direction only when column, screen and mode all equal the previous
// click's, and a change in any one of the three starts over ascending.
TEST(ViewSortTest, HeadingClickReversesOnlyTheSameColumnScreenAndMode)
{
    const Click sequence[] = {
        {0, ScreenMode::View, Screen::Artist, " ASC"},  // first click after start: ascending
        {0, ScreenMode::View, Screen::Artist, " DESC"}, // again: descending
        {0, ScreenMode::View, Screen::Artist, " ASC"},  // and back
        {1, ScreenMode::View, Screen::Artist, " ASC"},  // another column: ascending
        {1, ScreenMode::View, Screen::Artist, " DESC"},
        {1, ScreenMode::View, Screen::CDTitle, " ASC"}, // same column, another screen
        {1, ScreenMode::Edit, Screen::CDTitle, " ASC"}, // same column and screen, another mode
        {1, ScreenMode::Edit, Screen::CDTitle, " DESC"},
        {2, ScreenMode::View, Screen::Artist, " ASC"},     // ascending on one screen,
        {2, ScreenMode::View, Screen::MusicStyle, " ASC"}, // then the same column on another: ascending again
        {2, ScreenMode::Edit, Screen::MusicStyle, " ASC"}, // and in another mode
    };
    ViewSort sort;
    // Counts the clicks so that a failure names the click that went wrong.
    int step = 0;
    for (const Click &click : sequence) {
        sort.columnClick(click.column, click.mode, click.screen);
        EXPECT_EQ(sort.SortDirection.toStdString(), click.expected) << "click " << step;
        ++step;
    }
}

// reset() sets column 0 ascending but leaves the flag the next click reverses as the last click
// left it. In case one, a single click on column 3 leaves ascending, so the click on column 0
// after reset gives DESC. In case two, two clicks on column 0 leave descending, so the click after
// reset gives ASC.
TEST(ViewSortTest, SwitchingBackReversesTheFlagTheLastClickLeftOnThatScreen)
{
    struct Case
    {
        int lastColumn;
        int clicksOnIt;
        const char *firstClickAfterReturn;
    };
    const Case cases[] = {
        {3, 1, " DESC"}, // "Slot" ascending, then back: "Artist" reverses the ascending flag
        {0, 2, " ASC"},  // "Artist" descending: the first click gives ascending again
    };
    for (const Case &c : cases) {
        ViewSort sort;
        for (int i = 0; i < c.clicksOnIt; ++i)
            sort.columnClick(c.lastColumn, ScreenMode::View, Screen::Artist);
        sort.reset(); // leaving and coming back, or Refresh
        EXPECT_EQ(sort.SortColumn, 0);
        EXPECT_EQ(sort.SortDirection, " ASC");
        sort.columnClick(0, ScreenMode::View, Screen::Artist);
        EXPECT_EQ(sort.SortDirection.toStdString(), c.firstClickAfterReturn) << "last column " << c.lastColumn;
    }
}

// orderByClause returns false and leaves the clause as it was for a screen it has no table for,
// and for a column past the screen's headings (CD Title has columns 0 to 2 in the table below).
// For a known pair it replaces the whole clause, with the clicked column taking the direction and
// the other keys ascending.
TEST(ViewSortTest, UnknownScreenOrColumnLeavesTheClauseAlone)
{
    // A clause unlike any the table produces, so that a partial write would show in the
    // comparison.
    QString clause = QStringLiteral(" ORDER BY [Discs].[CD Title] ASC, [Discs].[Magazine] ASC");
    const QString before = clause;
    EXPECT_FALSE(ViewSort::orderByClause(Screen::Reports, 0, QStringLiteral(" ASC"), clause));
    EXPECT_FALSE(ViewSort::orderByClause(Screen::CDTitle, 3, QStringLiteral(" ASC"), clause));
    EXPECT_EQ(clause, before);
    // Artist column 3 sorts by Slot, then Magazine, Artist and CD Title, the same keys the
    // sort-order test lists for it.
    ASSERT_TRUE(ViewSort::orderByClause(Screen::Artist, 3, QStringLiteral(" DESC"), clause));
    EXPECT_EQ(clause, " ORDER BY [Discs].[Slot] DESC, [Discs].[Magazine] ASC, [Discs].[Artist] ASC,"
                      " [Discs].[CD Title] ASC");
}

// ---- the sort on the catalogue ----

// One catalogue row of a View list, with every field a sort can use.
struct Row
{
    QString title, artist, style;
    // Empty for a disc in no magazine; such a disc also has no slot, and the list shows both as a
    // single space.
    std::optional<QString> magazine;
    std::optional<int> slot;
    QString track;
    // The track number; it stays zero and unused in disc rows.
    int number = 0;
};

// One value per key a SortCase can list; compareField maps each one to a Row member.
enum class Field
{
    Title,
    Artist,
    Style,
    Magazine,
    Slot,
    Track,
    Number
};

// Compares as the catalogue does: letters without regard to case, Null before any value.
int compareField(const Row &a, const Row &b, Field f)
{
    const auto text = [](const QString &x, const QString &y) { return QString::compare(x, y, Qt::CaseInsensitive); };
    switch (f) {
    case Field::Title: return text(a.title, b.title);
    case Field::Artist: return text(a.artist, b.artist);
    case Field::Style: return text(a.style, b.style);
    case Field::Track: return text(a.track, b.track);
    // A plain difference: the numbers here are small track numbers, so it cannot overflow.
    case Field::Number: return a.number - b.number;
    case Field::Magazine:
        // A missing value sorts first. With only a missing, bool(a) - bool(b) is 0 - 1 = -1; with
        // both missing it is 0, a tie left to the next key.
        if (!a.magazine || !b.magazine)
            return int(bool(a.magazine)) - int(bool(b.magazine));
        return text(*a.magazine, *b.magazine);
    case Field::Slot:
        if (!a.slot || !b.slot)
            return int(bool(a.slot)) - int(bool(b.slot));
        return *a.slot - *b.slot;
    }
    // Reached only for a value outside the enumerators, which counts as a tie.
    return 0;
}

struct SortCase
{
    const char *screen;
    int column;
    QList<Field> keys; // the first takes the direction, the others ascend
};

// Fills the catalogue through the harness, keeps its own Row copy of each disc and track, and
// computes in memory the order each heading must give. The test can then compare the list on
// screen with an independent sort.
class ViewSortOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ties and letter case: ABBA/abba, Pop/pop, two discs in slot 1, "Intro"/"intro".
        h.fx.addMagazine(QStringLiteral("mag b"));
        // The magazine spelled in small letters is added first, so adding order differs from the
        // case-ignoring order.
        h.fx.addMagazine(QStringLiteral("Mag A"));
        // Fields in Row order: title, artist, style, magazine, slot, track, number. The track
        // fields stay empty here and are filled per track below.
        const Row discs[] = {
            {"Zebra", "ABBA", "Pop", QStringLiteral("Mag A"), 2, {}, 0},
            {"apple", "abba", "pop", QStringLiteral("Mag A"), 1, {}, 0},
            {"Banana", "Beatles", "Rock", std::nullopt, std::nullopt, {}, 0},
            {"cherry", "beatles", "rock", QStringLiteral("mag b"), 1, {}, 0},
            {"Date", "ABBA", "Rock", std::nullopt, std::nullopt, {}, 0},
        };
        for (const Row &d : discs) {
            h.fx.addDisc(d.title, d.artist, d.style);
            // Only a disc with a magazine is placed, and each such entry here also has a slot, so
            // the slot is always present when it is read.
            if (d.magazine)
                h.placeDisc(d.title, *d.magazine, *d.slot);
            // The catalogue keeps one spelling per artist and style key.
            Row stored = d;
            // Entries that differ only in case share one key, so the expected rows must show the
            // spelling the catalogue kept, not the one passed in.
            stored.artist =
                h.fx.database()
                    ->openRecordset(QStringLiteral("SELECT [Artist] FROM [Discs] WHERE [CD Title] = ?"), {d.title})
                    ->value(0)
                    .toString();
            stored.style =
                h.fx.database()
                    ->openRecordset(QStringLiteral("SELECT [Music Style] FROM [Discs] WHERE [CD Title] = ?"), {d.title})
                    ->value(0)
                    .toString();
            m_discs.append(stored);
        }
        // Each disc's track titles in order. Their numbers run from 1 in this order, and
        // "Intro"/"intro" and "outro"/"Outro" tie when case is ignored.
        const QList<QPair<QString, QStringList>> tracks = {{"Zebra", {"Intro", "outro"}},
                                                           {"apple", {"intro", "Middle"}},
                                                           {"Banana", {"Outro"}},
                                                           {"cherry", {"middle"}},
                                                           {"Date", {"Intro"}}};
        for (const auto &[disc, titles] : tracks) {
            for (int n = 0; n < titles.size(); ++n) {
                h.fx.addTrack(disc, n + 1, titles.at(n));
                // Starts from the disc's Row, so the track row carries the stored artist and style
                // spellings and the disc's placement.
                Row t = *std::find_if(m_discs.begin(), m_discs.end(), [&](const Row &r) { return r.title == disc; });
                t.track = titles.at(n);
                t.number = n + 1;
                m_tracks.append(t);
            }
        }
    }

    // Picks the rows a screen lists: Track Title shows one row per track, Magazine only placed
    // discs, and the others all discs. It sorts them by the case's keys, then lays them out as
    // that screen's columns.
    QList<QStringList> expected(const SortCase &c, bool descending) const
    {
        const QString screen = QString::fromLatin1(c.screen);
        QList<Row> rows;
        if (screen == QLatin1String("Track Title"))
            rows = m_tracks;
        else if (screen == QLatin1String("Magazine"))
            std::copy_if(m_discs.begin(), m_discs.end(), std::back_inserter(rows),
                         [](const Row &r) { return bool(r.magazine); });
        else
            rows = m_discs;
        std::sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
            for (int k = 0; k < c.keys.size(); ++k) {
                int r = compareField(a, b, c.keys.at(k));
                // Only the first key follows the direction; the later keys break ties ascending in
                // both directions.
                if (k == 0 && descending)
                    r = -r;
                if (r != 0)
                    return r < 0;
            }
            // A tie on every key returns false, which keeps the comparator a strict weak ordering.
            return false;
        });
        QList<QStringList> out;
        // A missing magazine or slot is shown as one space, as the list shows it.
        const auto mag = [](const Row &r) { return r.magazine ? *r.magazine : QStringLiteral(" "); };
        const auto slot = [](const Row &r) { return r.slot ? QString::number(*r.slot) : QStringLiteral(" "); };
        for (const Row &r : rows) {
            if (screen == QLatin1String("CD Title"))
                out.append({r.title, mag(r), slot(r)});
            else if (screen == QLatin1String("Artist"))
                out.append({r.artist, r.title, mag(r), slot(r)});
            else if (screen == QLatin1String("Music Style"))
                out.append({r.style, r.title, mag(r), slot(r)});
            else if (screen == QLatin1String("Magazine"))
                out.append({*r.magazine, QString::number(*r.slot), r.title});
            else
                out.append({r.track, r.title, r.artist, QString::number(r.number)});
        }
        return out;
    }

    ViewScreenHarness h;
    QList<Row> m_discs;
    QList<Row> m_tracks;
};

TEST_F(ViewSortOrderTest, EveryHeadingSortsBothWaysWithItsSecondaryKeys)
{
    using F = Field;
    // Each heading of each screen, with the keys its sort is expected to use; the first key takes
    // the clicked direction.
    const SortCase cases[] = {
        {"CD Title", 0, {F::Title, F::Magazine}},
        {"CD Title", 1, {F::Magazine, F::Slot, F::Title}},
        {"CD Title", 2, {F::Slot, F::Magazine, F::Title}},
        {"Artist", 0, {F::Artist, F::Title}},
        {"Artist", 1, {F::Title, F::Artist}},
        {"Artist", 2, {F::Magazine, F::Slot, F::Title}},
        {"Artist", 3, {F::Slot, F::Magazine, F::Artist, F::Title}},
        {"Music Style", 0, {F::Style, F::Title}},
        {"Music Style", 1, {F::Title, F::Style}},
        {"Music Style", 2, {F::Magazine, F::Slot, F::Title}},
        {"Music Style", 3, {F::Slot, F::Magazine, F::Style, F::Title}},
        {"Magazine", 0, {F::Magazine, F::Slot, F::Title}},
        {"Magazine", 1, {F::Slot, F::Magazine, F::Title}},
        {"Magazine", 2, {F::Title, F::Magazine, F::Slot}},
        {"Track Title", 0, {F::Track, F::Title}},
        {"Track Title", 1, {F::Title, F::Number}},
        {"Track Title", 2, {F::Artist, F::Title, F::Number}},
        {"Track Title", 3, {F::Number, F::Title}},
    };
    for (const SortCase &c : cases) {
        h.open(QString::fromLatin1(c.screen));
        QHeaderView *header = h.list().header();
        // The middle of the column's section in the header viewport's coordinates, found from the
        // section's offset and half its width.
        const QPoint at(header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
                        header->height() / 2);
        // A first click may reverse the flag a click on this column left behind.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // If the first click left descending, a second one turns it ascending; the assertion below
        // checks that state before the rows are compared.
        if (h.views->sort().SortDescending)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        ASSERT_FALSE(h.views->sort().SortDescending);
        EXPECT_EQ(h.rows(), expected(c, false)) << c.screen << " column " << c.column << " ASC";
        // One more click on the same column, screen and mode reverses the order to descending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(h.views->sort().SortDescending);
        EXPECT_EQ(h.rows(), expected(c, true)) << c.screen << " column " << c.column << " DESC";
    }
}

// ---- the Find filter's SQL ----

TEST(FindFilterTest, ColumnComesFromTheFixedListOnly)
{
    FindFilter filter;
    // Any nonempty text works here, so whether a WHERE clause appears depends only on the column
    // lookup.
    filter.text = QStringLiteral("x");
    const struct
    {
        const char *field;
        ScreenMode mode;
        Screen screen;
        const char *column;
    } cases[] = {
        {"Track Title", ScreenMode::View, Screen::TrackTitle, "[Tracks].[Track Title]"},
        {"Artist", ScreenMode::View, Screen::TrackTitle, "[Discs].[Artist]"},
        {"Magazine", ScreenMode::Edit, Screen::CDTitle, "[Discs].[Magazine]"},
        {"CD Title", ScreenMode::Edit, Screen::TrackTitle, "[Discs].[CD Title]"},
        {"Artist", ScreenMode::Edit, Screen::Artist, "[Artists].[Artist]"},
        {"Music Style", ScreenMode::Edit, Screen::MusicStyle, "[Music Styles].[Music Style]"},
        {"Magazine", ScreenMode::Edit, Screen::Magazine, "[Magazines].[Magazine]"},
        {"CD Title", ScreenMode::Edit, Screen::Properties, ""},
        {"CD Title] = 1 --", ScreenMode::View, Screen::CDTitle, ""}, // not a heading: no column at all
    };
    // The column comes only from a fixed table of field, mode and screen. A field with no entry
    // gives an empty column: the Properties screen has none, and neither has a name that is not a
    // heading even though it begins like one.
    for (const auto &c : cases) {
        filter.field = QString::fromLatin1(c.field);
        EXPECT_EQ(filter.column(c.mode, c.screen).toStdString(), c.column)
            << c.field << " on " << ScreenNames::name(c.screen).toStdString();
        // A WHERE clause is made exactly when a column was found.
        EXPECT_EQ(filter.whereClause(c.mode, c.screen).isEmpty(), QLatin1String(c.column).isEmpty());
    }
}

} // namespace
