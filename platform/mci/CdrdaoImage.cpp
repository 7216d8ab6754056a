#include "platform/mci/CdrdaoImage.h"

#include "platform/mci/SheetFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcToc, "orvak.mci.toc")

namespace {

constexpr int MaxFiles = 99;
constexpr int MaxIndexes = 98;
// Numbers beyond this cannot describe anything on a disc; refusing them early
// keeps every sum of lengths far from overflowing.
constexpr qint64 MaxNumber = qint64(1) << 40;

struct Token
{
    enum Kind
    {
        Word,
        Number,
        Text,
        Punct,
        End
    };
    Kind kind = End;
    QByteArray text;
    qint64 value = 0;
    int line = 0;
};

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits the sheet into words, numbers, quoted texts and the marks : { } , #.
bool lex(const QByteArray &s, QList<Token> *out, int *errorLine, QString *why)
{
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const char c = s.at(i);
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '/' && i + 1 < n && s.at(i + 1) == '/') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '"') {
            Token t{Token::Text, {}, 0, line};
            ++i;
            for (;;) {
                if (i >= n || s.at(i) == '\n') {
                    *errorLine = t.line;
                    *why = QStringLiteral("a quoted text is not closed");
                    return false;
                }
                const char d = s.at(i);
                if (d == '"') {
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n && s.at(i + 1) == '"') {
                    t.text += '"';
                    i += 2;
                } else if (d == '\\' && i + 3 < n && s.at(i + 1) >= '0' && s.at(i + 1) <= '3' && s.at(i + 2) >= '0' &&
                           s.at(i + 2) <= '7' && s.at(i + 3) >= '0' && s.at(i + 3) <= '7') {
                    t.text += char(((s.at(i + 1) - '0') << 6) | ((s.at(i + 2) - '0') << 3) | (s.at(i + 3) - '0'));
                    i += 4;
                } else {
                    t.text += d;
                    ++i;
                }
            }
            out->append(t);
        } else if (c >= '0' && c <= '9') {
            Token t{Token::Number, {}, 0, line};
            while (i < n && s.at(i) >= '0' && s.at(i) <= '9') {
                if (t.value <= MaxNumber)
                    t.value = t.value * 10 + (s.at(i) - '0');
                t.text += s.at(i);
                ++i;
            }
            if (i < n && isWordChar(s.at(i))) {
                *errorLine = line;
                *why = QStringLiteral("\"%1\" is not a number").arg(QString::fromUtf8(t.text + s.at(i)));
                return false;
            }
            out->append(t);
        } else if (isWordChar(c)) {
            Token t{Token::Word, {}, 0, line};
            while (i < n && isWordChar(s.at(i)))
                t.text += s.at(i++);
            out->append(t);
        } else if (c == ':' || c == '{' || c == '}' || c == ',' || c == '#') {
            out->append(Token{Token::Punct, QByteArray(1, c), 0, line});
            ++i;
        } else {
            *errorLine = line;
            *why = QStringLiteral("unexpected character \"%1\"").arg(QString::fromUtf8(s.mid(i, 1)).toHtmlEscaped());
            return false;
        }
    }
    out->append(Token{Token::End, {}, 0, line});
    return true;
}

struct Mode
{
    const char *name;
    bool audio;
    int blockBytes;
    bool forTracks; // MODE0 only describes ZERO pieces
};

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
    return word == "RW" || word == "RW_RAW" ? 96 : 0;
}

} // namespace

class TocReader
{
public:
    TocReader(const QList<Token> &tokens, const QString &tocPath, CdrdaoImage *image)
        : m_t(tokens)
        , m_sheetName(QFileInfo(tocPath).fileName())
        , m_folder(QFileInfo(tocPath).absoluteDir())
        , m_image(image)
    {
    }

    bool read();
    QString error() const { return m_error; }

private:
    // One track while it is read. Audio pieces given in samples ("cut" mode)
    // and pieces given in bytes are not mixed, as cdrdao refuses that too.
    struct Track
    {
        bool audio = true;
        int blockBytes = 2352;
        int line = 0;
        int units = -1;    // -1 none yet, 1 samples, 0 bytes
        qint64 length = 0; // in samples or bytes
        qint64 start = -1; // frames before index 1, -1 when not given
        int startLine = 0;
        bool anyPiece = false;
        qint64 discStart = 0; // frame of the track's first sector
        int indexes = 0;
    };

    const Token &peek(int ahead = 0) const { return m_t.at(qMin<qsizetype>(m_pos + ahead, m_t.size() - 1)); }
    const Token &next()
    {
        const Token &t = peek();
        if (m_pos < m_t.size() - 1)
            ++m_pos;
        return t;
    }
    bool isWord(const char *w, int ahead = 0) const { return peek(ahead).kind == Token::Word && peek(ahead).text == w; }
    bool isPunct(char c) const { return peek().kind == Token::Punct && peek().text.at(0) == c; }
    bool fail(int line, const QString &what)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1, line %2: %3").arg(m_sheetName).arg(line).arg(what);
        return false;
    }
    bool failHere(const QString &what) { return fail(peek().line, what); }
    bool unexpected()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Token::End: return failHere(QStringLiteral("the sheet ends too early"));
        case Token::Number: return failHere(QStringLiteral("unexpected number %1").arg(QString::fromUtf8(t.text)));
        case Token::Text: return failHere(QStringLiteral("unexpected quoted text"));
        case Token::Punct: return failHere(QStringLiteral("unexpected \"%1\"").arg(QString::fromUtf8(t.text)));
        case Token::Word: break;
        }
        return failHere(QStringLiteral("unknown word \"%1\"").arg(QString::fromUtf8(t.text.left(40))));
    }

    bool number(qint64 *value);
    bool msfAhead() const
    {
        return peek().kind == Token::Number && peek(1).kind == Token::Punct && peek(1).text == ":";
    }
    bool msf(qint64 *frames);
    bool samples(qint64 *value);
    bool dataLength(int blockBytes, qint64 *bytes);
    bool text(QByteArray *value);
    bool skipCdText();
    bool header();
    bool track();
    bool piece(Track &track);
    bool addLength(Track &track, int units, qint64 amount, int line);
    qint64 frames(const Track &track) const;
    int openFile(const QByteArray &name, int line);

    const QList<Token> &m_t;
    qsizetype m_pos = 0;
    QString m_sheetName;
    QDir m_folder;
    CdrdaoImage *m_image;
    QString m_error;
    qint64 m_cursor = 150;
    QHash<QString, int> m_openFiles;
};

bool TocReader::number(qint64 *value)
{
    if (peek().kind != Token::Number)
        return unexpected();
    if (peek().value > MaxNumber)
        return failHere(QStringLiteral("the number %1 is too large").arg(QString::fromUtf8(peek().text.left(40))));
    *value = next().value;
    return true;
}

bool TocReader::msf(qint64 *frames)
{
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
    if (peek().kind != Token::Text)
        return failHere(QStringLiteral("a quoted text is needed here"));
    *value = next().text;
    return true;
}

bool TocReader::skipCdText()
{
    const int line = next().line; // CD_TEXT
    if (!isPunct('{'))
        return failHere(QStringLiteral("CD_TEXT needs a block in { }"));
    int depth = 0;
    do {
        const Token &t = next();
        if (t.kind == Token::End)
            return fail(line, QStringLiteral("the CD_TEXT block is not closed"));
        if (t.kind == Token::Punct && t.text == "{")
            ++depth;
        else if (t.kind == Token::Punct && t.text == "}")
            --depth;
    } while (depth > 0);
    return true;
}

bool TocReader::header()
{
    while (peek().kind == Token::Word && !isWord("TRACK")) {
        if (isWord("CATALOG")) {
            next();
            QByteArray catalog;
            if (!text(&catalog))
                return false;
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
    const qint64 unit = track.units == 1 ? SheetImage::SamplesPerFrame : track.blockBytes;
    return (track.length + unit - 1) / unit;
}

bool TocReader::addLength(Track &track, int units, qint64 amount, int line)
{
    if (track.units >= 0 && track.units != units)
        return fail(line,
                    QStringLiteral("FILE, AUDIOFILE and SILENCE cannot be mixed with DATAFILE and ZERO in one track"));
    track.units = units;
    track.length += amount;
    track.anyPiece = true;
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
    if (const auto it = m_openFiles.constFind(path); it != m_openFiles.constEnd())
        return it.value();
    if (!note.isEmpty())
        qCWarning(lcToc).noquote() << QStringLiteral("%1, line %2: %3.").arg(m_sheetName).arg(line).arg(note);
    if (m_openFiles.size() >= MaxFiles) {
        fail(line, QStringLiteral("the sheet names more than %1 data files").arg(MaxFiles));
        return -1;
    }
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
    const Token &word = peek();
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
        if (!samples(&start))
            return false;
        if (peek().kind == Token::Number && !samples(&length))
            return false;
        if (!track.audio)
            return fail(line, QStringLiteral("FILE and AUDIOFILE belong in AUDIO tracks only"));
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
        const qint64 available = dataBytes / SheetImage::BytesPerSample;
        if (start >= available)
            return fail(line, QStringLiteral("the start lies beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        if (length == 0)
            length = available - start;
        if (length > available - start)
            return fail(line, QStringLiteral("the piece runs beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        CdrdaoImage::AudioRun run;
        run.start = (track.discStart * SheetImage::SamplesPerFrame) + (track.units == 1 ? track.length : 0);
        run.samples = length;
        run.file = file;
        run.offset = dataOffset + start * SheetImage::BytesPerSample;
        // Raw files hold big-endian samples, WAVE files little-endian ones; SWAP turns either round.
        run.swapBytes = (suffix == QLatin1String("wav")) == swap;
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
        if (peek().kind == Token::Number && !dataLength(track.blockBytes, &length))
            return false;
        const int file = openFile(name, line);
        if (file < 0)
            return false;
        const qint64 size = m_image->m_files.at(file).handle->size();
        if (offset > size)
            return fail(line, QStringLiteral("the offset #%1 lies beyond the end of \"%2\"")
                                  .arg(offset)
                                  .arg(QString::fromUtf8(name)));
        if (length == 0)
            length = size - offset;
        if (length == 0)
            return fail(line, QStringLiteral("the data file \"%1\" holds no data").arg(QString::fromUtf8(name)));
        if (length > size - offset)
            return fail(line, QStringLiteral("the piece runs beyond the end of \"%1\"").arg(QString::fromUtf8(name)));
        if (track.audio) {
            // Raw bytes of an audio track: big-endian samples, like a raw FILE.
            CdrdaoImage::AudioRun run;
            run.start = track.discStart * SheetImage::SamplesPerFrame +
                        (track.units == 0 ? track.length / SheetImage::BytesPerSample : 0);
            run.samples = length / SheetImage::BytesPerSample;
            run.file = file;
            run.offset = offset;
            run.swapBytes = true;
            if (!addLength(track, 0, length, line))
                return false;
            if (run.samples > 0)
                m_image->m_runs.append(run);
            return true;
        }
        return addLength(track, 0, length, line);
    }
    if (isWord("ZERO")) {
        next();
        int blockBytes = track.blockBytes;
        if (peek().kind == Token::Word) {
            if (const Mode *mode = findMode(peek().text)) {
                next();
                blockBytes = mode->blockBytes;
            }
        }
        if (peek().kind == Token::Word && subChannelBytes(peek().text) > 0)
            blockBytes += subChannelBytes(next().text);
        qint64 length = 0;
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
    track.discStart = m_cursor;
    if (peek().kind != Token::Word)
        return failHere(QStringLiteral("TRACK needs a mode such as AUDIO or MODE1"));
    const Mode *mode = findMode(peek().text);
    if (!mode || !mode->forTracks)
        return failHere(QStringLiteral("TRACK needs a mode such as AUDIO or MODE1, not \"%1\"")
                            .arg(QString::fromUtf8(peek().text.left(40))));
    next();
    track.audio = mode->audio;
    track.blockBytes = mode->blockBytes;
    if (peek().kind == Token::Word && subChannelBytes(peek().text) > 0)
        track.blockBytes += subChannelBytes(next().text);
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
    const qint64 start = qMax<qint64>(0, track.start);
    if (start >= length)
        return fail(track.startLine, QStringLiteral("the start of track %1 lies at or after its end").arg(trackNumber));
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
    m_image->m_layout.tracks.append(DiscLayout::Track{int(m_cursor + start), track.audio});
    m_cursor += length;
    return true;
}

bool TocReader::read()
{
    if (!header())
        return false;
    if (!isWord("TRACK")) {
        if (peek().kind == Token::End)
            return failHere(QStringLiteral("the table of contents names no tracks"));
        return unexpected();
    }
    while (isWord("TRACK")) {
        if (!track())
            return false;
    }
    if (peek().kind != Token::End)
        return unexpected();
    m_image->m_layout.leadOut = int(m_cursor);
    QString why;
    if (!m_image->m_layout.validate(&why))
        return fail(peek().line, why);
    return true;
}

std::unique_ptr<CdrdaoImage> CdrdaoImage::load(const QString &tocPath, QString *error)
{
    QByteArray text;
    if (!SheetFiles::readSheet(tocPath, QStringLiteral("table of contents"), &text, error))
        return nullptr;
    return fromText(text, tocPath, error);
}

std::unique_ptr<CdrdaoImage> CdrdaoImage::fromText(const QByteArray &text, const QString &tocPath, QString *error)
{
    if (text.size() > SheetFiles::MaxSheetBytes) {
        *error = QStringLiteral("The table of contents \"%1\" is too large to be one.").arg(tocPath);
        return nullptr;
    }
    QList<Token> tokens;
    int line = 0;
    QString why;
    if (!lex(text, &tokens, &line, &why)) {
        *error = QStringLiteral("%1, line %2: %3").arg(QFileInfo(tocPath).fileName()).arg(line).arg(why);
        return nullptr;
    }
    std::unique_ptr<CdrdaoImage> image(new CdrdaoImage);
    TocReader reader(tokens, tocPath, image.get());
    if (!reader.read()) {
        *error = reader.error();
        return nullptr;
    }
    return image;
}
