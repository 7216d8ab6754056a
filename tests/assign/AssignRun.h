/*
 * Sets up the assignment tests on top of MainWindowRun: the constructor fills the catalogue and
 * settings and swaps the sound service for one driven by a manual clock with a null audio output.
 * startShown starts and shows the window and, on the player screen, refreshes the player before
 * any drag. The other members find the assignment windows and lists, turn rows and slots into
 * points for the mouse, and read or write a disc's magazine, slot and play list straight in the
 * database, so tests can arrange and check state behind the window. The destructor closes the
 * window and fails the test for every box that was shown.
 */
#pragma once

#include "tests/mainwindow/MainWindowRun.h"

#include "assign/ui/AssignmentToggles.h"
#include "assign/ui/frmMags.h"
#include "assign/ui/frmPlayList.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/ui/CDPlayerScreen.h"
#include "tests/assign/DragPilot.h"
#include "views/ViewListModel.h"
#include "views/ViewScreen.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

// A real main window over a small catalogue (two magazines, three discs and the
// demo disc "Test Tones" linked to the sample image in the drive), on image
// drives with a stepped clock and no sound; its drags carried by a DragPilot.
struct AssignRun : MainWindowRun
{
    // The service and each audio output built in options.makeMci run on this clock.
    ManualClock clock;
    DragPilot pilot;

    // itemKey becomes the Properties ItemKey, the screen the window starts on, such as "2CD Title"
    // or "1CD Player".
    explicit AssignRun(const char *itemKey)
    {
        // The only image drive holds the demo disc, so the player finds Test Tones in the drive.
        options.drives.imagePaths = {sampleDisc(QStringLiteral("tones.cue"))};
        // Each call builds a fresh service whose audio outputs share the same clock; both lambdas
        // capture this, so the run must outlive the service.
        options.makeMci = [this] {
            return std::make_unique<MciService>(&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); });
        };
        set(QStringLiteral("Properties"), QStringLiteral("ItemKey"), QString::fromLatin1(itemKey));
        set(QStringLiteral("Properties"), QStringLiteral("Magazine Assign"), true);
        // The remote player's one-time reminder is not what these tests are about.
        set(QStringLiteral("Appearance"), QStringLiteral("Remote Top"), 0);
        catalogue.addMagazine(QStringLiteral("Mag A"), 10);
        catalogue.addMagazine(QStringLiteral("Mag B"), 5);
        catalogue.addDisc(QStringLiteral("Abbey Road"), QStringLiteral("The Beatles"), QStringLiteral("Rock"));
        catalogue.addDisc(QStringLiteral("Blue Train"), QStringLiteral("John Coltrane"), QStringLiteral("Jazz"));
        catalogue.addDisc(QStringLiteral("Kind of Blue"), QStringLiteral("Miles Davis"), QStringLiteral("Jazz"));
        catalogue.addDisc(QStringLiteral("Test Tones"), QStringLiteral("Signal Lab"), QStringLiteral("Noise"));
        catalogue.addTrack(QStringLiteral("Test Tones"), 1, QStringLiteral("First Tone"), 0, 3);
        catalogue.addTrack(QStringLiteral("Test Tones"), 2, QStringLiteral("Second Tone"), 0, 4);
        catalogue.addTrack(QStringLiteral("Test Tones"), 3, QStringLiteral("Third Tone"), 0, 5);
        // Setting the CD ID links Test Tones to the disc in the image drive.
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = '11000D03' WHERE \"CD Title\" = 'Test Tones'"));
    }
    ~AssignRun()
    {
        // The window is destroyed first, so a box it shows while closing is also reported below.
        window.reset();
        // Any recorded box fails the test, with its title and text.
        for (const ShownMessageBox &box : boxes.shown())
            ADD_FAILURE() << "unexpected box: " << box.title.toStdString() << ": " << box.text.toStdString();
    }

    frmMain &startShown()
    {
        frmMain &w = start();
        w.move(0, 0);
        w.show();
        // The drags compute rects and send mouse events, which need a window that is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Only on the player screen is the player refreshed, so drags from its title label or
        // track list find the disc in the drive.
        if (CDPlayerScreen *player = w.findChild<CDPlayerScreen *>();
            player && state.CurrentGroupKey == ScreenGroup::Player)
            player->CD_Refresh();
        return w;
    }

    // Dereferenced without a check, so the window must have been started.
    AssignmentToggles &toggles() { return *window->findChild<AssignmentToggles *>(); }
    frmMags *mags() { return toggles().magazineWindow(); }
    frmPlayList *playListWindow() { return toggles().playListWindow(); }
    CDPlayerScreen &player() { return *window->findChild<CDPlayerScreen *>(); }
    void trigger(const char *item) { window->commands().menuItem(QString::fromLatin1(item))->trigger(); }

    // A disc's place as stored: "Mag A/3", "" when in no magazine, "gone" when no such disc.
    QString place(const QString &title)
    {
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT \"Magazine\", \"Slot\" FROM \"Discs\" WHERE \"CD Title\" = ?"), {title});
        if (rs->eof())
            return QStringLiteral("gone");
        // A null magazine with a slot still stored is reported apart, so a half-cleared disc is
        // not taken for an unassigned one.
        if (rs->value(0).isNull())
            return rs->value(1).isNull() ? QString() : QStringLiteral("slot without magazine");
        return rs->value(0).toString() + QLatin1Char('/') + QString::number(rs->value(1).toInt());
    }
    // Writes straight to the table; called before start, the window loads the disc already in its
    // slot.
    void putInto(const QString &title, const QString &magazine, int slot)
    {
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"Magazine\" = ?, \"Slot\" = ? WHERE \"CD Title\" = ?"),
            {magazine, slot, title});
    }
    QVariant playListStored()
    {
        auto rs = catalogue.database()->openRecordset(
            QStringLiteral("SELECT \"Play List\" FROM \"Discs\" WHERE \"CD Title\" = 'Test Tones'"), {});
        // Returns the raw value, so a null list can be told from an empty one.
        return rs->value(0);
    }
    void storePlayList(const QVariant &list)
    {
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"Play List\" = ? WHERE \"CD Title\" = 'Test Tones'"), {list});
    }

    // Places on the lists, as a user points at them.
    static QPoint rowPoint(QTreeWidget *list, int row)
    {
        // The row's centre in viewport coordinates, where the drags press and release.
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // Slots count from 1 and rows from 0: slot 3 is row 2.
    QPoint slotPoint(int slot) { return rowPoint(mags()->lvwMags(), slot - 1); }
    QTreeView *lvwView() { return window->list(QStringLiteral("lvwView")); }
    ViewListModel *viewModel() { return window->viewScreen()->model(); }
    int viewRowOf(const QString &title)
    {
        for (int r = 0; r < viewModel()->rowCount(); ++r) {
            // A row matches on its shown text or its CD Title cell, so the lookup works whether
            // the screen shows titles as row text or in a column.
            if (viewModel()->rowText(r) == title || viewModel()->cell(r, QStringLiteral("CD Title")) == title)
                return r;
        }
        // -1 when no row holds the title.
        return -1;
    }
    QPoint viewPoint(int row) { return lvwView()->visualRect(viewModel()->index(row, 0)).center(); }
    // Null when the named list is not a QTreeWidget, as qobject_cast checks the type.
    QTreeWidget *list(const char *name) { return qobject_cast<QTreeWidget *>(window->list(QString::fromLatin1(name))); }
    // A point of a frame that no control of it covers.
    static QPoint bareFramePoint() { return QPoint(3, 3); }
};
