#pragma once

#include <QStringList>

// Where the drives come from: the system's CD-ROM drives and the configured
// disc images.
class DriveScanner
{
public:
    // /dev/sr* devices in libcdio's device list, each once, by number.
    static QStringList realDevices();
    // The settings' image paths, then those of ORVAK_DISC_IMAGES (paths joined
    // by ':'), each once.
    static QStringList imagePaths(const QStringList &configured);
};
