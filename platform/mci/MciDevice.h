#pragma once

#include "platform/mci/CdDrive.h"
#include "platform/mci/DiscLayout.h"
#include "platform/mci/MciError.h"
#include "platform/mci/MciTime.h"
#include "platform/mci/Playback.h"

#include <optional>

class PlaybackClock;

// An open cdaudio device: its time format, its play state and position, and
// the table of contents of the disc in its drive, read once per disc.
class MciDevice
{
public:
    enum class StatusItem
    {
        Mode,
        MediaPresent,
        NumberOfTracks,
        TrackType,
        Position,
        TrackPosition,
        Length,
        TrackLength
    };

    MciDevice(CdDrive *drive, AudioOutputFactory outputs, PlaybackClock *clock);

    CdDrive *drive() const { return m_drive; }

    void setTimeFormat(MciTimeFormat format) { m_format = format; }
    MciTimeFormat timeFormat() const { return m_format; }

    MciError status(StatusItem item, int track, QString *reply);
    MciError seek(const QString &to);
    MciError play(const std::optional<QString> &from, const std::optional<QString> &to);
    MciError pause();
    MciError resume();
    MciError stop();
    MciError setDoor(bool open);
    void setAudio(bool on);

    // The disc's table of contents, read from the drive when a new disc is in.
    MciError layout(DiscLayout *disc);

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };

    DriveStatus syncMedia();
    MciError ensureDisc();
    void settle();
    int currentPosition() const;
    void halt();
    MciError startRun(int from, int to, bool explicitEnd);

    CdDrive *m_drive;
    Playback m_playback;
    MciTimeFormat m_format = MciTimeFormat::Msf;
    State m_state = State::Stopped;
    DiscLayout m_disc;
    bool m_haveDisc = false;
    quint64 m_generation = 0;
    bool m_generationKnown = false;
    int m_position = 0;
    // After a run played out: the track of its last frame, to which the end
    // position is counted in tmsf (0 otherwise).
    int m_endTrack = 0;
    int m_pausedEnd = 0;
    bool m_pausedEndExplicit = false;
};
