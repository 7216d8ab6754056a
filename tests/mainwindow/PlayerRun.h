#pragma once

// A main window on the CD Player screen, on image drives with a stepped clock
// and no sound output.
#include "MainWindowRun.h"

#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "player/ui/CDPlayerScreen.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline const char *TonesId = "11000D03";

struct PlayerRun : MainWindowRun
{
    ManualClock clock;

    explicit PlayerRun(QStringList images = {QStringLiteral("tones.cue")})
    {
        options.drives.imagePaths.clear();
        for (const QString &image : images)
            options.drives.imagePaths.append(sampleDisc(image));
        options.makeMci = [this] {
            return std::make_unique<MciService>(&clock, [this] { return std::make_unique<NullAudioOutput>(&clock); });
        };
        set("Properties", "ItemKey", "1CD Player");
        // A box nobody expects is answered (so that no test hangs on it) and fails the test.
        for (int i = 0; i < 5; ++i)
            boxes.queueAnswer(1);
    }
    ~PlayerRun()
    {
        // The window's player reads the clock until it is gone.
        window.reset();
        for (const ShownMessageBox &box : boxes.shown())
            ADD_FAILURE() << "unexpected box: " << box.title.toStdString() << ": " << box.text.toStdString();
    }

    frmMain &startPlayer()
    {
        frmMain &w = start();
        // Timer1, the one-shot start-up restore of the play mode, however loaded the machine.
        auto *timer1 = w.findChild<QTimer *>(QStringLiteral("Timer1"));
        EXPECT_TRUE(timer1 && QTest::qWaitFor([timer1] { return !timer1->isActive(); }, 10000));
        return w;
    }
    CDPlayerScreen &screen() { return *window->findChild<CDPlayerScreen *>(); }
    void poll() { screen().CD_Refresh(); }
    QString label(const char *name) { return window->findChild<QLabel *>(name)->text(); }
    QTreeWidget &playList() { return *qobject_cast<QTreeWidget *>(window->list("lvwPlayList")); }
    QStringList column(int c)
    {
        QStringList texts;
        for (int i = 0; i < playList().topLevelItemCount(); ++i)
            texts << playList().topLevelItem(i)->text(c);
        return texts;
    }
    QString panel(const char *key) { return window->panelText("sbrPlayer", key); }
    QAction *vcr(const char *key) { return screen().frame().transportButton(key); }
    void click(int entry)
    {
        QTreeWidget &list = playList();
        QTreeWidgetItem *item = list.topLevelItem(entry - 1);
        const QRect rect = list.visualItemRect(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.center().x(), rect.center().y()));
    }
    void linkTones(const QVariant &playList = QVariant())
    {
        catalogue.addDisc("Test Tones", "Signal Lab", "Noise");
        catalogue.addTrack("Test Tones", 2, "Second Tone", 0, 4);
        catalogue.addTrack("Test Tones", 1, "First Tone", 0, 3);
        catalogue.addTrack("Test Tones", 3, "Third Tone", 0, 5);
        catalogue.database()->execute(
            "UPDATE \"Discs\" SET \"CD ID\" = ?, \"Play List\" = ? WHERE \"CD Title\" = 'Test Tones'",
            {TonesId, playList});
    }
};
