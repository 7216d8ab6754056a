/*
 * Reads audio sectors of a sheet-described image by mapping a frame range to sample addresses and
 * copying from every AudioRun that overlaps it. Subclasses fill m_layout, m_files and m_runs, and
 * each run's `file` is the index that addFile returned.
 */
#include "platform/mci/SheetImage.h"

#include "platform/mci/CdDrive.h"

#include <algorithm>
#include <cstring>

int SheetImage::addFile(const QString &path)
{
    DataFile file;
    file.path = path;
    file.handle = std::make_shared<QFile>(path);
    if (!file.handle->open(QIODevice::ReadOnly))
        return -1;
    m_files.append(file);
    // The index returned is the one AudioRun::file refers to.
    return int(m_files.size()) - 1;
}

bool SheetImage::readRun(const AudioRun &run, qint64 from, qint64 count, char *out)
{
    // `from` counts samples from the start of the run.
    QFile &file = *m_files.at(run.file).handle;
    while (count > 0) {
        const qint64 inFrame = from % SamplesPerFrame;
        qint64 chunk = count;
        // With a packed stride the samples are contiguous, so one read covers everything;
        // otherwise each read stops at a frame boundary. With stride 2448, from 500 and count 200,
        // 88 samples are read at offset + 2000, then 112 at offset + 2448.
        if (run.frameStride != SamplesPerFrame * BytesPerSample)
            chunk = std::min(chunk, SamplesPerFrame - inFrame);
        const qint64 at = run.offset + (from / SamplesPerFrame) * run.frameStride + inFrame * BytesPerSample;
        const qint64 bytes = chunk * BytesPerSample;
        if (!file.seek(at) || file.read(out, bytes) != bytes)
            return false;
        // Swaps the two bytes of each 16-bit value, for data files stored in the other byte order.
        if (run.swapBytes) {
            for (qint64 b = 0; b < bytes; b += 2)
                std::swap(out[b], out[b + 1]);
        }
        out += bytes;
        from += chunk;
        count -= chunk;
    }
    return true;
}

bool SheetImage::readAudio(int frame, int count, char *buffer)
{
    // The data files are shared QFile handles, so a seek and its read must not interleave with
    // another reader's.
    std::lock_guard lock(m_mutex);
    if (frame < 0 || count < 0 || qint64(frame) + count > m_layout.leadOut)
        return false;
    // Zeroed first, so gaps between runs and runs with no file read as silence.
    std::memset(buffer, 0, size_t(count) * CdDrive::SectorBytes);
    const qint64 first = qint64(frame) * SamplesPerFrame;
    const qint64 end = qint64(frame + count) * SamplesPerFrame;
    // upper_bound finds the first run starting after `first`; stepping back one gives the run that
    // may already cover it.
    auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), first,
                               [](qint64 s, const AudioRun &r) { return s < r.start; });
    if (it != m_runs.cbegin())
        --it;
    bool ok = true;
    for (; it != m_runs.cend() && it->start < end; ++it) {
        const qint64 from = std::max(first, it->start);
        const qint64 to = std::min(end, it->start + it->samples);
        if (from >= to || it->file < 0)
            continue;
        char *out = buffer + (from - first) * BytesPerSample;
        // A failed run is silenced and reported through the return value, but the other runs are
        // still read.
        if (!readRun(*it, from - it->start, to - from, out)) {
            std::memset(out, 0, size_t(to - from) * BytesPerSample);
            ok = false;
        }
    }
    return ok;
}
