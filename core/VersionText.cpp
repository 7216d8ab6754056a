#include "core/VersionText.h"

#include <QCoreApplication>
#include <QVersionNumber>

QString versionText(int major, int minor)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString applicationVersionText()
{
    const QVersionNumber version = QVersionNumber::fromString(ORVAK_VERSION);
    return versionText(version.majorVersion(), version.minorVersion());
}
