// The View list's model and look: a refill under the same columns, and how its
// cells are painted.
#include "views/ViewListLook.h"
#include "views/ViewListModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

ViewRows rowsOf(const QList<QStringList> &cells, int columns)
{
    ViewRows rows;
    rows.clear(columns);
    for (const QStringList &row : cells) {
        for (const QString &cell : row)
            rows.addCell(QByteArrayView(cell.toUtf8()));
    }
    rows.squeeze();
    return rows;
}

const QList<ViewListModel::Column> TrackColumns = {
    {QStringLiteral("Track Title"), QStringLiteral("Track Title"), false},
    {QStringLiteral("No."), QStringLiteral("Track Number"), true},
};

TEST(ViewListModelTest, ARefillUnderTheSameColumnsReplacesTheRowsAndKeepsTheHeadings)
{
    ViewListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    setUpViewList(&view, &model);
    view.resize(400, 200);
    view.show();
    model.reset(TrackColumns, rowsOf({{"Blue Train", "1"}, {"Moment's Notice", "2"}}, 2));
    view.header()->resizeSection(0, 180);
    view.setCurrentIndex(model.index(1, 0));
    ASSERT_EQ(view.selectionModel()->selectedRows().size(), 1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.reset(TrackColumns, rowsOf({{"Giant Steps", "1"}, {"Cousin Mary", "2"}, {"Naima", "3"}}, 2));
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowText(2), QStringLiteral("Naima"));
    EXPECT_EQ(model.cell(1, QStringLiteral("Track Number")), QStringLiteral("2"));
    EXPECT_EQ(model.findItem(QStringLiteral("cous")), 1);
    EXPECT_EQ(model.findItem(QStringLiteral("blue")), -1);
    EXPECT_EQ(view.header()->sectionSize(0), 180);
    // Nothing of the rows shown before stays selected or current.
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty());

    // To no rows and back.
    model.reset(TrackColumns, rowsOf({}, 2));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.findItem(QString()), -1);
    model.reset(TrackColumns, rowsOf({{"Alabama", "4"}}, 2));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.findItem(QStringLiteral("ala")), 0);
    EXPECT_EQ(resets.count(), 0);

    // Other columns: the list is set up anew.
    model.reset({{QStringLiteral("CD Title"), QStringLiteral("CD Title"), false}}, rowsOf({{"Coltrane"}}, 1));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.headings(), QStringList{QStringLiteral("CD Title")});
    EXPECT_EQ(model.rowText(0), QStringLiteral("Coltrane"));
}

TEST(ViewListModelTest, CellsAndRowsOutsideTheListAreLeftAlone)
{
    ViewListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.reset(TrackColumns, rowsOf({{"Blue Train", "1"}, {"Naima", "2"}}, 2));
    for (const int row : {-1, 2, 3}) {
        EXPECT_FALSE(model.setCell(row, QStringLiteral("Track Number"), QStringLiteral("9"))) << row;
        model.removeRowAt(row);
        EXPECT_EQ(model.rowCount(), 2) << row;
        EXPECT_EQ(model.cell(row, QStringLiteral("Track Number")), QString()) << row;
        EXPECT_EQ(model.rowText(row), QString()) << row;
    }
    EXPECT_FALSE(model.setCell(0, QStringLiteral("No such key"), QStringLiteral("9")));
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(2, 0).isValid());
    EXPECT_FALSE(model.index(0, 2).isValid());
    // Inside: a changed cell and a removed row, the search following.
    EXPECT_TRUE(model.setCell(1, QStringLiteral("Track Number"), QStringLiteral("12")));
    EXPECT_EQ(model.cell(1, QStringLiteral("Track Number")), QStringLiteral("12"));
    model.removeRowAt(0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowText(0), QStringLiteral("Naima"));
    EXPECT_EQ(model.findItem(QStringLiteral("nai")), 0);
    EXPECT_EQ(model.findItem(QStringLiteral("blue")), -1);
}

// The pixels of rect in image that differ from color.
QList<QPoint> pixelsUnlike(const QImage &image, const QRect &rect, QRgb color)
{
    QList<QPoint> out;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != color)
                out.append(QPoint(x, y));
        }
    }
    return out;
}

// The style may shade a selection a little (a gradient, a frame round the current row).
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 16 && std::abs(qGreen(a) - qGreen(b)) <= 16 &&
           std::abs(qBlue(a) - qBlue(b)) <= 16;
}

TEST(ViewListLookTest, CellsShowTheSelectionTheirAlignmentAndStayInTheirColumn)
{
    ViewListModel model;
    QTreeView view;
    setUpViewList(&view, &model);
    model.reset({{QStringLiteral("Title"), QStringLiteral("Title"), false},
                 {QStringLiteral("No."), QStringLiteral("Track Number"), true},
                 {QStringLiteral("Empty"), QStringLiteral("Empty"), false}},
                rowsOf({{QString(60, QLatin1Char('W')), "7", ""}, {"Short", "12", ""}}, 3));
    view.resize(360, 140);
    view.header()->resizeSection(0, 100);
    view.header()->resizeSection(1, 80);
    view.header()->resizeSection(2, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(1, 0)); // selects the row; the first row is neither current nor selected
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    const auto pixels = [&](const QModelIndex &index) {
        const QRect r = view.visualRect(index);
        return QRect(QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                     QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1));
    };
    const QPalette::ColorGroup group = view.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QRgb base = view.palette().color(group, QPalette::Base).rgb();
    const QRgb highlight = view.palette().color(group, QPalette::Highlight).rgb();

    // The long title is cut at its column: the empty cell beside it is untouched.
    EXPECT_TRUE(pixelsUnlike(shot, pixels(model.index(0, 2)), base).isEmpty());
    EXPECT_FALSE(pixelsUnlike(shot, pixels(model.index(0, 0)), base).isEmpty());
    // A right-aligned number is drawn in the right half of its cell.
    const QRect number = pixels(model.index(0, 1));
    const QList<QPoint> ink = pixelsUnlike(shot, number, base);
    ASSERT_FALSE(ink.isEmpty());
    for (const QPoint &p : ink)
        ASSERT_GT(p.x(), number.center().x()) << "number drawn at x " << p.x();
    // The selected row is highlighted in every column, its text drawn over it.
    const QRect selectedEmpty = pixels(model.index(1, 2));
    const QRect selectedTitle = pixels(model.index(1, 0));
    EXPECT_TRUE(near(shot.pixel(selectedEmpty.center()), highlight));
    EXPECT_TRUE(near(shot.pixel(selectedTitle.right() - 2, selectedTitle.center().y()), highlight));
    // Its text in the selection's text colour, not the list's: the pixel least
    // like the selection is nearer the one than the other.
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    QRgb ink0 = highlight;
    for (const QPoint &p : pixelsUnlike(shot, selectedTitle.adjusted(2, 2, -2, -2), highlight)) {
        if (distance(shot.pixel(p), highlight) > distance(ink0, highlight))
            ink0 = shot.pixel(p);
    }
    const QRgb selectedText = view.palette().color(group, QPalette::HighlightedText).rgb();
    const QRgb plainText = view.palette().color(group, QPalette::Text).rgb();
    EXPECT_LT(distance(ink0, selectedText), distance(ink0, plainText)) << std::hex << ink0;
}

} // namespace
