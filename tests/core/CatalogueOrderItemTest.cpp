// Rows of the lists the program sorts itself: texts in the catalogue's order, numbers
// by value, in both directions.
#include "core/ui/CatalogueOrderItem.h"
#include "platform/dao/Database.h"
#include "platform/dao/RowView.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Names that letter case, punctuation, accents and digits would order differently.
const QStringList Names{"pink floyd", "AC/DC", "Who, The", "Abba", "élan", "Zappa", "Émile",
                        "abc",        "10cc",  "9 Lives",  "b",    "ß",    "Ärzte"};

// The order the catalogue gives the names: its own ORDER BY on a text column.
QStringList catalogueOrder(const QStringList &names)
{
    // A fresh catalogue gets each name as a music style, so the database's own ORDER BY gives the
    // reference order; the row the fixture already holds, "*Unknown Style*", is then removed so
    // only the names remain.
    CatalogueFixture catalogue;
    for (const QString &name : names)
        catalogue.addStyle(name);
    QStringList ordered;
    catalogue.database()->readRows(QStringLiteral("SELECT [Music Style] FROM [Music Styles] ORDER BY [Music Style]"),
                                   {}, [&](const dao::RowView &row) { ordered.append(row.text(0).toString()); });
    ordered.removeAll(QStringLiteral("*Unknown Style*"));
    return ordered;
}

// Reads one column top to bottom, in whatever order the list currently has.
QStringList column(const QTreeWidget &list, int column)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts.append(list.topLevelItem(i)->text(column));
    return texts;
}

} // namespace

TEST(CatalogueOrderItem, textsSortInTheCataloguesOrder_numbersByValue)
{
    QTreeWidget list;
    list.setColumnCount(2);
    // One number per name (13 each), with negative, zero and multi-digit values, so text order
    // ("1000" before "11") and value order differ.
    const QList<int> numbers{10, 9, 100, -1, 0, 25, 3, 2, 1000, 11, 7, 30, 5};
    for (qsizetype i = 0; i < Names.size(); ++i) {
        auto *row = new CatalogueOrderItem({Names.at(i)});
        // Stored as an int under DisplayRole so the item compares the column by value, not as
        // text.
        row->setData(1, Qt::DisplayRole, numbers.at(i));
        list.addTopLevelItem(row);
    }
    const QStringList texts = catalogueOrder(Names);
    // Guards against the catalogue dropping or merging any name, which would make the expected
    // lists shorter than the rows.
    ASSERT_EQ(texts.size(), Names.size());
    QStringList textsDown = texts;
    std::reverse(textsDown.begin(), textsDown.end());
    QList<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    QStringList byValue;
    // The expected numeric column is the sorted values turned back to text: -1, 0, 2, 3, 5, 7, 9,
    // 10, 11, 25, 30, 100, 1000.
    for (int n : sorted)
        byValue.append(QString::number(n));
    QStringList byValueDown = byValue;
    std::reverse(byValueDown.begin(), byValueDown.end());

    const struct
    {
        int column;
        Qt::SortOrder order;
        QStringList expected;
    } cases[] = {
        {0, Qt::AscendingOrder, texts},
        {0, Qt::DescendingOrder, textsDown},
        {1, Qt::AscendingOrder, byValue},
        {1, Qt::DescendingOrder, byValueDown},
    };
    for (const auto &c : cases) {
        // Qt::DescendingOrder is 1 and AscendingOrder 0, so a nonzero order reads as descending.
        SCOPED_TRACE(testing::Message() << "column " << c.column << (c.order ? " descending" : " ascending"));
        list.sortItems(c.column, c.order);
        EXPECT_EQ(column(list, c.column), c.expected);
    }
    // Fixed points independent of the catalogue: ignoring case "ab" precedes "ac", and "pink
    // floyd" precedes "Who, The" although a byte order would put the capital W first.
    EXPECT_LT(texts.indexOf(QStringLiteral("Abba")), texts.indexOf(QStringLiteral("AC/DC")));
    EXPECT_LT(texts.indexOf(QStringLiteral("pink floyd")), texts.indexOf(QStringLiteral("Who, The")));
}

// A row added to a list that keeps itself sorted goes into the catalogue's place.
TEST(CatalogueOrderItem, aRowAddedToASortedListGoesIntoItsPlace)
{
    QTreeWidget list;
    // With sorting on, each added row is placed by the item's own comparison as it arrives.
    list.setSortingEnabled(true);
    list.sortItems(0, Qt::AscendingOrder);
    for (const QString &name : Names)
        list.addTopLevelItem(new CatalogueOrderItem({name}));
    EXPECT_EQ(column(list, 0), catalogueOrder(Names));
}

TEST(CatalogueOrderItem, comparesTextsWithoutRegardToCaseAndNumbersByValue)
{
    const struct
    {
        QVariant a, b;
        int sign;
    } cases[] = {
        {QStringLiteral("abba"), QStringLiteral("ABBA"), 0},
        {QStringLiteral("Abba"), QStringLiteral("AC/DC"), -1},
        {QStringLiteral("pink floyd"), QStringLiteral("Who, The"), -1},
        {QStringLiteral("Émile"), QStringLiteral("émile"), 0},
        {QStringLiteral("Zappa"), QStringLiteral("élan"), -1},
        {QStringLiteral("10"), QStringLiteral("9"), -1}, // texts stay texts, as in the catalogue
        {10, 9, 1},
        {9, 10.5, -1},
        {qint64(1) << 40, 7, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a.toString().toStdString() + " vs " + c.b.toString().toStdString());
        // compare may return any magnitude; (got > 0) - (got < 0) folds it to -1, 0 or 1. The 2^40
        // case checks that a value too wide for int is still compared correctly.
        const int got = CatalogueOrderItem::compare(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
    }
}
