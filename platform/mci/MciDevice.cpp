/*
 * Runs the cdaudio state machine for one open device. It holds a state of Stopped, Playing or
 * Paused, a position in absolute frames, and a disc layout cached once per disc. Each command
 * syncs first with the drive's media generation, so a swapped or removed disc drops the cache and
 * stops playback. Playback gives the live position while a run plays, and settle() folds a
 * finished run back into m_position. MciTime parses and formats positions in the current time
 * format.
 */
#include "platform/mci/MciDevice.h"

#include "platform/mci/CdDrive.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDevice, "orvak.mci.device")

MciDevice::MciDevice(CdDrive *drive, AudioOutputFactory outputs, PlaybackClock *clock)
    : m_drive(drive)
    , m_playback(drive, std::move(outputs), clock)
{
}

void MciDevice::halt()
{
    // While playing, the live position is saved before stopping, so a later play starts where the
    // sound was. m_endTrack is cleared because this run did not play out.
    if (m_state == State::Playing) {
        m_position = m_playback.position();
        m_endTrack = 0;
    }
    m_playback.stop();
    m_state = State::Stopped;
}

DriveStatus MciDevice::syncMedia()
{
    const DriveStatus status = m_drive->status();
    const quint64 generation = m_drive->mediaGeneration();
    // The first call only records the generation; a change can be seen from the second call on.
    const bool changed = m_generationKnown && generation != m_generation;
    m_generation = generation;
    m_generationKnown = true;
    // A status other than Ready, such as an open tray or a disc spinning up, also drops the cached
    // disc, so the next command reads the table of contents again.
    if (changed || status != DriveStatus::Ready) {
        // The disc is gone or another one is in: nothing of the old one stays.
        m_playback.stop();
        m_state = State::Stopped;
        m_haveDisc = false;
    }
    return status;
}

MciError MciDevice::ensureDisc()
{
    if (syncMedia() != DriveStatus::Ready)
        return MciError::NotReady;
    if (m_haveDisc)
        return MciError::None;
    DiscLayout disc;
    QString why;
    // A layout is cached only if the drive returns one and it passes validate(). On failure
    // m_haveDisc stays false, so the next command tries again.
    if (!m_drive->readLayout(&disc, &why) || !disc.validate(&why)) {
        qCWarning(lcDevice).noquote() << "Cannot read the table of contents in" << m_drive->name() + ":" << why;
        return MciError::Hardware;
    }
    m_disc = disc;
    m_haveDisc = true;
    // A new disc starts stopped at the start of track 1, for example frame 150.
    m_position = m_disc.discStart();
    m_endTrack = 0;
    m_state = State::Stopped;
    return MciError::None;
}

void MciDevice::settle()
{
    // Only a Playing run is checked. Its end becomes the position, so after playing the whole disc
    // the position is the lead-out.
    if (m_state == State::Playing && m_playback.finished()) {
        m_position = m_playback.to();
        m_playback.complete();
        m_state = State::Stopped;
        // The frame before the end is the last frame played. Example: track 2 starts at 20000 and
        // a run ends at 20000; trackAt(19999) gives track 1, while trackAt(20000) would give track
        // 2.
        m_endTrack = m_disc.trackAt(m_position - 1);
    }
}

int MciDevice::currentPosition() const
{
    return m_state == State::Playing ? m_playback.position() : m_position;
}

MciError MciDevice::layout(DiscLayout *disc)
{
    const MciError error = ensureDisc();
    if (error == MciError::None)
        *disc = m_disc;
    return error;
}

MciError MciDevice::status(StatusItem item, int track, QString *reply)
{
    if (item == StatusItem::Mode) {
        // Mode and media present need no layout, so they answer while the tray is open or no disc
        // is in.
        switch (syncMedia()) {
        case DriveStatus::TrayOpen: *reply = QStringLiteral("open"); return MciError::None;
        case DriveStatus::NoDisc:
        case DriveStatus::SpinningUp: *reply = QStringLiteral("not ready"); return MciError::None;
        case DriveStatus::Ready: break;
        }
        // Settling first lets a run that has played out report "stopped".
        settle();
        *reply = m_state == State::Playing  ? QStringLiteral("playing")
                 : m_state == State::Paused ? QStringLiteral("paused")
                                            : QStringLiteral("stopped");
        return MciError::None;
    }
    if (item == StatusItem::MediaPresent) {
        *reply = syncMedia() == DriveStatus::Ready ? QStringLiteral("true") : QStringLiteral("false");
        return MciError::None;
    }

    if (const MciError error = ensureDisc(); error != MciError::None)
        return error;
    const bool needsTrack =
        item == StatusItem::TrackType || item == StatusItem::TrackPosition || item == StatusItem::TrackLength;
    // The track number must be within 1..trackCount(), so track 0 gets BadTrack here.
    if (needsTrack && !m_disc.hasTrack(track))
        return MciError::BadTrack;

    switch (item) {
    case StatusItem::NumberOfTracks: *reply = QString::number(m_disc.trackCount()); break;
    case StatusItem::TrackType:
        *reply = m_disc.isAudio(track) ? QStringLiteral("audio") : QStringLiteral("other");
        break;
    case StatusItem::Position:
        settle();
        // After a run has played out in tmsf, the end position is counted on the run's last track,
        // not on the track that starts at the end frame.
        if (m_endTrack > 0 && m_state == State::Stopped && m_format == MciTimeFormat::Tmsf)
            *reply = MciTime::positionOnTrack(m_endTrack, m_position, m_disc);
        else
            *reply = MciTime::position(m_format, currentPosition(), m_disc);
        break;
    case StatusItem::TrackPosition: *reply = MciTime::trackStart(m_format, track, m_disc); break;
    case StatusItem::Length: *reply = MciTime::length(m_format, m_disc.discLength()); break;
    case StatusItem::TrackLength: *reply = MciTime::length(m_format, m_disc.trackLength(track)); break;
    case StatusItem::Mode:
    case StatusItem::MediaPresent: break;
    }
    return MciError::None;
}

MciError MciDevice::seek(const QString &to)
{
    if (const MciError error = ensureDisc(); error != MciError::None)
        return error;
    int frame = 0;
    if (const MciError error = MciTime::parse(m_format, to, m_disc, &frame); error != MciError::None)
        return error;
    // Seeking to the lead-out itself is allowed, whereas play's from position must lie before it.
    if (frame < m_disc.discStart() || frame > m_disc.leadOut)
        return MciError::OutOfRange;
    halt();
    m_position = frame;
    m_endTrack = 0;
    return MciError::None;
}

MciError MciDevice::startRun(int from, int to, bool explicitEnd)
{
    // Play moves off a data track to the next audio track and ends before the
    // next data track: data sectors never reach the sound output.
    int track = m_disc.trackAt(from);
    // From inside a data track, play skips forward to the start of the next audio track; if no
    // audio track follows, nothing plays.
    if (!m_disc.isAudio(track)) {
        while (track <= m_disc.trackCount() && !m_disc.isAudio(track))
            ++track;
        if (track > m_disc.trackCount())
            return MciError::NotAudio;
        from = m_disc.trackStart(track);
    }
    int end = to;
    // The end is cut at the first later data track that starts before it. Example: tracks 1 and 2
    // are audio, track 3 is data at 200000 and the lead-out is 250000; a play to the lead-out ends
    // at 200000.
    for (int t = track + 1; t <= m_disc.trackCount(); ++t) {
        if (!m_disc.isAudio(t) && m_disc.trackStart(t) < end) {
            end = m_disc.trackStart(t);
            break;
        }
    }
    // A start at or past the cut end fails. The result is OutOfRange when the caller gave the end
    // and NotAudio when the end was the disc's own.
    if (from >= end)
        return explicitEnd ? MciError::OutOfRange : MciError::NotAudio;
    m_playback.start(from, end);
    m_state = State::Playing;
    // The requested end is kept rather than the cut one, and resume() passes it to startRun(),
    // which cuts it again.
    m_pausedEnd = to;
    m_pausedEndExplicit = explicitEnd;
    return MciError::None;
}

MciError MciDevice::play(const std::optional<QString> &fromText, const std::optional<QString> &toText)
{
    if (const MciError error = ensureDisc(); error != MciError::None)
        return error;
    settle();
    int from = 0;
    int to = m_disc.leadOut;
    if (fromText) {
        if (const MciError error = MciTime::parse(m_format, *fromText, m_disc, &from); error != MciError::None)
            return error;
        // from must lie before the lead-out, while to may equal it.
        if (from < m_disc.discStart() || from >= m_disc.leadOut)
            return MciError::OutOfRange;
    }
    if (toText) {
        if (const MciError error = MciTime::parse(m_format, *toText, m_disc, &to); error != MciError::None)
            return error;
        if (to < m_disc.discStart() || to > m_disc.leadOut)
            return MciError::OutOfRange;
    }

    if (!fromText) {
        // A plain play while playing leaves the current run alone.
        if (m_state == State::Playing && !toText)
            return MciError::None;
        // A plain play while paused continues to the old end. halt() keeps m_position here,
        // because the state is Paused rather than Playing.
        if (m_state == State::Paused && !toText) {
            halt();
            return startRun(m_position, m_pausedEnd, m_pausedEndExplicit);
        }
        from = currentPosition();
        // A plain play after the disc has played out starts again at track 1. With a "to", from
        // stays at the lead-out and the check below refuses it, because to can be no later than
        // the lead-out.
        if (from >= m_disc.leadOut && !toText)
            from = m_disc.discStart(); // played out: Play starts the disc again
    }
    // An end at or before the start is refused; for example, from 30000 to 30000 gives OutOfRange.
    if (toText && to <= from)
        return MciError::OutOfRange;
    halt();
    m_position = from;
    m_endTrack = 0;
    return startRun(from, to, toText.has_value());
}

MciError MciDevice::pause()
{
    // If syncMedia() sees a changed disc, the state becomes Stopped and pause does nothing.
    syncMedia();
    settle();
    // Pause when not playing returns None and changes nothing.
    if (m_state == State::Playing) {
        m_position = m_playback.position();
        m_playback.stop();
        m_state = State::Paused;
    }
    return MciError::None;
}

MciError MciDevice::resume()
{
    syncMedia();
    settle();
    // Resume when not paused succeeds without effect.
    if (m_state != State::Paused)
        return MciError::None;
    const int to = m_pausedEnd;
    const bool explicitEnd = m_pausedEndExplicit;
    // The state is set to Stopped before startRun(), so a failed start leaves the device stopped
    // rather than paused.
    m_state = State::Stopped;
    return startRun(m_position, to, explicitEnd);
}

MciError MciDevice::stop()
{
    syncMedia();
    settle();
    halt();
    return MciError::None;
}

MciError MciDevice::setDoor(bool open)
{
    if (open) {
        // Opening the door drops the disc whatever the drive answers. After closing it, the next
        // command's syncMedia() picks up the disc.
        halt();
        m_haveDisc = false;
        return m_drive->openTray();
    }
    return m_drive->closeTray();
}

void MciDevice::setAudio(bool on)
{
    m_playback.setMuted(!on);
}
