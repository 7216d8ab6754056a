#pragma once

#include "platform/mci/DiscLayout.h"
#include "platform/mci/DriveInfo.h"
#include "platform/mci/Playback.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class CdDrive;
class MciDevice;
class PlaybackClock;

// The cdaudio string-command service. Device names are the tokens the drive
// scan registered; every command is carried out before sendString() returns
// ("wait" is accepted and changes nothing).
class MciService
{
public:
    // `clock` paces play without a sound device (the steady clock when null);
    // `outputs` makes the sound output of each run of play (ALSA when empty).
    explicit MciService(PlaybackClock *clock = nullptr, AudioOutputFactory outputs = {});
    ~MciService();
    MciService(const MciService &) = delete;
    MciService &operator=(const MciService &) = delete;

    // Sends one command; returns 0 or an error code. The reply is the command's
    // answer on success and empty on failure.
    int sendString(const QString &command, QString *reply = nullptr);
    static QString errorText(int code);

    // Finds the drives: the CD-ROM drives through libcdio (when `realDrives`),
    // then the disc images of `imagePaths` and of ORVAK_DISC_IMAGES. Devices of
    // drives no longer found are closed; drives found again keep their state.
    QList<DriveInfo> scanDrives(const QStringList &imagePaths, bool realDrives = true);
    // Where the scan finds the system's CD-ROM drives: their device names, and
    // the drive of a name (libcdio's /dev/sr* devices unless told otherwise:
    // tests give a scan of their own where there is no hardware).
    using DeviceList = std::function<QStringList()>;
    using DriveMaker = std::function<std::shared_ptr<CdDrive>(const QString &device)>;
    void setRealDriveSource(DeviceList devices, DriveMaker make);
    // Adds a drive to those the scan found (tests register their drives so);
    // false when a drive of that name is there already.
    bool addDrive(std::unique_ptr<CdDrive> drive);
    QList<DriveInfo> drives() const;
    CdDrive *drive(const QString &name) const;

    // The table of contents of the disc in an open device, read as the
    // status commands read it. Returns 0 or an error code.
    int readLayout(const QString &name, DiscLayout *disc);

private:
    MciError execute(const QStringList &words, const QString &command, QString *reply);
    MciError openDevice(const QStringList &words);
    MciError closeDevice(const QString &name);
    void closeAll();
    MciError status(MciDevice *device, const QStringList &words, QString *reply);
    MciError set(MciDevice *device, const QStringList &words);
    MciError play(MciDevice *device, const QStringList &words);

    PlaybackClock *m_clock;
    AudioOutputFactory m_outputs;
    DeviceList m_realDevices;
    DriveMaker m_makeRealDrive;
    QList<std::shared_ptr<CdDrive>> m_drives;
    std::map<QString, std::unique_ptr<MciDevice>> m_open;
};
