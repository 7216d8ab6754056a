/*
 * Parses a token list into a CdrdaoImage by recursive descent: read() takes the header, then each
 * TRACK, then requires the End token and sets the lead-out. Each track is measured in samples or
 * in bytes, and addLength() converts that into frames counted from m_cursor. m_cursor is the disc
 * frame where the current track starts; it begins at 150 and grows by each finished track's
 * length. File pieces register their data files once through openFile() and append AudioRun
 * entries that map disc samples to file bytes. Every method returns false on the first fault.
 */
#include "platform/mci/TocReader.h"

#include "platform/mci/CdrdaoImage.h"
#include "platform/mci/SheetFiles.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcToc, "orvak.mci.toc")

namespace {

constexpr int MaxFiles = 99;
constexpr int MaxIndexes = 98;

struct Mode
{
    const char *name;
    bool audio;
    int blockBytes;
    bool forTracks; // MODE0 only describes ZERO pieces
};

// Looks a mode word up by exact, case-sensitive match and returns nullptr for unknown words. MODE0
// is found here too, so callers must check forTracks where it has to be refused.
const Mode *findMode(const QByteArray &word)
{
    static const Mode modes[] = {
        {"AUDIO", true, 2352, true},        {"MODE0", false, 2336, false},      {"MODE1", false, 2048, true},
        {"MODE1_RAW", false, 2352, true},   {"MODE2", false, 2336, true},       {"MODE2_RAW", false, 2352, true},
        {"MODE2_FORM1", false, 2048, true}, {"MODE2_FORM2", false, 2324, true}, {"MODE2_FORM_MIX", false, 2336, true},
    };
    for (const Mode &m : modes) {
        if (word == m.name)
            return &m;
    }
    return nullptr;
}

int subChannelBytes(const QByteArray &word)
{
    // RW and RW_RAW add 96 sub-channel bytes to each block. Any other word adds nothing and is
    // left for the caller.
    return word == "RW" || word == "RW_RAW" ? 96 : 0;
}

} // namespace

bool TocReader::number(qint64 *value)
{
    if (peek().kind != TocToken::Number)
        return unexpected();
    // The lexer caps values just past MaxNumber, so this test catches every longer digit run. Only
    // the first 40 digits are quoted in the message.
    if (peek().value > TocLexer::MaxNumber)
        return failHere(QStringLiteral("the number %1 is too large").arg(QString::fromUtf8(peek().text.left(40))));
    *value = next().value;
    return true;
}

bool TocReader::msf(qint64 *frames)
{
    // The line is taken before parsing so that range errors point at the time itself.
    const int line = peek().line;
    qint64 m = 0, s = 0, f = 0;
    if (!number(&m))
        return false;
    if (!isPunct(':'))
        return failHere(QStringLiteral("a time needs the form mm:ss:ff"));
    next();
    if (!number(&s))
        return false;
    if (!isPunct(':'))
        return failHere(QStringLiteral("a time needs the form mm:ss:ff"));
    next();
    if (!number(&f))
        return false;
    // Ranges are checked only after all three parts are read. Example: 01:02:03 gives
    // (1*60+2)*75+3 = 4653 frames.
    if (s > 59)
        return fail(line, QStringLiteral("the seconds of a time lie between 0 and 59"));
    if (f > 74)
        return fail(line, QStringLiteral("the frames of a time lie between 0 and 74"));
    if (m > 999)
        return fail(line, QStringLiteral("a time of %1 minutes is longer than any disc").arg(m));
    *frames = (m * 60 + s) * 75 + f;
    return true;
}

bool TocReader::samples(qint64 *value)
{
    // A time is read as frames and converted to samples; a bare number already counts samples.
    if (msfAhead()) {
        qint64 f = 0;
        if (!msf(&f))
            return false;
        *value = f * SheetImage::SamplesPerFrame;
        return true;
    }
    return number(value);
}

bool TocReader::dataLength(int blockBytes, qint64 *bytes)
{
    // Works like samples(), but a time is multiplied by the given block size and a bare number
    // counts bytes.
    if (msfAhead()) {
        qint64 f = 0;
        if (!msf(&f))
            return false;
        *bytes = f * blockBytes;
        return true;
    }
    return number(bytes);
}

bool TocReader::text(QByteArray *value)
{
    if (peek().kind != TocToken::Text)
        return failHere(QStringLiteral("a quoted text is needed here"));
    *value = next().text;
    return true;
}

bool TocReader::skipCdText()
{
    const int line = next().line; // CD_TEXT
    if (!isPunct('{'))
        return failHere(QStringLiteral("CD_TEXT needs a block in { }"));
    // The first next() consumes the opening brace and raises depth to 1, and nested braces are
    // counted until the matching close. next() never moves past End, so End must be tested or the
    // loop would not leave.
    int depth = 0;
    do {
        const TocToken &t = next();
        if (t.kind == TocToken::End)
            return fail(line, QStringLiteral("the CD_TEXT block is not closed"));
        if (t.kind == TocToken::Punct && t.text == "{")
            ++depth;
        else if (t.kind == TocToken::Punct && t.text == "}")
            --depth;
    } while (depth > 0);
    return true;
}

bool TocReader::header()
{
    // Stops at TRACK or at any token that is not a word; read() then reports what it found.
    while (peek().kind == TocToken::Word && !isWord("TRACK")) {
        if (isWord("CATALOG")) {
            const int line = next().line;
            if (peek().kind != TocToken::Text)
                return fail(line, QStringLiteral("CATALOG needs the disc's catalogue number in quotes"));
            next();
        } else if (isWord("CD_DA") || isWord("CD_ROM") || isWord("CD_ROM_XA") || isWord("CD_I")) {
            next();
        } else if (isWord("CD_TEXT")) {
            if (!skipCdText())
                return false;
        } else {
            return unexpected();
        }
    }
    return true;
}

qint64 TocReader::frames(const Track &track) const
{
    // Rounds the track's length up to whole frames. Example: 4097 bytes with 2048-byte blocks give
    // (4097+2047)/2048 = 3 frames.
    const qint64 unit = track.units == 1 ? SheetImage::SamplesPerFrame : track.blockBytes;
    return (track.length + unit - 1) / unit;
}

bool TocReader::addLength(Track &track, int units, qint64 amount, int line)
{
    // units stays -1 until the first piece fixes it, so the first piece always passes this test.
    if (track.units >= 0 && track.units != units)
        return fail(line,
                    QStringLiteral("FILE, AUDIOFILE and SILENCE cannot be mixed with DATAFILE and ZERO in one track"));
    track.units = units;
    track.length += amount;
    track.anyPiece = true;
    // The limit is checked after every piece, so an oversized sheet stops at the line that crosses
    // it.
    if (m_cursor + frames(track) > SheetImage::MaxFrames)
        return fail(line, QStringLiteral("the disc would be longer than 100 minutes"));
    return true;
}

int TocReader::openFile(const QByteArray &name, int line)
{
    const QString written = QString::fromUtf8(name);
    if (written == QLatin1String("-")) {
        fail(line, QStringLiteral("a disc image cannot read its data from standard input"));
        return -1;
    }
    QString why;
    QString note;
    const QString path = SheetFiles::findDataFile(m_folder, written, &why, &note);
    if (path.isEmpty()) {
        fail(line, why);
        return -1;
    }
    // A file found again under the same resolved path reuses its index, so it is opened once. A
    // repeat neither logs the note again nor counts toward MaxFiles.
    if (const auto it = m_openFiles.constFind(path); it != m_openFiles.constEnd())
        return it.value();
    if (!note.isEmpty())
        qCWarning(lcToc).noquote() << QStringLiteral("%1, line %2: %3.").arg(m_sheetName).arg(line).arg(note);
    if (m_openFiles.size() >= MaxFiles) {
        fail(line, QStringLiteral("the sheet names more than %1 data files").arg(MaxFiles));
        return -1;
    }
    // A negative index means the file could not be added; the path is recorded in m_openFiles only
    // on success.
    const int index = m_image->addFile(path);
    if (index < 0) {
        fail(line, QStringLiteral("the data file \"%1\" cannot be read").arg(written));
        return -1;
    }
    m_openFiles.insert(path, index);
    return index;
}

bool TocReader::piece(Track &track)
{
    const TocToken &word = peek();
    const int line = word.line;
    if (isWord("FILE") || isWord("AUDIOFILE")) {
        next();
        QByteArray name;
        if (!text(&name))
            return false;
        bool swap = false;
        qint64 offset = 0;
        if (isWord("SWAP")) {
            next();
            swap = true;
        }
        if (isPunct('#')) {
            next();
            if (!number(&offset))
                return false;
        }
        qint64 start = 0;
        qint64 length = 0;
        // The start is required. The length is read only when another number follows, and 0 means
        // the rest of the file.
        if (!samples(&start))
            return false;
        if (peek().kind == TocToken::Number && !samples(&length))
            return false;
        if (!track.audio)
            return fail(line, QStringLiteral("FILE and AUDIOFILE belong in AUDIO tracks only"));
        // Compressed formats are recognised by extension alone, compared without regard to case.
        const QString suffix = QFileInfo(QString::fromUtf8(name)).suffix().toLower();
        if (suffix == QLatin1String("mp3") || suffix == QLatin1String("ogg") || suffix == QLatin1String("flac"))
            return fail(line, QStringLiteral("the audio file \"%1\" is compressed; only raw and WAVE files can be read")
                                  .arg(QString::fromUtf8(name)));
        const int file = openFile(name, line);
        if (file < 0)
            return false;
        QFile &handle = *m_image->m_files.at(file).handle;
        qint64 dataOffset = offset;
        qint64 dataBytes = 0;
        // For WAVE files waveData() gives where the sample bytes begin and how many there are,
        // starting from the offset. Other files count every byte after the offset.
        if (suffix == QLatin1String("wav")) {
            QString why;
            if (!SheetFiles::waveData(handle, offset, &dataOffset, &dataBytes, &why))
                return fail(line, QStringLiteral("the audio file \"%1\" %2").arg(QString::fromUtf8(name), why));
        } else {
            if (offset > handle.size())
                return fail(line, QStringLiteral("the offset #%1 lies beyond the end of \"%2\"")
                                      .arg(offset)
                                      .arg(QString::fromUtf8(name)));
            dataBytes = handle.size() - offset;
        }
        // Byte counts become whole samples, dropping any trailing partial sample.
        const qint64 available = dataBytes / SheetImage::BytesPerSample;
        if (start >= available)
            return fail(line, QStringLiteral("the start lies beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        if (length == 0)
            length = available - start;
        if (length > available - start)
            return fail(line, QStringLiteral("the piece runs beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        CdrdaoImage::AudioRun run;
        // The run's disc address in samples is the track's first frame plus the samples already in
        // the track. A first piece adds nothing because the track is still empty.
        run.start = (track.discStart * SheetImage::SamplesPerFrame) + (track.units == 1 ? track.length : 0);
        run.samples = length;
        run.file = file;
        run.offset = dataOffset + start * SheetImage::BytesPerSample;
        // Raw files hold big-endian samples, WAVE files little-endian ones; SWAP turns either round.
        run.swapBytes = (suffix == QLatin1String("wav")) == swap;
        // The run is appended only after the length check passes, so a refused piece leaves no run
        // behind.
        if (!addLength(track, 1, length, line))
            return false;
        m_image->m_runs.append(run);
        return true;
    }
    if (isWord("SILENCE")) {
        next();
        qint64 length = 0;
        if (!samples(&length))
            return false;
        if (length == 0)
            return fail(line, QStringLiteral("SILENCE needs a length above 0"));
        if (!track.audio)
            return fail(line, QStringLiteral("SILENCE belongs in AUDIO tracks only; data tracks use ZERO"));
        return addLength(track, 1, length, line);
    }
    if (isWord("DATAFILE")) {
        next();
        QByteArray name;
        if (!text(&name))
            return false;
        qint64 offset = 0;
        if (isPunct('#')) {
            next();
            if (!number(&offset))
                return false;
        }
        qint64 length = 0;
        // The length is optional; when given as a time it is frames times the track's block size.
        if (peek().kind == TocToken::Number && !dataLength(track.blockBytes, &length))
            return false;
        const int file = openFile(name, line);
        if (file < 0)
            return false;
        const qint64 size = m_image->m_files.at(file).handle->size();
        if (offset > size)
            return fail(line, QStringLiteral("the offset #%1 lies beyond the end of \"%2\"")
                                  .arg(offset)
                                  .arg(QString::fromUtf8(name)));
        // No length, or 0, means every byte after the offset. A file ending exactly at the offset
        // then fails as empty.
        if (length == 0)
            length = size - offset;
        if (length == 0)
            return fail(line, QStringLiteral("the data file \"%1\" holds no data").arg(QString::fromUtf8(name)));
        if (length > size - offset)
            return fail(line, QStringLiteral("the piece runs beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        if (track.audio) {
            // Raw bytes of an audio track: big-endian samples, like a raw FILE.
            CdrdaoImage::AudioRun run;
            // Bytes already in the track are converted to samples to place this run.
            run.start = track.discStart * SheetImage::SamplesPerFrame +
                        (track.units == 0 ? track.length / SheetImage::BytesPerSample : 0);
            run.samples = length / SheetImage::BytesPerSample;
            run.file = file;
            run.offset = offset;
            run.swapBytes = true;
            if (!addLength(track, 0, length, line))
                return false;
            // A piece shorter than one sample still counts toward the track length but adds no
            // run.
            if (run.samples > 0)
                m_image->m_runs.append(run);
            return true;
        }
        return addLength(track, 0, length, line);
    }
    if (isWord("ZERO")) {
        next();
        int blockBytes = track.blockBytes;
        // An optional mode word sets the block size for this piece alone. An unknown word is left
        // in place, and dataLength() then fails on it.
        if (peek().kind == TocToken::Word) {
            if (const Mode *mode = findMode(peek().text)) {
                next();
                blockBytes = mode->blockBytes;
            }
        }
        if (peek().kind == TocToken::Word && subChannelBytes(peek().text) > 0)
            blockBytes += subChannelBytes(next().text);
        qint64 length = 0;
        // Unlike DATAFILE, ZERO requires a length.
        if (!dataLength(blockBytes, &length))
            return false;
        if (length == 0)
            return fail(line, QStringLiteral("ZERO needs a length above 0"));
        return addLength(track, 0, length, line);
    }
    if (isWord("FIFO"))
        return fail(line, QStringLiteral("a disc image cannot read its data from a FIFO"));
    return unexpected();
}

bool TocReader::track()
{
    Track track;
    track.line = next().line; // TRACK
    // A track begins where the previous one ended; the first one begins at m_cursor's initial 150.
    track.discStart = m_cursor;
    if (peek().kind != TocToken::Word)
        return failHere(QStringLiteral("TRACK needs a mode such as AUDIO or MODE1"));
    const Mode *mode = findMode(peek().text);
    // MODE0 is a known mode but is refused for tracks.
    if (!mode || !mode->forTracks)
        return failHere(QStringLiteral("TRACK needs a mode such as AUDIO or MODE1, not \"%1\"")
                            .arg(QString::fromUtf8(peek().text.left(40))));
    next();
    track.audio = mode->audio;
    track.blockBytes = mode->blockBytes;
    if (peek().kind == TocToken::Word && subChannelBytes(peek().text) > 0)
        track.blockBytes += subChannelBytes(next().text);
    // Tracks are numbered from 1 by how many the layout already holds.
    const int trackNumber = int(m_image->m_layout.tracks.size()) + 1;
    if (trackNumber > 99)
        return fail(track.line, QStringLiteral("a disc holds at most 99 tracks"));

    // Flags, ISRC and CD-TEXT; then the pieces with START or END among them; then INDEX.
    for (;;) {
        if (isWord("ISRC")) {
            next();
            QByteArray isrc;
            if (!text(&isrc))
                return false;
        } else if (isWord("NO") && (isWord("COPY", 1) || isWord("PRE_EMPHASIS", 1))) {
            next();
            next();
        } else if (isWord("COPY") || isWord("PRE_EMPHASIS") || isWord("TWO_CHANNEL_AUDIO") ||
                   isWord("FOUR_CHANNEL_AUDIO")) {
            next();
        } else if (isWord("CD_TEXT")) {
            if (!skipCdText())
                return false;
        } else {
            break;
        }
    }
    // PREGAP's frames are stored in the track's own unit, samples for audio and bytes for data.
    // They also become the track start, so a later START is refused as a second start. Example:
    // 00:02:00 is 150 frames.
    if (isWord("PREGAP")) {
        const int line = next().line;
        qint64 length = 0;
        if (!msf(&length))
            return false;
        if (length == 0)
            return fail(line, QStringLiteral("PREGAP needs a length above 0"));
        if (!addLength(track, track.audio ? 1 : 0,
                       length * (track.audio ? SheetImage::SamplesPerFrame : track.blockBytes), line))
            return false;
        track.start = length;
        track.startLine = line;
    }
    bool endGiven = false;
    qint64 end = 0;
    int endLine = 0;
    for (;;) {
        if (isWord("START")) {
            const int line = next().line;
            // Without a time, START or END marks the frames the track holds so far.
            qint64 at = frames(track);
            if (msfAhead() && !msf(&at))
                return false;
            if (track.startLine != 0)
                return fail(line, QStringLiteral("the start of the track (the end of its pre-gap) is given twice"));
            track.start = at;
            track.startLine = line;
        } else if (isWord("END")) {
            const int line = next().line;
            qint64 at = frames(track);
            if (msfAhead() && !msf(&at))
                return false;
            if (endGiven)
                return fail(line, QStringLiteral("the end of the track (the start of its post-gap) is given twice"));
            endGiven = true;
            end = at;
            endLine = line;
        } else if (isWord("FILE") || isWord("AUDIOFILE") || isWord("SILENCE") || isWord("DATAFILE") || isWord("ZERO") ||
                   isWord("FIFO")) {
            if (!piece(track))
                return false;
        } else {
            break;
        }
    }
    if (!track.anyPiece)
        return fail(track.line, QStringLiteral("track %1 holds no data").arg(trackNumber));
    const qint64 length = frames(track);
    // A track with neither PREGAP nor START keeps start -1, which counts as 0 here.
    const qint64 start = qMax<qint64>(0, track.start);
    if (start >= length)
        return fail(track.startLine, QStringLiteral("the start of track %1 lies at or after its end").arg(trackNumber));
    // INDEX times count frames from the track start, so each must be positive and start + at must
    // lie before the track's end.
    while (isWord("INDEX")) {
        const int line = next().line;
        qint64 at = 0;
        if (!msf(&at))
            return false;
        if (++track.indexes > MaxIndexes)
            return fail(line, QStringLiteral("a track has at most %1 INDEX marks").arg(MaxIndexes));
        if (at == 0)
            return fail(line, QStringLiteral("INDEX lies at the start of the track"));
        if (start + at >= length)
            return fail(line, QStringLiteral("INDEX lies beyond the end of the track"));
    }
    if (endGiven) {
        if (end >= length)
            return fail(endLine, QStringLiteral("END lies at or after the end of the track"));
        if (end <= start)
            return fail(endLine, QStringLiteral("END lies within the pre-gap"));
    }
    // The layout entry is the disc frame just after the pre-gap, while the cursor moves past the
    // whole track, pre-gap included. Example: cursor 150, a 150-frame PREGAP and 1000 frames in
    // all give a start of 300 and a next cursor of 1150.
    m_image->m_layout.tracks.append(DiscLayout::Track{int(m_cursor + start), track.audio});
    m_cursor += length;
    return true;
}

bool TocReader::read()
{
    if (!header())
        return false;
    // A sheet needs at least one TRACK, and a sheet with none gets its own message.
    if (!isWord("TRACK")) {
        if (peek().kind == TocToken::End)
            return failHere(QStringLiteral("the table of contents names no tracks"));
        return unexpected();
    }
    while (isWord("TRACK")) {
        if (!track())
            return false;
    }
    // Any token left after the last track is refused.
    if (peek().kind != TocToken::End)
        return unexpected();
    // The lead-out is the frame just after the last track; validate() then checks the assembled
    // layout as a whole.
    m_image->m_layout.leadOut = int(m_cursor);
    QString why;
    if (!m_image->m_layout.validate(&why))
        return fail(peek().line, why);
    return true;
}
