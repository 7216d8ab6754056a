/*
 * Passes each display and volume write to the CD Player screen. While RemoteActive is set and a
 * remote view is set, it also passes the write to the remote player. Reads always come from the CD
 * Player screen. The time definition and the Eject button reach the main screen only.
 */
#include "player/PlayerMirror.h"

#include "player/PlayerSession.h"
#include "player/RemoteView.h"

PlayerMirror::PlayerMirror(PlayerSession &session, PlayerDisplay &main, VolumeView &mainVolume)
    : m_session(session)
    , m_main(main)
    , m_mainVolume(mainVolume)
{
}

RemoteView *PlayerMirror::remote() const
{
    // Both conditions are needed: a remote view that is set is skipped while RemoteActive is
    // false.
    return m_session.RemoteActive ? m_remote : nullptr;
}

void PlayerMirror::showTrack(const TrackDisplay &track)
{
    m_main.showTrack(track);
    if (RemoteView *r = remote())
        r->showTrack(track);
}

void PlayerMirror::clearTrack(Reach reach)
{
    m_main.clearTrack(reach);
    // With Reach::MainWindowOnly the remote keeps its track display, so a disc playing there stays
    // shown.
    if (RemoteView *r = remote(); r && reach == Reach::Everywhere)
        r->clearTrack(reach);
}

void PlayerMirror::setTransportReady(bool ready, Reach reach)
{
    m_main.setTransportReady(ready, reach);
    if (RemoteView *r = remote(); r && reach == Reach::Everywhere)
        r->setTransportReady(ready, reach);
}

void PlayerMirror::setTransportState(TransportState state)
{
    m_main.setTransportState(state);
    if (RemoteView *r = remote())
        r->setTransportState(state);
}

PlayerDisplay::TransportState PlayerMirror::transportState() const
{
    return m_main.transportState();
}

void PlayerMirror::setTime(const QString &time)
{
    m_main.setTime(time);
    if (RemoteView *r = remote())
        r->setTime(time);
}

void PlayerMirror::setTimeDefinition(const QString &text)
{
    // The remote player gets no time definition, only the time itself through setTime.
    m_main.setTimeDefinition(text);
}

void PlayerMirror::setEjectEnabled(bool enabled)
{
    m_main.setEjectEnabled(enabled);
}

int PlayerMirror::volumePosition() const
{
    // The remote slider is never read. Its position follows the main slider through
    // setVolumePosition.
    return m_mainVolume.volumePosition();
}

void PlayerMirror::setVolumePosition(int position)
{
    m_mainVolume.setVolumePosition(position);
    if (RemoteView *r = remote())
        r->setVolumePosition(position);
}

void PlayerMirror::setVolumePicture(VolumePicture picture)
{
    m_mainVolume.setVolumePicture(picture);
    if (RemoteView *r = remote())
        r->setVolumePicture(picture);
}

VolumePicture PlayerMirror::volumePicture() const
{
    return m_mainVolume.volumePicture();
}

void PlayerMirror::setVolumeEnabled(bool enabled)
{
    m_mainVolume.setVolumeEnabled(enabled);
    if (RemoteView *r = remote())
        r->setVolumeEnabled(enabled);
}
