#pragma once

#include "platform/mci/DiscLayout.h"
#include "platform/mci/MciError.h"

#include <QString>

enum class DriveKind
{
    Real,
    Image,
    Test
};
enum class DriveStatus
{
    Ready,
    NoDisc,
    TrayOpen,
    SpinningUp
};

// One CD drive as the cdaudio layer sees it. status(), layout and tray calls
// come from the command thread; readAudio() from the playback thread, so an
// implementation guards what the two share.
class CdDrive
{
public:
    static constexpr int SectorBytes = 2352;

    virtual ~CdDrive() = default;

    // The device token of command strings.
    virtual QString name() const = 0;
    virtual DriveKind kind() const = 0;
    // The device file or the image file behind the drive.
    virtual QString path() const = 0;

    virtual bool openDevice(QString *error)
    {
        Q_UNUSED(error);
        return true;
    }
    virtual void closeDevice() {}

    // The state of tray and disc, answered without waiting for the disc.
    virtual DriveStatus status() = 0;
    // Changes whenever a disc is taken out or put in (read after status()).
    virtual quint64 mediaGeneration() const = 0;
    virtual bool readLayout(DiscLayout *disc, QString *error) = 0;
    // Reads `count` audio sectors from the absolute frame address into
    // count * SectorBytes bytes of 16-bit little-endian stereo samples.
    virtual bool readAudio(int frame, int count, char *buffer) = 0;
    virtual MciError openTray() = 0;
    // Succeeds as well when the tray is closed already or cannot be closed.
    virtual MciError closeTray() = 0;

    // Sees every command addressed to the drive before it runs; a non-zero
    // result fails the command. Real drives let everything through.
    virtual MciError inspectCommand(const QString &command)
    {
        Q_UNUSED(command);
        return MciError::None;
    }
};
