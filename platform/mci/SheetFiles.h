#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// What the sheet readers share: reading the sheet itself with bounds, finding
// the data files it names, and the samples of a WAVE file.
namespace SheetFiles {

// Sheets are small text files; anything larger is refused unread.
inline constexpr qint64 MaxSheetBytes = 1024 * 1024;

bool isRegularFile(const QString &path);

// Reads a sheet of at most MaxSheetBytes; on failure gives the reason.
bool readSheet(const QString &path, const QString &kind, QByteArray *text, QString *error);

// Finds a data file named by a sheet in `folder`: the name as written
// (relative names from the sheet's folder), else with its backslashes read as
// folder separators, else its last part beside the sheet, else the one file
// of the sheet's folder whose name differs only in letter case. Empty when
// none is found; `why` then says so, and `note` says how a file found by
// another name was found.
QString findDataFile(const QDir &folder, const QString &name, QString *why, QString *note);

// Where the 16-bit stereo 44100 Hz PCM samples (plain or extensible format)
// of a WAVE file (starting at byte `start` of the file) lie.
bool waveData(QFile &file, qint64 start, qint64 *offset, qint64 *bytes, QString *why);

} // namespace SheetFiles
