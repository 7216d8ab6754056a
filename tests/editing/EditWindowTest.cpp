#include "tests/mainwindow/MainWindowRun.h"

#include "editing/EditScreen.h"
#include "tests/fixtures/HeadingClick.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QMenu>

namespace {

// The assembled main window shown, and its Edit screen, on which the navigation item
// with this key has been clicked.
EditScreen *showEditScreen(frmMain &window, const QString &itemKey)
{
    window.show();
    auto *edit = window.findChild<EditScreen *>();
    if (!edit)
        return nullptr;
    window.ItemClick(itemKey);
    QCoreApplication::processEvents();
    return edit;
}

QPoint rowCentre(QTreeWidget *list, const QString &text, int column = 0)
{
    const auto found = list->findItems(text, Qt::MatchExactly, column);
    return found.isEmpty() ? QPoint(-1, -1) : list->visualItemRect(found.constFirst()).center();
}

} // namespace

// New from the menu, then typing: the window's key preview offers OK, and OK stores.
TEST(EditWindow, newTypedAndOkStoresThroughTheMainWindow)
{
    MainWindowRun run;
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Music Style"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(run.state.CurrentScreen, Screen::MusicStyle);
    QPushButton *ok = edit->button(QStringLiteral("cmdOK"));
    EXPECT_FALSE(ok->isEnabled());

    ASSERT_TRUE(window.runOperation(QStringLiteral("mnuFileNew")));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Adding);
    EXPECT_FALSE(ok->isEnabled());
    QLineEdit *style = edit->box(QStringLiteral("txtStyle"));
    style->setFocus();
    QTest::keyClicks(style, QStringLiteral("Ska"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(window.commands().toolbarButton(QStringLiteral("tbrEdit"), QStringLiteral("New"))->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(run.catalogue.count(QStringLiteral("Music Styles")), 2);
    EXPECT_FALSE(edit->lvwEdit()->findItems(QStringLiteral("Ska"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Idle);

    // Typing in the search box or a locked field offers nothing.
    QTest::keyClicks(edit->txtEditSearch(), QStringLiteral("s"));
    EXPECT_FALSE(ok->isEnabled());
}

// Real presses on the lists of the assembled window: a left click shows the row, a
// right click offers the popup for the row under the pointer, a double click edits.
TEST(EditWindow, mousePressesOnTheEditListAndTheSongList)
{
    MainWindowRun run;
    run.catalogue.addFaultRows();
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Artist"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidget *list = edit->lvwEdit();
    QWidget *viewport = list->viewport();
    ASSERT_GE(rowCentre(list, QStringLiteral("Pink Floyd")).y(), 0);

    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(list, QStringLiteral("Pink Floyd")));
    EXPECT_EQ(edit->editedKey(), QStringLiteral("Pink Floyd"));
    EXPECT_TRUE(window.commands().menuItem(QStringLiteral("mnuEditModify"))->isEnabled());

    QStringList captions;
    edit->setPopupRunner([&](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions())
            captions.append(a->text());
        return nullptr;
    });
    QTest::mouseClick(viewport, Qt::RightButton, {}, rowCentre(list, QStringLiteral("Beatles, The")));
    EXPECT_TRUE(captions.contains(QStringLiteral("&Modify \"Beatles, The\""))) << captions.join('|').toStdString();
    EXPECT_EQ(edit->editedKey(), QStringLiteral("Beatles, The"));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Idle);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowCentre(list, QStringLiteral("Pink Floyd")));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Modifying);
    EXPECT_EQ(edit->editedKey(), QStringLiteral("Pink Floyd"));
    EXPECT_TRUE(edit->button(QStringLiteral("cmdOK"))->isEnabled());

    // The song list: a click offers Modify, a double click edits the track, a right
    // click opens its What's This menu.
    window.ItemClick(QStringLiteral("3Track Title"));
    QCoreApplication::processEvents();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(list, QStringLiteral("The Wall")));
    QTreeWidget *songs = edit->lvwSongs();
    ASSERT_EQ(songs->topLevelItemCount(), 3);
    QWidget *songView = songs->viewport();
    QTest::mouseClick(songView, Qt::LeftButton, {}, rowCentre(songs, QStringLiteral("2"), 1));
    EXPECT_TRUE(window.commands().menuItem(QStringLiteral("mnuEditModify"))->isEnabled());
    QTest::mouseDClick(songView, Qt::LeftButton, {}, rowCentre(songs, QStringLiteral("2"), 1));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Modifying);
    EXPECT_EQ(edit->box(QStringLiteral("txtTrack"))->text(), QStringLiteral("The Thin Ice"));
    EXPECT_EQ(edit->editedTrackNumber(), 2);

    QString menuShown;
    QTimer::singleShot(0, &window, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = popup->objectName();
            popup->close();
        }
    });
    QTest::mouseClick(songView, Qt::RightButton, {}, rowCentre(songs, QStringLiteral("3"), 1));
    EXPECT_EQ(menuShown, QStringLiteral("mnuPopupHelp"));
    EXPECT_EQ(songs->selectedItems().value(0)->text(1), QStringLiteral("3"));
}

// On the Track Title screen a new track needs a CD: a click below the CDs takes New
// away from the menu and from the Edit toolbar alike, and a CD row offers it again.
TEST(EditWindow, onTheTrackScreenNewFollowsTheChosenCdOnTheMenuAndTheToolbar)
{
    MainWindowRun run;
    run.catalogue.addFaultRows();
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Track Title"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAction *menuNew = window.commands().menuItem(QStringLiteral("mnuFileNew"));
    QAction *toolbarNew = window.commands().toolbarButton(QStringLiteral("tbrEdit"), QStringLiteral("New"));
    ASSERT_NE(toolbarNew, nullptr);
    QTreeWidget *list = edit->lvwEdit();
    const QPoint below(5, list->viewport()->height() - 2);
    ASSERT_EQ(list->itemAt(below), nullptr);
    struct Step
    {
        const char *what;
        QPoint at;
        bool newOffered;
    } steps[] = {
        {"a CD", rowCentre(list, QStringLiteral("The Wall")), true},
        {"below the CDs", below, false},
        {"a CD again", rowCentre(list, QStringLiteral("Help")), true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, s.at);
        EXPECT_EQ(menuNew->isEnabled(), s.newOffered);
        EXPECT_EQ(toolbarNew->isEnabled(), s.newOffered);
    }
}

// Before a CD is chosen the song list is empty but shows its headings, also after the
// CDs are listed again.
TEST(EditWindow, theSongListShowsItsHeadingsBeforeACdIsChosen)
{
    MainWindowRun run;
    run.catalogue.addFaultRows();
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Track Title"));
    ASSERT_NE(edit, nullptr);
    QTreeWidget *songs = edit->lvwSongs();
    for (const char *when : {"opened", "listed again"}) {
        SCOPED_TRACE(when);
        ASSERT_EQ(songs->topLevelItemCount(), 0);
        ASSERT_EQ(songs->columnCount(), 4);
        EXPECT_TRUE(songs->isColumnHidden(0));
        QStringList headings;
        for (int c = 1; c < 4; ++c) {
            headings.append(songs->headerItem()->text(c));
            EXPECT_GT(songs->columnWidth(c), 0) << c;
        }
        EXPECT_EQ(headings.join(QLatin1Char('|')).toStdString(), "No.|Track Title|Time ");
        window.ItemClick(QStringLiteral("3CD Title"));
        window.ItemClick(QStringLiteral("3Track Title"));
        QCoreApplication::processEvents();
    }
}

// The Track button's trip through the main window's own screen switch, and Back.
TEST(EditWindow, trackTripThroughTheMainWindowAndBack)
{
    MainWindowRun run;
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3CD Title"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(window.runOperation(QStringLiteral("mnuFileNew")));
    QLineEdit *title = edit->box(QStringLiteral("txtCDTitle"));
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Revolver"));
    QPushButton *track = edit->button(QStringLiteral("cmdTrack"));
    ASSERT_TRUE(track->isEnabled());
    QTest::mouseClick(track, Qt::LeftButton);
    EXPECT_EQ(run.state.CurrentScreen, Screen::TrackTitle);
    EXPECT_EQ(run.get(QStringLiteral("Properties"), QStringLiteral("ItemKey")).toString(),
              QStringLiteral("3Track Title"));
    EXPECT_TRUE(track->isVisible());
    EXPECT_EQ(track->text(), QStringLiteral("&Back"));
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Adding);

    QLineEdit *song = edit->box(QStringLiteral("txtTrack"));
    song->setFocus();
    QTest::keyClicks(song, QStringLiteral("Taxman"));
    QTest::mouseClick(track, Qt::LeftButton);
    EXPECT_EQ(run.state.CurrentScreen, Screen::CDTitle);
    EXPECT_EQ(run.catalogue.count(QStringLiteral("Tracks")), 1);
    EXPECT_EQ(edit->mode(), EditScreen::Mode::Modifying);
    EXPECT_EQ(title->text(), QStringLiteral("Revolver"));
    EXPECT_EQ(track->text(), QStringLiteral("&Track"));
    EXPECT_TRUE(edit->button(QStringLiteral("cmdOK"))->isEnabled());
}

// Every way to Delete in the assembled window (the Edit menu, the Edit toolbar, the
// Delete key on the song list, the Edit list's popup) deletes the selected track, and
// the row at its place is selected afterwards.
TEST(EditWindow, everyWayToDeleteATrackDeletesItAndSelectsTheRowAtItsPlace)
{
    MainWindowRun run;
    run.catalogue.addFaultRows();
    for (int number = 1; number <= 5; ++number)
        run.catalogue.addTrack(QStringLiteral("Help!"), number, QStringLiteral("Song %1").arg(number));
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Track Title"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeWidget *songs = edit->lvwSongs();
    QTest::mouseClick(edit->lvwEdit()->viewport(), Qt::LeftButton, {},
                      rowCentre(edit->lvwEdit(), QStringLiteral("Help!")));
    ASSERT_EQ(songs->topLevelItemCount(), 5);
    const std::function<void()> ways[] = {
        [&] { window.commands().menuItem(QStringLiteral("mnuEditDelete"))->trigger(); },
        [&] { window.commands().toolbarButton(QStringLiteral("tbrEdit"), QStringLiteral("Delete"))->trigger(); },
        [&] { QTest::keyClick(songs, Qt::Key_Delete); },
        [&] { window.runOperation(QStringLiteral("mnuPopupEditDelete")); },
    };
    for (const auto &way : ways) {
        const int count = songs->topLevelItemCount();
        SCOPED_TRACE(count);
        QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(songs, QStringLiteral("2"), 1));
        ASSERT_EQ(songs->selectedItems().size(), 1);
        const QString title = songs->selectedItems().first()->text(2);
        run.boxes.queueAnswer(MsgAnswer::Yes);
        way();
        QCoreApplication::processEvents();
        ASSERT_EQ(songs->topLevelItemCount(), count - 1);
        EXPECT_TRUE(songs->findItems(title, Qt::MatchExactly, 2).isEmpty());
        // Shown selected: the whole row, not only its hidden first column.
        EXPECT_TRUE(songs->selectionModel()->isRowSelected(std::min(2, count - 1) - 1, QModelIndex()));
        EXPECT_EQ(songs->selectedItems().size(), 1);
    }
    EXPECT_EQ(run.boxes.shown().size(), 4);
}

// The Refresh button on an Edit screen of the assembled window: the order a heading click chose
// goes, and the list loads again in its first column's order.
TEST(EditWindow, refreshUnsortsTheEditListOfTheWindow)
{
    MainWindowRun run;
    frmMain &window = run.start();
    EditScreen *edit = showEditScreen(window, QStringLiteral("3Artist"));
    ASSERT_NE(edit, nullptr);
    QTreeWidget *list = edit->lvwEdit();
    HeadingClick::click(list->header(), 0);
    HeadingClick::click(list->header(), 0);
    ASSERT_TRUE(list->isSortingEnabled());
    ASSERT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    window.commands().toolbarButton(QStringLiteral("tbrEdit"), QStringLiteral("Refresh"))->trigger();
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}
