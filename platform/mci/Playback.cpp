/*
 * Carries out one run of digital CD play on its own thread. start opens the sound output (falling
 * back to a clock-paced silent one) and starts run, which reads the sectors in chunks and writes
 * them to the output; stop cancels and joins, complete joins without cancelling. position is
 * worked out from what the output reports as played, counted in sectors.
 */
#include "platform/mci/Playback.h"

#include "platform/mci/CdDrive.h"
#include "platform/mci/NullAudioOutput.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcPlayback, "orvak.mci.playback")

Playback::Playback(CdDrive *drive, AudioOutputFactory outputs, PlaybackClock *clock)
    : m_drive(drive)
    , m_outputs(std::move(outputs))
    , m_clock(clock)
{
}

Playback::~Playback()
{
    stop();
}

void Playback::start(int from, int to)
{
    // At most one thread and one output exist at a time, so a new start first ends any run in
    // progress.
    stop();
    m_from = from;
    // A `to` before `from` gives an empty run that ends at once.
    m_to = qMax(from, to);
    m_output = m_outputs ? m_outputs() : nullptr;
    QString why;
    if (!m_output || !m_output->open(&why)) {
        // Shared by every Playback, so the warning is logged once per process.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            qCWarning(lcPlayback).noquote()
                << "No sound output (" + why + "); CD audio plays on the clock without sound.";
        m_output = std::make_unique<NullAudioOutput>(m_clock);
        m_output->open(nullptr);
    }
    // Cleared before the thread starts, since stop leaves it set.
    m_cancel = false;
    m_thread = std::thread([this] { run(); });
}

void Playback::stop()
{
    if (!m_output)
        return;
    m_cancel = true;
    // Wakes a write or finish that is sleeping, so the join below need not wait for the clock to
    // reach its deadline.
    m_output->interrupt();
    if (m_thread.joinable())
        m_thread.join();
    m_output->close();
    m_output.reset();
}

void Playback::complete()
{
    if (!m_output)
        return;
    // m_cancel stays false here, so run goes on through finish and the remaining audio is played
    // before the join returns.
    if (m_thread.joinable())
        m_thread.join();
    m_output->close();
    m_output.reset();
}

int Playback::position() const
{
    if (!m_output)
        return m_from;
    // 588 samples make one sector, so 2940 played samples advance the position by 5 sectors.
    const qint64 played = m_output->playedFrames() / SamplesPerSector;
    return int(qMin<qint64>(m_from + played, m_to));
}

bool Playback::finished() const
{
    return m_output && position() >= m_to;
}

void Playback::run()
{
    QByteArray buffer(ChunkSectors * CdDrive::SectorBytes, Qt::Uninitialized);
    bool readFailed = false;
    for (int frame = m_from; frame < m_to && !m_cancel.load();) {
        // The last chunk may be shorter than four sectors.
        const int count = qMin(ChunkSectors, m_to - frame);
        const qint64 bytes = qint64(count) * CdDrive::SectorBytes;
        if (!m_drive->readAudio(frame, count, buffer.data())) {
            // A sector that cannot be read plays as silence, as a scratch would.
            if (!readFailed)
                qCWarning(lcPlayback) << "Cannot read audio sectors at frame" << frame << "of" << m_drive->name();
            readFailed = true;
            std::memset(buffer.data(), 0, bytes);
        }
        // Muting writes zeros but still paces through the output, so the position keeps moving.
        if (m_muted.load())
            std::memset(buffer.data(), 0, bytes);
        m_output->write(buffer.constData(), qint64(count) * SamplesPerSector, m_cancel);
        frame += count;
    }
    // A cancelled run skips finish, which would otherwise wait for the rest of the audio.
    if (!m_cancel.load())
        m_output->finish(m_cancel);
}
