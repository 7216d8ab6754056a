/*
 * Shared helpers for the sheet reader tests. samples() makes recognisable little-endian PCM, and
 * swapped() turns it into the big-endian order that raw TOC files hold. wave() wraps PCM in a
 * 44-byte canonical WAVE header. SheetReaders writes sheets and data files into a temporary folder
 * made for each test and opens them through DiscImage::open. A test builds the expected audio from
 * the PCM it wrote and compares it with readAll() or with readAudio() results.
 */
#pragma once

// What the sheet reader tests share: distinct samples, WAVE files, and a
// fixture that writes sheets and their data files into a temporary folder.
#include "platform/mci/CdDrive.h"
#include "platform/mci/DiscImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>

// Tracks print as their start and kind when a comparison fails.
inline void PrintTo(const DiscLayout::Track &track, std::ostream *out)
{
    *out << track.start << (track.audio ? " audio" : " data");
}

// Bytes in one frame of audio. The tests treat 588 stereo samples of 4 bytes each as one frame.
constexpr int Frame = CdDrive::SectorBytes;

// Distinct little-endian stereo samples: sample i of `seed` never repeats.
inline QByteArray samples(int count, int seed)
{
    // Each sample takes 4 bytes, left channel then right, both little-endian. The products wrap
    // when cast to qint16.
    QByteArray out(count * 4, '\0');
    for (int i = 0; i < count; ++i) {
        qToLittleEndian<qint16>(qint16(seed * 7919 + i * 3), out.data() + i * 4);
        qToLittleEndian<qint16>(qint16(-(seed * 104729) - i * 5), out.data() + i * 4 + 2);
    }
    return out;
}

inline QByteArray swapped(QByteArray bytes)
{
    // Swaps each pair of bytes, which turns 16-bit samples from one byte order to the other. An
    // odd last byte stays where it is.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

inline QByteArray wave(const QByteArray &pcm)
{
    QByteArray w = "RIFF";
    auto put32 = [&w](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    auto put16 = [&w](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    // The RIFF size counts everything after its own field: the 36 remaining header bytes plus the
    // PCM.
    put32(quint32(36 + pcm.size()));
    w += "WAVEfmt ";
    put32(16);
    // Format 1 (PCM), 2 channels, 44100 Hz, 176400 bytes a second, 4-byte blocks and 16 bits: the
    // WAVE format the CD-audio readers accept.
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    w += "data";
    put32(quint32(pcm.size()));
    return w + pcm;
}

class SheetReaders : public ::testing::Test
{
protected:
    // If the folder could not be made, every test using the fixture fails at once instead of
    // writing files elsewhere.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The sheet is written first, so the reader finds it beside the data files the test wrote
    // earlier.
    std::unique_ptr<DiscImage> open(const QString &sheetName, const QByteArray &sheet, QString *why)
    {
        write(sheetName, sheet);
        return DiscImage::open(path(sheetName), why);
    }

    QByteArray readAll(DiscImage &image)
    {
        // The program area starts at frame 150, so this reads every frame from the start of track
        // 1 up to the lead-out.
        const int frames = image.layout().leadOut - 150;
        // The buffer is pre-filled with 0x55 so that any byte the reader leaves unwritten shows up
        // as a mismatch instead of passing as silence.
        QByteArray out(qsizetype(frames) * Frame, '\x55');
        EXPECT_TRUE(image.readAudio(150, frames, out.data()));
        return out;
    }

    QTemporaryDir dir;
};
