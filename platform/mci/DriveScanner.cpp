/*
 * Builds the two lists that drives come from. Real drives are libcdio's Linux devices, narrowed to
 * canonical /dev/srN paths and put in numeric order. Images are the configured paths plus those of
 * an environment variable, made absolute and kept without repeats.
 */
#include "platform/mci/DriveScanner.h"

#include "platform/mci/CdioLog.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cdio/cdio.h>
#include <cdio/device.h>

#include <algorithm>

QStringList DriveScanner::realDevices()
{
    static const QRegularExpression srDevice(QStringLiteral("^/dev/sr(\\d+)$"));
    CdioLog::install();
    QStringList devices;
    char **list = cdio_get_devices(DRIVER_LINUX);
    for (char **p = list; p && *p; ++p) {
        // Resolves symlinks, so a drive listed under two names counts once. A path that does not
        // exist gives an empty string, which the pattern then rejects.
        const QString canonical = QFileInfo(QString::fromLocal8Bit(*p)).canonicalFilePath();
        if (srDevice.match(canonical).hasMatch() && !devices.contains(canonical))
            devices.append(canonical);
    }
    if (list)
        cdio_free_device_list(list);
    // Sorts by the number after "sr" rather than as text, so sr10 comes after sr2.
    std::sort(devices.begin(), devices.end(), [](const QString &a, const QString &b) {
        return srDevice.match(a).captured(1).toInt() < srDevice.match(b).captured(1).toInt();
    });
    return devices;
}

QStringList DriveScanner::imagePaths(const QStringList &configured)
{
    QStringList all = configured;
    all += qEnvironmentVariable("ORVAK_DISC_IMAGES").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList paths;
    for (const QString &path : std::as_const(all)) {
        if (path.trimmed().isEmpty())
            continue;
        // Repeats are found by comparing these absolute forms, so a relative path and its absolute
        // spelling give one entry.
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (!paths.contains(absolute))
            paths.append(absolute);
    }
    return paths;
}
