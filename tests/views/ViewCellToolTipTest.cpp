// The View list's cells tell their whole text in a tool tip, as it is stored.
#include "tests/fixtures/ShownText.h"
#include "tests/views/ViewScreenHarness.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Markup in a disc's title or an artist's name is text: the tip shows it as typed.
TEST(ViewCellToolTip, showsTheCellsTextAsStored)
{
    ViewScreenHarness h;
    const QString titles[] = {
        QStringLiteral("<b>x</b>"),
        QStringLiteral("a < b & c"),
        QStringLiteral("<font size=7>big</font>"),
        QStringLiteral("&lt;b&gt; Live"),
        QStringLiteral("<b>Side one</b>\nSide two"),
        QStringLiteral("Abbey Road"),
    };
    for (const QString &title : titles)
        h.fx.addDisc(title, QStringLiteral("<i>Prince</i>"));
    h.open(QStringLiteral("Artist"));
    h.host->mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.host->mainWindow()));
    QTreeView &list = h.list();
    ASSERT_EQ(h.model().rowCount(), int(std::size(titles)));

    for (int row = 0; row < h.model().rowCount(); ++row) {
        for (int column : {0, 1}) {
            const QModelIndex cell = h.model().index(row, column);
            const QString stored = cell.data(Qt::DisplayRole).toString();
            SCOPED_TRACE(stored.toStdString());
            list.scrollTo(cell);
            const ShownText::Shown shown = ShownText::toolTip(list.viewport(), list.visualRect(cell).center());
            ASSERT_TRUE(shown.found);
            EXPECT_EQ(shown.text, stored);
            EXPECT_FALSE(shown.formatted);
        }
    }
}

} // namespace
