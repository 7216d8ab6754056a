// The renderer writes real PDF pages in the orientation the layout needs.
#include "platform/report/PageRenderer.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QString error;
        ASSERT_TRUE(PageRenderer::writePdf(pagesOf(c.pages, c.landscape), path, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), c.pages)
            << "pages";
        // Letter: 612 x 792 points; landscape swaps them.
        EXPECT_TRUE(pdf.contains(c.landscape ? "/MediaBox [0 0 792.000000 612.000000]" : "/MediaBox [0 0 612.000000 792.000000]"))
            << "media box";
    }
}

} // namespace
