#include "platform/mci/CdrdaoImage.h"

#include "platform/mci/CdDrive.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cdio/cdio.h>
#include <cdio/track.h>

#include <sys/stat.h>

#include <cstring>

std::unique_ptr<CdrdaoImage> CdrdaoImage::load(const QString& tocPath, QString* error)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(tocPath);
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QStringLiteral("The disc image \"%1\" does not exist or is not a file.").arg(tocPath);
        return nullptr;
    }
    if (st.st_size > 1024 * 1024) {
        *error = QStringLiteral("The table of contents \"%1\" is too large.").arg(tocPath);
        return nullptr;
    }
    // libcdio looks for the data files from the working folder; the sheet
    // names them from its own folder. It reads a copy that names them in full.
    QFile source(tocPath);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The disc image \"%1\" cannot be read: %2").arg(tocPath, source.errorString());
        return nullptr;
    }
    QString text = QString::fromUtf8(source.readAll());
    const QDir folder = QFileInfo(tocPath).absoluteDir();
    static const QRegularExpression fileRef(QStringLiteral("\\b(FILE|AUDIOFILE|DATAFILE)\\s+\"([^\"\\n]*)\""));
    QString rewritten;
    qsizetype done = 0;
    for (auto it = fileRef.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString full = folder.absoluteFilePath(m.captured(2));
        if (full.contains(QLatin1Char('"')) || full.contains(QLatin1Char('\\'))) {
            *error = QStringLiteral("%1: the data file \"%2\" cannot be named safely.").arg(QFileInfo(tocPath).fileName(), m.captured(2));
            return nullptr;
        }
        rewritten += text.mid(done, m.capturedStart(2) - done) + full;
        done = m.capturedEnd(2);
    }
    rewritten += text.mid(done);

    std::unique_ptr<CdrdaoImage> image(new CdrdaoImage);
    image->m_sheet = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orvak-XXXXXX.toc"));
    if (!image->m_sheet->open() || image->m_sheet->write(rewritten.toUtf8()) < 0 || !image->m_sheet->flush()) {
        *error = QStringLiteral("%1: cannot prepare the table of contents for reading.").arg(QFileInfo(tocPath).fileName());
        return nullptr;
    }
    image->m_cdio = cdio_open_cdrdao(QFile::encodeName(image->m_sheet->fileName()).constData());
    if (!image->m_cdio) {
        *error = QStringLiteral("%1: not a readable cdrdao table of contents, or its data file is missing.")
                     .arg(QFileInfo(tocPath).fileName());
        return nullptr;
    }
    const track_t first = cdio_get_first_track_num(image->m_cdio);
    const track_t count = cdio_get_num_tracks(image->m_cdio);
    if (first != 1 || count == CDIO_INVALID_TRACK || count < 1 || count > 99) {
        *error = QStringLiteral("%1: the tracks must be numbered from 1, and a disc holds 1 to 99 of them.")
                     .arg(QFileInfo(tocPath).fileName());
        return nullptr;
    }
    for (track_t t = 1; t <= count; ++t) {
        const lsn_t lsn = cdio_get_track_lsn(image->m_cdio, t);
        if (lsn == CDIO_INVALID_LSN) {
            *error = QStringLiteral("%1: track %2 has no start.").arg(QFileInfo(tocPath).fileName()).arg(t);
            return nullptr;
        }
        image->m_layout.tracks.append(
            DiscLayout::Track { int(lsn) + 150, cdio_get_track_format(image->m_cdio, t) == TRACK_FORMAT_AUDIO });
    }
    image->m_layout.leadOut = int(cdio_get_track_lsn(image->m_cdio, CDIO_CDROM_LEADOUT_TRACK)) + 150;
    QString why;
    if (!image->m_layout.validate(&why)) {
        *error = QStringLiteral("%1: %2.").arg(QFileInfo(tocPath).fileName(), why);
        return nullptr;
    }
    return image;
}

CdrdaoImage::~CdrdaoImage()
{
    if (m_cdio)
        cdio_destroy(m_cdio);
}

bool CdrdaoImage::readAudio(int frame, int count, char* buffer)
{
    std::lock_guard lock(m_mutex);
    if (frame < 150 || count < 0 || frame + count > m_layout.leadOut)
        return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        char* sector = buffer + qint64(i) * CdDrive::SectorBytes;
        const int f = frame + i;
        if (!m_layout.isAudio(m_layout.trackAt(f))
            || cdio_read_audio_sectors(m_cdio, sector, f - 150, 1) != DRIVER_OP_SUCCESS) {
            if (m_layout.isAudio(m_layout.trackAt(f)))
                ok = false;
            std::memset(sector, 0, CdDrive::SectorBytes);
        }
    }
    return ok;
}
