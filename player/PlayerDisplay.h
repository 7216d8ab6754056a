#pragma once

#include <QString>

// The current track as the player shows it: lblTrack, lblTrackTitle (and its
// font size), lblTrackTime and lblTime.
struct TrackDisplay
{
    QString track; // the track number and one blank
    QString title; // one blank and the track title
    int titlePointSize = 12;
    QString length; // the track length, "4:07 "
    QString time;   // the elapsed or remaining time
};

// Everything the player writes into the player screen and, while the remote
// player is loaded, into the remote player as well. The player writes once;
// the implementation decides where it shows.
class PlayerDisplay
{
public:
    enum class Reach
    {
        Everywhere,     // the player screen, and the remote player when it is loaded
        MainWindowOnly, // the player screen alone (the remote keeps a playing disc's display)
    };

    virtual ~PlayerDisplay() = default;

    virtual void showTrack(const TrackDisplay &track) = 0;
    // Empties the four track displays.
    virtual void clearTrack(Reach reach = Reach::Everywhere) = 0;
    // Ready: "Restart", "Play", "Pause", "Stop", "Prev" and "Next" enabled, the
    // "Rewind" and "Forward" toolbar buttons hidden and the hold-to-seek buttons
    // shown in their place. Not ready: the reverse.
    virtual void setTransportReady(bool ready, Reach reach = Reach::Everywhere) = 0;

    // The transport state as the pictures of "Play", "Pause" and "Stop" show it
    // (and as the transport reads it back).
    enum class TransportState
    {
        Stopped,
        Playing,
        Paused
    };
    virtual void setTransportState(TransportState state) = 0;
    virtual TransportState transportState() const = 0;
    // lblTime alone (the poll's time display, emptied by a stop).
    virtual void setTime(const QString &time) = 0;
    // lblTimeDef: "Track Time Elapsed" or "Track Time Remaining".
    virtual void setTimeDefinition(const QString &text) = 0;
    // The "Eject" button of tbrVCR1.
    virtual void setEjectEnabled(bool enabled) = 0;
};
