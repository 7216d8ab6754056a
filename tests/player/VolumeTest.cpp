// The volume sliders, the mixer and Properties "Volume", and Player > Mute, on
// the CD Player screen and the remote player.
#include "PlayerRig.h"

#include "platform/mixer/FakeMixer.h"
#include "player/PlayerMirror.h"
#include "player/Volume.h"
#include "player/ui/PlayerFrame.h"

#include <QFrame>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class VolumeRig : public ::testing::Test, public PlayerRig
{
protected:
    void SetUp() override
    {
        cd = chooseFiveMinuteDisc();
        ASSERT_TRUE(mixer.open(nullptr));
        properties.fields.insert(QStringLiteral("Volume"), 30000);
        mirror.setRemote(&remote);
    }
    void loadRemote() { session.RemoteActive = true; }

    TestDrive *cd = nullptr;
    FakeMixer mixer{true, 0, 60000};
    VolumeMixer *present = &mixer;
    RecordingVolume mainVolume;
    RecordingRemote remote;
    PlayerMirror mirror{session, display, mainVolume};
    Volume volume{state, drive, screen, mirror, properties, [this] { return present; }};
};

// A slider position is 5000 on the mixer's scale; a stored value shows at the
// nearest position, a half going to the even one.
TEST_F(VolumeRig, sliderPositionsAndStoredValuesMapBothWays)
{
    const struct
    {
        int position;
        int stored;
    } applied[] = {{0, 0}, {6, 30000}, {12, 60000}, {3, 15000}};
    for (const auto &c : applied) {
        mainVolume.position = c.position;
        volume.Apply_Volume();
        EXPECT_EQ(properties.fields.value("Volume").toInt(), c.stored) << c.position;
        EXPECT_EQ(mixer.deviceValue(), c.stored) << c.position;
        EXPECT_EQ(mainVolume.position, c.position);
    }

    const struct
    {
        QVariant stored;
        int position;
    } shown[] = {{32500, 6}, {37500, 8}, {2500, 0}, {57500, 12}, {60000, 12}, {90000, 12}, {QVariant(), 0}};
    for (const auto &c : shown) {
        mainVolume.position = -1;
        properties.fields.insert(QStringLiteral("Volume"), c.stored);
        volume.Show_Volume();
        EXPECT_EQ(mainVolume.position, c.position) << c.stored.toString().toStdString();
    }
}

// The main slider shows the stored volume only on the CD Player screen; the
// remote's follows wherever the user is.
TEST_F(VolumeRig, remoteSliderMovesTheMainOneAndStoresTheValue)
{
    loadRemote();
    state.CurrentScreen = Screen::CDDBLink;
    volume.remoteVolumeChanged(3);
    EXPECT_EQ(mainVolume.position, 3);
    EXPECT_EQ(remote.volume.position, 3);
    EXPECT_EQ(properties.fields.value("Volume").toInt(), 15000);
    EXPECT_EQ(mixer.deviceValue(), 15000);

    mainVolume.position = 9;
    volume.Apply_Volume();
    EXPECT_EQ(remote.volume.position, 9);
}

TEST_F(VolumeRig, withoutAMixerVolumeAndMuteAreOffInBothWindows)
{
    present = nullptr;
    loadRemote();
    volume.showMixerState();
    EXPECT_EQ(screen.enabled.value(PlayerCommand::Mute, true), false);
    for (const RecordingVolume *view : {&mainVolume, &remote.volume}) {
        EXPECT_FALSE(view->enabled);
        EXPECT_EQ(view->picture, VolumePicture::Mute);
    }
    // The stored value is still kept when a slider moves.
    mainVolume.position = 4;
    volume.Apply_Volume();
    EXPECT_EQ(properties.fields.value("Volume").toInt(), 20000);
}

// The CD Player screen's own volume frame: without a mixer it and its slider are
// off, a key on the slider changes nothing, and the picture shows Mute; with one
// the key moves the volume.
TEST_F(VolumeRig, theScreensVolumeFrameIsOffWithoutAMixer)
{
    state.CurrentScreen = Screen::CDPlayer;
    for (const bool withMixer : {false, true}) {
        SCOPED_TRACE(withMixer ? "mixer" : "no mixer");
        properties.fields.insert(QStringLiteral("Volume"), 30000);
        QFrame fraPlayer;
        QFrame fraVolume;
        PlayerFrame frame(&fraPlayer, nullptr, &fraVolume);
        PlayerMirror screenMirror{session, frame, frame};
        Volume screenVolume{state,        drive,      screen,
                            screenMirror, properties, [&] { return withMixer ? present : nullptr; }};
        QObject::connect(&frame, &PlayerFrame::volumeChosen, [&] { screenVolume.Apply_Volume(); });
        fraVolume.show();
        screenVolume.showMixerState();
        screenVolume.Show_Volume();

        auto *slider = fraVolume.findChild<QSlider *>("sliVolume");
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->isVisible());
        EXPECT_EQ(fraVolume.isEnabled(), withMixer);
        EXPECT_EQ(slider->isEnabled(), withMixer);
        EXPECT_EQ(frame.volumePicture(), withMixer ? VolumePicture::Volume : VolumePicture::Mute);
        EXPECT_EQ(slider->value(), 6);

        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(slider->value(), withMixer ? 7 : 6);
        EXPECT_EQ(properties.fields.value("Volume").toInt(), withMixer ? 35000 : 30000);
    }
}

TEST_F(VolumeRig, muteSwitchesTheDrivesSoundAndBothPictures)
{
    loadRemote();
    const qsizetype at = cd->commandLog().size();
    volume.mnuPlayerMute_Click();
    EXPECT_TRUE(screen.checked.value(PlayerCommand::Mute));
    EXPECT_EQ(mainVolume.picture, VolumePicture::Mute);
    EXPECT_EQ(remote.volume.picture, VolumePicture::Mute);
    volume.mnuPlayerMute_Click();
    EXPECT_FALSE(screen.checked.value(PlayerCommand::Mute));
    EXPECT_EQ(mainVolume.picture, VolumePicture::Volume);
    EXPECT_EQ(remote.volume.picture, VolumePicture::Volume);
    EXPECT_EQ(cd->commandLog().mid(at), (QStringList{"set cd1 audio all off", "set cd1 audio all on"}));
    // Mute leaves the volume alone.
    EXPECT_TRUE(mixer.deviceValues().isEmpty());
}

// A drive that does not take the command: the mark and the picture stay, and
// the status bar says why nothing changed.
TEST_F(VolumeRig, aMuteThatFailsKeepsThePictureAndSaysSo)
{
    const struct
    {
        const char *drive;
        const char *message;
    } cases[] = {{"cd9", "Drive cd9 cannot switch the sound off."}, {"", "Mute: there is no CD-ROM drive to mute."}};
    for (const auto &c : cases) {
        state.CurrentDrive = QLatin1String(c.drive);
        volume.mnuPlayerMute_Click();
        EXPECT_FALSE(screen.checked.value(PlayerCommand::Mute)) << c.drive;
        EXPECT_EQ(mainVolume.picture, VolumePicture::Volume);
        EXPECT_EQ(screen.panel("sbrPlayer", "Message"), QLatin1String(c.message));
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
