/*
 * Helpers for the readers of CUE and TOC sheets. readSheet loads a sheet after confirming it is a
 * regular file and within MaxSheetBytes. findDataFile resolves a data file the sheet names through
 * steps that get looser one by one, reporting either why nothing matched or how an inexact match
 * was found. waveData walks the RIFF chunks of a WAVE file to locate its PCM sample bytes,
 * accepting only the one sample format a CD carries.
 */
#include "platform/mci/SheetFiles.h"

#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace SheetFiles {

bool isRegularFile(const QString &path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one; directories, devices
    // and pipes do not.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readSheet(const QString &path, const QString &kind, QByteArray *text, QString *error)
{
    // Refuses directories, devices and pipes before any attempt to open or read them.
    if (!isRegularFile(path)) {
        *error = QStringLiteral("The disc image \"%1\" does not exist or is not a file.").arg(path);
        return false;
    }
    QFile sheet(path);
    if (!sheet.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The disc image \"%1\" cannot be read: %2").arg(path, sheet.errorString());
        return false;
    }
    // Read one byte more than allowed, so a file that grows meanwhile is caught too.
    *text = sheet.read(MaxSheetBytes + 1);
    if (text->size() > MaxSheetBytes) {
        *error = QStringLiteral("The %1 \"%2\" is too large to be one.").arg(kind, path);
        return false;
    }
    return true;
}

QString findDataFile(const QDir &folder, const QString &name, QString *why, QString *note)
{
    // Cleared first, so a note left from an earlier call never goes with this result.
    note->clear();
    if (name.isEmpty()) {
        *why = QStringLiteral("a data file has no name");
        return QString();
    }
    // Relative names are taken from the sheet's folder, not from the working directory.
    const QString written = QDir::isAbsolutePath(name) ? name : folder.filePath(name);
    if (isRegularFile(written))
        return written;
    // Sheets written on Windows separate folders with backslashes.
    if (name.contains(QLatin1Char('\\'))) {
        const QString slashed = folder.filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (isRegularFile(slashed))
            return slashed;
    }
    // Sheets written elsewhere often carry a foreign folder or letter case.
    const QString last = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (!last.isEmpty()) {
        const QString beside = folder.filePath(last);
        if (isRegularFile(beside)) {
            *note = QStringLiteral("the data file \"%1\" was found beside the sheet").arg(name);
            return beside;
        }
        QStringList matches;
        const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : entries) {
            // Each name is compared to the last part of the wanted name regardless of letter case,
            // and only regular files are kept.
            if (entry.compare(last, Qt::CaseInsensitive) == 0 && isRegularFile(folder.filePath(entry)))
                matches.append(entry);
        }
        if (matches.size() == 1) {
            *note = QStringLiteral("the data file \"%1\" was found as \"%2\"").arg(name, matches.first());
            return folder.filePath(matches.first());
        }
        // With several candidates no choice is made, so the wrong audio is never picked silently.
        if (matches.size() > 1) {
            *why =
                QStringLiteral("the data file \"%1\" is missing, and %2 files differ from its name only in letter case")
                    .arg(name)
                    .arg(matches.size());
            return QString();
        }
    }
    *why = QStringLiteral("the data file \"%1\" is missing").arg(name);
    return QString();
}

bool waveData(QFile &file, qint64 start, qint64 *offset, qint64 *bytes, QString *why)
{
    // `start` lets a WAVE file be read from inside a larger file.
    if (start < 0 || !file.seek(start)) {
        *why = QStringLiteral("is not a WAVE file");
        return false;
    }
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        *why = QStringLiteral("is not a WAVE file");
        return false;
    }
    bool formatOk = false;
    qint64 pos = start + 12;
    // At most 64 chunks are looked at, so a file with endless chunk headers still ends the search.
    for (int chunks = 0; chunks < 64; ++chunks) {
        if (!file.seek(pos))
            break;
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            // The extensible form needs 40 bytes; plain PCM needs the first 16.
            const QByteArray fmt = file.read(qMin<quint32>(size, 40));
            // Plain PCM, or PCM in the extensible form some rippers write.
            static const QByteArray pcmSubFormat("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71",
                                                 16);
            // A format chunk shorter than 16 bytes gets tag 0, and the short-circuit below then
            // skips reading its fields.
            const quint16 tag = fmt.size() >= 16 ? qFromLittleEndian<quint16>(fmt.constData()) : 0;
            const bool pcm = tag == 1 || (tag == 0xFFFE && fmt.size() == 40 && fmt.mid(24) == pcmSubFormat);
            // The fields at bytes 2, 4 and 14 of the format chunk are the channel count, the
            // sample rate and the bits per sample.
            formatOk = pcm && qFromLittleEndian<quint16>(fmt.constData() + 2) == 2 &&
                       qFromLittleEndian<quint32>(fmt.constData() + 4) == 44100 &&
                       qFromLittleEndian<quint16>(fmt.constData() + 14) == 16;
            if (!formatOk) {
                *why = QStringLiteral("is not 16-bit stereo PCM at 44100 Hz");
                return false;
            }
        } else if (chunk.startsWith("data")) {
            // The samples cannot be judged without a format, so a data chunk ahead of its format
            // chunk is refused.
            if (!formatOk) {
                *why = QStringLiteral("has no format before its samples");
                return false;
            }
            *offset = pos + 8;
            *bytes = qMax<qint64>(0, qMin<qint64>(size, file.size() - *offset));
            return true;
        }
        // RIFF pads odd-sized chunks with one byte: a 5-byte chunk at byte 100 is followed by the
        // next at 100 + 8 + 5 + 1 = 114.
        pos += 8 + qint64(size) + (size & 1);
    }
    *why = QStringLiteral("holds no samples");
    return false;
}

} // namespace SheetFiles
