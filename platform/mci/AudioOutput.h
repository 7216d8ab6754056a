#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>

// Where the playback thread sends CD audio: 44100 Hz, 16-bit little-endian
// stereo, 588 sample frames to a CD frame. One object serves one run of play.
class AudioOutput
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int BytesPerFrame = 4;

    virtual ~AudioOutput() = default;
    // Prepares the run; false (with a reason) when the output is unavailable.
    virtual bool open(QString *error) = 0;
    // Queues the samples; blocks while the output is full, until `cancel` is set.
    virtual void write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel) = 0;
    // Waits until everything written has been played, or `cancel` is set.
    virtual void finish(const std::atomic<bool> &cancel) = 0;
    // Sample frames heard since open(); safe to call from any thread.
    virtual qint64 playedFrames() const = 0;
    // Unblocks a write() or finish() waiting in another thread (after `cancel` is set).
    virtual void interrupt() = 0;
    // Ends the run, dropping what has not been played.
    virtual void close() = 0;
};
