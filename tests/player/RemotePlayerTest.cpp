// The remote player's life (loaded into the tray, shown, hidden by its close,
// unloaded) and what the player mirrors into it.
#include "TransportRig.h"

#include "platform/mixer/FakeMixer.h"
#include "player/RemotePlayer.h"
#include "player/Volume.h"

#include <QRegularExpression>

namespace {

using State = PlayerDisplay::TransportState;

class FakeRemoteWindow : public RemoteWindow
{
public:
    explicit FakeRemoteWindow(RemoteCommands &context)
        : context(context)
    {
    }
    void showTrack(const TrackDisplay &track) override { shown.append(track); }
    void clearTrack(Reach) override { shown.clear(); }
    void setTransportReady(bool on, Reach) override { ready = on; }
    void setTransportState(TransportState s) override { transport = s; }
    TransportState transportState() const override { return transport; }
    void setTime(const QString &text) override { time = text; }
    int volumePosition() const override { return position; }
    void setVolumePosition(int p) override { position = p; }
    void setVolumePicture(VolumePicture p) override { picture = p; }
    VolumePicture volumePicture() const override { return picture; }
    void setVolumeEnabled(bool on) override { volumeEnabled = on; }
    void setCaption(const QString &text) override { caption = text; }
    bool minimized() const override { return isMinimized; }
    bool playEnabled() const override { return ready; }
    void placeAt(QPoint p) override { at = p; }
    QPoint place() const override { return at; }
    QRect screenArea() const override { return QRect(300, 150, 19200, 14400); }
    void putInTray() override { inTray = true; }
    void showWindow() override { visible = true; }
    void closeWindow() override
    {
        if (context.remoteClosing(at))
            visible = false;
        else
            inTray = false, closed = true;
    }

    RemoteCommands &context;
    QList<TrackDisplay> shown;
    bool ready = false;
    TransportState transport = TransportState::Stopped;
    QString time, caption;
    int position = -1;
    VolumePicture picture = VolumePicture::Volume;
    bool volumeEnabled = true;
    bool isMinimized = false;
    QPoint at;
    bool inTray = false, visible = false, closed = false;
};

class RemoteRig : public TransportRig
{
protected:
    void SetUp() override
    {
        TransportRig::SetUp();
        properties.fields.insert(QStringLiteral("Remote Player"), true);
        properties.fields.insert(QStringLiteral("Volume"), 30000);
        appearance.fields.insert(QStringLiteral("Remote Top"), -1);
        appearance.fields.insert(QStringLiteral("Remote Left"), 0);
        ASSERT_TRUE(mixer.open(nullptr));
    }
    FakeRemoteWindow &window() { return *static_cast<FakeRemoteWindow *>(remote.window()); }

    FakeMixer mixer;
    VolumeMixer *present = &mixer;
    Volume volume{state, drive, screen, mirror, properties, [this] { return present; }};
    int helps = 0;
    RemotePlayer remote{session,
                        mirror,
                        transport,
                        poll,
                        volume,
                        properties,
                        appearance,
                        [](RemoteCommands &context) { return std::make_unique<FakeRemoteWindow>(context); },
                        [this] { ++helps; },
                        [](const std::function<void()> &action) { action(); }};
};

TEST_F(RemoteRig, loadsIntoTheTrayWhenTheOptionIsOn)
{
    properties.fields.insert(QStringLiteral("Remote Player"), false);
    remote.Load_Remote_Player();
    EXPECT_FALSE(remote.loaded());
    EXPECT_FALSE(session.RemoteActive);

    properties.fields.insert(QStringLiteral("Remote Player"), true);
    poll.setTimerEnabled(false);
    remote.Load_Remote_Player();
    ASSERT_TRUE(remote.loaded());
    EXPECT_TRUE(session.RemoteActive);
    EXPECT_TRUE(window().inTray);
    EXPECT_FALSE(window().visible);
    // Never placed: near the lower right corner of the screen's free area.
    EXPECT_EQ(window().at, QPoint(300 + 19200 - 7735, 150 + 14400 - 2665));
    EXPECT_EQ(window().position, 6);
    EXPECT_TRUE(session.PlayerRefreshPending);
    EXPECT_TRUE(poll.timerEnabled());
}

// Closing the window only hides it while the remote player is loaded; the option
// switched off, or the exit, unloads it. Every close stores where it stands.
TEST_F(RemoteRig, closeHidesItAndUnloadStoresItsPlace)
{
    remote.Load_Remote_Player();
    remote.showRemotePlayer();
    EXPECT_TRUE(window().visible);
    window().at = QPoint(300, 450);
    window().closeWindow();
    EXPECT_FALSE(window().visible);
    EXPECT_TRUE(window().inTray);
    EXPECT_EQ(appearance.fields.value("Remote Top").toInt(), 450);
    EXPECT_EQ(appearance.fields.value("Remote Left").toInt(), 300);

    window().at = QPoint(600, 900);
    remote.Unload_Remote_Player();
    EXPECT_FALSE(remote.loaded());
    EXPECT_FALSE(session.RemoteActive);
    EXPECT_EQ(mirror.remote(), nullptr);
    EXPECT_EQ(appearance.fields.value("Remote Top").toInt(), 900);

    // Loaded again, it stands where it was.
    remote.Load_Remote_Player();
    EXPECT_EQ(window().at, QPoint(600, 900));

    // The exit clears RemoteActive first: the close then unloads.
    remote.Clear_RemoteActive();
    FakeRemoteWindow &w = window();
    w.at = QPoint(10, 20);
    w.closeWindow();
    EXPECT_TRUE(w.closed);
    EXPECT_FALSE(w.inTray);
    EXPECT_EQ(appearance.fields.value("Remote Top").toInt(), 20);
}

// The player writes into the remote player: the entry shown, the pictures, the
// time and the caption, minimized or not.
TEST_F(RemoteRig, thePlayerMirrorsIntoIt)
{
    remote.Load_Remote_Player();
    player.SeekOnly = true;
    poll.CD_Refresh();
    EXPECT_TRUE(window().ready || display.transportReady.value_or(false));
    state.PlayIndex = 2;
    positioner.Access_Track(TrackPositioner::WhenPaused::Position);
    ASSERT_FALSE(window().shown.isEmpty());
    EXPECT_EQ(window().shown.constLast().track, display.shown.constLast().track);
    EXPECT_EQ(window().shown.constLast().title, display.shown.constLast().title);

    transport.CD_Play();
    EXPECT_EQ(window().transport, State::Playing);
    clock.advance(7000);
    poll.CD_Refresh();
    EXPECT_EQ(window().time, "0:07 ");
    EXPECT_EQ(window().caption, "Orvak Remote Player");
    window().isMinimized = true;
    clock.advance(1000);
    poll.CD_Refresh();
    EXPECT_EQ(window().caption, "[02]  0:08  - Orvak Remote Player");

    transport.CD_Pause();
    EXPECT_EQ(window().transport, State::Paused);
    transport.CD_Stop();
    EXPECT_EQ(window().transport, State::Stopped);
}

// A remote player loaded while a disc plays, or is paused, shows that state's pictures.
TEST_F(RemoteRig, aRemoteLoadedLaterShowsTheTransportAsItStands)
{
    player.SeekOnly = true;
    poll.CD_Refresh();
    transport.CD_Play();
    remote.Load_Remote_Player();
    EXPECT_EQ(window().transport, State::Playing);
    remote.Unload_Remote_Player();
    transport.CD_Pause();
    remote.Load_Remote_Player();
    EXPECT_EQ(window().transport, State::Paused);
}

// A remote player loaded after the disc was read has its Play button off: the
// poll reads the disc again, which switches its buttons on.
TEST_F(RemoteRig, thePollReadsTheDiscAgainForALateRemote)
{
    remote.Load_Remote_Player();
    ASSERT_FALSE(window().ready);
    poll.CD_Refresh();
    EXPECT_TRUE(window().ready);
}

// Its buttons run the player's: Stop leaves it stopped on the first playable
// entry, Play in Intro Play while playing switches to Regular Play, Mute mutes
// the main window too.
TEST_F(RemoteRig, itsButtonsRunThePlayer)
{
    remote.Load_Remote_Player();
    bypass({1});
    boxes.clearShown();
    state.PlayIndex = 4;
    positioner.Access_Track(TrackPositioner::WhenPaused::Position);
    remote.remoteButtonClicked(QStringLiteral("Play"));
    EXPECT_TRUE(drive.CD_isPlaying());

    remote.remoteButtonClicked(QStringLiteral("Stop"));
    EXPECT_FALSE(drive.CD_isPlaying());
    EXPECT_EQ(state.PlayIndex, 2);

    mode(Mode::IntroPlay);
    remote.remoteButtonClicked(QStringLiteral("Play"));
    remote.remoteButtonClicked(QStringLiteral("Play"));
    EXPECT_EQ(transport.playMode(), Mode::RegularPlay);

    remote.remoteButtonClicked(QStringLiteral("Next"));
    EXPECT_EQ(state.PlayIndex, 3);
    remote.remoteButtonClicked(QStringLiteral("Prev"));
    EXPECT_EQ(state.PlayIndex, 2);

    remote.remoteButtonClicked(QStringLiteral("Mute"));
    EXPECT_TRUE(screen.checked.value(Mode::Mute));
    EXPECT_EQ(mainVolume.picture, VolumePicture::Mute);
    EXPECT_EQ(window().picture, VolumePicture::Mute);

    remote.remoteSeekPressed(true);
    EXPECT_EQ(session.SeekMode, "FF");
    EXPECT_EQ(poll.timerInterval(), 10);
    remote.remoteSeekReleased();
    EXPECT_EQ(session.SeekMode, "");

    remote.remoteVolumeChanged(3);
    EXPECT_EQ(properties.fields.value("Volume").toInt(), 15000);
    remote.remoteHelp();
    EXPECT_EQ(helps, 1);
}

TEST_F(RemoteRig, withoutAMixerItsVolumeIsOffAndShowsMute)
{
    present = nullptr;
    remote.Load_Remote_Player();
    EXPECT_FALSE(window().volumeEnabled);
    EXPECT_EQ(window().picture, VolumePicture::Mute);
}

} // namespace
