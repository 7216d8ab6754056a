// The View list's compact rows and its quick-search index, against a plain scan
// of the same rows.
#include "platform/dao/TextFold.h"
#include "views/PrefixIndex.h"
#include "views/ViewRows.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Builds rows with each text in column 0 and "x" in every other column, then squeezes them. The
// text's UTF-8 is held in a named local so the view passed to addCell points at live bytes.
ViewRows rowsOf(const QStringList &texts, int columns = 1)
{
    ViewRows rows;
    rows.clear(columns);
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        rows.addCell(QByteArrayView(utf8));
        // Filler keeps each row at the column count clear() set.
        for (int c = 1; c < columns; ++c)
            rows.addCell(QByteArrayView("x"));
    }
    rows.squeeze();
    return rows;
}

// The search as the list defines it: the first row, in list order, whose text
// begins with the prefix, letter case ignored by the catalogue's folding.
int scanPrefix(const QStringList &texts, const QString &prefix)
{
    // The prefix is folded once. An empty prefix matches the first row, so a nonempty list gives 0
    // and an empty one gives -1.
    const QString folded = dao::TextFold::fold(prefix);
    for (int r = 0; r < texts.size(); ++r) {
        if (dao::TextFold::fold(texts.at(r)).startsWith(folded))
            return r;
    }
    return -1;
}

// Reference for findEqual: the first row whose text equals the search under the catalogue's
// folding, or -1.
int scanEqual(const QStringList &texts, const QString &text)
{
    for (int r = 0; r < texts.size(); ++r) {
        if (dao::TextFold::equal(texts.at(r), text))
            return r;
    }
    return -1;
}

// Three columns over four rows; the last row repeats the first.
TEST(ViewRowsTest, KeepsTextsNullsAndEmptiesAndStoresRepeatsOnce)
{
    ViewRows rows;
    rows.clear(3);
    const char *const cells[][3] = {
        {"Blue Train", "John Coltrane", "1"},
        {"Giant Steps", "John Coltrane", nullptr},
        {"Naïma", "Miles Davis", ""},
        {"Blue Train", "John Coltrane", "1"},
    };
    // A nullptr cell is added as a default QByteArrayView, which is a null cell, while "" is a
    // non-null empty one; the two must stay apart.
    for (const auto &row : cells) {
        for (const char *cell : row)
            rows.addCell(cell ? QByteArrayView(cell) : QByteArrayView());
    }
    // Measured before squeeze, so the comparison below shows squeeze lowering the memory in use.
    const std::size_t withRepeats = rows.memoryUsed();
    rows.squeeze();
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.text(2, 0), QStringLiteral("Naïma"));
    // Row 1's third cell was null and row 2's was empty; isNull and text() keep that difference.
    EXPECT_TRUE(rows.isNull(1, 2));
    EXPECT_TRUE(rows.text(1, 2).isNull());
    EXPECT_FALSE(rows.isNull(2, 2));
    EXPECT_TRUE(rows.text(2, 2).isEmpty());
    EXPECT_EQ(rows.text(3, 1), QStringLiteral("John Coltrane"));
    EXPECT_LT(rows.memoryUsed(), withRepeats);

    // A changed cell changes that cell only, also where its text was shared.
    rows.setText(0, 1, QStringLiteral("Changed"));
    // Rows 1 and 3 held the same text as row 0 in column 1 and still read it after the change.
    EXPECT_EQ(rows.text(0, 1), QStringLiteral("Changed"));
    EXPECT_EQ(rows.text(1, 1), QStringLiteral("John Coltrane"));
    EXPECT_EQ(rows.text(3, 1), QStringLiteral("John Coltrane"));
    // Later rows move up by one: Naïma, row 2 before, becomes row 1.
    rows.removeRow(1);
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.text(1, 0), QStringLiteral("Naïma"));
}

// 10000 rows, each with a unique title and one of seven disc titles (r % 7).
TEST(ViewRowsTest, RepeatedTextsAreSharedNotCopied)
{
    // A column of a few values down many rows costs about one cell per row.
    ViewRows rows;
    rows.clear(2);
    for (int r = 0; r < 10000; ++r) {
        const QByteArray title = QByteArray("Track title number ") + QByteArray::number(r);
        rows.addCell(QByteArrayView(title));
        const QByteArray disc = QByteArray("A rather long disc title, number ") + QByteArray::number(r % 7);
        rows.addCell(QByteArrayView(disc));
    }
    rows.squeeze();
    // Eight bytes per cell for 20000 cells, plus at most 24 bytes per title: "Track title number "
    // is 19 bytes and the number is at most four digits. A 34-byte disc title copied into every
    // row would add about 340000 bytes and break the bound.
    const std::size_t cells = 10000 * 2 * 8;
    const std::size_t titles = 10000 * 24;
    EXPECT_LT(rows.memoryUsed(), cells + titles + 1000);
    // 9999 % 7 is 3, so the last row names disc number 3.
    EXPECT_EQ(rows.text(9999, 1), QStringLiteral("A rather long disc title, number 3"));
}

// The index must give what a linear scan gives in any row order. The orders are: as given; sorted
// ascending by the catalogue's comparison, stably, so texts that compare equal keep their given
// order; reversed; and shuffled with a fixed seed for repeatable runs.
TEST(PrefixIndexTest, FindsTheFirstRowInListOrderInEveryOrder)
{
    const QStringList base = {"Abbey Road",   "abbey road", "Blue Train", "blue",  "Blue Train", "Straße",
                              "STRASSE Live", "Élan",       "elan",       "Zebra", "",           "ABBA Gold",
                              "Blues",        "b",          "Ü",          "ü2",    "𝄞 Clef",     "𝄞 clef"};
    // Searches include the empty text, case variants, ß against ss, accented and capital letters,
    // and a character outside the Basic Multilingual Plane. The expectations come from the same
    // folding, so they hold whatever it maps these to.
    const QStringList searches = {"",     "a",      "ab",         "ABBEY",   "abbey road", "abbey roads", "b",
                                  "BLUE", "Blue T", "blue train", "strasse", "STRAß",      "é",           "ELAN",
                                  "e",    "z",      "zz",         "c",       "ü",          "Ü2",          "𝄞",
                                  "𝄞 C",  "x",      "abbey roa",  "blues",   "Ab"};
    QStringList ascending = base;
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const QString &a, const QString &b) { return dao::TextFold::compare(a, b) < 0; });
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QStringList shuffled = base;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    const struct
    {
        const char *order;
        QStringList texts;
    } orders[] = {{"as given", base}, {"ascending", ascending}, {"descending", descending}, {"shuffled", shuffled}};

    for (const auto &o : orders) {
        // A second column of "x" lies beside each text; the expectations come from column 0's
        // texts.
        const ViewRows rows = rowsOf(o.texts, 2);
        PrefixIndex index;
        index.build(rows);
        for (const QString &s : searches) {
            EXPECT_EQ(index.findPrefix(s), scanPrefix(o.texts, s)) << o.order << " prefix '" << s.toStdString() << "'";
            EXPECT_EQ(index.findEqual(s), scanEqual(o.texts, s)) << o.order << " equal '" << s.toStdString() << "'";
        }
    }
}

TEST(PrefixIndexTest, AgreesWithAScanOnALargeListAndAfterRowsLeave)
{
    // Many equal and prefix-sharing texts, in a random order, rows removed one
    // after the other as the assignment drop removes them.
    std::mt19937 random(11);
    QStringList texts;
    // Odd rows are short, like "B Song 12", and even rows long with a shared beginning; the fixed
    // seed makes the list repeatable.
    for (int r = 0; r < 3000; ++r)
        texts.append(r % 2 ? QStringLiteral("%1 Song %2").arg(QChar(u'A' + int(random() % 4))).arg(random() % 300)
                           // longer than the index's 16-byte steps, equal far into the text
                           : QStringLiteral("%1 a long shared beginning, then %2 and Ü%3")
                                 .arg(QChar(u'A' + int(random() % 4)))
                                 .arg(random() % 40)
                                 .arg(QString(int(random() % 3), QChar(u'x'))));
    ViewRows rows = rowsOf(texts);
    PrefixIndex index;
    index.build(rows);
    const auto check = [&](const char *when) {
        for (int i = 0; i < 200; ++i) {
            // A probe is a random row's text, cut to between 0 and size+1 characters and
            // lower-cased; left() past the end keeps the whole text.
            QString probe = texts.value(int(random() % texts.size()));
            probe = probe.left(int(random() % (probe.size() + 2))).toLower();
            if (i % 3 == 0)
                probe += QStringLiteral("9x"); // a miss that shares a prefix
            ASSERT_EQ(index.findPrefix(probe), scanPrefix(texts, probe)) << when << " '" << probe.toStdString() << "'";
        }
    };
    check("built");
    // The list is read once before the loop, so the third removal is at 2997. After two removals
    // 2998 rows remain, so that position is still in range. Rows, index and texts lose the same
    // position so they stay aligned.
    for (const int gone : {0, 1500, int(texts.size()) - 3, 700}) {
        rows.removeRow(gone);
        index.removeRow(gone);
        texts.removeAt(gone);
        check("after a removal");
    }
}

TEST(PrefixIndexTest, TextsEndingAtAndAcrossEightByteStepsSortApart)
{
    // Texts that share their beginning and end just before, at or after the
    // sort's eight-byte steps, a zero character against a text's end, capitals
    // against small letters, and long runs of equal texts: each many times in a
    // shuffled list, so that runs are sorted by distribution, not only by
    // comparison.
    const QStringList kinds = {"abcdefg",
                               "abcdefgh",
                               "ABCDEFGHI",
                               "abcdefghijklmno",
                               "abcdefghijklmnop",
                               "abcdefghijklmnopq",
                               "abcdefghijklmnopQR",
                               "abcdefgh" + QString(QChar(0)),
                               "abcdefgh" + QString(QChar(0)) + "z",
                               "abcdefgH\u00e9",
                               "ABCDEFGH\u00c9x",
                               "a",
                               "",
                               "abcdefghijklmnopqrstuvwxyz0123456789",
                               "abcdefghijklmnopqrstuvwxyz012345678"};
    std::mt19937 random(5);
    QStringList texts;
    // 40 copies of 15 kinds make 600 texts; copies 0, 3, ..., 39, fourteen in all, are
    // upper-cased.
    for (int copy = 0; copy < 40; ++copy) {
        for (const QString &kind : kinds)
            texts.append(copy % 3 == 0 ? kind.toUpper() : kind);
    }
    std::shuffle(texts.begin(), texts.end(), random);
    const ViewRows rows = rowsOf(texts);
    PrefixIndex index;
    index.build(rows);
    for (const QString &kind : kinds) {
        for (int n = 0; n <= kind.size() + 1; ++n) {
            // Every prefix length from 0 to the whole text, then one probe a character longer than
            // the text.
            const QString probe = n <= kind.size() ? kind.left(n) : kind + QStringLiteral("0");
            EXPECT_EQ(index.findPrefix(probe), scanPrefix(texts, probe))
                << "prefix " << probe.size() << " of '" << kind.toStdString() << "'";
            EXPECT_EQ(index.findEqual(probe), scanEqual(texts, probe))
                << "equal " << probe.size() << " of '" << kind.toStdString() << "'";
        }
    }
}

// On no rows even the empty prefix finds nothing, just as scanPrefix's loop gives -1.
TEST(PrefixIndexTest, EmptyListFindsNothing)
{
    const ViewRows rows = rowsOf({});
    PrefixIndex index;
    index.build(rows);
    EXPECT_EQ(index.findPrefix(QString()), -1);
    EXPECT_EQ(index.findPrefix(QStringLiteral("a")), -1);
    EXPECT_EQ(index.findEqual(QStringLiteral("a")), -1);
}

// Rows filled after recycle() must show only their own cells: "kind" matched the recycled rows'
// first text and must not be found now.
TEST(ViewRowsTest, RowsBuiltInRecycledStorageHoldOnlyTheirOwnCells)
{
    const QStringList before = {"Kind Of Blue", "Blue Train", "Giant Steps", "A Love Supreme"};
    ViewRows shown = rowsOf(before, 2);
    ViewRows::recycle(std::move(shown));

    ViewRows rows;
    rows.clear(2);
    rows.reserve(4, 64); // fits in the recycled storage
    rows.addCell(QByteArrayView("Naima"));
    // addNull gives row 0's second cell, which isNull reports below.
    rows.addNull();
    rows.addCell(QByteArrayView("Blue Train"));
    rows.addCell(QByteArrayView("x"));
    rows.squeeze();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, 0), QStringLiteral("Naima"));
    EXPECT_TRUE(rows.isNull(0, 1));
    EXPECT_EQ(rows.text(1, 0), QStringLiteral("Blue Train"));
    EXPECT_EQ(rows.text(1, 1), QStringLiteral("x"));
    PrefixIndex index;
    // Column 0 is named explicitly; row 1's "Blue Train" is the first match for "blue".
    index.build(rows, 0);
    EXPECT_EQ(index.findPrefix(QStringLiteral("blue")), 1);
    EXPECT_EQ(index.findPrefix(QStringLiteral("kind")), -1);
}

TEST(ViewRowsTest, TextsSharingTheirFirstBytesStayApartAndRepeatsAreShared)
{
    // For every length up to past two eight-byte steps, texts that differ in one
    // byte only, at every place, each added twice and not one below the other
    // (so that the shared-text table, not the cell above, must find the repeat).
    QList<QByteArray> texts;
    // Each length L from 1 to 20 gives the all-'a' text and L one-'b' variants: 20 + 210 = 230
    // texts.
    for (int length = 1; length <= 20; ++length) {
        const QByteArray base(length, 'a');
        texts.append(base);
        for (int at = 0; at < length; ++at) {
            QByteArray other = base;
            other[at] = 'b';
            texts.append(other);
        }
    }
    ViewRows rows;
    rows.clear(2);
    for (const QByteArray &text : texts) {
        rows.addCell(QByteArrayView("row"));
        rows.addCell(QByteArrayView(text));
    }
    // Pool size once each text has been seen. The second pass must add no bytes, and nothing is
    // squeezed in between.
    const std::size_t firstPass = rows.poolBytes();
    // In the second pass each repeat lies 230 rows below its first copy, with other texts between
    // them.
    for (const QByteArray &text : texts) {
        rows.addCell(QByteArrayView("row"));
        rows.addCell(QByteArrayView(text));
    }
    EXPECT_EQ(rows.poolBytes(), firstPass) << "a repeated text was stored again";
    const int n = int(texts.size());
    ASSERT_EQ(rows.rowCount(), 2 * n);
    // Row r holds texts[r % n], read back without a squeeze.
    for (int r = 0; r < 2 * n; ++r)
        ASSERT_EQ(rows.utf8(r, 1).toByteArray(), texts.at(r % n)) << "row " << r;
}

// A copy taken before any change, and an assignment taken after the first change, must each keep
// the text they had, whatever rows changes later.
TEST(ViewRowsTest, CopiedRowsKeepTheirOwnText)
{
    ViewRows rows = rowsOf({"Kind Of Blue", "Blue Train"}, 2);
    const ViewRows copy = rows;
    rows.setText(0, 0, QStringLiteral("Giant Steps"));
    ViewRows assigned;
    assigned = rows;
    rows.setText(1, 0, QStringLiteral("Naima"));
    EXPECT_EQ(copy.text(0, 0), QStringLiteral("Kind Of Blue"));
    EXPECT_EQ(copy.text(1, 0), QStringLiteral("Blue Train"));
    EXPECT_EQ(assigned.text(0, 0), QStringLiteral("Giant Steps"));
    EXPECT_EQ(assigned.text(1, 0), QStringLiteral("Blue Train"));
    EXPECT_EQ(rows.text(1, 0), QStringLiteral("Naima"));
}

TEST(PrefixIndexTest, ARebuildOverFewerAndThenMoreRowsFindsOnlyTheNewRows)
{
    // (i * 37) % 500 runs through each number from 0 to 499 once, as 37 and 500 share no factor,
    // giving 500 different zero-padded titles.
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many.append(QStringLiteral("Title %1").arg((i * 37) % 500, 3, 10, QLatin1Char('0')));
    const ViewRows large = rowsOf(many);
    const ViewRows small = rowsOf({"Zebra", "Apple"});
    QStringList other = many;
    std::reverse(other.begin(), other.end());
    other[250] = QStringLiteral("Unique");
    const ViewRows again = rowsOf(other);

    PrefixIndex index;
    index.build(large);
    // A rebuild over fewer rows: "a" finds Apple at row 1, and no row of the first build is found.
    index.build(small);
    EXPECT_EQ(index.findPrefix(QStringLiteral("a")), 1);
    EXPECT_EQ(index.findPrefix(QStringLiteral("title")), -1);
    // A rebuild over more rows than the last: the reversed titles with row 250 replaced, checked
    // against a scan.
    index.build(again);
    for (const QString &search : {QStringLiteral("title 0"), QStringLiteral("Title 49"), QStringLiteral("uni"),
                                  QStringLiteral("zebra"), QStringLiteral("")})
        EXPECT_EQ(index.findPrefix(search), scanPrefix(other, search)) << search.toStdString();
}

TEST(ViewRowsTest, ShortTextsReadBackExactlyAfterBuildingChangesAndRemovals)
{
    // Up to four bytes a text is held in its cell, from five in the shared text.
    const QList<QByteArray> texts = {QByteArray(""),
                                     QByteArray("1"),
                                     QByteArray("15"),
                                     QByteArray("abc"),
                                     QByteArray("\xF0\x9F\x8E\xB5"), // one four-byte character
                                     QByteArray("12345"),
                                     QByteArray("a\0b", 3),
                                     QByteArray("Slot")};
    ViewRows rows;
    rows.clear(2);
    for (const QByteArray &text : texts) {
        rows.addCell(QByteArrayView(text));
        rows.addNull();
    }
    rows.squeeze();
    // Every text reads back byte for byte and non-null, the empty one included, and every second
    // cell stays null.
    for (int r = 0; r < int(texts.size()); ++r) {
        EXPECT_FALSE(rows.isNull(r, 0)) << r;
        EXPECT_FALSE(rows.utf8(r, 0).isNull()) << r;
        EXPECT_EQ(rows.utf8(r, 0).toByteArray(), texts.at(r)) << r;
        EXPECT_TRUE(rows.isNull(r, 1)) << r;
    }
    // Row 4's four UTF-8 bytes decode to one character.
    EXPECT_EQ(rows.text(4, 0), QStringLiteral("\U0001F3B5"));
    // Changed from long to short and from short to long.
    rows.setText(5, 0, QStringLiteral("9"));
    rows.setText(1, 0, QStringLiteral("One hundred"));
    // Writing a null QString into a null cell makes it a non-null empty cell, as checked below.
    rows.setText(2, 1, QString());
    EXPECT_EQ(rows.text(5, 0), QStringLiteral("9"));
    EXPECT_EQ(rows.text(1, 0), QStringLiteral("One hundred"));
    EXPECT_FALSE(rows.isNull(2, 1));
    EXPECT_TRUE(rows.text(2, 1).isEmpty());
    // Row 1, now "One hundred", moves to row 0, and row 2's "15" moves to row 1.
    rows.removeRow(0);
    EXPECT_EQ(rows.text(0, 0), QStringLiteral("One hundred"));
    EXPECT_EQ(rows.text(1, 0), QStringLiteral("15"));
}

// (i * 7) % 16 + 1 takes each value from 1 to 16 within the first 16 rows, as 7 and 16 share no
// factor; the empty text closes the list at row 300.
TEST(PrefixIndexTest, FindsShortTextsLikeTrackNumbers)
{
    QStringList numbers;
    for (int i = 0; i < 300; ++i)
        numbers.append(QString::number((i * 7) % 16 + 1));
    numbers.append(QString());
    const ViewRows rows = rowsOf(numbers);
    PrefixIndex index;
    index.build(rows);
    // Searches of one or two characters, a prefix of longer numbers ("1" of "15"), a miss ("17")
    // and the empty text.
    for (const QString &search : {QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("2"),
                                  QStringLiteral("17"), QStringLiteral("")}) {
        EXPECT_EQ(index.findPrefix(search), scanPrefix(numbers, search)) << search.toStdString();
        EXPECT_EQ(index.findEqual(search), scanEqual(numbers, search)) << search.toStdString();
    }
}

TEST(ViewRowsTest, TablesMadeReadyForTheLastFillsRepeatsShareTheSameTexts)
{
    // A refill sizes its tables from the last fill's different texts per column.
    const auto build = [](const std::vector<std::size_t> &distinct) {
        ViewRows rows;
        rows.clear(2);
        // The first build passes an empty vector; later builds pass counts taken from a build.
        rows.reserve(0, 0, distinct);
        for (int r = 0; r < 5000; ++r) {
            const QByteArray title = "Track " + QByteArray::number(r);
            // (r * 37) % 700 reaches all 700 values within 5000 rows, as 37 shares no factor with
            // 700, so column 1 has 700 distinct texts.
            const QByteArray disc = "Disc title number " + QByteArray::number((r * 37) % 700);
            rows.addCell(QByteArrayView(title));
            rows.addCell(QByteArrayView(disc));
        }
        return rows;
    };
    ViewRows first = build({});
    const std::vector<std::size_t> distinct = first.distinctCounts();
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct.at(1), 700u);
    // The exact counts, counts far too small, and zero with far too many: in each case the texts
    // stored and their sharing must be the same.
    for (const std::vector<std::size_t> &ready :
         {distinct, std::vector<std::size_t>{3, 5}, std::vector<std::size_t>{0, 100000}}) {
        const ViewRows again = build(ready);
        EXPECT_EQ(again.poolBytes(), first.poolBytes());
        EXPECT_EQ(again.distinctCounts(), distinct);
        // Every 97th row is sampled.
        for (int r = 0; r < 5000; r += 97)
            ASSERT_EQ(again.utf8(r, 1), first.utf8(r, 1));
    }
}

} // namespace
