// The renderer writes real PDF pages in the orientation the layout needs.
#include "platform/report/PageRenderer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the given number of pages, each holding one text line with a non-ASCII letter at (360,
// 360) and a rule at y 700 that is 11398 wide.
ReportPages pagesOf(int count, bool landscape)
{
    ReportPages pages;
    pages.title = QStringLiteral("Test");
    pages.setup.landscape = landscape;
    for (int i = 0; i < count; ++i) {
        ReportPage page;
        PageItem text;
        text.x = 360;
        text.y = 360;
        text.height = 240;
        text.text = QStringLiteral("Page %1 Café").arg(i + 1);
        PageItem rule;
        rule.kind = PageItem::Kind::Rule;
        rule.x = 360;
        rule.y = 700;
        rule.width = 11398;
        page.items << text << rule;
        pages.pages << page;
    }
    return pages;
}

TEST(PageRendererTest, writesOnePdfPagePerReportPageInTheRightOrientation)
{
    struct Case
    {
        int pages;
        bool landscape;
    };
    // Covers one portrait page and three landscape pages.
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        // Each round gets its own directory, which is removed when the round ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QString error;
        ASSERT_TRUE(PageRenderer::writePdf(pagesOf(c.pages, c.landscape), path, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        // A page object is "/Type /Page" followed by a newline, carriage return or space; this
        // leaves out "/Type /Pages".
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), c.pages)
            << "pages";
        // Letter: 612 x 792 points; landscape swaps them.
        EXPECT_TRUE(pdf.contains(c.landscape ? "/MediaBox [0 0 792.000000 612.000000]"
                                             : "/MediaBox [0 0 612.000000 792.000000]"))
            << "media box";
    }
}

} // namespace

namespace {

// Returns true at the first pixel inside the box, edges included, whose gray value is below 128.
bool darkIn(const QImage &image, const QRect &box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(PageRendererTest, drawsItemsAtTheirTwipsAndClipsTextToItsWidth)
{
    ReportPage page;
    PageItem rule;
    rule.kind = PageItem::Kind::Rule;
    rule.x = 1440; // one inch: 96 pixels at the scale below
    rule.y = 1440;
    rule.width = 2880;
    PageItem clipped;
    clipped.x = 1440;
    clipped.y = 2880;
    clipped.width = 720; // half an inch: 48 pixels
    clipped.height = 240;
    clipped.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    PageItem right;
    right.x = 1440;
    right.y = 4320;
    right.width = 2880;
    right.height = 240;
    right.align = Qt::AlignRight;
    right.text = QStringLiteral("12.50");
    page.items << rule << clipped << right;

    // A white 600 × 600 canvas at 96/1440 pixels per twip, so 1440 twips map to 96 pixels.
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::drawPage(painter, page, 96.0 / 1440);
    painter.end();

    // The rule runs from 1440 to 4320 twips, which is 96 to 288 pixels, at y 96.
    EXPECT_TRUE(darkIn(image, QRect(100, 95, 180, 3))); // the rule from 96 to 288
    // There is no ink left of 90 or right of 292 around the rule.
    EXPECT_FALSE(darkIn(image, QRect(0, 90, 90, 15)));
    EXPECT_FALSE(darkIn(image, QRect(292, 90, 100, 15)));
    // The clipped text starts at y 2880 twips, which is 192 pixels, and is 240 twips (16 pixels)
    // tall.
    EXPECT_TRUE(darkIn(image, QRect(96, 192, 48, 16)));    // text inside its box
    EXPECT_FALSE(darkIn(image, QRect(146, 185, 200, 30))); // nothing past its width
    // The right-aligned item spans 96 to 288 pixels, so its short text has ink just before 288 and
    // none near its left end.
    EXPECT_TRUE(darkIn(image, QRect(250, 288, 38, 16)));   // right-aligned: ends at 288
    EXPECT_FALSE(darkIn(image, QRect(96, 285, 120, 30)));
}

} // namespace
