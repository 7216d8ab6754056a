#pragma once

#include "player/PlayerDisplay.h"
#include "player/VolumeView.h"

class RemoteView;
struct PlayerSession;

// The display the player logic writes to: the CD Player screen's controls and,
// while the remote player is loaded (RemoteActive), the remote player's too.
// Reads come from the CD Player screen.
class PlayerMirror : public PlayerDisplay, public VolumeView
{
public:
    PlayerMirror(PlayerSession &session, PlayerDisplay &main, VolumeView &mainVolume);

    // The remote player window while it is loaded; nullptr when it is not.
    void setRemote(RemoteView *remote) { m_remote = remote; }
    // The remote player when it is loaded and RemoteActive; else nullptr.
    RemoteView *remote() const;
    VolumeView &mainVolume() { return m_mainVolume; }

    // --- PlayerDisplay
    void showTrack(const TrackDisplay &track) override;
    void clearTrack(Reach reach = Reach::Everywhere) override;
    void setTransportReady(bool ready, Reach reach = Reach::Everywhere) override;
    void setTransportState(TransportState state) override;
    TransportState transportState() const override;
    void setTime(const QString &time) override;
    void setTimeDefinition(const QString &text) override;
    void setEjectEnabled(bool enabled) override;

    // --- VolumeView: the main slider's position, written to both.
    int volumePosition() const override;
    void setVolumePosition(int position) override;
    void setVolumePicture(VolumePicture picture) override;
    VolumePicture volumePicture() const override;
    void setVolumeEnabled(bool enabled) override;

private:
    PlayerSession &m_session;
    PlayerDisplay &m_main;
    VolumeView &m_mainVolume;
    RemoteView *m_remote = nullptr;
};
