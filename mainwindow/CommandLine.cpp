#include "mainwindow/CommandLine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The number at the start of text (at most maxDigits decimal digits); 0 without digits.
int leadingNumber(const QString &text, int maxDigits)
{
    int value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digits == maxDigits)
            break;
        value = value * 10 + c.digitValue();
        ++digits;
    }
    return value;
}

QString trackText(int number)
{
    return (number >= 1 && number <= 99) ? QString::number(number) : QString();
}

// The track a file name or address path names: "TRACK" followed by an optional blank
// and its number, or a path that is the number alone.
QString trackOf(const QString &upperPath)
{
    const int at = upperPath.indexOf(QLatin1String("TRACK"));
    if (at >= 0) {
        QString rest = upperPath.mid(at + 5);
        if (rest.startsWith(QLatin1Char(' ')) || rest.startsWith(QLatin1Char('_')))
            rest = rest.mid(1);
        // Three digits at most: a number above 99 is no track.
        return trackText(leadingNumber(rest, 3));
    }
    static const QRegularExpression bare(QStringLiteral("^([0-9]{1,3})(\\.[A-Z0-9]+)?\\z"));
    const QRegularExpressionMatch m = bare.match(upperPath);
    return m.hasMatch() ? trackText(m.captured(1).toInt()) : QString();
}

// The design's form: the two characters before the first backslash after "PLAY".
void parseDriveLetterForm(const QString &line, CommandLineRequest &request)
{
    const int play = line.indexOf(QLatin1String("PLAY"));
    if (play < 0)
        return;
    const int backslash = line.indexOf(QLatin1Char('\\'), play);
    if (backslash < 0 || backslash + 1 <= 6) // positions counted from 1
        return;
    request.drive = line.mid(backslash - 2, 2);
    const int track = line.indexOf(QLatin1String("TRACK"));
    if (track >= 0)
        request.track = trackText(leadingNumber(line.mid(track + 5, 2), 2));
}

// cdda://sr0/Track%2003.wav: the host is the device under /dev.
bool parseCddaAddress(const QString &argument, CommandLineRequest &request)
{
    if (!argument.startsWith(QLatin1String("cdda://"), Qt::CaseInsensitive))
        return false;
    const QUrl url(argument);
    static const QRegularExpression deviceName(QStringLiteral("^[A-Za-z0-9_-]+\\z"));
    const QString host = url.isValid() ? url.host(QUrl::FullyDecoded) : QString();
    if (host.isEmpty() || !deviceName.match(host).hasMatch())
        return true; // a cdda address naming no usable device: no drive
    request.drive = QStringLiteral("/dev/") + host;
    QString path = url.path(QUrl::FullyDecoded);
    while (path.startsWith(QLatin1Char('/')))
        path = path.mid(1);
    if (!path.isEmpty())
        request.track = trackOf(path.toUpper());
    return true;
}

// /dev/sr0, optionally followed by a track file: /dev/sr0/Track03.cda.
bool parseDevicePath(const QString &argument, CommandLineRequest &request)
{
    static const QRegularExpression device(QStringLiteral("^(/dev/[A-Za-z0-9_./-]*[A-Za-z0-9])(/(.*))?\\z"));
    if (!argument.startsWith(QLatin1String("/dev/")))
        return false;
    QString path = argument;
    QString rest;
    // The device is the longest leading part without a "Track" file.
    const int trackAt = path.toUpper().indexOf(QLatin1String("/TRACK"));
    if (trackAt > 0) {
        rest = path.mid(trackAt + 1);
        path = path.left(trackAt);
    }
    while (path.size() > 5 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.contains(QLatin1String("..")) || !device.match(path).hasMatch())
        return true;
    request.drive = path;
    if (!rest.isEmpty())
        request.track = trackOf(rest.toUpper());
    return true;
}

} // namespace

namespace CommandLine {

CommandLineRequest parse(const QStringList &arguments)
{
    CommandLineRequest request;
    request.commandLine = arguments.join(QLatin1Char(' ')).toUpper().trimmed();
    if (request.commandLine.isEmpty())
        return request;

    // The argument that follows "/play" (or the first one that is a device or address).
    QString target;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i).trimmed();
        if (arg.compare(QLatin1String("/play"), Qt::CaseInsensitive) == 0 ||
            arg.compare(QLatin1String("-play"), Qt::CaseInsensitive) == 0 ||
            arg.compare(QLatin1String("--play"), Qt::CaseInsensitive) == 0) {
            if (i + 1 < arguments.size())
                target = arguments.at(i + 1).trimmed();
            break;
        }
        if (arg.startsWith(QLatin1String("/dev/")) || arg.startsWith(QLatin1String("cdda://"), Qt::CaseInsensitive)) {
            target = arg;
            break;
        }
    }
    if (parseCddaAddress(target, request) || parseDevicePath(target, request))
        return request;

    parseDriveLetterForm(request.commandLine, request);
    return request;
}

QString matchDrive(const QString &drive, const QStringList &deviceNames, const QStringList &paths)
{
    if (drive.isEmpty())
        return QString();
    const QString canonical = drive.startsWith(QLatin1Char('/')) ? QFileInfo(drive).canonicalFilePath() : QString();
    for (int i = 0; i < deviceNames.size(); ++i) {
        const QString path = i < paths.size() ? paths.at(i) : QString();
        if (drive == deviceNames.at(i) || (!path.isEmpty() && drive == path))
            return deviceNames.at(i);
        if (!canonical.isEmpty()) {
            const QString other = QFileInfo(path.isEmpty() ? deviceNames.at(i) : path).canonicalFilePath();
            if (!other.isEmpty() && other == canonical)
                return deviceNames.at(i);
        }
    }
    return QString();
}

} // namespace CommandLine
