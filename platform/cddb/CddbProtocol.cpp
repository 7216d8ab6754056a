/*
 * Implements the CDDB level 6 helpers: building commands and the HTTP query string, splitting a
 * raw reply body into a status line and data lines, interpreting query and read replies, and
 * reading and writing xmcd entries. Server bytes pass through parseReply first, then
 * interpretQuery or interpretRead; a read hands its data lines to parseXmcd. decodeText is where
 * bytes become text. The escape, unescape and appendKeyword helpers follow one set of rules, so an
 * entry written by writeXmcd reads back through parseXmcd.
 */
#include "platform/cddb/CddbProtocol.h"

#include <QStringDecoder>
#include <QUrl>

namespace CddbProtocol {

namespace {

// Only ASCII digits and the letters a to f in either case pass, so a disc id written with other
// Unicode digits fails isDiscId.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// simplified() trims the text and turns each run of whitespace into one blank; blanks then become
// underscores. "  My  Host " gives "My_Host", which stays a single word once words are joined by
// "+".
QString word(const QString &text)
{
    QString w = text.simplified();
    w.replace(QLatin1Char(' '), QLatin1Char('_'));
    return w;
}

// Each word is percent-encoded on its own and the words are joined by a literal '+'. A '+' inside
// a word is therefore encoded as %2B and cannot be taken for a separator.
QByteArray encodedWords(const QStringList &words)
{
    QByteArray out;
    for (const QString &w : words) {
        if (!out.isEmpty())
            out += '+';
        out += QUrl::toPercentEncoding(word(w));
    }
    return out;
}

// A reply that broke the protocol is BadReply with code 0 and the parser's fault. Codes of 400 and
// above are Server errors carrying the server's own text, or a text naming the code when that is
// empty. Any other code, such as a 200 answering a read, is BadReply with its code kept.
CddbError serverError(const Reply &reply)
{
    CddbError e;
    if (!reply.ok) {
        e.kind = CddbError::Kind::BadReply;
        e.text = reply.fault;
        return e;
    }
    e.code = reply.code;
    if (reply.code >= 400) {
        e.kind = CddbError::Kind::Server;
        e.text = reply.statusText.isEmpty() ? QStringLiteral("The server refused the request (%1).").arg(reply.code)
                                            : reply.statusText;
    } else {
        e.kind = CddbError::Kind::BadReply;
        e.text = QStringLiteral("The server's reply (%1) was not expected.").arg(reply.code);
    }
    return e;
}

// "categ discid dtitle": the category and disc id checked, the title kept as sent.
bool parseMatch(const QString &line, CddbMatch *match)
{
    // The line is split at single blanks, so a doubled blank between the category and the disc id
    // leaves parts[1] empty and rejects the line. The title is everything from the third field on,
    // with its inner blanks kept: "rock 1234abcd Artist / Title" gives the title "Artist / Title".
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 2 || !isCategory(parts[0]) || !isDiscId(parts[1]))
        return false;
    match->category = parts[0];
    match->discId = parts[1].toLower();
    match->title = line.section(QLatin1Char(' '), 2).trimmed();
    return true;
}

// The text is read left to right and each backslash takes the next character with it, so a doubled
// backslash followed by n gives a backslash and an n, not a newline. Other pairs such as \q are
// kept as both characters, and a lone trailing backslash is kept.
QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            out += c;
            out += next;
        }
    }
    return out;
}

// Undoes what unescape does for backslash, newline and tab. Carriage returns are dropped rather
// than escaped, which matches parseXmcd removing every '\r'.
QString escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

// A keyword with a track number ("TTITLE12"): the number, or -1.
int trackIndex(const QString &key, QLatin1StringView prefix)
{
    // A key equal to the prefix alone, or one with more than three characters after it, is
    // rejected before parsing. "TTITLE12" gives 12, while "TTITLE" and "TTITLE1234" give -1, and
    // so does a negative number.
    if (!key.startsWith(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 3)
        return -1;
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

void putTrackValue(QList<QByteArray> *list, int index, const QByteArray &value)
{
    // The list is padded with empty values up to the index, so a TTITLE3 seen before TTITLE0
    // leaves four entries. The bytes are appended, so repeated keyword lines continue one value.
    while (list->size() <= index)
        list->append(QByteArray());
    (*list)[index] += value;
}

// A comment line of an entry (without its '#'): the track offsets block, the
// disc length and the revision.
void readComment(const QString &comment, CddbDisc *disc, bool *inOffsets)
{
    // This opens the offsets block; *inOffsets carries that state from one comment line to the
    // next.
    if (comment.startsWith(QLatin1String("Track frame offsets"), Qt::CaseInsensitive)) {
        *inOffsets = true;
        return;
    }
    bool isNumber = false;
    const int offset = comment.toInt(&isNumber);
    // Once MaxTracks offsets are held, a further number is not taken here. It falls through, is
    // not empty, and so closes the block.
    if (*inOffsets && isNumber && offset >= 0 && disc->frameOffsets.size() < MaxTracks) {
        disc->frameOffsets.append(offset);
        return;
    }
    // Blank comment lines inside the block keep it open; any other text closes it.
    if (*inOffsets && comment.isEmpty())
        return;
    *inOffsets = false;
    // "Disc length: 3600 seconds" is cut after the colon to "3600 seconds", and its first word
    // gives 3600. Text that is not a number gives 0, and qMax keeps a negative number at 0.
    if (comment.startsWith(QLatin1String("Disc length:"), Qt::CaseInsensitive))
        disc->discSeconds =
            qMax(0, comment.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt());
    else if (comment.startsWith(QLatin1String("Revision:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int revision = comment.section(QLatin1Char(':'), 1).trimmed().toInt(&ok);
        if (ok && revision >= 0)
            disc->revision = revision;
    }
}

void appendKeyword(QByteArray *out, const char *key, const QString &value)
{
    // Lines stay within 256 bytes; a value is cut between characters and never
    // inside an escape, so a reader joining the lines gets it back.
    const QString escaped = escape(value);
    // 60 QChars take at most 180 bytes of UTF-8, since a surrogate pair is 4 bytes for 2 QChars.
    // The key, '=' and newline then still fit in 256 bytes.
    const qsizetype chunk = 60;
    qsizetype at = 0;
    do {
        qsizetype end = qMin(at + chunk, escaped.size());
        // A chunk never ends just after a high surrogate, so a surrogate pair is never split
        // across lines.
        if (end < escaped.size() && escaped[end - 1].isHighSurrogate())
            --end;
        // An odd count of trailing backslashes means the last one starts an escape, so the end
        // moves back one. For example, "ab\" followed by "n" puts "\n" whole on the next line. At
        // most two characters are given back, so each line still advances.
        qsizetype slashes = 0;
        for (qsizetype i = end - 1; i >= at && escaped[i] == QLatin1Char('\\'); --i)
            ++slashes;
        if (slashes % 2 == 1 && end < escaped.size())
            --end;
        *out += key;
        *out += '=';
        *out += escaped.mid(at, end - at).toUtf8();
        *out += '\n';
        // Because the loop is a do-while, an empty value still writes one "KEY=" line, so every
        // keyword appears in the entry.
        at = end;
    } while (at < escaped.size());
}

} // namespace

const QStringList &categories()
{
    static const QStringList list = {
        QStringLiteral("blues"),  QStringLiteral("classical"), QStringLiteral("country"),    QStringLiteral("data"),
        QStringLiteral("folk"),   QStringLiteral("jazz"),      QStringLiteral("misc"),       QStringLiteral("newage"),
        QStringLiteral("reggae"), QStringLiteral("rock"),      QStringLiteral("soundtrack"),
    };
    return list;
}

bool isCategory(const QString &text)
{
    return categories().contains(text);
}

bool isDiscId(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (const QChar c : text) {
        if (!isHexDigit(c))
            return false;
    }
    return true;
}

QString decodeText(const QByteArray &bytes)
{
    // A stateless decoder flags an invalid sequence anywhere in the bytes, and then the whole
    // value falls back to the code page. A value is never decoded half in one encoding and half in
    // the other.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 with printable characters in place of most of the
    // C1 controls (0x92 is the typographic apostrophe); its five unused bytes
    // become the replacement character, never a control.
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    // One QChar per byte. Bytes below 0x80 and from 0xA0 upward keep their Latin-1 code point;
    // only 0x80 to 0x9F go through the table.
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        out[i] = b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

QString queryCommand(const CddbToc &toc)
{
    // Nothing is built for an invalid disc id, an empty or oversized offset list, or a length of
    // zero or less; the caller gets an empty string.
    if (!isDiscId(toc.discId) || toc.frameOffsets.isEmpty() || toc.frameOffsets.size() > MaxTracks ||
        toc.discSeconds <= 0)
        return QString();
    QStringList words = {QStringLiteral("cddb"), QStringLiteral("query"), toc.discId.toLower(),
                         QString::number(toc.frameOffsets.size())};
    int previous = -1;
    for (int offset : toc.frameOffsets) {
        // Offsets must rise strictly; an equal or falling offset rejects the whole table.
        if (offset <= previous)
            return QString();
        words << QString::number(offset);
        previous = offset;
    }
    // The lead-out in frames must lie past the last track start. With a last offset of 150000,
    // 2000 seconds gives exactly 150000 frames and is rejected, while 2001 seconds gives 150075
    // and passes. qint64 keeps the product from overflowing int.
    if (qint64(toc.discSeconds) * 75 <= previous)
        return QString();
    words << QString::number(toc.discSeconds);
    return words.join(QLatin1Char(' '));
}

QString readCommand(const CddbMatch &match)
{
    if (!isCategory(match.category) || !isDiscId(match.discId))
        return QString();
    return QStringLiteral("cddb read ") + match.category + QLatin1Char(' ') + match.discId.toLower();
}

QByteArray httpQuery(const QString &command, const QString &user, const QString &host, const QString &client,
                     const QString &version)
{
    // SkipEmptyParts keeps doubled blanks in the command from making empty words. Each hello word
    // also passes through word(), so a host "My Host" travels as "My_Host".
    return "cmd=" + encodedWords(command.split(QLatin1Char(' '), Qt::SkipEmptyParts)) +
           "&hello=" + encodedWords({user, host, client, version}) + "&proto=6";
}

Reply parseReply(const QByteArray &body)
{
    Reply reply;
    // The size bound is checked before any splitting, so an oversized body costs no line copies.
    if (body.size() > MaxBodyBytes) {
        reply.fault = QStringLiteral("The server's reply is larger than %1 bytes.").arg(MaxBodyBytes);
        return reply;
    }
    QList<QByteArray> lines = body.split('\n');
    for (QByteArray &line : lines) {
        // Dropping a trailing '\r' makes CRLF and LF bodies read alike, and lets a "." line with
        // CRLF match below.
        if (line.endsWith('\r'))
            line.chop(1);
        // Every line is checked against the bound, including any after the terminating "." line,
        // and one long line fails the whole reply.
        if (line.size() > MaxLineBytes) {
            reply.fault = QStringLiteral("The server's reply has a line longer than %1 bytes.").arg(MaxLineBytes);
            return reply;
        }
    }
    const QByteArray status = lines.isEmpty() ? QByteArray() : lines.first();
    // The status needs three characters and, when longer, a blank in the fourth place. "200" and
    // "200 text" pass; "2000" does not.
    if (status.size() < 3 || (status.size() > 3 && status[3] != ' ')) {
        reply.fault = QStringLiteral("The server's reply has no status line.");
        return reply;
    }
    for (int i = 0; i < 3; ++i) {
        if (status[i] < '0' || status[i] > '9') {
            reply.fault = QStringLiteral("The server's reply has no status line.");
            return reply;
        }
    }
    const int code = status.left(3).toInt();
    if (code < 100 || code > 599) {
        reply.fault = QStringLiteral("The server's reply has no status line.");
        return reply;
    }
    reply.code = code;
    // mid(4) of a bare "200" is empty, so statusText is empty rather than an error.
    reply.statusText = decodeText(status.mid(4)).trimmed();
    // The middle digit 1 (210, 211) marks a reply that is followed by data lines. These are taken
    // up to the first line that is exactly ".", and anything after it is ignored.
    if ((code / 10) % 10 == 1) {
        qsizetype i = 1;
        for (; i < lines.size(); ++i) {
            if (lines[i] == ".")
                break;
            reply.lines.append(lines[i]);
        }
        if (i == lines.size()) {
            // The reply is reset so that a cut-off list leaves neither a code nor partial lines
            // behind.
            reply = Reply();
            reply.fault = QStringLiteral("The server's reply ended before its last line.");
            return reply;
        }
    }
    reply.ok = true;
    return reply;
}

QByteArray closeCutList(const QByteArray &body)
{
    const qsizetype statusEnd = body.indexOf('\n');
    // The first newline must lie at index 3 or later and within MaxLineBytes plus one for a '\r';
    // otherwise the body does not start with a status line.
    if (statusEnd < 3 || statusEnd > MaxLineBytes + 1)
        return QByteArray();
    const QByteArray status = body.left(3);
    if (status != "210" && status != "211")
        return QByteArray();
    // After the code only a blank or a line end may follow, so "2100 ..." is not taken for a 210
    // reply.
    if (body.size() > 3 && body[3] != ' ' && body[3] != '\r' && body[3] != '\n')
        return QByteArray();
    const QByteArray terminator = ".\r\n";
    // The search starts at MaxBodyBytes - 4, so lastEnd + 1 is at most MaxBodyBytes - 3. Adding
    // the three terminator bytes keeps the result within MaxBodyBytes. A partial last line is
    // dropped.
    const qsizetype lastEnd = body.lastIndexOf('\n', MaxBodyBytes - terminator.size() - 1);
    if (lastEnd < statusEnd)
        return QByteArray();
    return body.left(lastEnd + 1) + terminator;
}

CddbQueryResult interpretQuery(const Reply &reply)
{
    CddbQueryResult result;
    if (!reply.ok || (reply.code != 200 && reply.code != 202 && reply.code != 210 && reply.code != 211)) {
        result.error = serverError(reply);
        return result;
    }
    // 202 gives no matches and no error: the server knows no entry.
    if (reply.code == 202)
        return result;
    result.exact = reply.code != 211;
    QList<QString> lines;
    // A 200 carries its one match in the status line itself, not in data lines.
    if (reply.code == 200)
        lines.append(reply.statusText);
    else {
        for (const QByteArray &line : reply.lines)
            lines.append(decodeText(line));
    }
    for (const QString &line : lines) {
        CddbMatch match;
        // Lines are trimmed first, so stray leading or trailing blanks do not break the split at
        // single blanks.
        if (parseMatch(line.trimmed(), &match)) {
            result.matches.append(match);
            if (result.matches.size() == MaxMatches)
                break;
        }
    }
    // A reply whose lines all fail to parse is a bad reply; only a 202 means that no entry exists.
    if (result.matches.isEmpty()) {
        result.error.kind = CddbError::Kind::BadReply;
        result.error.code = reply.code;
        result.error.text = QStringLiteral("The server's matches could not be read.");
    }
    return result;
}

CddbReadResult interpretRead(const Reply &reply, const CddbMatch &requested)
{
    CddbReadResult result;
    if (!reply.ok || reply.code != 210) {
        result.error = serverError(reply);
        return result;
    }
    QString fault;
    if (!parseXmcd(reply.lines, &result.disc, &fault)) {
        result.error.kind = CddbError::Kind::BadReply;
        result.error.code = reply.code;
        result.error.text = fault;
        // The disc is reset so that a failed read carries no partial data.
        result.disc = CddbDisc();
        return result;
    }
    // The entry holds no category, and its DISCID may list several ids or none. The result
    // therefore takes both from the match that was asked for.
    result.disc.category = requested.category;
    result.disc.discId = requested.discId.toLower();
    return result;
}

namespace {

// A keyword's value from its joined bytes, with the escapes undone.
QString valueOf(const QByteArray &bytes)
{
    return unescape(decodeText(bytes));
}

} // namespace

bool parseXmcd(const QList<QByteArray> &lines, CddbDisc *disc, QString *fault)
{
    *disc = CddbDisc();
    // A long value runs on over several lines of its keyword, and a submitting
    // program may have split it inside a character: the raw bytes of a keyword's
    // lines are joined first and each value is decoded on its own, UTF-8 where it
    // is valid, else the 8-bit code page of an old entry corrected by hand.
    // Carriage returns are line-end noise wherever they stand; no value keeps one.
    QByteArray dtitle;
    QByteArray discIds;
    QByteArray year;
    QByteArray genre;
    QByteArray extended;
    QList<QByteArray> trackTitles;
    QList<QByteArray> trackExtended;
    bool haveTitle = false;
    bool inOffsets = false;
    for (const QByteArray &line : lines) {
        // Lines are split again at '\n', so a line that still holds newlines is read as several
        // lines.
        for (QByteArray part : line.split('\n')) {
            part.replace('\r', QByteArray());
            if (part.startsWith('#')) {
                readComment(decodeText(part.mid(1)).trimmed(), disc, &inOffsets);
                continue;
            }
            // Any line that is not a comment closes the offsets block.
            inOffsets = false;
            const qsizetype equals = part.indexOf('=');
            // A line with no '=', or one starting with '=', is skipped.
            if (equals <= 0)
                continue;
            // Keys are trimmed and upper-cased, so "ttitle0 =" counts as TTITLE0.
            const QString key = QString::fromLatin1(part.left(equals)).trimmed().toUpper();
            const QByteArray value = part.mid(equals + 1);
            if (key == QLatin1String("DTITLE")) {
                dtitle += value;
                haveTitle = true;
            } else if (key == QLatin1String("DISCID"))
                discIds += value;
            else if (key == QLatin1String("DYEAR"))
                year += value;
            else if (key == QLatin1String("DGENRE"))
                genre += value;
            else if (key == QLatin1String("EXTD"))
                extended += value;
            else if (const int n = trackIndex(key, QLatin1String("TTITLE")); n >= 0) {
                // Track indices from 0 to 98 are kept; lines for higher indices are dropped.
                if (n < MaxTracks)
                    putTrackValue(&trackTitles, n, value);
            } else if (const int m = trackIndex(key, QLatin1String("EXTT")); m >= 0) {
                if (m < MaxTracks)
                    putTrackValue(&trackExtended, m, value);
            }
        }
    }
    // An entry without any DTITLE line fails even when other keywords were read. An empty
    // "DTITLE=" line counts as a title.
    if (!haveTitle) {
        if (fault)
            *fault = QStringLiteral("The server's entry holds no disc title.");
        *disc = CddbDisc();
        return false;
    }
    // Split before trimming: "Artist / " names an artist and no title.
    const QString title = valueOf(dtitle);
    // For "Artist / ", slash is 6, so the artist is "Artist" and the title is empty. Without " /
    // ", artist and title both hold the whole text.
    const qsizetype slash = title.indexOf(QLatin1String(" / "));
    if (slash < 0) {
        disc->artist = title.trimmed();
        disc->title = disc->artist;
    } else {
        disc->artist = title.left(slash).trimmed();
        disc->title = title.mid(slash + 3).trimmed();
    }
    // Only the first comma-separated id is kept, and it is cleared when it is not eight hex
    // digits.
    disc->discId = decodeText(discIds).section(QLatin1Char(','), 0, 0).trimmed().toLower();
    if (!isDiscId(disc->discId))
        disc->discId.clear();
    disc->year = valueOf(year).trimmed();
    disc->genre = valueOf(genre).trimmed();
    disc->extendedData = valueOf(extended);
    // Track titles are trimmed; extended data keeps its blanks.
    for (const QByteArray &t : std::as_const(trackTitles))
        disc->trackTitles.append(valueOf(t).trimmed());
    for (const QByteArray &t : std::as_const(trackExtended))
        disc->trackExtendedData.append(valueOf(t));
    return true;
}

QByteArray writeXmcd(const CddbDisc &disc, const QString &submittedVia)
{
    // The offsets, length and revision go into comment lines, which readComment reads back.
    QByteArray out = "# xmcd\n#\n# Track frame offsets:\n";
    for (int offset : disc.frameOffsets)
        out += "#\t" + QByteArray::number(offset) + '\n';
    out += "#\n# Disc length: " + QByteArray::number(disc.discSeconds) + " seconds\n#\n";
    // A revision of -1, meaning none was given, is written as 0.
    out += "# Revision: " + QByteArray::number(qMax(0, disc.revision)) + '\n';
    out += "# Submitted via: " + submittedVia.simplified().toUtf8() + "\n#\n";
    appendKeyword(&out, "DISCID", disc.discId.toLower());
    // When the artist equals the title a single field is written, and parseXmcd, finding no " / ",
    // sets both back to it.
    const QString dtitle = disc.artist == disc.title ? disc.title : disc.artist + QStringLiteral(" / ") + disc.title;
    appendKeyword(&out, "DTITLE", dtitle);
    appendKeyword(&out, "DYEAR", disc.year);
    appendKeyword(&out, "DGENRE", disc.genre);
    // The track count is the longest of the three lists, so every track gets TTITLE and EXTT
    // lines, with empty values where a list is shorter.
    const qsizetype tracks =
        qMax(disc.frameOffsets.size(), qMax(disc.trackTitles.size(), disc.trackExtendedData.size()));
    for (qsizetype n = 0; n < tracks; ++n) {
        const QByteArray key = "TTITLE" + QByteArray::number(n);
        appendKeyword(&out, key.constData(), disc.trackTitles.value(n));
    }
    appendKeyword(&out, "EXTD", disc.extendedData);
    for (qsizetype n = 0; n < tracks; ++n) {
        const QByteArray key = "EXTT" + QByteArray::number(n);
        appendKeyword(&out, key.constData(), disc.trackExtendedData.value(n));
    }
    appendKeyword(&out, "PLAYORDER", QString());
    return out;
}

} // namespace CddbProtocol
