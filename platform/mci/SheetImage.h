#pragma once

#include "platform/mci/DiscImage.h"

#include <QFile>
#include <QList>

#include <memory>
#include <mutex>

// A disc image described by a text sheet (CUE or cdrdao TOC): its table of
// contents and, for the audio, runs of samples laid end to end on the disc,
// each read from a data file or silent. Sectors that no run covers (data
// tracks, gaps) read as silence.
class SheetImage : public DiscImage
{
public:
    static constexpr int SamplesPerFrame = 588;
    static constexpr int BytesPerSample = 4;
    // The longest disc an image may describe, lead-in included.
    static constexpr int MaxFrames = 100 * 60 * 75;

    const DiscLayout &layout() const override { return m_layout; }
    bool readAudio(int frame, int count, char *buffer) override;

protected:
    struct DataFile
    {
        QString path;
        std::shared_ptr<QFile> handle;
    };
    // `samples` samples from the disc sample address `start` (frame × 588).
    // From a file, sample i of the run lies at byte
    //   offset + (i / 588) × frameStride + (i % 588) × 4
    // (a frame stride above 2352 skips sub-channel bytes stored per sector).
    struct AudioRun
    {
        qint64 start = 0;
        qint64 samples = 0;
        int file = -1; // -1: silence
        qint64 offset = 0;
        int frameStride = 588 * 4;
        bool swapBytes = false;
    };

    SheetImage() = default;
    // Opens the file for reading and adds it; -1 when it cannot be opened.
    int addFile(const QString &path);

    DiscLayout m_layout;
    QList<DataFile> m_files;
    QList<AudioRun> m_runs; // in rising order of start, not overlapping

private:
    bool readRun(const AudioRun &run, qint64 from, qint64 count, char *out);

    std::mutex m_mutex;
};
