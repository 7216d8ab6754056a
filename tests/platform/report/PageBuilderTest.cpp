// Layouts applied to rows: grouping, stable sorts, exact totals, page flow and orientation.
#include "platform/report/PageBuilder.h"

#include <gtest/gtest.h>

namespace {

// Builds a layout item of the given kind with its text and horizontal offset, always 2000 wide. In
// these tests the text is the field, group key or total name whose value the builder places.
ReportItem fieldItem(const QString &name, int x, ItemKind kind = ItemKind::Field)
{
    ReportItem it;
    it.kind = kind;
    it.text = name;
    it.x = x;
    it.width = 2000;
    return it;
}

// Title, group by Artist, sort by Title; a count and a currency sum.
ReportLayout sample()
{
    ReportLayout l;
    l.title = QStringLiteral("Sample");
    // The order of the fields is the column order of each ReportRow below: title, artist, price.
    // The selection test reads the artist as value(1).
    l.fields = {{QStringLiteral("Title"), FieldType::Text, 50},
                {QStringLiteral("Artist"), FieldType::Text, 50},
                {QStringLiteral("Price"), FieldType::Currency, 0}};
    ReportItem title;
    title.text = l.title;
    l.pageHeader.items << title;
    // The only page footer item is a page number; the long report expects it to come out as "Page
    // N".
    l.pageFooter.items << fieldItem(QString(), 5000, ItemKind::PageNumber);
    ReportGroup g;
    g.key = QStringLiteral("Artist");
    g.header.items << fieldItem(QStringLiteral("Artist"), 180, ItemKind::GroupValue);
    l.groups << g;
    l.detail.items << fieldItem(QStringLiteral("Title"), 500) << fieldItem(QStringLiteral("Price"), 4000);
    l.sortField = QStringLiteral("Title");
    // The three totals are a count over Title, a sum over Price and a distinct count over Artist.
    // The report footer shows them in this order, which is the order the footer texts are checked
    // in.
    l.totals << ReportTotal{QStringLiteral("n"), ReportTotal::Kind::Count, QStringLiteral("Title")}
             << ReportTotal{QStringLiteral("sum"), ReportTotal::Kind::Sum, QStringLiteral("Price")}
             << ReportTotal{QStringLiteral("artists"), ReportTotal::Kind::DistinctCount, QStringLiteral("Artist")};
    l.reportFooter.items << fieldItem(QStringLiteral("n"), 1680, ItemKind::Total)
                         << fieldItem(QStringLiteral("sum"), 4000, ItemKind::Total)
                         << fieldItem(QStringLiteral("artists"), 6000, ItemKind::Total);
    return l;
}

// Walks every page in order and keeps the text of each placed item whose source label matches,
// such as "detail", "group 1", "page header" or "report footer".
QStringList texts(const ReportPages &pages, const QString &source)
{
    QStringList out;
    for (const ReportPage &p : pages.pages)
        for (const PageItem &it : p.items)
            if (it.source == source)
                out << it.text;
    return out;
}

TEST(PageBuilderTest, groupsAscendingAndSortsStablyWithinTheGroup)
{
    const ReportLayout l = sample();
    // The rows cover a Null artist, two spellings of one artist, and equal titles that differ only
    // in case.
    std::vector<ReportRow> rows = {
        {QStringLiteral("b"), QStringLiteral("Zed"), 1.0},
        {QStringLiteral("B"), QStringLiteral("abba"), 2.0},
        {QStringLiteral("a"), QStringLiteral("Zed"), 3.0},
        {QStringLiteral("b"), QStringLiteral("ABBA"), 4.0},
        {QStringLiteral("x"), QVariant(), 5.0},
    };
    const ReportPages pages = PageBuilder(l).build(rows, QDate(2026, 1, 2));
    // Null group first; "abba" and "ABBA" are one group; equal titles keep the query's order.
    EXPECT_EQ(texts(pages, QStringLiteral("group 1")), QStringList({"abba", "Zed"}));
    // Within the abba group, "B" and "b" compare equal, so query order keeps B,2 before b,4. In
    // Zed, a,3 sorts before b,1. Ascending "abba" before "Zed" also shows the grouping ignores
    // case, since 'Z' sorts before 'a' by code.
    EXPECT_EQ(texts(pages, QStringLiteral("detail")),
              QStringList({"x", "5.00", "B", "2.00", "b", "4.00", "a", "3.00", "b", "1.00"}));
    // The footer reads 5 rows and 1+2+3+4+5 = 15.00. It counts 2 artists because the Null artist
    // is not counted and abba/ABBA count once.
    EXPECT_EQ(texts(pages, QStringLiteral("report footer")), QStringList({"5", "15.00", "2"}));
}

TEST(PageBuilderTest, currencySumIsExact)
{
    const ReportLayout l = sample();
    std::vector<ReportRow> rows;
    // 0.1 has no exact double; a thousand of them must still sum to 100.00, and the cents of
    // large amounts must survive.
    for (int i = 0; i < 1000; ++i)
        rows.push_back({QStringLiteral("t"), QStringLiteral("a"), 0.1});
    rows.push_back({QStringLiteral("t"), QStringLiteral("a"), 90071992547.41});
    rows.push_back({QStringLiteral("t"), QStringLiteral("a"), QVariant()});
    // The totals are computed from the arranged rows alone, with no page flow; each pair's second
    // member is the total's text.
    const auto totals = PageBuilder(l).totals(PageBuilder(l).arrange(rows));
    // The count runs over Title, so the Null-price row still counts: 1000 + 1 + 1 = 1002.
    EXPECT_EQ(totals[0].second, "1002"); // the Null price still has a title
    // 1000 × 0.1 = 100.00, plus 90071992547.41, gives 90071992647.41; the Null price adds nothing.
    EXPECT_EQ(totals[1].second, "90071992647.41");
}

TEST(PageBuilderTest, emptyRowsGiveOnePageWithZeroCountAndEmptySum)
{
    const ReportPages pages = PageBuilder(sample()).build({}, QDate(2026, 1, 2));
    ASSERT_EQ(pages.pages.size(), 1);
    // With no rows the footer yields two texts, both "0", where the filled report gave three.
    EXPECT_EQ(texts(pages, QStringLiteral("report footer")), QStringList({"0", "0"}));
    // Even an empty report carries its page header title.
    EXPECT_EQ(texts(pages, QStringLiteral("page header")), QStringList({"Sample"}));
}

TEST(PageBuilderTest, longReportsRepeatHeaderAndFooterOnEveryPageInsideThePaper)
{
    const ReportLayout l = sample();
    std::vector<ReportRow> rows;
    // The titles are zero-padded (t000 to t199) so that sorting by text matches the loop order.
    for (int i = 0; i < 200; ++i)
        rows.push_back({QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("a"), 1});
    const ReportPages pages = PageBuilder(l).build(rows, QDate(2026, 1, 2));
    // More than two pages means at least one page is neither the first nor the last.
    ASSERT_GT(pages.pages.size(), 2);
    // There is exactly one page header item per page.
    EXPECT_EQ(texts(pages, QStringLiteral("page header")).size(), pages.pages.size());
    QStringList numbers = texts(pages, QStringLiteral("page footer"));
    EXPECT_EQ(numbers.first(), "Page 1");
    EXPECT_EQ(numbers.last(), QStringLiteral("Page %1").arg(pages.pages.size()));
    int details = 0;
    for (const ReportPage &p : pages.pages)
        for (const PageItem &it : p.items) {
            // Every item, header and footer included, must lie between the top and bottom margins.
            EXPECT_GE(it.y, pages.setup.margin);
            EXPECT_LE(it.y + it.height, pages.setup.pageHeight() - pages.setup.margin) << it.text.toStdString();
            // A detail item at margin + 500 is the Title field shifted by the page margin, so each
            // of the 200 rows must appear exactly once.
            details += it.source == QLatin1String("detail") && it.x == pages.setup.margin + 500;
        }
    EXPECT_EQ(details, 200);
}

TEST(PageBuilderTest, wideLayoutsGoLandscape)
{
    ReportLayout l = sample();
    // The sample's widest item ends at 6000 + 2000 = 8000, which still fits in portrait.
    EXPECT_FALSE(PageBuilder::setupFor(l).landscape);
    l.detail.items << fieldItem(QStringLiteral("Title"), 14280);
    const PageSetup setup = PageBuilder::setupFor(l);
    EXPECT_TRUE(setup.landscape);
    // The added item spans 14280 to 16280; the check asks for a printable width of at least 14980.
    EXPECT_GE(setup.printableWidth(), 14280 + 2000 - 1300); // fits within the landscape width
}

TEST(PageBuilderTest, selectionDropsRowsBeforeGroupsAndTotals)
{
    ReportLayout l = sample();
    // Keeps only rows whose second column (Artist) is not Null.
    l.selection = [](const ReportRow &r) { return !r.value(1).isNull(); };
    const ReportPages pages = PageBuilder(l).build(
        {{QStringLiteral("a"), QVariant(), 1}, {QStringLiteral("b"), QStringLiteral("x"), 2}}, QDate(2026, 1, 2));
    EXPECT_EQ(pages.rowCount, 1);
    // The dropped row's price 1 is missing from the sum and its row from the count, so only 2.00
    // and one artist remain.
    EXPECT_EQ(texts(pages, QStringLiteral("report footer")), QStringList({"1", "2.00", "1"}));
}

TEST(ReportValueTest, textForms)
{
    struct Case
    {
        FieldType type;
        QVariant value;
        const char *text;
    };
    // Currency always shows two decimals, and -0.005 keeps its minus sign as -0.01. Date keeps
    // only the date part of a date-time string. Boolean maps 1/0 to True/False. Number drops a
    // zero fraction. A Null text is empty.
    const Case cases[] = {
        {FieldType::Currency, 12.5, "12.50"},
        {FieldType::Currency, qint64(7), "7.00"},
        {FieldType::Currency, -0.005, "-0.01"},
        {FieldType::Currency, 0.12345, "0.12"},
        {FieldType::Date, QStringLiteral("2024-02-29 10:11:12"), "2024-02-29"},
        {FieldType::Boolean, qint64(1), "True"},
        {FieldType::Boolean, qint64(0), "False"},
        {FieldType::Integer, qint64(-3), "-3"},
        {FieldType::Number, 12.0, "12"},
        {FieldType::Text, QVariant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportValue::text(c.type, c.value).toStdString(), c.text) << c.value.toString().toStdString();
}

} // namespace

namespace {

TEST(PageBuilderTest, groupHeadersNeverEndAPage)
{
    // Two levels of groups; whatever the number of rows before them, a header is followed on
    // its page by the inner header and a detail line.
    ReportLayout l = sample();
    ReportGroup inner;
    inner.key = QStringLiteral("Title");
    // An inner group on Title with its own header makes two headers stack in front of each new
    // artist.
    inner.header.items << fieldItem(QStringLiteral("Title"), 300, ItemKind::GroupValue);
    inner.header.height = 500;
    l.groups << inner;
    l.groups[0].header.height = 400;
    // Moving the last artist's row down one line per round places its two headers at every height
    // on a page, including just above the footer.
    for (int lead = 1; lead < 80; ++lead) {
        std::vector<ReportRow> rows;
        for (int i = 0; i < lead; ++i)
            rows.push_back({QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("A"), 1});
        rows.push_back({QStringLiteral("b"), QStringLiteral("B"), 1});
        const ReportPages pages = PageBuilder(l).build(rows, QDate(2026, 1, 2));
        for (const ReportPage &p : pages.pages) {
            // Holds the source of the last body item on the page, skipping page header and footer
            // items.
            QString lastBody;
            for (const PageItem &it : p.items)
                if (it.source != QLatin1String("page header") && it.source != QLatin1String("page footer"))
                    lastBody = it.source;
            EXPECT_FALSE(lastBody.startsWith(QLatin1String("group"))) << "lead " << lead;
        }
    }
}

} // namespace
