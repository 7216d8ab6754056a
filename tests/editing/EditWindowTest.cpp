#include "tests/mainwindow/MainWindowRun.h"

#include "editing/EditScreen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// New from the menu, then typing: the window's key preview offers OK, and OK stores.
TEST(EditWindow, newTypedAndOkStoresThroughTheMainWindow)
{
    MainWindowRun run;
    frmMain &window = run.start();
    window.show();
    auto *edit = window.findChild<EditScreen *>();
    ASSERT_NE(edit, nullptr);
    window.ItemClick(QStringLiteral("3Music Style"));
    QCoreApplication::processEvents();
    EXPECT_EQ(run.state.CurrentScreen, QStringLiteral("Music Style"));
    QPushButton *ok = edit->button(QStringLiteral("cmdOK"));
    EXPECT_FALSE(ok->isEnabled());

    ASSERT_TRUE(window.runOperation(QStringLiteral("mnuFileNew")));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Adding);
    EXPECT_FALSE(ok->isEnabled());
    QLineEdit *style = edit->box(QStringLiteral("txtStyle"));
    style->setFocus();
    QTest::keyClicks(style, QStringLiteral("Ska"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(window.toolbarButton(QStringLiteral("tbrEdit"), QStringLiteral("New"))->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(run.catalogue.count(QStringLiteral("Music Styles")), 2);
    EXPECT_FALSE(edit->lvwEdit()->findItems(QStringLiteral("Ska"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Idle);

    // Typing in the search box or a locked field offers nothing.
    QTest::keyClicks(edit->txtEditSearch(), QStringLiteral("s"));
    EXPECT_FALSE(ok->isEnabled());
}
