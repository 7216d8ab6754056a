#pragma once

#include <QString>
#include <QStringList>

// The drive and track that a start from the desktop names on the command line.
//
// Forms understood:
//   /play D:\Track03.cda         the design's form: a drive letter and a track file
//   /play /dev/sr0               a device path (optionally followed by /TrackNN...)
//   /play cdda://sr0/            the desktop's audio-CD address, with an optional track:
//   cdda://sr0/Track%2003.wav    "Track 3.wav", "Track03.wav", "3"
// "/play" may be left out before a device path or a cdda address. Any non-empty
// command line opens the CD Player screen, whether or not it names a drive.
struct CommandLineRequest
{
    QString commandLine; // trimmed, upper-cased (CommandLine)
    QString drive;       // CommandDrive: "D:" or a device path; "" when none
    QString track;       // CommandTrack: "1" to "99"; "" when none

    bool isEmpty() const { return commandLine.isEmpty(); }
};

namespace CommandLine {

// Parses the arguments after the program name.
CommandLineRequest parse(const QStringList &arguments);

// The scanned drive the request's drive names (its device name), or "" when it
// names none of them. A drive matches by device name or by path; a device path
// also matches through symbolic links (/dev/cdrom -> /dev/sr0).
QString matchDrive(const QString &drive, const QStringList &deviceNames, const QStringList &paths);

} // namespace CommandLine
