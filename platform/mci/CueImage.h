#pragma once

#include "platform/mci/DiscImage.h"

#include <QFile>
#include <QList>

#include <memory>
#include <mutex>

// A disc described by a CUE sheet over BINARY, MOTOROLA or WAVE files. The
// sheet is outside input: it is read with bounds and every fault is reported
// with its line, and data files are read only where the sheet places them.
class CueImage : public DiscImage
{
public:
    static std::unique_ptr<CueImage> load(const QString& cuePath, QString* error);

    const DiscLayout& layout() const override { return m_layout; }
    bool readAudio(int frame, int count, char* buffer) override;

private:
    struct DataFile {
        QString path;
        qint64 dataOffset = 0; // where the samples start (after a WAVE header)
        qint64 dataBytes = 0;
        bool bigEndian = false;
        std::shared_ptr<QFile> handle;
    };
    // A stretch of the disc with one kind of sectors: read from a file, or a
    // silent gap that no file holds.
    struct Region {
        int start = 0; // absolute frame
        int end = 0;
        bool audio = false;
        int file = -1;
        qint64 offset = 0; // byte offset in the file of the sector at `start`
        int sectorBytes = 0;
    };

    CueImage() = default;
    const Region* regionAt(int frame) const;

    DiscLayout m_layout;
    QList<DataFile> m_files;
    QList<Region> m_regions;
    std::mutex m_mutex;
};
