/*
 * Parses a CUE sheet into a SheetImage in two phases. The first phase decodes the text, splits it
 * into lines and records the FILE entries, the tracks with their sessions and gaps, and a mark for
 * the first index each track has in each file, checking order and ranges as it goes. The second
 * phase walks the files in order, cuts each into sections that each hold one track's data, opens
 * the data file, and moves a frame cursor from 150 through gaps, session gaps and section lengths.
 * Along the way it emits an AudioRun for each audio section and records where each INDEX 01 lands.
 * The track starts and the final cursor form the layout, which is validated last.
 */
#include "platform/mci/CueImage.h"

#include "platform/mci/CdDrive.h"
#include "platform/mci/SheetFiles.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCue, "orvak.mci.cue")

namespace {

constexpr int MaxFiles = 99;
// Between two sessions lie the lead-out of the first (6750 frames) and the
// lead-in of the next (4500); the next session's first track then starts two
// seconds in, as the disc's first track does.
constexpr int SessionGap = 6750 + 4500 + 150;
constexpr int MaxSession = 99;

// Per-track state from the first phase; index1File and index1 stay -1 until INDEX 01 is read, and
// a track left that way is refused once the sheet has been read.
struct CueTrack
{
    bool audio = true;
    // Bytes one frame takes in the data file, set from the TRACK mode; it also serves as the
    // stride of the track's AudioRuns.
    int sectorBytes = CdDrive::SectorBytes;
    // Silent frames put on the disc before the track's data; they come from no file.
    int pregap = 0;
    int postgap = 0;
    int line = 0;
    int index1File = -1;
    int index1 = -1;
    int lastIndex = -1; // the number of the last INDEX read
    int lastFile = -1;  // the file and time of the last INDEX read
    int lastTime = -1;
    // The session number in force when the TRACK line was read.
    int session = 1;
};

struct CueFile
{
    QString name;
    QString type;
    int line = 0;
    int owner = -1; // the track whose data the file starts with, when declared before it
};

// The first place of a track in a file (its INDEX 00, else its INDEX 01).
struct Mark
{
    int track = 0;
    int file = 0;
    int time = 0;
};

// Rippers write their sheets in UTF-8 (with or without a byte-order mark),
// in UTF-16 with its mark, or in the Windows code page of the ripper's system:
// text that is not UTF-8 is read as Windows-1252, so that accented file names
// still name their files.
QString windows1252(const QByteArray &bytes)
{
    // Bytes 0x80 to 0x9F are looked up in this table; every other byte maps to the code point of
    // the same value.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // One QChar per byte, so the text has the same length as the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
    }
    return text;
}

QString decodeSheet(const QByteArray &bytes)
{
    // A UTF-16 byte-order mark picks the byte order: FF FE reads as little-endian, FE FF as
    // big-endian.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return utf16(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    // A single invalid UTF-8 sequence makes the whole sheet fall back to Windows-1252, not only
    // the bad part.
    return utf8.hasError() ? windows1252(bytes) : text;
}

// Lines end in LF, CR LF or a lone CR (old Mac sheets).
QStringList sheetLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one line end: the LF is skipped, so it does not yield an empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // The text after the last line end is always appended, so a sheet ending in a newline gives a
    // final empty line, which the parser skips.
    lines.append(text.mid(start));
    return lines;
}

// FILE "name" TYPE (the quote closed), or a name written without quotes:
// everything before the last word, spaces included, as some tools write it.
bool fileLine(const QString &rest, QString *name, QString *type)
{
    QString after;
    if (rest.startsWith(QLatin1Char('"'))) {
        // fromText() refuses an unclosed quote before calling this, so a closing quote is found
        // here.
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        *name = rest.mid(1, close - 1);
        after = rest.mid(close + 1).trimmed();
    } else {
        // Walks back from the end over the last word: for My Song.wav WAVE the split lands before
        // WAVE, giving the name My Song.wav; a lone word such as a.wav leaves the name empty and
        // fails.
        qsizetype split = rest.size();
        while (split > 0 && !rest.at(split - 1).isSpace())
            --split;
        *name = rest.left(split).trimmed();
        after = rest.mid(split);
    }
    *type = after.toUpper();
    // The type must be a single word: for "a.bin" BINARY extra, the text after the quote holds a
    // space and the line fails.
    return !name->isEmpty() && !type->isEmpty() &&
           !std::any_of(after.cbegin(), after.cend(), [](QChar c) { return c.isSpace(); });
}

// Converts mm:ss:ff to frames at 75 a second and 60 seconds a minute: 03:25:10 gives (3 * 60 + 25)
// * 75 + 10 = 15385.
bool readTime(const QString &text, int *frames)
{
    const QStringList f = text.split(QLatin1Char(':'));
    if (f.size() != 3)
        return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Empty or longer fields fail; toInt accepts a sign, so a negative value is refused on the
        // next check.
        if (f.at(i).isEmpty() || f.at(i).size() > 3)
            return false;
        v[i] = f.at(i).toInt(&ok);
        if (!ok || v[i] < 0)
            return false;
    }
    // Minutes run to 99, seconds to 59 and frames to 74.
    if (v[0] > 99 || v[1] > 59 || v[2] > 74)
        return false;
    *frames = (v[0] * 60 + v[1]) * 75 + v[2];
    return true;
}

// Matches the mode case-insensitively against a fixed list that gives whether the track is audio
// and how many bytes each of its sectors takes in the file; CDG counts as audio with 2448-byte
// sectors.
bool trackMode(const QString &mode, bool *audio, int *sectorBytes)
{
    struct Mode
    {
        const char *name;
        bool audio;
        int bytes;
    };
    static const Mode modes[] = {
        {"AUDIO", true, 2352},       {"CDG", true, 2448},         {"MODE1/2048", false, 2048},
        {"MODE1/2352", false, 2352}, {"MODE2/2048", false, 2048}, {"MODE2/2324", false, 2324},
        {"MODE2/2336", false, 2336}, {"MODE2/2352", false, 2352}, {"CDI/2336", false, 2336},
        {"CDI/2352", false, 2352},
    };
    for (const Mode &m : modes) {
        if (mode.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
            *audio = m.audio;
            *sectorBytes = m.bytes;
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<CueImage> CueImage::load(const QString &cuePath, QString *error)
{
    QByteArray text;
    if (!SheetFiles::readSheet(cuePath, QStringLiteral("CUE sheet"), &text, error))
        return nullptr;
    return fromText(text, cuePath, error);
}

std::unique_ptr<CueImage> CueImage::fromText(const QByteArray &bytes, const QString &cuePath, QString *error)
{
    auto fail = [&](const QString &text) {
        *error = text;
        return std::unique_ptr<CueImage>();
    };
    const QString sheetName = QFileInfo(cuePath).fileName();
    if (bytes.size() > SheetFiles::MaxSheetBytes)
        return fail(QStringLiteral("The CUE sheet \"%1\" is too large to be one.").arg(cuePath));
    // Messages give the sheet's file name and the line number, counted from 1.
    auto lineError = [&](int line, const QString &what) {
        return fail(QStringLiteral("%1, line %2: %3").arg(sheetName).arg(line).arg(what));
    };

    QList<CueFile> files;
    QList<CueTrack> tracks;
    QList<Mark> marks;
    int firstNumber = 0;
    int session = 1;
    // Blank lines are counted too, so the numbers match the file's lines.
    int lineNo = 0;
    for (const QString &raw : sheetLines(decodeSheet(bytes))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        qsizetype space = 0;
        while (space < line.size() && !line.at(space).isSpace())
            ++space;
        const QString cmd = line.left(space).toUpper();
        const QString rest = line.mid(space).trimmed();
        // Only the lines that shape the disc are read word by word: a stray
        // quote in a TITLE or a REM does not refuse the sheet.
        static const QStringList shaping = {QStringLiteral("TRACK"), QStringLiteral("INDEX"), QStringLiteral("PREGAP"),
                                            QStringLiteral("POSTGAP")};
        // Shaping lines are split on single spaces after simplified(); other commands get an empty
        // list and read rest instead.
        const QStringList t = shaping.contains(cmd) ? line.simplified().split(QLatin1Char(' ')) : QStringList();
        // INDEX, PREGAP and POSTGAP apply to the last TRACK read.
        CueTrack *track = tracks.isEmpty() ? nullptr : &tracks.last();
        if (cmd == QLatin1String("FILE")) {
            QString name;
            QString type;
            if (rest.startsWith(QLatin1Char('"')) && rest.indexOf(QLatin1Char('"'), 1) < 0)
                return lineError(lineNo, QStringLiteral("a quoted text is not closed"));
            if (!fileLine(rest, &name, &type))
                return lineError(lineNo, QStringLiteral("FILE needs a file name and a file type"));
            if (files.size() >= MaxFiles)
                return lineError(lineNo, QStringLiteral("too many FILE entries"));
            // The owner is the last track read so far, -1 before any TRACK: when the file's first
            // mark does not lie at 00:00:00, the file's opening frames still belong to that track.
            files.append(CueFile{name, type, lineNo, int(tracks.size()) - 1});
        } else if (cmd == QLatin1String("REM")) {
            // Multi-session discs (an Enhanced CD's data session) are marked
            // "REM SESSION nn" before the session's first track.
            const QStringList words = rest.simplified().split(QLatin1Char(' '));
            if (words.size() < 2 || words.first().compare(QLatin1String("SESSION"), Qt::CaseInsensitive) != 0)
                continue;
            bool numOk = false;
            const int number = words.at(1).toInt(&numOk);
            // Session numbers may repeat or rise but never fall, and stay within 1 to 99, so 0 is
            // refused.
            if (!numOk || number < session || number > MaxSession)
                return lineError(lineNo, QStringLiteral("sessions are numbered from 1 upwards"));
            session = number;
        } else if (cmd == QLatin1String("TRACK")) {
            if (files.isEmpty())
                return lineError(lineNo, QStringLiteral("TRACK comes before any FILE"));
            if (t.size() != 3)
                return lineError(lineNo, QStringLiteral("TRACK needs a number and a mode"));
            bool numOk = false;
            const int number = t.at(1).toInt(&numOk);
            if (!numOk || number < 1 || number > 99)
                return lineError(lineNo, QStringLiteral("a track number lies between 1 and 99"));
            // A disc may number its tracks from above 1; they are counted from 1 here.
            if (tracks.isEmpty())
                firstNumber = number;
            else if (number != firstNumber + tracks.size())
                return lineError(lineNo, QStringLiteral("track numbers must run one after another"));
            if (tracks.size() >= 99)
                return lineError(lineNo, QStringLiteral("a disc holds at most 99 tracks"));
            CueTrack next;
            next.line = lineNo;
            next.session = session;
            // The mode is the third word; an unknown mode fails the line.
            if (!trackMode(t.at(2), &next.audio, &next.sectorBytes))
                return lineError(lineNo, QStringLiteral("unknown track mode \"%1\"").arg(t.at(2)));
            tracks.append(next);
        } else if (cmd == QLatin1String("INDEX")) {
            if (!track)
                return lineError(lineNo, QStringLiteral("INDEX outside a TRACK"));
            bool numOk = false;
            // numOk stays false unless the line has exactly three words, so a short line fails
            // before t.at(2) is read.
            const int number = t.size() == 3 ? t.at(1).toInt(&numOk) : -1;
            int frames = 0;
            if (!numOk || number < 0 || number > 99 || !readTime(t.at(2), &frames))
                return lineError(lineNo, QStringLiteral("INDEX needs a number and a time mm:ss:ff"));
            const int file = int(files.size()) - 1;
            // Index numbers rise within a track, and INDEX 02 or higher is refused until INDEX 01
            // has been read, even after an INDEX 00.
            if (number <= track->lastIndex || (number > 1 && track->lastIndex < 1))
                return lineError(lineNo,
                                 QStringLiteral("INDEX %1 is out of order").arg(number, 2, 10, QLatin1Char('0')));
            // Within one file, each index of a track must lie after the track's index before it.
            if (track->lastFile == file && frames <= track->lastTime)
                return lineError(lineNo, QStringLiteral("INDEX %1 does not lie after the index before it")
                                             .arg(number, 2, 10, QLatin1Char('0')));
            // No index may lie before the latest mark in the same file, which keeps each file's
            // marks in time order.
            if (!marks.isEmpty() && marks.last().file == file && frames < marks.last().time)
                return lineError(
                    lineNo,
                    QStringLiteral("INDEX %1 lies before the track before it").arg(number, 2, 10, QLatin1Char('0')));
            if (track->lastFile != file) {
                // A track's first index in a file may not share its time with the previous track's
                // mark, which would make that track zero frames long there.
                if (!marks.isEmpty() && marks.last().file == file && frames == marks.last().time)
                    return lineError(
                        lineNo, QStringLiteral("track %1 does not start after the track before it").arg(tracks.size()));
                // Marks come in file order, since files are only appended and times never fall
                // within a file; the second phase consumes them with one moving pointer and
                // depends on that order.
                marks.append(Mark{int(tracks.size()) - 1, file, frames});
            }
            track->lastIndex = number;
            track->lastFile = file;
            track->lastTime = frames;
            // Only INDEX 01 gives the track's start on the disc; the other indexes shape the
            // sections.
            if (number == 1) {
                track->index1File = file;
                track->index1 = frames;
            }
        } else if (cmd == QLatin1String("PREGAP") || cmd == QLatin1String("POSTGAP")) {
            int frames = 0;
            // A later PREGAP or POSTGAP for the same track replaces the earlier value.
            if (!track || t.size() != 2 || !readTime(t.at(1), &frames))
                return lineError(lineNo, QStringLiteral("%1 needs a TRACK and a time mm:ss:ff").arg(cmd));
            (cmd == QLatin1String("PREGAP") ? track->pregap : track->postgap) = frames;
        }
        // REM, TITLE, PERFORMER, FLAGS, ISRC, CATALOG and the like do not shape the disc.
    }
    if (tracks.isEmpty())
        return fail(QStringLiteral("%1: the CUE sheet names no tracks.").arg(sheetName));
    // INDEX 01 gives each track's start address, so a track without one cannot be placed.
    for (int i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).index1 < 0)
            return lineError(tracks.at(i).line, QStringLiteral("track %1 has no INDEX 01").arg(i + 1));
    }
    if (firstNumber != 1)
        qCInfo(lcCue).noquote() << QStringLiteral("%1: the tracks are numbered from %2; they are counted from 1.")
                                       .arg(sheetName)
                                       .arg(firstNumber);

    std::unique_ptr<CueImage> image(new CueImage);
    const QDir folder = QFileInfo(cuePath).absoluteDir();
    // The cursor counts absolute frames; the first track's data begins at frame 150, two seconds
    // in.
    qint64 cursor = 150;
    int previousTrack = -1;
    // Each track's absolute INDEX 01 frame, filled in as the sections pass it; -1 means it has not
    // been reached.
    QList<int> index1At(tracks.size(), -1);
    int nextMark = 0;
    for (int f = 0; f < files.size(); ++f) {
        const CueFile &file = files.at(f);
        // The stretches of the file, each with the track whose data it holds.
        struct Section
        {
            int track;
            int time;
        };
        QList<Section> sections;
        int owner = file.owner;
        // Consumes this file's marks: the first section starts at 00:00:00 and belongs to the
        // owner when the first mark lies later, else to that mark's track, and a new section opens
        // at each mark of a different track; with owner 0 and one mark for track 1 at 150 the
        // sections are track 0 at 0 and track 1 at 150.
        for (; nextMark < marks.size() && marks.at(nextMark).file == f; ++nextMark) {
            const Mark &m = marks.at(nextMark);
            if (sections.isEmpty() && (owner < 0 || m.time == 0))
                sections.append(Section{m.track, 0});
            else if (sections.isEmpty())
                sections.append(Section{owner, 0});
            if (sections.last().track != m.track)
                sections.append(Section{m.track, m.time});
        }
        // A file with no marks holds only data of its owning track.
        if (sections.isEmpty()) {
            if (owner < 0)
                return lineError(file.line, QStringLiteral("FILE without a TRACK"));
            sections.append(Section{owner, 0});
        }

        QString why;
        QString note;
        // An empty path means the file was not found, with the reason in why; a non-empty note is
        // logged as a warning and does not fail the sheet.
        const QString path = SheetFiles::findDataFile(folder, file.name, &why, &note);
        if (path.isEmpty())
            return lineError(file.line, why);
        if (!note.isEmpty())
            qCWarning(lcCue).noquote() << QStringLiteral("%1, line %2: %3.").arg(sheetName).arg(file.line).arg(note);
        // -1 means the file could not be added; the handle it keeps gives the size and the WAVE
        // header below.
        const int fileIndex = image->addFile(path);
        if (fileIndex < 0)
            return lineError(file.line, QStringLiteral("the data file \"%1\" cannot be read").arg(file.name));
        QFile &handle = *image->m_files.at(fileIndex).handle;
        qint64 dataOffset = 0;
        qint64 dataBytes = 0;
        bool swap = false;
        // BINARY and MOTOROLA take the whole file as samples; MOTOROLA ones are byte-swapped in
        // their runs.
        if (file.type == QLatin1String("BINARY") || file.type == QLatin1String("MOTOROLA")) {
            swap = file.type == QLatin1String("MOTOROLA");
            dataBytes = handle.size();
        } else if (file.type == QLatin1String("WAVE")) {
            // For WAVE, waveData() gives where the sample data starts in the file and how many
            // bytes it has.
            if (!SheetFiles::waveData(handle, 0, &dataOffset, &dataBytes, &why))
                return lineError(file.line, QStringLiteral("the data file \"%1\" %2").arg(file.name, why));
        } else {
            return lineError(file.line, QStringLiteral("file type %1 is not supported").arg(file.type));
        }

        qint64 offset = 0;
        for (int s = 0; s < sections.size(); ++s) {
            const Section &section = sections.at(s);
            const CueTrack &track = tracks.at(section.track);
            // A section that starts at or past the end of the data leaves its track with nothing
            // in this file.
            if (offset >= dataBytes)
                return lineError(
                    track.line,
                    QStringLiteral("track %1 starts beyond the end of \"%2\"").arg(section.track + 1).arg(file.name));
            qint64 frames = 0;
            // An inner section ends where the next begins, and that many frames at this track's
            // sector size must fit in the data.
            if (s + 1 < sections.size()) {
                frames = sections.at(s + 1).time - section.time;
                if (offset + frames * track.sectorBytes > dataBytes)
                    return lineError(tracks.at(sections.at(s + 1).track).line,
                                     QStringLiteral("track %1 starts beyond the end of \"%2\"")
                                         .arg(sections.at(s + 1).track + 1)
                                         .arg(file.name));
            } else {
                // A file that ends within a sector still fills that sector,
                // the rest of it silent, as a burner pads it.
                frames = (dataBytes - offset + track.sectorBytes - 1) / track.sectorBytes;
            }
            // Gaps are added once per track, when its first section is reached: the previous
            // track's postgap, then 11400 frames more if the session number rises, then this
            // track's pregap.
            if (section.track != previousTrack) {
                if (previousTrack >= 0) {
                    cursor += tracks.at(previousTrack).postgap;
                    if (track.session > tracks.at(previousTrack).session)
                        cursor += SessionGap;
                }
                cursor += track.pregap;
                previousTrack = section.track;
            }
            // Where the track's INDEX 01 lies in this stretch.
            if (track.index1File == f && track.index1 >= section.time && track.index1 < section.time + frames)
                index1At[section.track] =
                    int(qMin<qint64>(cursor + track.index1 - section.time, SheetImage::MaxFrames + 1));
            if (track.audio) {
                AudioRun run;
                // Runs count samples: the disc frame times SamplesPerFrame gives the start.
                run.start = cursor * SamplesPerFrame;
                const qint64 stored = qMin(frames * track.sectorBytes, dataBytes - offset);
                // Whole stored sectors give full frames of samples, and a partial last sector adds
                // the samples its bytes hold, at most one frame: 10000 stored bytes at 2352 give 4
                // full frames plus 592 / BytesPerSample samples.
                run.samples = stored / track.sectorBytes * SamplesPerFrame +
                              qMin<qint64>(SamplesPerFrame, stored % track.sectorBytes / BytesPerSample);
                run.file = fileIndex;
                run.offset = dataOffset + offset;
                run.frameStride = track.sectorBytes;
                run.swapBytes = swap;
                image->m_runs.append(run);
            }
            // Data sections take space on the disc but produce no AudioRun.
            cursor += frames;
            offset += frames * track.sectorBytes;
            if (cursor > SheetImage::MaxFrames)
                return lineError(file.line, QStringLiteral("the disc would be longer than 100 minutes"));
        }
    }
    // Only the last track's postgap is still missing; earlier ones were added when the next track
    // began.
    cursor += tracks.last().postgap;
    if (cursor > SheetImage::MaxFrames)
        return lineError(tracks.last().line, QStringLiteral("the disc would be longer than 100 minutes"));

    // A track whose INDEX 01 never fell inside one of its sections, because its time lies past the
    // file's data, is refused here.
    for (int i = 0; i < tracks.size(); ++i) {
        if (index1At.at(i) < 0)
            return lineError(tracks.at(i).line,
                             QStringLiteral("track %1 starts beyond the end of its file").arg(i + 1));
        image->m_layout.tracks.append(DiscLayout::Track{index1At.at(i), tracks.at(i).audio});
    }
    // The lead-out lies right after the last track and its postgap.
    image->m_layout.leadOut = int(cursor);
    QString why;
    // DiscLayout::validate() makes the final checks, and its reason ends the message.
    if (!image->m_layout.validate(&why))
        return fail(QStringLiteral("%1: %2.").arg(sheetName, why));
    return image;
}
