/*
 * Writes through QSaveFile, so the destination is replaced only on commit; an uncommitted
 * QSaveFile discards its temporary file. A failed open, a false from fill, an exception derived
 * from std::exception, or a failed commit each return false, with the reason in error when error
 * is given.
 */
#include "platform/report/ExportFile.h"

#include <QSaveFile>

#include <exception>

bool ExportFile::save(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool ok = false;
    try {
        ok = fill(file);
    } catch (const std::exception &e) {
        file.cancelWriting();
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!ok) {
        // The device's reason is read before cancelling. When fill returned false without a device
        // error, a generic message is used instead.
        const QString reason = file.errorString();
        file.cancelWriting();
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
