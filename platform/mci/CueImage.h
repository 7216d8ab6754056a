#pragma once

#include "platform/mci/SheetImage.h"

// A disc described by a CUE sheet over BINARY, MOTOROLA or WAVE files, as
// rippers write them: one file for the disc or one per track, a track's
// INDEX 00 at the end of one file and its INDEX 01 in the next, file names
// that differ in letter case, tracks numbered from above 1, the sheet in
// UTF-8, UTF-16 or Windows-1252, a second session for an Enhanced CD's data
// ("REM SESSION 02"). The sheet is outside input: it is read with bounds,
// every fault is reported with its line, and data files are read only where
// the sheet places them.
class CueImage : public SheetImage
{
public:
    static std::unique_ptr<CueImage> load(const QString &cuePath, QString *error);
    // Reads a sheet already in memory; `cuePath` names it in messages and
    // locates its data files.
    static std::unique_ptr<CueImage> fromText(const QByteArray &text, const QString &cuePath, QString *error);

private:
    CueImage() = default;
};
