/*
 * Formats version texts and reads the major and minor numbers from the version string the build
 * defines.
 */
#include "core/VersionText.h"

#include <QCoreApplication>
#include <QVersionNumber>

QString versionText(int major, int minor)
{
    // Width 2 with '0' fill: versionText(3, 0) gives "3.00".
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString applicationVersionText()
{
    return versionText(applicationMajorVersion(), applicationMinorVersion());
}

int applicationMajorVersion()
{
    return QVersionNumber::fromString(QStringLiteral(ORVAK_VERSION)).majorVersion();
}

int applicationMinorVersion()
{
    return QVersionNumber::fromString(QStringLiteral(ORVAK_VERSION)).minorVersion();
}
