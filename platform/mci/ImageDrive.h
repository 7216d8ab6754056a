#pragma once

#include "platform/mci/CdDrive.h"

#include <memory>
#include <mutex>

class DiscImage;

// A drive that holds a disc image: the image file is the disc. Opening the
// tray takes the disc out; closing it reads the image file again, so an image
// rewritten in the meantime is a new disc. A bad image leaves the drive empty
// and problem() says why.
class ImageDrive : public CdDrive
{
public:
    explicit ImageDrive(QString imagePath);
    ~ImageDrive() override;

    // The device token for an image path: the path with blanks and '%' written
    // as %20 and %25, so that it stays one word of a command.
    static QString deviceName(const QString &imagePath);

    QString name() const override { return m_name; }
    DriveKind kind() const override { return DriveKind::Image; }
    QString path() const override { return m_path; }

    DriveStatus status() override;
    quint64 mediaGeneration() const override;
    bool readLayout(DiscLayout *disc, QString *error) override;
    bool readAudio(int frame, int count, char *buffer) override;
    MciError openTray() override;
    MciError closeTray() override;

    // Takes the disc out (the tray stays open) / puts the image in again.
    void eject() { openTray(); }
    void insert() { closeTray(); }
    QString problem() const;

private:
    void load();

    QString m_path;
    QString m_name;
    mutable std::mutex m_mutex;
    std::shared_ptr<DiscImage> m_image;
    QString m_problem;
    bool m_trayOpen = false;
    quint64 m_generation = 1;
};
