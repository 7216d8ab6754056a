#include "platform/mci/CueImage.h"

#include "platform/mci/CdDrive.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 MaxSheetBytes = 1024 * 1024;
constexpr int MaxFiles = 99;

struct CueTrack {
    int number = 0;
    bool audio = true;
    int sectorBytes = CdDrive::SectorBytes;
    int pregap = 0;
    int postgap = 0;
    int index0 = -1;
    int index1 = -1;
    int line = 0;
};

struct CueFile {
    QString name;
    QString type;
    int line = 0;
    QList<CueTrack> tracks;
};

QStringList tokens(const QString& line, bool* ok)
{
    QStringList out;
    *ok = true;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line.at(i).isSpace())
            ++i;
        if (i >= line.size())
            break;
        if (line.at(i) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                *ok = false;
                return out;
            }
            out.append(line.mid(i + 1, close - i - 1));
            i = close + 1;
        } else {
            qsizetype j = i;
            while (j < line.size() && !line.at(j).isSpace())
                ++j;
            out.append(line.mid(i, j - i));
            i = j;
        }
    }
    return out;
}

bool readTime(const QString& text, int* frames)
{
    const QStringList f = text.split(QLatin1Char(':'));
    if (f.size() != 3)
        return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        if (f.at(i).isEmpty() || f.at(i).size() > 3)
            return false;
        v[i] = f.at(i).toInt(&ok);
        if (!ok || v[i] < 0)
            return false;
    }
    if (v[0] > 99 || v[1] > 59 || v[2] > 74)
        return false;
    *frames = (v[0] * 60 + v[1]) * 75 + v[2];
    return true;
}

bool trackMode(const QString& mode, bool* audio, int* sectorBytes)
{
    struct Mode { const char* name; bool audio; int bytes; };
    static const Mode modes[] = {
        { "AUDIO", true, 2352 }, { "CDG", true, 2448 },
        { "MODE1/2048", false, 2048 }, { "MODE1/2352", false, 2352 },
        { "MODE2/2048", false, 2048 }, { "MODE2/2324", false, 2324 },
        { "MODE2/2336", false, 2336 }, { "MODE2/2352", false, 2352 },
        { "CDI/2336", false, 2336 }, { "CDI/2352", false, 2352 },
    };
    for (const Mode& m : modes) {
        if (mode.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
            *audio = m.audio;
            *sectorBytes = m.bytes;
            return true;
        }
    }
    return false;
}

bool isRegularFile(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Finds the samples of a WAVE file: 16-bit stereo PCM at 44100 Hz only.
bool waveData(QFile& file, qint64* offset, qint64* bytes, QString* why)
{
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        *why = QStringLiteral("is not a WAVE file");
        return false;
    }
    bool formatOk = false;
    qint64 pos = 12;
    for (int chunks = 0; chunks < 64; ++chunks) {
        if (!file.seek(pos))
            break;
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(16);
            formatOk = fmt.size() == 16 && qFromLittleEndian<quint16>(fmt.constData()) == 1
                && qFromLittleEndian<quint16>(fmt.constData() + 2) == 2
                && qFromLittleEndian<quint32>(fmt.constData() + 4) == 44100
                && qFromLittleEndian<quint16>(fmt.constData() + 14) == 16;
            if (!formatOk) {
                *why = QStringLiteral("is not 16-bit stereo PCM at 44100 Hz");
                return false;
            }
        } else if (chunk.startsWith("data")) {
            if (!formatOk) {
                *why = QStringLiteral("has no format before its samples");
                return false;
            }
            *offset = pos + 8;
            *bytes = qMin<qint64>(size, file.size() - *offset);
            return true;
        }
        pos += 8 + qint64(size) + (size & 1);
    }
    *why = QStringLiteral("holds no samples");
    return false;
}

} // namespace

std::unique_ptr<CueImage> CueImage::load(const QString& cuePath, QString* error)
{
    auto fail = [&](const QString& text) {
        *error = text;
        return std::unique_ptr<CueImage>();
    };
    const QString sheetName = QFileInfo(cuePath).fileName();
    if (!isRegularFile(cuePath))
        return fail(QStringLiteral("The disc image \"%1\" does not exist or is not a file.").arg(cuePath));
    QFile sheet(cuePath);
    if (!sheet.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The disc image \"%1\" cannot be read: %2").arg(cuePath, sheet.errorString()));
    if (sheet.size() > MaxSheetBytes)
        return fail(QStringLiteral("The CUE sheet \"%1\" is too large to be a CUE sheet.").arg(cuePath));
    const QString text = QString::fromUtf8(sheet.readAll());

    auto lineError = [&](int line, const QString& what) {
        return fail(QStringLiteral("%1, line %2: %3").arg(sheetName).arg(line).arg(what));
    };

    QList<CueFile> files;
    int trackCount = 0;
    int lineNo = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        bool ok = true;
        const QStringList t = tokens(raw.trimmed(), &ok);
        if (!ok)
            return lineError(lineNo, QStringLiteral("a quoted text is not closed"));
        if (t.isEmpty())
            continue;
        const QString cmd = t.first().toUpper();
        CueTrack* track = (!files.isEmpty() && !files.last().tracks.isEmpty()) ? &files.last().tracks.last() : nullptr;
        if (cmd == QLatin1String("FILE")) {
            if (t.size() != 3)
                return lineError(lineNo, QStringLiteral("FILE needs a file name and a file type"));
            if (files.size() >= MaxFiles)
                return lineError(lineNo, QStringLiteral("too many FILE entries"));
            files.append(CueFile { t.at(1), t.at(2).toUpper(), lineNo, {} });
        } else if (cmd == QLatin1String("TRACK")) {
            if (files.isEmpty())
                return lineError(lineNo, QStringLiteral("TRACK comes before any FILE"));
            if (t.size() != 3)
                return lineError(lineNo, QStringLiteral("TRACK needs a number and a mode"));
            CueTrack next;
            bool numOk = false;
            next.number = t.at(1).toInt(&numOk);
            next.line = lineNo;
            if (!numOk || next.number != trackCount + 1)
                return lineError(lineNo, QStringLiteral("track numbers must run 1, 2, 3 ... in order"));
            if (next.number > 99)
                return lineError(lineNo, QStringLiteral("a disc holds at most 99 tracks"));
            if (!trackMode(t.at(2), &next.audio, &next.sectorBytes))
                return lineError(lineNo, QStringLiteral("unknown track mode \"%1\"").arg(t.at(2)));
            files.last().tracks.append(next);
            ++trackCount;
        } else if (cmd == QLatin1String("INDEX")) {
            if (!track)
                return lineError(lineNo, QStringLiteral("INDEX outside a TRACK"));
            bool numOk = false;
            const int number = t.size() == 3 ? t.at(1).toInt(&numOk) : -1;
            int frames = 0;
            if (!numOk || number < 0 || number > 99 || !readTime(t.at(2), &frames))
                return lineError(lineNo, QStringLiteral("INDEX needs a number and a time mm:ss:ff"));
            if (number == 0)
                track->index0 = frames;
            else if (number == 1)
                track->index1 = frames;
            else if (track->index1 < 0 || frames <= track->index1)
                return lineError(lineNo, QStringLiteral("INDEX %1 lies before INDEX 01").arg(number));
        } else if (cmd == QLatin1String("PREGAP") || cmd == QLatin1String("POSTGAP")) {
            int frames = 0;
            if (!track || t.size() != 2 || !readTime(t.at(1), &frames))
                return lineError(lineNo, QStringLiteral("%1 needs a TRACK and a time mm:ss:ff").arg(cmd));
            (cmd == QLatin1String("PREGAP") ? track->pregap : track->postgap) = frames;
        }
        // REM, TITLE, PERFORMER, FLAGS, ISRC, CATALOG and the like do not shape the disc.
    }
    if (trackCount == 0)
        return fail(QStringLiteral("%1: the CUE sheet names no tracks.").arg(sheetName));

    std::unique_ptr<CueImage> image(new CueImage);
    const QDir folder = QFileInfo(cuePath).absoluteDir();
    int cursor = 150;
    for (const CueFile& file : std::as_const(files)) {
        if (file.tracks.isEmpty())
            return lineError(file.line, QStringLiteral("FILE without a TRACK"));
        QString path = QDir::isAbsolutePath(file.name) ? file.name : folder.filePath(file.name);
        if (!isRegularFile(path)) {
            // Sheets written elsewhere often carry a foreign folder; look beside the sheet.
            const QString beside = folder.filePath(QFileInfo(QString(file.name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
            if (!isRegularFile(beside))
                return lineError(file.line, QStringLiteral("the data file \"%1\" is missing").arg(file.name));
            path = beside;
        }
        DataFile data;
        data.path = path;
        data.handle = std::make_shared<QFile>(path);
        if (!data.handle->open(QIODevice::ReadOnly))
            return lineError(file.line, QStringLiteral("the data file \"%1\" cannot be read").arg(file.name));
        if (file.type == QLatin1String("BINARY") || file.type == QLatin1String("MOTOROLA")) {
            data.bigEndian = file.type == QLatin1String("MOTOROLA");
            data.dataBytes = data.handle->size();
        } else if (file.type == QLatin1String("WAVE")) {
            QString why;
            if (!waveData(*data.handle, &data.dataOffset, &data.dataBytes, &why))
                return lineError(file.line, QStringLiteral("the data file \"%1\" %2").arg(file.name, why));
        } else {
            return lineError(file.line, QStringLiteral("file type %1 is not supported").arg(file.type));
        }
        const int fileIndex = int(image->m_files.size());
        image->m_files.append(data);

        const int base = cursor;
        int shift = 0;
        int lastFileRegion = -1;
        int lastFileTime = 0;
        for (const CueTrack& track : file.tracks) {
            if (track.index1 < 0)
                return lineError(track.line, QStringLiteral("track %1 has no INDEX 01").arg(track.number));
            if (track.index0 > track.index1)
                return lineError(track.line, QStringLiteral("track %1: INDEX 00 lies after INDEX 01").arg(track.number));
            const int first = track.index0 >= 0 ? track.index0 : track.index1;
            if (lastFileRegion >= 0 && first <= lastFileTime)
                return lineError(track.line, QStringLiteral("track %1 does not start after the track before it").arg(track.number));
            if (track.pregap > 0) {
                if (lastFileRegion >= 0)
                    image->m_regions[lastFileRegion].end = base + shift + first;
                Region gap;
                gap.start = base + shift + first;
                gap.end = gap.start + track.pregap;
                image->m_regions.append(gap);
                shift += track.pregap;
            }
            Region region;
            region.start = base + shift + first;
            region.audio = track.audio;
            region.file = fileIndex;
            region.sectorBytes = track.sectorBytes;
            if (lastFileRegion >= 0) {
                const Region& before = image->m_regions.at(lastFileRegion);
                region.offset = before.offset + qint64(first - lastFileTime) * before.sectorBytes;
                if (track.pregap == 0)
                    image->m_regions[lastFileRegion].end = region.start;
            } else {
                region.offset = qint64(first) * track.sectorBytes;
            }
            if (region.offset >= data.dataBytes)
                return lineError(track.line, QStringLiteral("track %1 starts beyond the end of \"%2\"").arg(track.number).arg(file.name));
            image->m_regions.append(region);
            lastFileRegion = int(image->m_regions.size()) - 1;
            lastFileTime = first;
            image->m_layout.tracks.append(DiscLayout::Track { base + shift + track.index1, track.audio });
        }
        Region& last = image->m_regions[lastFileRegion];
        const qint64 frames = (data.dataBytes - last.offset) / last.sectorBytes;
        if (frames <= 0 || last.start + frames > 100 * 60 * 75)
            return lineError(file.line, QStringLiteral("the data file \"%1\" does not fit its tracks").arg(file.name));
        last.end = int(last.start + frames);
        cursor = last.end;
        if (const int postgap = file.tracks.last().postgap; postgap > 0) {
            Region gap;
            gap.start = cursor;
            gap.end = cursor + postgap;
            image->m_regions.append(gap);
            cursor += postgap;
        }
    }
    image->m_layout.leadOut = cursor;
    QString why;
    if (!image->m_layout.validate(&why))
        return fail(QStringLiteral("%1: %2.").arg(sheetName, why));
    return image;
}

const CueImage::Region* CueImage::regionAt(int frame) const
{
    auto it = std::upper_bound(m_regions.begin(), m_regions.end(), frame,
                               [](int f, const Region& r) { return f < r.start; });
    if (it == m_regions.begin())
        return nullptr;
    --it;
    return frame < it->end ? &*it : nullptr;
}

bool CueImage::readAudio(int frame, int count, char* buffer)
{
    std::lock_guard lock(m_mutex);
    if (frame < 0 || count < 0 || frame + count > m_layout.leadOut)
        return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        char* sector = buffer + qint64(i) * CdDrive::SectorBytes;
        std::memset(sector, 0, CdDrive::SectorBytes);
        const Region* region = regionAt(frame + i);
        if (!region || !region->audio || region->file < 0)
            continue;
        const DataFile& file = m_files.at(region->file);
        const qint64 offset = region->offset + qint64(frame + i - region->start) * region->sectorBytes;
        if (offset + CdDrive::SectorBytes > file.dataBytes)
            continue;
        if (!file.handle->seek(file.dataOffset + offset)
            || file.handle->read(sector, CdDrive::SectorBytes) != CdDrive::SectorBytes) {
            std::memset(sector, 0, CdDrive::SectorBytes);
            ok = false;
            continue;
        }
        if (file.bigEndian) {
            for (int b = 0; b < CdDrive::SectorBytes; b += 2)
                std::swap(sector[b], sector[b + 1]);
        }
    }
    return ok;
}
