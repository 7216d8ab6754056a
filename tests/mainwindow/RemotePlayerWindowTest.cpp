// The remote player window and the volume controls in a real main window: the
// tray, what the main window mirrors into the remote, the reminder of the
// navigation, and the volume on the test mixer card.
#include "PlayerRun.h"

#include "platform/desktop/HelpWindow.h"
#include "player/ui/frmRemote.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// The main window with the remote player loaded, on a desktop with a tray or
// without one, its volume on the test mixer card (or on no mixer at all).
struct RemoteRun : PlayerRun
{
    explicit RemoteRun(bool tray = true, bool mixer = true)
    {
        frmRemote::setTrayAvailableForTests(tray);
        if (mixer) {
            EXPECT_TRUE(QFile::exists(QStringLiteral(ORVAK_TEST_MIXER_CONF)));
            qputenv("ALSA_CONFIG_PATH", ORVAK_TEST_MIXER_CONF);
            qputenv("ORVAK_TEST_MIXER", QFile::encodeName(folder.filePath(QStringLiteral("volume"))));
        } else {
            // A configuration without any card: no mixer opens.
            QFile empty(folder.filePath(QStringLiteral("empty.conf")));
            EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
            qputenv("ALSA_CONFIG_PATH", QFile::encodeName(empty.fileName()));
        }
    }
    ~RemoteRun()
    {
        window.reset();
        frmRemote::setTrayAvailableForTests(std::nullopt);
        qunsetenv("ALSA_CONFIG_PATH");
        qunsetenv("ORVAK_TEST_MIXER");
    }
    frmRemote *remote() { return dynamic_cast<frmRemote *>(screen().remotePlayer().window()); }
    QString remoteLabel(const char *name) { return remote()->findChild<QLabel *>(name)->text(); }
    // The test card's volume as another program reads it (two channels, 0 to 87).
    QString cardValue()
    {
        QFile file(folder.filePath(QStringLiteral("volume")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
    }
    int stored(const char *table, const char *field)
    {
        return catalogue.database()
            ->openRecordset(
                QStringLiteral("SELECT \"%1\" AS v FROM \"%2\"").arg(QLatin1String(field), QLatin1String(table)), {})
            ->value("v")
            .toInt();
    }

    QTemporaryDir folder;
};

TEST(RemotePlayer, livesInTheTrayAndItsCloseOnlyHidesIt)
{
    RemoteRun run;
    run.startPlayer();
    frmRemote *remote = run.remote();
    ASSERT_NE(remote, nullptr);
    EXPECT_FALSE(remote->isVisible());
    ASSERT_NE(remote->trayIcon(), nullptr);
    EXPECT_TRUE(remote->trayIcon()->isVisible());
    EXPECT_EQ(remote->trayIcon()->toolTip(), "Orvak Remote Player");
    ASSERT_EQ(remote->trayMenu()->actions().size(), 1);
    EXPECT_EQ(remote->trayMenu()->actions().constFirst()->text(), "Open");

    // A single click does nothing; a double click shows it.
    emit remote->trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(remote->isVisible());
    emit remote->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(remote->isVisible());
    EXPECT_EQ(remote->windowTitle(), "Orvak Remote Player");

    remote->move(200, 100);
    EXPECT_TRUE(remote->close() == false || !remote->isVisible());
    EXPECT_FALSE(remote->isVisible());
    EXPECT_TRUE(remote->trayIcon()->isVisible());
    EXPECT_TRUE(run.screen().remoteActive());
    EXPECT_EQ(run.stored("Appearance", "Remote Left"), 3000);
    EXPECT_EQ(run.stored("Appearance", "Remote Top"), 1500);

    remote->trayMenu()->actions().constFirst()->trigger();
    EXPECT_TRUE(remote->isVisible());
}

// Every button of the remote's two bars shows its picture, Mute's volume picture too.
TEST(RemotePlayer, everyButtonShowsAPicture)
{
    RemoteRun run;
    run.startPlayer();
    frmRemote *remote = run.remote();
    ASSERT_NE(remote, nullptr);
    for (const char *key : {"Restart", "Play", "Pause", "Stop", "Eject", "Mute", "Prev", "Next", "Rewind", "Forward"}) {
        QAction *button = remote->button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        EXPECT_FALSE(button->icon().isNull()) << key;
    }
}

// F1 on the remote player opens its help topic, also with Ctrl or Alt, but not
// with Shift alone.
TEST(RemotePlayer, f1OpensItsHelpTopic)
{
    RemoteRun run;
    run.startPlayer();
    frmRemote *remote = run.remote();
    ASSERT_NE(remote, nullptr);
    remote->showWindow();
    QApplication::setActiveWindow(remote);
    const auto shownTopic = [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *help = qobject_cast<HelpWindow *>(top); help && help->isVisible())
                return help->currentTopic();
        }
        return 0;
    };
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::ShiftModifier, false}, {Qt::NoModifier, true}, {Qt::ControlModifier, true}, {Qt::AltModifier, true}};
    for (const auto &c : cases) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<HelpWindow *>(top))
                top->close();
        }
        QTest::keyClick(remote->findChild<QSlider *>("sliVolume"), Qt::Key_F1, c.modifiers);
        EXPECT_EQ(shownTopic(), c.opens ? RemotePlayer::HelpTopic : 0) << int(c.modifiers);
    }
}

// Without a tray, the remote player waits minimized in the task list, and its
// close minimizes it again.
TEST(RemotePlayer, withoutATrayItWaitsMinimized)
{
    RemoteRun run(false);
    run.startPlayer();
    frmRemote *remote = run.remote();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->trayIcon(), nullptr);
    EXPECT_TRUE(remote->isMinimized());
    run.screen().showRemotePlayer();
    EXPECT_FALSE(remote->isMinimized());
    remote->close();
    EXPECT_TRUE(remote->isMinimized());
    EXPECT_TRUE(run.screen().remoteActive());
}

// Wherever its place comes from (the first place from the screen's corner, a place
// stored on a larger screen or beyond its top left), the whole window lies on the
// screen's free area, with or without a window manager's frame.
TEST(RemotePlayer, opensWhollyOnTheScreen)
{
    for (const int stored : {-1, 999999, -999999}) {
        SCOPED_TRACE(stored);
        RemoteRun run(false);
        run.set("Appearance", "Remote Top", stored);
        run.set("Appearance", "Remote Left", stored);
        run.startPlayer();
        frmRemote *remote = run.remote();
        ASSERT_NE(remote, nullptr);
        run.screen().showRemotePlayer();
        ASSERT_NE(remote->screen(), nullptr);
        const QRect free = remote->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(remote->frameGeometry()))
            << remote->frameGeometry().x() << "," << remote->frameGeometry().y() << " "
            << remote->frameGeometry().width() << "x" << remote->frameGeometry().height() << " on " << free.width()
            << "x" << free.height();
    }
}

// The remote shows what the CD Player screen shows: the entry, the time, the
// transport's pictures, and its caption, minimized or not.
TEST(RemotePlayer, mirrorsTheMainWindowsPlayer)
{
    RemoteRun run;
    frmMain &w = run.startPlayer();
    run.poll();
    frmRemote *remote = run.remote();
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->playEnabled());
    EXPECT_TRUE(remote->holdButton("cmdFF")->isVisibleTo(remote));

    remote->button("Play")->trigger();
    EXPECT_EQ(run.vcr("Play")->property("Picture").toString(), "PlayGreen");
    EXPECT_EQ(remote->buttonPicture("Play"), "PlayGreen");
    run.clock.advance(2000);
    run.poll();
    for (const char *label : {"lblTrack", "lblTrackTitle", "lblTrackTime", "lblTime"})
        EXPECT_EQ(run.remoteLabel(label), run.label(label)) << label;
    EXPECT_EQ(run.remoteLabel("lblTime"), "0:02 ");

    remote->showWindow();
    remote->showMinimized();
    run.poll();
    EXPECT_EQ(remote->windowTitle(), "[01]  0:02  - Orvak Remote Player");

    remote->button("Pause")->trigger();
    EXPECT_EQ(remote->buttonPicture("Pause"), "PauseRed");
    EXPECT_EQ(run.vcr("Pause")->property("Picture").toString(), "PauseRed");
    remote->button("Stop")->trigger();
    EXPECT_EQ(remote->buttonPicture("Stop"), "StopRed");

    // The disc gone and nothing playing: the remote is emptied as the screen is.
    run.vcr("Eject")->trigger();
    run.poll();
    EXPECT_EQ(run.remoteLabel("lblTrackTitle"), "");
    EXPECT_FALSE(remote->playEnabled());
    (void)w;
}

// Leaving the player group while a disc plays, with the remote never placed:
// the remote shows, the reminder explains it, and its place is stored, once.
TEST(RemotePlayer, theReminderComesOnceAfterTheRemoteIsLoaded)
{
    RemoteRun run;
    frmMain &w = run.startPlayer();
    run.poll();
    run.vcr("Play")->trigger();
    run.boxes.clearShown();
    w.ItemClick("2Artist");
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown().constFirst().title, "Remote Player Reminder");
    EXPECT_TRUE(run.remote()->isVisible());
    EXPECT_NE(run.stored("Appearance", "Remote Top"), -1);
    run.boxes.clearShown();
    w.ItemClick("1CD Player");
    w.ItemClick("2CD Title");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

// The volume slider sets the mixer (here the test card, as amixer would read it)
// and Properties "Volume"; the remote's slider follows; Mute switches both pictures.
TEST(RemotePlayer, volumeAndMuteReachTheMixerAndBothWindows)
{
    RemoteRun run;
    frmMain &w = run.startPlayer();
    auto *slider = w.findChild<QSlider *>("sliVolume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 12);
    EXPECT_EQ(slider->value(), 6); // the stored 30000
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(run.stored("Properties", "Volume"), 35000);
    EXPECT_EQ(run.cardValue(), "51 51"); // 35000 of 60000 on the card's 0 to 87
    EXPECT_EQ(run.remote()->volumePosition(), 7);

    auto *remoteSlider = run.remote()->findChild<QSlider *>("sliVolume");
    remoteSlider->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(run.stored("Properties", "Volume"), 0);
    EXPECT_EQ(run.cardValue(), "0 0");

    w.runOperation("mnuPlayerMute");
    EXPECT_TRUE(w.commands().isItemChecked("mnuPlayerMute"));
    EXPECT_EQ(run.screen().frame().volumePicture(), VolumePicture::Mute);
    EXPECT_EQ(run.remote()->volumePicture(), VolumePicture::Mute);
    run.remote()->button("Mute")->trigger();
    EXPECT_FALSE(w.commands().isItemChecked("mnuPlayerMute"));
    EXPECT_EQ(run.remote()->volumePicture(), VolumePicture::Volume);
}

TEST(RemotePlayer, withoutAMixerVolumeAndMuteAreOffInBothWindows)
{
    RemoteRun run(true, false);
    frmMain &w = run.startPlayer();
    EXPECT_FALSE(w.commands().menuItem("mnuPlayerMute")->isEnabled());
    EXPECT_FALSE(w.commands().toolbarButton("tbrPlayer", "Mute")->isEnabled());
    EXPECT_FALSE(w.findChild<QSlider *>("sliVolume")->isEnabled());
    EXPECT_EQ(run.screen().frame().volumePicture(), VolumePicture::Mute);
    EXPECT_FALSE(run.remote()->findChild<QSlider *>("sliVolume")->isEnabled());
    EXPECT_FALSE(run.remote()->button("Mute")->isEnabled());
    EXPECT_EQ(run.remote()->volumePicture(), VolumePicture::Mute);
}

// Player > Mute as the Player menu holds it, and the volume frame with its slider:
// off from the start without a mixer, before the CD Player screen was ever shown
// and with no remote player to switch them off; on with the test card.
TEST(RemotePlayer, muteAndTheVolumeFrameFollowTheMixerFromTheStart)
{
    const auto menuMute = [](frmMain &w) -> QAction * {
        QAction *player = w.commands().menuItem("mnuPlayer");
        if (!player || !player->menu())
            return nullptr;
        for (QAction *item : player->menu()->actions()) {
            if (item->text() == QLatin1String("&Mute"))
                return item;
        }
        return nullptr;
    };
    struct Case
    {
        bool mixer;
        const char *firstScreen;
    };
    for (const Case &c :
         {Case{false, "2CD Title"}, Case{false, "1CD Player"}, Case{true, "2CD Title"}, Case{true, "1CD Player"}}) {
        SCOPED_TRACE(std::string(c.mixer ? "mixer, " : "no mixer, ") + c.firstScreen);
        RemoteRun run(true, c.mixer);
        run.set("Properties", "Remote Player", false);
        run.set("Properties", "ItemKey", c.firstScreen);
        frmMain &w = run.startPlayer();
        w.show();
        ASSERT_EQ(run.remote(), nullptr);
        QAction *mute = menuMute(w);
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(mute->isEnabled(), c.mixer);

        w.ItemClick("1CD Player");
        ASSERT_EQ(w.shownFrame(), "fraPlayer");
        EXPECT_TRUE(w.commands().menuItem("mnuPlayer")->isVisible());
        EXPECT_EQ(mute->isEnabled(), c.mixer);
        QFrame *volume = w.frame("fraVolume");
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isVisible());
        EXPECT_EQ(volume->isEnabled(), c.mixer);
        auto *slider = volume->findChild<QSlider *>("sliVolume");
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->isEnabled(), c.mixer);
    }
}

} // namespace
