#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file once and atomically: the content goes to a temporary file beside the
// destination, which replaces the destination only when everything was written. A failure
// (of the device, or an exception thrown by fill) leaves the destination as it was.
class ExportFile
{
public:
    // fill writes the content and returns false when it failed; error receives the reason.
    static bool save(const QString &path, const std::function<bool(QIODevice &device)> &fill, QString *error);
};
