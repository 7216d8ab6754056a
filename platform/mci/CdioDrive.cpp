/*
 * Drives a Linux CD-ROM device through two handles: a non-blocking file descriptor for the tray,
 * door and status ioctls, and a libcdio handle, opened on demand by readLayout(), for the table of
 * contents and the audio sectors. When status() finds no disc or an open tray, it destroys the
 * libcdio handle; when it finds a new disc, it also raises the media generation, so the next
 * readLayout() reopens on the current disc. The mutex guards the libcdio handle and the
 * generation, which readAudio() on the playback thread shares with the command thread.
 */
#include "platform/mci/CdioDrive.h"

#include "platform/mci/CdioLog.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/track.h>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

CdioDrive::CdioDrive(QString device)
    : m_device(std::move(device))
{
    // Installed before any libcdio call, so an error that libcdio logs does not end the process.
    CdioLog::install();
}

CdioDrive::~CdioDrive()
{
    closeDevice();
}

bool CdioDrive::openDevice(QString *error)
{
    // A second call keeps the descriptor already open.
    if (m_fd >= 0)
        return true;
    // O_NONBLOCK: opening neither waits for a disc nor locks the tray.
    m_fd = ::open(QFile::encodeName(m_device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    unlockDoor();
    return true;
}

void CdioDrive::closeDevice()
{
    // The libcdio handle is cleared under the mutex first, so a readAudio() in another thread then
    // sees null rather than a destroyed handle.
    dropDisc();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void CdioDrive::unlockDoor()
{
    if (m_fd >= 0)
        ::ioctl(m_fd, CDROM_LOCKDOOR, 0);
}

void CdioDrive::dropDisc()
{
    std::lock_guard lock(m_mutex);
    if (m_cdio) {
        cdio_destroy(m_cdio);
        m_cdio = nullptr;
    }
}

DriveStatus CdioDrive::status()
{
    if (m_fd < 0)
        return DriveStatus::NoDisc;
    DriveStatus now = DriveStatus::Ready;
    // Any other answer, including a disc present or a failed ioctl, counts as Ready.
    switch (::ioctl(m_fd, CDROM_DRIVE_STATUS, CDSL_CURRENT)) {
    case CDS_TRAY_OPEN: now = DriveStatus::TrayOpen; break;
    case CDS_NO_DISC: now = DriveStatus::NoDisc; break;
    case CDS_DRIVE_NOT_READY: now = DriveStatus::SpinningUp; break;
    default: break;
    }
    // A change is either entering Ready from another state or a media change the kernel reports
    // while Ready: starting from NoDisc and generation 1, the first status() that finds a disc
    // returns Ready and makes the generation 2.
    bool changed = now != m_lastStatus && now == DriveStatus::Ready;
    if (now == DriveStatus::Ready && ::ioctl(m_fd, CDROM_MEDIA_CHANGED, CDSL_CURRENT) > 0)
        changed = true;
    m_lastStatus = now;
    // Every non-ready answer also drops the libcdio handle; only a change moves the generation.
    if (changed || now != DriveStatus::Ready) {
        dropDisc();
        if (changed) {
            std::lock_guard lock(m_mutex);
            ++m_generation;
        }
    }
    return now;
}

quint64 CdioDrive::mediaGeneration() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

bool CdioDrive::readLayout(DiscLayout *disc, QString *error)
{
    std::lock_guard lock(m_mutex);
    if (!m_cdio) {
        m_cdio = cdio_open(QFile::encodeName(m_device).constData(), DRIVER_LINUX);
        unlockDoor();
        if (!m_cdio) {
            *error = QStringLiteral("libcdio cannot open the drive");
            return false;
        }
    }
    const track_t first = cdio_get_first_track_num(m_cdio);
    const track_t count = cdio_get_num_tracks(m_cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count < 1 || count > 99) {
        *error = QStringLiteral("no table of contents");
        return false;
    }
    DiscLayout read;
    // Tracks are numbered from 1 for the commands even when the disc's first
    // number is higher.
    for (track_t t = first; t < first + count; ++t) {
        const lsn_t lsn = cdio_get_track_lsn(m_cdio, t);
        if (lsn == CDIO_INVALID_LSN) {
            *error = QStringLiteral("track %1 has no start").arg(t);
            return false;
        }
        // LSN plus 150 gives the absolute frame, so LSN 0 becomes frame 150; tracks are appended
        // in disc order, so entry 0 is the disc's first track whatever its number.
        read.tracks.append(DiscLayout::Track{int(lsn) + 150, cdio_get_track_format(m_cdio, t) == TRACK_FORMAT_AUDIO});
    }
    read.leadOut = int(cdio_get_track_lsn(m_cdio, CDIO_CDROM_LEADOUT_TRACK)) + 150;
    *disc = read;
    return true;
}

bool CdioDrive::readAudio(int frame, int count, char *buffer)
{
    std::lock_guard lock(m_mutex);
    // Below frame 150 the LSN passed to libcdio would be negative.
    if (!m_cdio || frame < 150 || count <= 0)
        return false;
    return cdio_read_audio_sectors(m_cdio, buffer, frame - 150, unsigned(count)) == DRIVER_OP_SUCCESS;
}

MciError CdioDrive::openTray()
{
    // The handle is dropped before the eject, so the next readLayout() reopens on whatever disc is
    // put in.
    dropDisc();
    if (m_fd < 0 || ::ioctl(m_fd, CDROMEJECT, 0) != 0)
        return MciError::Hardware;
    return MciError::None;
}

MciError CdioDrive::closeTray()
{
    // A drive without a tray motor cannot close it; that is no failure.
    if (m_fd >= 0)
        ::ioctl(m_fd, CDROMCLOSETRAY, 0);
    return MciError::None;
}
