#pragma once

#include "platform/cddb/CddbTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The CDDB protocol at level 6 as it travels over HTTP: the command texts a
// client sends, the reply it gets (a status line with a three-digit code, and
// for codes x1x data lines up to a line holding only "."), and the xmcd entry
// format. Replies are outside input: every reader here bounds what it keeps and
// checks what it passes on, and none of them trusts a length or a count it reads.
namespace CddbProtocol {

// Bounds on what a server may send.
inline constexpr qsizetype MaxBodyBytes = 256 * 1024;
inline constexpr qsizetype MaxLineBytes = 4096;
inline constexpr int MaxMatches = 100; // matches kept from one query reply
inline constexpr int MaxTracks = 99;   // a disc holds tracks 1 to 99

// The eleven categories of the CDDB database, in the order the database lists them.
const QStringList &categories();
bool isCategory(const QString &text);
// Eight hexadecimal digits, either letter case.
bool isDiscId(const QString &text);

// A line's or a value's text: UTF-8 when its bytes are valid UTF-8, otherwise
// Windows-1252 (entries written before level 6, and values of them corrected since).
QString decodeText(const QByteArray &bytes);

// "cddb query <disc id> <track count> <offsets...> <seconds>", the disc id in
// lower case; empty when the table of contents cannot be sent (a bad disc id, no
// or more than 99 tracks, offsets not rising, no length).
QString queryCommand(const CddbToc &toc);
// "cddb read <category> <disc id>"; empty unless the category is one of the
// eleven and the disc id has eight hexadecimal digits.
QString readCommand(const CddbMatch &match);
// The query string of an HTTP request: "cmd=...&hello=...&proto=6". Every word
// is percent-encoded; words are joined by "+". A word's inner blanks become "_".
QByteArray httpQuery(const QString &command, const QString &user, const QString &host, const QString &client,
                     const QString &version);

// A reply split into its status and data lines.
struct Reply
{
    bool ok = false;
    QString fault;           // why the reply broke the protocol, when !ok
    int code = 0;            // 100 to 599
    QString statusText;      // the status line after the code
    QList<QByteArray> lines; // the data lines of an x1x reply, without the "." line
};
Reply parseReply(const QByteArray &body);
// A list reply (210 or 211) that runs past MaxBodyBytes, closed after its last
// complete line within the bound, so that it reads as the shorter list it
// begins with; empty when the body does not begin a list reply.
QByteArray closeCutList(const QByteArray &body);

// The answer to "cddb query": 200 one exact match, 210 exact matches, 211 close
// matches, 202 none; 4xx and 5xx a server error with its text; anything else a
// bad reply. A match whose category is not one of the eleven or whose disc id is
// not eight hexadecimal digits is dropped; at most MaxMatches are kept.
CddbQueryResult interpretQuery(const Reply &reply);
// The answer to "cddb read": 210 and an xmcd entry, or a server error.
CddbReadResult interpretRead(const Reply &reply, const CddbMatch &requested);

// An xmcd entry's lines. Repeated keywords continue a value: their bytes are
// joined, then each value is decoded on its own (decodeText), so a value split
// inside a character reads whole and a value in an old code page garbles only
// itself. Values undo the escapes \n, \t and \\; "DTITLE" is "Artist / Title",
// split at the first " / " before either side is trimmed. Lines of tracks past
// MaxTracks are left out. False (with fault) when the lines hold no disc title.
bool parseXmcd(const QList<QByteArray> &lines, CddbDisc *disc, QString *fault = nullptr);

// The disc as an xmcd entry in UTF-8, as a submission sends it: the comment
// block with the track offsets, length, revision and the submitting program,
// then every keyword, long values continued on further lines.
QByteArray writeXmcd(const CddbDisc &disc, const QString &submittedVia);

} // namespace CddbProtocol
