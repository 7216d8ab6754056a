#pragma once

#include "platform/mci/CdDrive.h"

#include <mutex>

typedef struct _CdIo CdIo_t;

// A CD-ROM drive of the system (/dev/sr0 ...). Tray and disc state come from
// the kernel without waiting for the disc; the table of contents and the audio
// sectors from libcdio. The eject button is never locked.
class CdioDrive : public CdDrive
{
public:
    explicit CdioDrive(QString device);
    ~CdioDrive() override;

    QString name() const override { return m_device; }
    DriveKind kind() const override { return DriveKind::Real; }
    QString path() const override { return m_device; }

    bool openDevice(QString *error) override;
    void closeDevice() override;
    DriveStatus status() override;
    quint64 mediaGeneration() const override;
    bool readLayout(DiscLayout *disc, QString *error) override;
    bool readAudio(int frame, int count, char *buffer) override;
    MciError openTray() override;
    MciError closeTray() override;

private:
    void dropDisc();
    void unlockDoor();

    QString m_device;
    int m_fd = -1;
    mutable std::mutex m_mutex;
    CdIo_t *m_cdio = nullptr;
    DriveStatus m_lastStatus = DriveStatus::NoDisc;
    quint64 m_generation = 1;
};
