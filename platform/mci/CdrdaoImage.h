#pragma once

#include "platform/mci/SheetImage.h"

// A disc described by a cdrdao table of contents (a .toc file), read as
// `cdrdao show-toc` reads it: tracks built from FILE/AUDIOFILE, SILENCE,
// DATAFILE and ZERO pieces, PREGAP and START for the part before index 1,
// CD-TEXT blocks skipped. Raw audio files hold big-endian samples unless
// SWAP is given; ".wav" files are WAVE files. The sheet is outside input:
// every fault is reported with its line, and nothing is written anywhere.
class CdrdaoImage : public SheetImage
{
public:
    static std::unique_ptr<CdrdaoImage> load(const QString &tocPath, QString *error);
    // Reads a sheet already in memory; `tocPath` names it in messages and
    // locates its data files.
    static std::unique_ptr<CdrdaoImage> fromText(const QByteArray &text, const QString &tocPath, QString *error);

private:
    friend class TocReader;
    CdrdaoImage() = default;
};
