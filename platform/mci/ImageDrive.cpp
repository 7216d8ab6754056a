/*
 * Serves one disc image file as a drive. The image is opened on construction and on each tray
 * close, held through a shared pointer under a mutex, and dropped when the tray opens. Each load
 * and each tray open bump a generation counter, which callers compare to notice a disc change.
 * Reads copy the pointer out of the lock, so the audio read itself runs without holding the mutex.
 */
#include "platform/mci/ImageDrive.h"

#include "platform/mci/DiscImage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcImage, "orvak.mci.image")

ImageDrive::ImageDrive(QString imagePath)
    : m_path(std::move(imagePath))
    , m_name(deviceName(m_path))
{
    load();
}

ImageDrive::~ImageDrive() = default;

QString ImageDrive::deviceName(const QString &imagePath)
{
    QString name;
    // '%' is escaped as well, so a path that already holds "%20" stays distinct from one holding a
    // blank. Example: a path with one blank gets "%20" in its place, and a tab becomes "%09".
    for (QChar c : imagePath) {
        if (c == QLatin1Char('%'))
            name += QStringLiteral("%25");
        else if (c.isSpace())
            name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    return name;
}

void ImageDrive::load()
{
    QString why;
    // The image is opened before the lock is taken, so a slow parse does not block status() or
    // reads on other threads.
    std::shared_ptr<DiscImage> image = DiscImage::open(m_path, &why);
    std::lock_guard lock(m_mutex);
    m_image = image;
    m_problem = image ? QString() : why;
    // A failed load also bumps the generation, so an image that was rewritten but is now bad still
    // counts as a change.
    ++m_generation;
    if (!image)
        qCWarning(lcImage).noquote() << why;
}

DriveStatus ImageDrive::status()
{
    std::lock_guard lock(m_mutex);
    if (m_trayOpen)
        return DriveStatus::TrayOpen;
    return m_image ? DriveStatus::Ready : DriveStatus::NoDisc;
}

quint64 ImageDrive::mediaGeneration() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

bool ImageDrive::readLayout(DiscLayout *disc, QString *error)
{
    std::lock_guard lock(m_mutex);
    if (m_trayOpen || !m_image) {
        *error = m_trayOpen ? QStringLiteral("the tray is open") : m_problem;
        return false;
    }
    *disc = m_image->layout();
    return true;
}

bool ImageDrive::readAudio(int frame, int count, char *buffer)
{
    std::shared_ptr<DiscImage> image;
    {
        std::lock_guard lock(m_mutex);
        if (m_trayOpen)
            return false;
        // Holding a copy keeps the image alive for the whole read, even if openTray() resets
        // m_image meanwhile.
        image = m_image;
    }
    return image && image->readAudio(frame, count, buffer);
}

MciError ImageDrive::openTray()
{
    std::lock_guard lock(m_mutex);
    if (!m_trayOpen) {
        m_trayOpen = true;
        m_image.reset();
        ++m_generation;
    }
    return MciError::None;
}

MciError ImageDrive::closeTray()
{
    {
        std::lock_guard lock(m_mutex);
        // Closing a tray that is already closed returns without reading the image again.
        if (!m_trayOpen)
            return MciError::None;
        m_trayOpen = false;
    }
    // load() runs after the block releases the lock, because it takes the lock itself and
    // std::mutex cannot be locked twice by one thread.
    load();
    return MciError::None;
}

QString ImageDrive::problem() const
{
    std::lock_guard lock(m_mutex);
    return m_problem;
}
