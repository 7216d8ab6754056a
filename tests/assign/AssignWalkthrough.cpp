// What a user does with the assignment windows, on a real display (run it under
// xvfb-run), with the desktop's own drag and drop: opens Magazine Assignment, drags
// a CD from the View list into slot 3, looks at View CDs by Magazine, drags the CD
// out again, builds a custom play list of the demo disc and lets the player play it.
// It prints each step's result and leaves a picture of the screen after each step:
//   orvak_assign_walkthrough <folder>
#include "tests/mainwindow/MainWindowRun.h"

#include "assign/ui/AssignmentToggles.h"
#include "assign/ui/frmMags.h"
#include "assign/ui/frmPlayList.h"
#include "player/ui/CDPlayerScreen.h"
#include "views/ViewListModel.h"
#include "views/ViewScreen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>

namespace {

QDir out;
int failures = 0;

void picture(const char *name)
{
    QTest::qWait(300);
    QApplication::primaryScreen()->grabWindow(0).save(out.filePath(QString::fromLatin1(name) + ".png"));
}

void check(bool ok, const QString &what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
    failures += ok ? 0 : 1;
}

// A drag with the desktop's drag and drop: a press, a move past the drag distance
// (the drag runs from here until the drop), the pointer onto the target and a release.
void drag(QWidget *from, QPoint fromPoint, QWidget *to, QPoint toPoint)
{
    QTimer::singleShot(400, to, [to, toPoint] {
        QTest::mouseMove(to, toPoint);
        QTimer::singleShot(400, to, [to, toPoint] {
            QTest::mouseMove(to, toPoint + QPoint(1, 1));
            QTimer::singleShot(400, to,
                               [to, toPoint] { QTest::mouseRelease(to, Qt::LeftButton, {}, toPoint + QPoint(1, 1)); });
        });
    });
    QTest::mousePress(from, Qt::LeftButton, {}, fromPoint);
    QTest::mouseMove(from, fromPoint + QPoint(QApplication::startDragDistance() + 5, 0));
    QMouseEvent move(QEvent::MouseMove, fromPoint + QPoint(QApplication::startDragDistance() + 5, 0),
                     from->mapToGlobal(fromPoint + QPoint(QApplication::startDragDistance() + 5, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(from, &move);
    QTest::qWait(1500);
}

QString placeOf(MainWindowRun &run, const char *title)
{
    auto rs = run.catalogue.database()->openRecordset(
        QStringLiteral("SELECT \"Magazine\", \"Slot\" FROM \"Discs\" WHERE \"CD Title\" = ?"),
        {QString::fromLatin1(title)});
    return rs->value(0).isNull() ? QStringLiteral("(none)")
                                 : rs->value(0).toString() + QLatin1Char('/') + rs->value(1).toString();
}

} // namespace

int main(int argc, char **argv)
{
    // The demo disc image comes from the build tree unless told otherwise, as in the tests.
    if (qEnvironmentVariableIsEmpty("ORVAK_SHARE_DIR"))
        qputenv("ORVAK_SHARE_DIR", ORVAK_TEST_SHARE_DIR);
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QDir().mkpath(app.arguments().at(1));
    out = QDir(app.arguments().at(1));

    MainWindowRun run;
    // The catalogue as the user has made it on the Edit screens and Offline Link: a
    // magazine, two discs, and the demo disc linked to its title with its three tracks.
    run.catalogue.addMagazine(QStringLiteral("Living Room"), 12);
    run.catalogue.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("The Beatles"), QStringLiteral("Rock"));
    run.catalogue.addDisc(QStringLiteral("Kind of Blue"), QStringLiteral("Miles Davis"), QStringLiteral("Jazz"));
    run.catalogue.addDisc(QStringLiteral("Test Tones"), QStringLiteral("Signal Lab"), QStringLiteral("Noise"));
    run.catalogue.addTrack(QStringLiteral("Test Tones"), 1, QStringLiteral("First Tone"), 0, 3);
    run.catalogue.addTrack(QStringLiteral("Test Tones"), 2, QStringLiteral("Second Tone"), 0, 4);
    run.catalogue.addTrack(QStringLiteral("Test Tones"), 3, QStringLiteral("Third Tone"), 0, 5);
    run.catalogue.database()->execute(
        QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = '11000D03' WHERE \"CD Title\" = 'Test Tones'"));
    run.set(QStringLiteral("Properties"), QStringLiteral("Magazine Assign"), true);
    run.set(QStringLiteral("Properties"), QStringLiteral("ItemKey"), QStringLiteral("2CD Title"));
    run.set(QStringLiteral("Appearance"), QStringLiteral("Remote Top"), 0);
    frmMain &w = run.start();
    w.setGeometry(0, 0, 900, 650);
    w.show();
    QTest::qWaitForWindowExposed(&w);

    // 1. View > Magazine Assignment.
    w.commands().menuItem(QStringLiteral("mnuViewMagAssign"))->trigger();
    auto *toggles = w.findChild<AssignmentToggles *>();
    frmMags *mags = toggles->magazineWindow();
    check(mags && mags->isVisible() && mags->chosenMagazine() == "Living Room",
          "Magazine Assignment is open on Living Room");
    // Where the window places itself: the right edge of the screen, halfway down.
    picture("1-magazine-window");

    // 2. Abbey Road from the View list into slot 3.
    QTreeView *lvwView = w.list(QStringLiteral("lvwView"));
    ViewListModel *model = w.viewScreen()->model();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        row = model->rowText(r) == "Abbey Road" ? r : row;
    QTreeWidget *slotList = mags->lvwMags();
    drag(lvwView->viewport(), lvwView->visualRect(model->index(row, 0)).center(), slotList->viewport(),
         slotList->visualItemRect(slotList->topLevelItem(2)).center());
    check(placeOf(run, "Abbey Road") == "Living Room/3", "Abbey Road is in slot 3: " + placeOf(run, "Abbey Road"));
    check(mags->slotTitle(3) == "Abbey Road", "slot 3 shows Abbey Road");
    picture("2-dropped-into-slot-3");

    // 3. View CDs by Magazine.
    w.ItemClick(QStringLiteral("2Magazine"));
    QTest::qWait(200);
    bool listed = false;
    for (int r = 0; r < model->rowCount(); ++r)
        listed = listed || (model->cell(r, "CD Title") == "Abbey Road" && model->cell(r, "Slot").trimmed() == "3");
    check(listed, "View CDs by Magazine lists Abbey Road in slot 3");
    picture("3-view-by-magazine");

    // 4. Abbey Road dragged out of its slot onto the window's frame.
    drag(slotList->viewport(), slotList->visualItemRect(slotList->topLevelItem(2)).center(), mags->fraMags(),
         QPoint(4, 4));
    check(placeOf(run, "Abbey Road") == "(none)", "Abbey Road is in no magazine: " + placeOf(run, "Abbey Road"));
    check(model->rowCount() == 0, "View CDs by Magazine lists no disc");
    picture("4-dragged-out");

    // 5. The demo disc's custom play list: tracks 3, 1, 2.
    w.commands().menuItem(QStringLiteral("mnuViewMagAssign"))->trigger();
    w.GroupClick(QStringLiteral("1"));
    auto *player = w.findChild<CDPlayerScreen *>();
    player->CD_Refresh();
    QTest::qWait(300);
    w.commands().menuItem(QStringLiteral("mnuViewListAssign"))->trigger();
    frmPlayList *list = toggles->playListWindow();
    check(list != nullptr, "Play List Assignment is open on " + w.findChild<QLabel *>("lblCDTitle")->text());
    if (!list)
        return 1;
    list->move(920, 100);
    auto *lvwPlayList = qobject_cast<QTreeWidget *>(w.list(QStringLiteral("lvwPlayList")));
    for (int track : {3, 1, 2}) {
        QTreeWidget *entries = list->lvwList();
        drag(lvwPlayList->viewport(), lvwPlayList->visualItemRect(lvwPlayList->topLevelItem(track - 1)).center(),
             entries->viewport(),
             entries->visualItemRect(entries->topLevelItem(entries->topLevelItemCount() - 1)).center());
    }
    check(list->slotTexts() == QStringList({"3", "1", "2", "?"}), "the play list reads " + list->slotTexts().join(' '));
    picture("5-play-list-built");

    // 6. Closing hands it to the player, which plays it in that order.
    list->close();
    QTest::qWait(200);
    QStringList order;
    for (int i = 0; i < lvwPlayList->topLevelItemCount(); ++i)
        order << lvwPlayList->topLevelItem(i)->text(1);
    check(order == QStringList({"3", "1", "2"}), "the player shows the custom play list " + order.join(' '));
    player->frame().transportButton(QStringLiteral("Play"))->trigger();
    QStringList played;
    auto *lblTrack = w.findChild<QLabel *>(QStringLiteral("lblTrack"));
    for (int waited = 0; waited < 16000 && played.size() < 3; waited += 250) {
        QTest::qWait(250);
        const QString track = lblTrack->text().trimmed();
        if (!track.isEmpty() && (played.isEmpty() || played.last() != track))
            played << track;
        if (waited == 1000)
            picture("6-playing-the-play-list");
    }
    check(played == QStringList({"3", "1", "2"}), "the player played tracks " + played.join(' '));
    return failures == 0 ? 0 : 1;
}
