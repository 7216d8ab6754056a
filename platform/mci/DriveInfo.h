#pragma once

#include "platform/mci/CdDrive.h"

#include <QString>

// One drive found by the drive scan, in scan order.
struct DriveInfo
{
    QString name; // the device token of command strings
    DriveKind kind = DriveKind::Real;
    QString path;    // device file or image file
    QString problem; // why the drive holds no usable disc now ("" when none)
};
