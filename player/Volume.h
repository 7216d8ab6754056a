#pragma once

#include <QVariant>

#include <functional>

class AppState;
class PlayerDrive;
class PlayerMirror;
class PlayerScreen;
class RowAccess;
class VolumeMixer;

// The speakers' volume and the drive's mute: the sliders (0 to 12, a step of
// 5000 on the mixer's scale of 0 to 60000), Properties "Volume", the mixer,
// and Player > Mute with its pictures, on the CD Player screen and the remote
// player alike. Without a mixer, volume and mute are disabled and the "Mute"
// picture shows.
class Volume
{
public:
    static constexpr int Step = 5000;

    Volume(AppState &state, PlayerDrive &drive, PlayerScreen &screen, PlayerMirror &mirror, RowAccess &properties,
           std::function<VolumeMixer *()> mixer);

    // Whether the mixer opened at start-up.
    bool hasMixer() const;
    // Without a mixer: Mute and the volume controls disabled, the "Mute"
    // picture shown (on the remote player too).
    void showMixerState();

    // The main slider's position into the mixer and Properties "Volume", then
    // both sliders from the stored value. Each step goes on after its own failure.
    void Apply_Volume();
    // Both sliders from Properties "Volume" (the main one on the CD Player screen).
    void Show_Volume();
    // The remote player's slider moved: the main slider takes its position, then Apply_Volume.
    void remoteVolumeChanged(int position);

    // Player > Mute: switches the drive's sound off or on. A drive that refuses
    // keeps the mark and the picture as they were and says so in the status bar.
    void mnuPlayerMute_Click();

    // The slider position of a stored volume (a half goes to the even neighbour).
    static int positionOf(const QVariant &stored);

private:
    AppState &m_state;
    PlayerDrive &m_drive;
    PlayerScreen &m_screen;
    PlayerMirror &m_mirror;
    RowAccess &m_properties;
    std::function<VolumeMixer *()> m_mixer;
};
