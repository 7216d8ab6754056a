/*
 * Tests properties of the protocol readers on arbitrary bytes. replyAndEntry parses the bytes as a
 * reply, checks its invariants, runs both interpreters on it, round-trips any entry through
 * writeXmcd and parseXmcd, and checks what closeCutList builds. It returns false at the first
 * property that fails.
 */
#include "platform/cddb/fuzz/CddbFuzz.h"

#include "platform/cddb/CddbProtocol.h"

namespace CddbFuzz {

namespace {

bool matchesAreChecked(const CddbQueryResult &result)
{
    // A query result may hold no more than MaxMatches matches and must hold none when it carries
    // an error.
    if (result.matches.size() > CddbProtocol::MaxMatches)
        return false;
    if (!result.error.ok() && !result.matches.isEmpty())
        return false;
    for (const CddbMatch &m : result.matches) {
        // Each match must pass the same checks readCommand makes, so that every match offered can
        // be read.
        if (!CddbProtocol::isCategory(m.category) || !CddbProtocol::isDiscId(m.discId) ||
            !CddbProtocol::readCommand(m).startsWith(QLatin1String("cddb read ")))
            return false;
    }
    return true;
}

bool discIsBounded(const CddbDisc &disc)
{
    return disc.trackTitles.size() <= CddbProtocol::MaxTracks &&
           disc.trackExtendedData.size() <= CddbProtocol::MaxTracks &&
           disc.frameOffsets.size() <= CddbProtocol::MaxTracks && disc.discSeconds >= 0 &&
           (disc.discId.isEmpty() || CddbProtocol::isDiscId(disc.discId));
}

// The parts of an entry that a write and a second read keep: track lists padded
// to one length, no revision read as revision 0.
CddbDisc comparable(CddbDisc disc)
{
    // Padding mirrors writeXmcd, which writes every track up to the longest list.
    const qsizetype tracks =
        qMax(disc.frameOffsets.size(), qMax(disc.trackTitles.size(), disc.trackExtendedData.size()));
    while (disc.trackTitles.size() < tracks)
        disc.trackTitles.append(QString());
    while (disc.trackExtendedData.size() < tracks)
        disc.trackExtendedData.append(QString());
    disc.revision = qMax(0, disc.revision);
    return disc;
}

bool entryRoundTrips(const QList<QByteArray> &lines)
{
    CddbDisc disc;
    if (!CddbProtocol::parseXmcd(lines, &disc))
        return disc == CddbDisc();
    if (!discIsBounded(disc))
        return false;
    CddbDisc again;
    // The program name goes only into a comment line, which parseXmcd ignores, so it cannot affect
    // the comparison.
    const QByteArray written = CddbProtocol::writeXmcd(disc, QStringLiteral("Orvak 2"));
    if (!CddbProtocol::parseXmcd(written.split('\n'), &again))
        return false;
    return comparable(again) == comparable(disc);
}

} // namespace

bool replyAndEntry(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CddbProtocol::Reply reply = CddbProtocol::parseReply(bytes);
    // ok must hold exactly when the code is within 100 to 599, which depends on parseReply
    // resetting the reply on every fault.
    if (reply.ok != (reply.code >= 100 && reply.code <= 599))
        return false;
    if (!reply.ok && !reply.lines.isEmpty())
        return false;
    for (const QByteArray &line : reply.lines) {
        // No kept line may pass the line bound or be the "." terminator itself.
        if (line.size() > CddbProtocol::MaxLineBytes || line == ".")
            return false;
    }
    if (!matchesAreChecked(CddbProtocol::interpretQuery(reply)))
        return false;
    // A fixed request checks that a successful read takes its category from the request.
    const CddbMatch requested{QStringLiteral("rock"), QStringLiteral("0d01a402"), QString()};
    const CddbReadResult read = CddbProtocol::interpretRead(reply, requested);
    if (read.error.ok() && (!discIsBounded(read.disc) || read.disc.category != requested.category))
        return false;
    if (reply.ok && !entryRoundTrips(reply.lines))
        return false;
    // The same bytes as a match list cut off at the body bound.
    const QByteArray cut = CddbProtocol::closeCutList(bytes);
    // A closed list must stay within the body bound, end in the CRLF terminator, and read as
    // checked matches.
    if (!cut.isEmpty() && (cut.size() > CddbProtocol::MaxBodyBytes || !cut.endsWith(".\r\n") ||
                           !matchesAreChecked(CddbProtocol::interpretQuery(CddbProtocol::parseReply(cut)))))
        return false;
    // The raw bytes, split at newlines, must also round-trip as an entry.
    return entryRoundTrips(bytes.split('\n'));
}

} // namespace CddbFuzz
