/*
 * Plays interleaved 16-bit stereo frames through an ALSA PCM, keeping frames written, frames
 * played and underruns in atomics. open() resets these and asks for half a second of latency. On
 * the null PCM, which takes samples at once, the played position comes from the steady clock since
 * the first write, and write() sleeps to stay at most half a second ahead. On a real device,
 * played is written less the delay the device reports.
 */
#include "platform/mci/AlsaAudioOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// ALSA would print its own complaints on stderr; the playback logs one line instead.
void quietAlsa(const char *, int, const char *, int, const char *, ...)
{
}

} // namespace

AlsaAudioOutput::AlsaAudioOutput(QString device)
    : m_device(std::move(device))
{
}

AlsaAudioOutput::~AlsaAudioOutput()
{
    close();
}

bool AlsaAudioOutput::open(QString *error)
{
    close();
    m_written = 0;
    m_played = 0;
    m_underruns = 0;
    m_startUs = -1;
    // The static initializer installs the silent error handler once per process, at the first
    // open.
    static const bool quiet = (snd_lib_error_set_handler(quietAlsa), true);
    Q_UNUSED(quiet);
    int rc = snd_pcm_open(&m_pcm, m_device.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, 0);
    if (rc == 0) {
        // Sets format, access, two channels and rate in one call, with resampling allowed and
        // 500000 microseconds of latency.
        rc = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, SampleRate, 1, 500000);
    }
    if (rc < 0) {
        if (error)
            *error = QStringLiteral("ALSA device \"%1\": %2").arg(m_device, QString::fromLocal8Bit(snd_strerror(rc)));
        // A failure closes a half-opened PCM, so m_pcm stays null and write() and finish() do
        // nothing.
        if (m_pcm) {
            snd_pcm_close(m_pcm);
            m_pcm = nullptr;
        }
        return false;
    }
    m_clockPaced = snd_pcm_type(m_pcm) == SND_PCM_TYPE_NULL;
    return true;
}

// The frames a sound card would have played since the first write.
namespace {

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

qint64 AlsaAudioOutput::clockFrames() const
{
    const qint64 start = m_startUs.load();
    // Half a second after the first write this gives SampleRate / 2 frames; before any write it
    // gives 0.
    return start < 0 ? 0 : (nowUs() - start) * SampleRate / 1000000;
}

void AlsaAudioOutput::updatePlayed()
{
    if (m_clockPaced) {
        // Clamped to what was written, so a clock running past the data never reports more than
        // was sent.
        m_played = std::min(m_written.load(), clockFrames());
        return;
    }
    snd_pcm_sframes_t delay = 0;
    // A failed or negative delay query counts as no delay, so every written frame is taken as
    // played.
    if (snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
        delay = 0;
    m_played = qMax<qint64>(0, m_written.load() - delay);
}

void AlsaAudioOutput::write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel)
{
    if (!m_pcm)
        return;
    if (m_startUs.load() < 0)
        m_startUs = nowUs();
    if (m_clockPaced) {
        // The clock ran past what was written: a sound card would have run dry.
        if (m_written.load() > 0 && clockFrames() > m_written.load())
            ++m_underruns;
        // Half a second ahead at most, as a sound card's buffer would hold.
        while (!cancel.load() && m_written - clockFrames() > SampleRate / 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    qint64 done = 0;
    while (done < frames && !cancel.load()) {
        // writei may take fewer frames than asked; the loop advances by what it took.
        snd_pcm_sframes_t n = snd_pcm_writei(m_pcm, pcm + done * BytesPerFrame, frames - done);
        if (n == -EPIPE)
            ++m_underruns;
        if (n < 0) {
            // Recovery re-prepares the stream after an underrun or suspend; when it fails, the
            // rest of the block is dropped.
            n = snd_pcm_recover(m_pcm, int(n), 1);
            if (n < 0)
                break;
            continue;
        }
        done += n;
        m_written += n;
        updatePlayed();
    }
}

void AlsaAudioOutput::finish(const std::atomic<bool> &cancel)
{
    if (!m_pcm)
        return;
    while (!cancel.load()) {
        updatePlayed();
        if (m_played.load() >= m_written)
            break;
        if (m_clockPaced) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        snd_pcm_state_t state = snd_pcm_state(m_pcm);
        // A stream neither running nor prepared will play nothing more, so all written frames
        // count as played and the wait ends.
        if (state != SND_PCM_STATE_RUNNING && state != SND_PCM_STATE_PREPARED) {
            m_played = m_written.load();
            break;
        }
        // A prepared stream that never started, for instance with fewer frames than its start
        // threshold, is started so the tail plays.
        if (state == SND_PCM_STATE_PREPARED)
            snd_pcm_start(m_pcm);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

qint64 AlsaAudioOutput::playedFrames() const
{
    if (m_clockPaced)
        return std::min(m_written.load(), clockFrames());
    return m_played.load();
}

void AlsaAudioOutput::interrupt()
{
    // writei blocks for at most one period; the writer sees `cancel` after it.
}

void AlsaAudioOutput::close()
{
    if (m_pcm) {
        // Dropping discards pending frames at once instead of playing them out.
        snd_pcm_drop(m_pcm);
        snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }
}
