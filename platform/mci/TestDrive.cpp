/*
 * Simulates a CD drive whose tray, disc, spin-up deadline, media generation, failure pattern and
 * command log sit behind one mutex, which each locking method takes. Every tray or disc change
 * goes through changeMedia(). That bumps the generation and restarts the spin-up window on the
 * shared PlaybackClock, so status() reports SpinningUp until the window has passed. readAudio()
 * fills each sector with one repeated 16-bit sample, so a test can recognise the frame the sector
 * came from.
 */
#include "platform/mci/TestDrive.h"

#include "platform/mci/PlaybackClock.h"

#include <QtEndian>

TestDrive::TestDrive(QString name, PlaybackClock *clock)
    : m_name(std::move(name))
    , m_clock(clock)
{
}

// Callers must already hold m_mutex. Example: with a spin-up of 500 ms at clock time 1000,
// status() answers SpinningUp until 1500.
void TestDrive::changeMedia()
{
    ++m_generation;
    m_readyAt = m_clock->nowMs() + m_spinUpMs;
}

DriveStatus TestDrive::status()
{
    std::lock_guard lock(m_mutex);
    if (m_trayOpen)
        return DriveStatus::TrayOpen;
    if (!m_hasDisc)
        return DriveStatus::NoDisc;
    if (m_clock->nowMs() < m_readyAt)
        return DriveStatus::SpinningUp;
    return DriveStatus::Ready;
}

quint64 TestDrive::mediaGeneration() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

bool TestDrive::readLayout(DiscLayout *disc, QString *error)
{
    std::lock_guard lock(m_mutex);
    ++m_layoutReads;
    if (m_trayOpen || !m_hasDisc) {
        *error = QStringLiteral("no disc");
        return false;
    }
    *disc = m_disc;
    return true;
}

bool TestDrive::readAudio(int frame, int count, char *buffer)
{
    std::lock_guard lock(m_mutex);
    // The buffer must hold count * SectorBytes bytes. A range ending exactly at the lead-out is
    // allowed; one sector more is refused.
    if (m_trayOpen || !m_hasDisc || frame < 0 || frame + count > m_disc.leadOut)
        return false;
    for (int i = 0; i < count; ++i) {
        const int f = frame + i;
        const qint16 value = m_disc.isAudio(m_disc.trackAt(f)) ? sampleFor(f) : DataSample;
        char *sector = buffer + qint64(i) * SectorBytes;
        for (int s = 0; s < SectorBytes / 2; ++s)
            qToLittleEndian<qint16>(value, sector + 2 * s);
    }
    return true;
}

MciError TestDrive::openTray()
{
    std::lock_guard lock(m_mutex);
    if (!m_trayOpen) {
        m_trayOpen = true;
        changeMedia();
    }
    return MciError::None;
}

MciError TestDrive::closeTray()
{
    std::lock_guard lock(m_mutex);
    if (m_trayOpen && m_canCloseTray) {
        m_trayOpen = false;
        changeMedia();
    }
    return MciError::None;
}

MciError TestDrive::inspectCommand(const QString &command)
{
    std::lock_guard lock(m_mutex);
    m_log.append(command);
    // The command is logged even when it fails, and clearing the pattern lets later matching
    // commands succeed.
    if (!m_failPattern.isEmpty() && command.contains(m_failPattern, Qt::CaseInsensitive)) {
        m_failPattern.clear();
        return MciError::Hardware;
    }
    return MciError::None;
}

void TestDrive::insert(const DiscLayout &disc)
{
    std::lock_guard lock(m_mutex);
    m_disc = disc;
    m_hasDisc = true;
    m_trayOpen = false;
    changeMedia();
}

void TestDrive::eject()
{
    std::lock_guard lock(m_mutex);
    m_hasDisc = false;
    m_trayOpen = true;
    changeMedia();
}

void TestDrive::failNextCommand(const QString &pattern)
{
    std::lock_guard lock(m_mutex);
    m_failPattern = pattern;
}

QStringList TestDrive::commandLog() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}
