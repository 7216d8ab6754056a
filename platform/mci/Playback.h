#pragma once

#include "platform/mci/AudioOutput.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CdDrive;
class PlaybackClock;

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// One run of digital play: a thread reads the audio sectors [from, to) from
// the drive and writes them to the sound output. The position is what the
// output has played. A run that cannot open its sound output plays on the
// clock without sound.
class Playback
{
public:
    Playback(CdDrive *drive, AudioOutputFactory outputs, PlaybackClock *clock);
    ~Playback();
    Playback(const Playback &) = delete;
    Playback &operator=(const Playback &) = delete;

    void start(int from, int to);
    void stop();
    // Ends a run that has played out, letting its thread write what is left.
    void complete();
    bool running() const { return m_output != nullptr; }
    int from() const { return m_from; }
    int to() const { return m_to; }
    // The frame address reached; `to` once the run has played out.
    int position() const;
    bool finished() const;

    void setMuted(bool muted) { m_muted = muted; }
    bool muted() const { return m_muted.load(); }

private:
    void run();

    static constexpr int ChunkSectors = 4;
    static constexpr int SamplesPerSector = 588;

    CdDrive *m_drive;
    AudioOutputFactory m_outputs;
    PlaybackClock *m_clock;
    std::unique_ptr<AudioOutput> m_output;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_muted{false};
    int m_from = 0;
    int m_to = 0;
};
