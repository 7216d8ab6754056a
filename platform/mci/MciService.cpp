/*
 * Parses cdaudio command strings and routes them to devices. Drives come from scanDrives() and
 * addDrive() and are held in m_drives as shared pointers. "open <name>" creates an MciDevice in
 * m_open, keyed by the name. sendString() splits the command and execute() checks the verb and
 * device; status, set and play parse their own words, and the other verbs call the device
 * directly. A drive must be opened before any other verb reaches it, and closing or rescanning
 * stops its device and calls the drive's closeDevice().
 */
#include "platform/mci/MciService.h"

#include "platform/mci/AlsaAudioOutput.h"
#include "platform/mci/CdDrive.h"
#include "platform/mci/CdioDrive.h"
#include "platform/mci/CdioLog.h"
#include "platform/mci/DriveScanner.h"
#include "platform/mci/ImageDrive.h"
#include "platform/mci/MciDevice.h"
#include "platform/mci/SteadyClock.h"

#include <QRegularExpression>

namespace {

bool is(const QString &word, const char *keyword)
{
    // Keywords match without letter case, so "PLAY" and "play" are the same verb.
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool parseTrack(const QString &text, int *track)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Negative values and non-numbers are refused. 0 passes here and is refused later, because no
    // disc has a track 0.
    if (!ok || value < 0)
        return false;
    *track = value;
    return true;
}

} // namespace

MciService::MciService(PlaybackClock *clock, AudioOutputFactory outputs)
    : m_clock(clock ? clock : SteadyClock::instance())
    , m_outputs(outputs ? std::move(outputs) : AudioOutputFactory([] { return std::make_unique<AlsaAudioOutput>(); }))
{
    CdioLog::install();
}

MciService::~MciService()
{
    closeAll();
}

QString MciService::errorText(int code)
{
    return mciErrorText(code);
}

int MciService::sendString(const QString &command, QString *reply)
{
    QString answer;
    // Splits on any run of whitespace. Trailing "wait" words are dropped, however many there are,
    // so the verb parsers never see them.
    QStringList words = command.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    while (!words.isEmpty() && is(words.last(), "wait"))
        words.removeLast();
    const MciError error = execute(words, command, &answer);
    // On failure the reply is cleared, so a caller never sees partial text.
    if (reply)
        *reply = error == MciError::None ? answer : QString();
    return int(error);
}

MciError MciService::execute(const QStringList &words, const QString &command, QString *reply)
{
    if (words.isEmpty())
        return MciError::UnknownCommand;
    const QString &verb = words.first();
    // open is handled before the device lookup, because its device is not open yet.
    if (is(verb, "open"))
        return words.size() < 2 ? MciError::NotOpen : openDevice(words);
    if (is(verb, "close")) {
        // "close all" closes every open device. A close with more words than the name is refused.
        if (words.size() == 2 && is(words.at(1), "all")) {
            closeAll();
            return MciError::None;
        }
        if (words.size() > 2)
            return MciError::UnknownKeyword;
    }
    const bool known = is(verb, "close") || is(verb, "status") || is(verb, "set") || is(verb, "seek") ||
                       is(verb, "play") || is(verb, "pause") || is(verb, "resume") || is(verb, "stop");
    if (!known)
        return MciError::UnknownCommand;
    if (words.size() < 2)
        return MciError::NotOpen;
    // Device names are matched with letter case, unlike keywords, because m_open compares its
    // QString keys exactly.
    const auto found = m_open.find(words.at(1));
    if (found == m_open.end())
        return MciError::NotOpen;
    MciDevice *device = found->second.get();
    // The drive may claim the whole command string first. Any answer other than None is returned
    // as it is, and the verb does not run.
    if (const MciError hooked = device->drive()->inspectCommand(command); hooked != MciError::None)
        return hooked;

    if (is(verb, "close"))
        return closeDevice(words.at(1));
    if (is(verb, "status"))
        return status(device, words, reply);
    if (is(verb, "set"))
        return set(device, words);
    if (is(verb, "play"))
        return play(device, words);
    if (is(verb, "seek")) {
        // seek takes exactly "seek <name> to <position>".
        if (words.size() < 4 || !is(words.at(2), "to"))
            return words.size() < 4 ? MciError::MissingParameter : MciError::UnknownKeyword;
        if (words.size() > 4)
            return MciError::UnknownKeyword;
        return device->seek(words.at(3));
    }
    // pause, resume and stop take nothing after the name.
    if (words.size() > 2)
        return MciError::UnknownKeyword;
    if (is(verb, "pause"))
        return device->pause();
    if (is(verb, "resume"))
        return device->resume();
    return device->stop();
}

MciError MciService::openDevice(const QStringList &words)
{
    const QString &name = words.at(1);
    // Only "shareable" and "type cdaudio" may follow the name, in any order.
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (is(words.at(i), "shareable"))
            continue;
        if (is(words.at(i), "type") && i + 1 < words.size() && is(words.at(i + 1), "cdaudio")) {
            ++i;
            continue;
        }
        return MciError::UnknownKeyword;
    }
    // An unknown drive name gives NotOpen, not CannotOpen.
    CdDrive *target = drive(name);
    if (!target)
        return MciError::NotOpen;
    if (m_open.count(name))
        return MciError::AlreadyOpen;
    QString why;
    // The drive's reason goes no further; the caller gets only CannotOpen.
    if (!target->openDevice(&why))
        return MciError::CannotOpen;
    m_open.emplace(name, std::make_unique<MciDevice>(target, m_outputs, m_clock));
    return MciError::None;
}

MciError MciService::closeDevice(const QString &name)
{
    const auto found = m_open.find(name);
    if (found == m_open.end())
        return MciError::NotOpen;
    // The device is stopped and taken out of the map before the drive is closed, so no playback is
    // still running when the drive closes.
    found->second->stop();
    CdDrive *target = found->second->drive();
    m_open.erase(found);
    target->closeDevice();
    return MciError::None;
}

void MciService::closeAll()
{
    // Each call erases the first entry, so the loop ends when the map is empty.
    while (!m_open.empty())
        closeDevice(m_open.begin()->first);
}

MciError MciService::status(MciDevice *device, const QStringList &words, QString *reply)
{
    using Item = MciDevice::StatusItem;
    const QStringList rest = words.mid(2);
    // A phrase matches only when the remaining words equal its keys exactly. "number of tracks"
    // matches, but "number of tracks now" does not.
    auto phrase = [&](std::initializer_list<const char *> keys) {
        if (rest.size() != qsizetype(keys.size()))
            return false;
        qsizetype i = 0;
        for (const char *key : keys) {
            if (!is(rest.at(i++), key))
                return false;
        }
        return true;
    };
    if (rest.isEmpty())
        return MciError::MissingParameter;
    if (phrase({"mode"}))
        return device->status(Item::Mode, 0, reply);
    if (phrase({"media", "present"}))
        return device->status(Item::MediaPresent, 0, reply);
    if (phrase({"number", "of", "tracks"}))
        return device->status(Item::NumberOfTracks, 0, reply);
    if (phrase({"position"}))
        return device->status(Item::Position, 0, reply);
    if (phrase({"length"}))
        return device->status(Item::Length, 0, reply);

    // Items about one track: "<item> track <n>".
    Item item;
    qsizetype at = 0;
    // Plain "position" and "length" were matched exactly above, so "position track 3" reaches this
    // point and is read as an item about one track.
    if (rest.size() >= 2 && is(rest.at(0), "type") && is(rest.at(1), "track")) {
        item = Item::TrackType;
        at = 2;
    } else if (rest.size() >= 2 && is(rest.at(0), "position") && is(rest.at(1), "track")) {
        item = Item::TrackPosition;
        at = 2;
    } else if (rest.size() >= 2 && is(rest.at(0), "length") && is(rest.at(1), "track")) {
        item = Item::TrackLength;
        at = 2;
    } else {
        return MciError::UnknownKeyword;
    }
    if (rest.size() == at)
        return MciError::MissingParameter;
    if (rest.size() > at + 1)
        return MciError::UnknownKeyword;
    int track = 0;
    if (!parseTrack(rest.at(at), &track))
        return MciError::BadTrack;
    return device->status(item, track, reply);
}

MciError MciService::set(MciDevice *device, const QStringList &words)
{
    const QStringList rest = words.mid(2);
    if (rest.isEmpty())
        return MciError::MissingParameter;
    // "set <name> time format <f>" accepts milliseconds, ms, tmsf and msf.
    if (rest.size() >= 2 && is(rest.at(0), "time") && is(rest.at(1), "format")) {
        if (rest.size() != 3)
            return rest.size() < 3 ? MciError::MissingParameter : MciError::UnknownKeyword;
        const QString &format = rest.at(2);
        if (is(format, "milliseconds") || is(format, "ms"))
            device->setTimeFormat(MciTimeFormat::Milliseconds);
        else if (is(format, "tmsf"))
            device->setTimeFormat(MciTimeFormat::Tmsf);
        else if (is(format, "msf"))
            device->setTimeFormat(MciTimeFormat::Msf);
        else
            return MciError::UnknownKeyword;
        return MciError::None;
    }
    if (is(rest.at(0), "door")) {
        if (rest.size() != 2)
            return rest.size() < 2 ? MciError::MissingParameter : MciError::UnknownKeyword;
        if (is(rest.at(1), "open"))
            return device->setDoor(true);
        if (is(rest.at(1), "closed"))
            return device->setDoor(false);
        return MciError::UnknownKeyword;
    }
    // Audio can be switched only for all channels at once; "set <name> audio left off" is refused.
    if (is(rest.at(0), "audio")) {
        if (rest.size() != 3)
            return rest.size() < 3 ? MciError::MissingParameter : MciError::UnknownKeyword;
        if (!is(rest.at(1), "all"))
            return MciError::UnknownKeyword;
        if (is(rest.at(2), "off"))
            device->setAudio(false);
        else if (is(rest.at(2), "on"))
            device->setAudio(true);
        else
            return MciError::UnknownKeyword;
        return MciError::None;
    }
    return MciError::UnknownKeyword;
}

MciError MciService::play(MciDevice *device, const QStringList &words)
{
    std::optional<QString> from;
    std::optional<QString> to;
    // The words after the name come in pairs: "from <pos>" and "to <pos>", each at most once and
    // in either order. A repeated keyword counts as unknown.
    for (qsizetype i = 2; i < words.size(); i += 2) {
        const bool isFrom = is(words.at(i), "from") && !from;
        const bool isTo = is(words.at(i), "to") && !to;
        if (!isFrom && !isTo)
            return MciError::UnknownKeyword;
        if (i + 1 >= words.size())
            return MciError::MissingParameter;
        (isFrom ? from : to) = words.at(i + 1);
    }
    return device->play(from, to);
}

QList<DriveInfo> MciService::scanDrives(const QStringList &imagePaths, bool realDrives)
{
    QList<std::shared_ptr<CdDrive>> found;
    // A drive already known is reused by its name, so an open device keeps the same drive object
    // across rescans.
    auto reuse = [this](const QString &name) -> std::shared_ptr<CdDrive> {
        for (const auto &d : m_drives) {
            if (d->name() == name)
                return d;
        }
        return nullptr;
    };
    if (realDrives) {
        const QStringList devices = m_realDevices ? m_realDevices() : DriveScanner::realDevices();
        for (const QString &device : devices) {
            std::shared_ptr<CdDrive> d = reuse(device);
            if (!d)
                d = m_makeRealDrive ? m_makeRealDrive(device) : std::make_shared<CdioDrive>(device);
            if (d)
                found.append(d);
        }
    }
    for (const QString &path : DriveScanner::imagePaths(imagePaths)) {
        auto d = reuse(ImageDrive::deviceName(path));
        found.append(d ? d : std::make_shared<ImageDrive>(path));
    }
    // Test drives added through addDrive() are kept on every rescan.
    for (const auto &d : std::as_const(m_drives)) {
        if (d->kind() == DriveKind::Test && !found.contains(d))
            found.append(d);
    }
    // An open device whose drive is not in the new list is stopped, its drive closed and its entry
    // erased.
    for (auto it = m_open.begin(); it != m_open.end();) {
        const bool kept =
            std::any_of(found.begin(), found.end(), [&](const auto &d) { return d.get() == it->second->drive(); });
        if (kept) {
            ++it;
        } else {
            it->second->stop();
            it->second->drive()->closeDevice();
            it = m_open.erase(it);
        }
    }
    m_drives = found;
    return drives();
}

void MciService::setRealDriveSource(DeviceList devices, DriveMaker make)
{
    m_realDevices = std::move(devices);
    m_makeRealDrive = std::move(make);
}

bool MciService::addDrive(std::unique_ptr<CdDrive> added)
{
    // If the name is already taken, the call returns false and the drive is destroyed with the
    // shared pointer.
    std::shared_ptr<CdDrive> shared(std::move(added));
    for (const auto &d : std::as_const(m_drives)) {
        if (d->name() == shared->name())
            return false;
    }
    m_drives.append(shared);
    return true;
}

QList<DriveInfo> MciService::drives() const
{
    QList<DriveInfo> list;
    for (const auto &d : m_drives) {
        DriveInfo info;
        info.name = d->name();
        info.kind = d->kind();
        info.path = d->path();
        // Only image drives report a problem; for other drives it stays empty.
        if (const auto *image = dynamic_cast<const ImageDrive *>(d.get()))
            info.problem = image->problem();
        list.append(info);
    }
    return list;
}

CdDrive *MciService::drive(const QString &name) const
{
    for (const auto &d : m_drives) {
        if (d->name() == name)
            return d.get();
    }
    return nullptr;
}

int MciService::readLayout(const QString &name, DiscLayout *disc)
{
    const auto found = m_open.find(name);
    if (found == m_open.end())
        return int(MciError::NotOpen);
    // Goes through the open device, so the layout is the cached one, read again only after a disc
    // change.
    return int(found->second->layout(disc));
}
