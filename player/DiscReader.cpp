/*
 * Reads a disc's table of contents over command strings. Each query goes through ask, and
 * msfFrames parses the msf replies. Only after every track has answered are the entries, the track
 * count and the disc id written into the shared state.
 */
#include "player/DiscReader.h"

#include "core/AppState.h"
#include "platform/mci/MciService.h"
#include "player/CdId.h"

#include <QRegularExpression>

namespace {

// "mm:ss:ff" in frames; -1 when the text is no msf time.
qint64 msfFrames(const QString &text)
{
    static const QRegularExpression msf(QStringLiteral("^(\\d+):(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch m = msf.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    const qint64 minutes = m.captured(1).toLongLong();
    const qint64 seconds = m.captured(2).toLongLong();
    const qint64 frames = m.captured(3).toLongLong();
    if (seconds >= 60 || frames >= 75)
        return -1;
    // Example: "02:03:10" gives (2*60+3)*75+10 = 9235 frames.
    return (minutes * 60 + seconds) * 75 + frames;
}

// A disc holds 1 to 99 tracks.
constexpr int MaxTracks = 99;

} // namespace

DiscReader::DiscReader(MciService &mci, AppState &state)
    : m_mci(mci)
    , m_state(state)
{
}

bool DiscReader::ask(const QString &command, QString *reply)
{
    // Only a zero return counts as success; reply is null when no answer is read.
    return m_mci.sendString(command, reply) == 0;
}

void DiscReader::Compute_CD_ID()
{
    // Cleared first, so each early return below leaves the state empty.
    m_state.CurrentCdId.clear();
    m_state.DiscToc.clear();
    m_state.DiscTrackCount = 0;

    const QString device = m_state.CurrentDrive;
    if (device.isEmpty())
        return;
    const QString prefix = QStringLiteral("status ") + device;
    QString reply;

    // The format must be set before the position and length queries, whose replies msfFrames
    // reads.
    if (!ask(QStringLiteral("set ") + device + QStringLiteral(" time format msf wait"), nullptr))
        return;
    if (!ask(prefix + QStringLiteral(" number of tracks wait"), &reply))
        return;
    bool ok = false;
    const int trackCount = reply.trimmed().toInt(&ok);
    // A reply that is not a number, or that lies outside 1 to 99, ends the read.
    if (!ok || trackCount < 1 || trackCount > MaxTracks)
        return;

    QList<TocEntry> toc;
    QList<int> starts;
    for (int track = 1; track <= trackCount; ++track) {
        TocEntry entry;
        entry.trackNumber = track;
        if (!ask(prefix + QStringLiteral(" position track %1 wait").arg(track), &reply))
            return;
        entry.startFrames = msfFrames(reply);
        if (!ask(prefix + QStringLiteral(" length track %1 wait").arg(track), &reply))
            return;
        entry.lengthFrames = msfFrames(reply);
        // A reply that is no valid msf time also ends the read.
        if (entry.startFrames < 0 || entry.lengthFrames < 0)
            return;
        if (!ask(prefix + QStringLiteral(" type track %1 wait").arg(track), &reply))
            return;
        // Any type reply other than "audio", in any letter case, marks the track as not audio.
        entry.isAudio = reply.trimmed().compare(QLatin1String("audio"), Qt::CaseInsensitive) == 0;
        toc.append(entry);
        starts.append(int(entry.startFrames));
    }

    // The lead-out: the last track's start plus its length, frames included.
    TocEntry leadOut;
    // trackCount is at least one here, so the last entry exists.
    leadOut.startFrames = toc.constLast().startFrames + toc.constLast().lengthFrames;
    leadOut.isAudio = false;
    toc.append(leadOut);

    m_state.DiscToc = toc;
    m_state.DiscTrackCount = trackCount;
    m_state.CurrentCdId = ::Compute_CD_ID(starts, int(leadOut.startFrames));
}
