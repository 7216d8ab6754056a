// The CUE and cdrdao TOC readers on sheets written for the case at hand: the
// audio each piece of a sheet puts on the disc, the layouts rippers write,
// and sheets that must be refused with their line rather than read wrong.
#include "platform/mci/CdDrive.h"
#include "platform/mci/DiscImage.h"
#include "platform/mci/ManualClock.h"
#include "platform/mci/MciService.h"
#include "platform/mci/NullAudioOutput.h"
#include "platform/mci/SheetFiles.h"
#include "platform/mci/SheetImage.h"
#include "tests/platform/mci/SheetFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <gtest/gtest.h>

#include <mutex>

namespace {

TEST_F(SheetReaders, tocPieces_putTheirSamplesOnTheDiscInOrder)
{
    const QByteArray a = samples(1000, 1);
    const QByteArray b = samples(2010, 2);
    const QByteArray c = samples(600, 3);
    write(QStringLiteral("a.raw"), swapped(a));                     // raw: big-endian
    write(QStringLiteral("b.raw"), QByteArray("headerXX") + b);     // little-endian, read with SWAP
    write(QStringLiteral("c.wav"), QByteArray(100, 'j') + wave(c)); // a WAVE file 100 bytes in
    QString why;
    // Track 1 holds 1000 + 500 + 2000 = 3500 samples, which is 5.95 frames at 588 samples a frame,
    // padded to 6. For b.raw, SWAP reads the samples as little-endian, #8 skips "headerXX", and
    // "10 2000" takes 2000 samples starting at sample 10.
    const auto image = open(QStringLiteral("pieces.toc"),
                            "CD_DA\n"
                            "TRACK AUDIO\n"
                            "FILE \"a.raw\" 0 1000\n" // 1000 samples: not a whole frame
                            "SILENCE 500\n"
                            "AUDIOFILE \"b.raw\" SWAP #8 10 2000\n"
                            "TRACK AUDIO\n"
                            "PREGAP 0:0:10\n"
                            "FILE \"C.WAV\" #100 0\n", // letter case differs on disc
                            &why);
    ASSERT_TRUE(image) << why.toStdString();
    // Track 1: 3500 samples padded to 6 frames; track 2 after a 10-frame pre-gap.
    EXPECT_EQ(image->layout().trackStart(1), 150);
    EXPECT_EQ(image->layout().trackStart(2), 150 + 6 + 10);
    EXPECT_EQ(image->layout().leadOut, 150 + 6 + 10 + 2); // 600 samples: 2 frames

    // Audio comes out little-endian, so a appears unswapped. b loses its first 10 samples, which
    // is 40 bytes.
    QByteArray expected = a + QByteArray(500 * 4, '\0') + b.mid(10 * 4, 2000 * 4);
    // Zeros pad track 1 to its 6 whole frames before the pre-gap starts.
    expected += QByteArray(6 * Frame - expected.size(), '\0');
    expected += QByteArray(10 * Frame, '\0') + c;
    // c ends inside its second frame. Zeros pad out to the 18 frames between 150 and the lead-out.
    expected += QByteArray(18 * Frame - expected.size(), '\0');
    EXPECT_EQ(readAll(*image), expected);

    // A read that starts inside a piece and ends inside the next.
    QByteArray part(2 * Frame, '\0');
    // Frames 151 and 152 are bytes 2352 to 7056 of the program area. They take the end of a (which
    // stops at byte 4000), the silence up to byte 6000 and the start of b.
    ASSERT_TRUE(image->readAudio(151, 2, part.data()));
    EXPECT_EQ(part, expected.mid(Frame, 2 * Frame));
}

TEST_F(SheetReaders, tocOfARippedDisc_findsItsAudioBehindTheDataTrack)
{
    // As cdrdao read-cd writes a mixed-mode disc: one file, the audio found by a # offset.
    const QByteArray data(300 * Frame, '\x5A');
    const QByteArray audio = samples(200 * 588, 4);
    // 300 frames of data, then 200 frames of big-endian audio, all in one file.
    write(QStringLiteral("disc.bin"), data + swapped(audio));
    QString why;
    // The 00:04:00 data track is 300 frames long. Track 2's 150 frames of silence lie before START
    // 00:02:00, so it starts at 150 + 300 + 150 = 600 and takes 75 frames of the file. Track 3
    // takes the next 125 frames (00:01:50), which ends at 800.
    const auto image =
        open(QStringLiteral("disc.toc"),
             QStringLiteral("CD_ROM_XA\n"
                            "TRACK MODE2_RAW\nNO COPY\nDATAFILE \"disc.bin\" 00:04:00 // length in bytes: %1\n"
                            "TRACK AUDIO\nNO COPY\nNO PRE_EMPHASIS\nTWO_CHANNEL_AUDIO\nSILENCE 00:02:00\n"
                            "FILE \"disc.bin\" #%1 0 00:01:00\nSTART 00:02:00\n"
                            "TRACK AUDIO\nFILE \"disc.bin\" #%1 00:01:00 00:01:50\n")
                 .arg(300 * Frame)
                 .toUtf8(),
             &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().tracks, (QList<DiscLayout::Track>{{150, false}, {600, true}, {675, true}}));
    EXPECT_EQ(image->layout().leadOut, 800);
    QByteArray heard(200 * Frame, '\0');
    // The 200 frames from 600 span tracks 2 and 3 but come from consecutive bytes of the file, so
    // they must equal the audio as written, swapped back to little-endian.
    ASSERT_TRUE(image->readAudio(600, 200, heard.data()));
    EXPECT_EQ(heard, audio);
    // The buffer is filled with 1s, so the expected zeros can only have come from the reader.
    QByteArray dataSectors(10 * Frame, '\1');
    ASSERT_TRUE(image->readAudio(150, 10, dataSectors.data()));
    EXPECT_EQ(dataSectors, QByteArray(10 * Frame, '\0')); // a data track is never heard
}

TEST_F(SheetReaders, cueMultiFileRip_placesEachTrackAsTheRipperDid)
{
    // One file per track, the gap before track 2 at the end of the first
    // file (INDEX 00) and its INDEX 01 in the next; tracks numbered from 4;
    // the sheet names the first file in other letters than the disc has.
    const QByteArray a = samples(100 * 588, 5);
    const QByteArray b = samples(80 * 588, 6);
    write(QStringLiteral("track04.bin"), a);
    write(QStringLiteral("track05.wav"), wave(b));
    QString why;
    // Track 04 becomes track 1 at 150. Track 05's INDEX 00 at frame 75 leaves the last 25 of the
    // first file's 100 frames as its gap. Its INDEX 01 is the start of the WAVE file, at 150 + 100
    // = 250. Track 06 is 50 frames later at 300, and the lead-out comes after the second file's 80
    // frames, at 330.
    const auto image = open(QStringLiteral("rip.cue"),
                            "FILE \"Track04.BIN\" BINARY\n"
                            "  TRACK 04 AUDIO\n"
                            "    INDEX 01 00:00:00\n"
                            "  TRACK 05 AUDIO\n"
                            "    INDEX 00 00:01:00\n"
                            "FILE \"track05.wav\" WAVE\n"
                            "    INDEX 01 00:00:00\n"
                            "  TRACK 06 AUDIO\n"
                            "    INDEX 01 00:00:50\n",
                            &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().tracks, (QList<DiscLayout::Track>{{150, true}, {250, true}, {300, true}}));
    EXPECT_EQ(image->layout().leadOut, 330);
    // The gap frames come from the first file and are read like any others, so the audio is the
    // two files end to end.
    EXPECT_EQ(readAll(*image), a + b);
}

TEST_F(SheetReaders, cueFileKinds_giveTheirAudioInTheDrivesByteOrder)
{
    // A CD+G track stores 96 sub-code bytes after each sector's audio; a
    // MOTOROLA file holds big-endian samples.
    const QByteArray a = samples(3 * 588, 7);
    const QByteArray b = samples(2 * 588, 8);
    // Each CD+G sector holds 2352 audio bytes and then 96 sub-code bytes, 2448 bytes in all.
    QByteArray cdg;
    for (int f = 0; f < 3; ++f)
        cdg += a.mid(f * Frame, Frame) + QByteArray(96, '\x7E');
    write(QStringLiteral("karaoke.bin"), cdg);
    write(QStringLiteral("motorola.bin"), swapped(b));
    QString why;
    const auto image = open(QStringLiteral("kinds.cue"),
                            "FILE \"karaoke.bin\" BINARY\nTRACK 01 CDG\nINDEX 01 00:00:00\n"
                            "FILE \"motorola.bin\" MOTOROLA\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n",
                            &why);
    ASSERT_TRUE(image) << why.toStdString();
    // The karaoke file holds 3 sectors, so track 2 starts at 153. Reading drops the sub-code and
    // swaps the MOTOROLA samples back to little-endian.
    EXPECT_EQ(image->layout().tracks, (QList<DiscLayout::Track>{{150, true}, {153, true}}));
    EXPECT_EQ(readAll(*image), a + b);
}

TEST_F(SheetReaders, cueGaps_lengthenTheDiscAndCountTowardsItsLimit)
{
    write(QStringLiteral("one.bin"), QByteArray(1000 * Frame, '\0'));
    QString why;
    // PREGAP adds 150 frames that no file holds. INDEX 01 at 00:05:00 is 375 frames into one.bin,
    // so track 2 starts at 150 + 375 + 150. POSTGAP adds 75 frames after the file's 1000.
    auto image = open(QStringLiteral("gaps.cue"),
                      "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nPREGAP 00:02:00\n"
                      "INDEX 01 00:05:00\nPOSTGAP 00:01:00\n",
                      &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().trackStart(2), 150 + 375 + 150);
    EXPECT_EQ(image->layout().leadOut, 150 + 1000 + 150 + 75);

    // 1000 frames of data and a post-gap of 99:59:00 pass the 100 minutes only with the gap.
    image = open(QStringLiteral("long.cue"),
                 "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nPOSTGAP 99:59:00\n", &why);
    EXPECT_FALSE(image);
    EXPECT_EQ(why, QLatin1String("long.cue, line 2: the disc would be longer than 100 minutes"));

    // A pre-gap that brings the disc to exactly 100 minutes is still a disc.
    image = open(QStringLiteral("full.cue"),
                 "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nPREGAP 99:44:50\nINDEX 01 00:00:00\n", &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().leadOut, SheetImage::MaxFrames);
}

TEST_F(SheetReaders, sheetSizeLimit_admitsOneMebibyteAndNoMore)
{
    write(QStringLiteral("one.bin"), QByteArray(100 * Frame, '\0'));
    for (const char *name : {"size.cue", "size.toc"}) {
        const bool cue = QByteArray(name).endsWith(".cue");
        const QByteArray body = cue ? "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                                    : "CD_DA\nTRACK AUDIO\nFILE \"one.bin\" 0\n";
        // The filler is a comment in each syntax, so the padded sheet stays valid and only its
        // size can decide the outcome.
        const QByteArray filler = cue ? "REM " : "// ";
        QByteArray sheet = body + filler;
        // The -1 leaves room for the closing newline, so the sheet is exactly MaxSheetBytes long.
        sheet += QByteArray(SheetFiles::MaxSheetBytes - sheet.size() - 1, 'x') + '\n';
        ASSERT_EQ(sheet.size(), SheetFiles::MaxSheetBytes);
        QString why;
        EXPECT_TRUE(open(QLatin1String(name), sheet, &why)) << name << ": " << why.toStdString();
        // One byte more. The reason must be about size, whatever the inserted byte does to the
        // line.
        sheet.insert(body.size(), 'x');
        EXPECT_FALSE(open(QLatin1String(name), sheet, &why)) << name;
        EXPECT_TRUE(why.contains(QLatin1String("too large"))) << why.toStdString();
    }
}

TEST_F(SheetReaders, badSheets_areRefusedWithTheirLine)
{
    write(QStringLiteral("one.bin"), QByteArray(100 * Frame, '\0'));
    // twin.bin and Twin.BIN both match TWIN.bin when letter case is ignored, so case.cue is
    // refused with both counted instead of one being picked.
    write(QStringLiteral("twin.bin"), QByteArray(100 * Frame, '\0'));
    write(QStringLiteral("Twin.BIN"), QByteArray(100 * Frame, '\0'));
    // 1000 bytes: offset.toc and datalen.toc each ask for one byte past the end of this file.
    write(QStringLiteral("odd.raw"), QByteArray(1000, '\0'));
    // A folder bearing a data file's name, for folder.toc.
    QDir(dir.path()).mkdir(QStringLiteral("folder.raw"));
    // WAVE files a CD cannot hold: mono, 48 kHz, 24-bit, and extensible
    // floating point; and one whose samples come before their format.
    const QByteArray cdWave = wave(QByteArray(10 * Frame, '\0'));
    auto patched = [&cdWave](int at, const QByteArray &bytes) {
        return QByteArray(cdWave).replace(at, bytes.size(), bytes);
    };
    // Offsets into the 44-byte header that wave() writes: 22 holds the channel count, 24 the
    // sample rate and 34 the bits per sample.
    write(QStringLiteral("mono.wav"), patched(22, QByteArray("\x01\0", 2)));
    write(QStringLiteral("48k.wav"), patched(24, QByteArray("\x80\xBB\0\0", 4)));
    write(QStringLiteral("24bit.wav"), patched(34, QByteArray("\x18\0", 2)));
    QByteArray floating = cdWave;
    // Bytes 16 to 35, the format chunk's size and body, are replaced by a 44-byte extensible
    // format chunk.
    floating.replace(16, 20,
                     QByteArray("\x28\0\0\0\xFE\xFF\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0"
                                "\x16\0\x10\0\x03\0\0\0"
                                "\x03\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71",
                                44));
    write(QStringLiteral("float.wav"), floating);
    // The RIFF header comes first, then the data chunk (from byte 36 on), then the 24-byte fmt
    // chunk from byte 12, so the samples come before their format.
    write(QStringLiteral("late.wav"), cdWave.left(12) + cdWave.mid(36) + cdWave.mid(12, 24));
    QByteArray hundred = "CD_DA\n";
    for (int i = 0; i < 100; ++i)
        hundred += "TRACK AUDIO\nSILENCE 0:4:0\n";

    struct Case
    {
        const char *name;
        QByteArray sheet;
        const char *reason;
    };
    // A reason only has to appear somewhere in the message, so the short ones check just the line.
    // In end.cue, 00:01:25 is frame 100, exactly the end of one.bin's 100 frames, and a track
    // starting there is already refused. late.cue asks for frame 115.
    const Case cases[] = {
        // CUE
        {"frame75.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:75\n",
         "frame75.cue, line 3: INDEX needs"},
        {"field.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00::00\n", "line 3: INDEX needs"},
        {"digits.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:0000\n", "line 3: INDEX needs"},
        {"end.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:01:25\n",
         "end.cue, line 4: track 2 starts beyond the end of \"one.bin\""},
        {"second60.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n",
         "second60.cue, line 3: INDEX needs"},
        {"minute100.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 100:00:00\n", "line 3: INDEX needs"},
        {"frame75b.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nPREGAP 00:00:75\n", "line 4"},
        {"case.cue", "FILE \"TWIN.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: the data file \"TWIN.bin\" is missing, and 2 files differ"},
        {"number.cue", "FILE \"one.bin\" BINARY\nTRACK 00 AUDIO\nINDEX 01 00:00:00\n", "line 2"},
        {"gap.cue", "FILE \"one.bin\" BINARY\nTRACK 04 AUDIO\nINDEX 01 00:00:00\nTRACK 06 AUDIO\nINDEX 01 00:00:30\n",
         "line 4: track numbers"},
        {"twice.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nINDEX 01 00:00:10\n", "line 4"},
        {"late.cue", "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:01:40\n",
         "line 4: track 2 starts beyond"},
        {"openquote.cue", "FILE \"one.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: a quoted text is not closed"},
        {"notype.cue", "FILE \"one.bin\"\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: FILE needs a file name and a file type"},
        {"twotypes.cue", "FILE \"one.bin\" BINARY WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "line 1: FILE needs"},
        {"sessions.cue", "REM SESSION 02\nFILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nREM SESSION 01\n",
         "line 5: sessions are numbered from 1 upwards"},
        {"mono.cue", "FILE \"mono.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: the data file \"mono.wav\" is not 16-bit stereo PCM at 44100 Hz"},
        {"48k.cue", "FILE \"48k.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: the data file \"48k.wav\" is not 16-bit"},
        {"24bit.cue", "FILE \"24bit.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "\"24bit.wav\" is not 16-bit"},
        {"float.cue", "FILE \"float.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "\"float.wav\" is not 16-bit"},
        {"datafirst.cue", "FILE \"late.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "line 1: the data file \"late.wav\" has no format before its samples"},
        {"enhanced.cue",
         "FILE \"one.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 MODEx/2xxx\nINDEX 00 00:01:00\n",
         "line 4: unknown track mode \"MODEx/2xxx\""},
        // cdrdao TOC
        {"nomode.toc", "CD_DA\nTRACK\nFILE \"one.bin\" 0\n", "nomode.toc, line 3: TRACK needs a mode"},
        {"nomode2.toc", "TRACK\nFILE \"one.bin\" 10 20\n", "line 2"},
        {"catalog.toc", "CD_DA\nCATALOG\nTRACK AUDIO\nSILENCE 0:4:0\n", "catalog.toc, line 2: CATALOG needs"},
        {"catalog2.toc", "CATALOG 1234567890123\nTRACK AUDIO\nSILENCE 0:4:0\n", "line 1: CATALOG needs"},
        {"catalog3.toc", "CD_DA\nCATALOG", "line 2: CATALOG needs"},
        {"silence.toc", "SILENCE :\n", "silence.toc, line 1: unknown word \"SILENCE\""},
        {"silence2.toc", "TRACK AUDIO\nSILENCE :\n", "line 2"},
        {"dot.toc", "TRACK AUDIO\nFILE \".\" 0\n", "line 2: the data file \".\" is missing"},
        {"folder.toc", "TRACK AUDIO\nFILE \"folder.raw\" 0\n", "line 2"},
        {"stdin.toc", "TRACK AUDIO\nFILE \"-\" 0\n", "line 2: a disc image cannot read its data from standard input"},
        {"fifo.toc", "TRACK AUDIO\nFIFO \"one.bin\" 100\n", "line 2"},
        {"start.toc", "TRACK AUDIO\nSILENCE 0:4:0\nSTART 0:4:0\n", "line 3: the start of track 1"},
        {"start2.toc", "TRACK AUDIO\nPREGAP 0:1:0\nSILENCE 0:4:0\nSTART 0:2:0\n", "line 4"},
        {"pregap.toc", "TRACK AUDIO\nSILENCE 0:4:0\nPREGAP 0:1:0\n", "line 3"},
        {"modefile.toc", "TRACK MODE1\nFILE \"one.bin\" 0\n", "line 2: FILE and AUDIOFILE belong in AUDIO tracks only"},
        {"zero.toc", "TRACK MODE1\nSILENCE 1:0:0\n", "line 2"},
        {"mixed.toc", "TRACK AUDIO\nSILENCE 0:4:0\nDATAFILE \"one.bin\"\n",
         "line 3: FILE, AUDIOFILE and SILENCE cannot be mixed"},
        {"huge.toc", "TRACK AUDIO\nSILENCE 99999999999999999999999\n", "line 2: the number"},
        {"long.toc", "TRACK AUDIO\nSILENCE 60:0:0\nTRACK AUDIO\nSILENCE 40:0:0\n",
         "line 4: the disc would be longer than 100 minutes"},
        {"frames.toc", "TRACK AUDIO\nSILENCE 0:4:75\n", "line 2: the frames of a time"},
        {"seconds.toc", "TRACK AUDIO\nSILENCE 0:60:0\n", "line 2: the seconds of a time"},
        {"noseconds.toc", "TRACK AUDIO\nSILENCE 4::5\n", "line 2: unexpected \":\""},
        {"hundred.toc", hundred, "line 200: a disc holds at most 99 tracks"},
        {"cdtext.toc", "CD_DA\nCD_TEXT {\n LANGUAGE 0 { TITLE \"}\" }\nTRACK AUDIO\nSILENCE 0:4:0\n",
         "line 2: the CD_TEXT block is not closed"},
        {"quote.toc", "TRACK AUDIO\nFILE \"one.bin 0\n", "line 2: a quoted text is not closed"},
        {"beyond.toc", "TRACK AUDIO\nFILE \"one.bin\" 0:2:0\n", "line 2: the start lies beyond"},
        {"toolong.toc", "TRACK AUDIO\nFILE \"one.bin\" 0:1:0 0:1:1\n", "line 2: the piece runs beyond"},
        {"offset.toc", "TRACK AUDIO\nDATAFILE \"odd.raw\" #1001\n", "line 2: the offset #1001"},
        {"datalen.toc", "TRACK MODE1\nDATAFILE \"odd.raw\" 1001\n", "line 2: the piece runs beyond"},
        {"index.toc", "TRACK AUDIO\nSILENCE 0:4:0\nINDEX 0:4:0\n", "line 3: INDEX lies beyond"},
        {"end.toc", "TRACK AUDIO\nPREGAP 0:1:0\nSILENCE 0:4:0\nEND 0:0:10\n", "line 4: END lies within the pre-gap"},
        {"empty.toc", "// nothing\n", "names no tracks"},
        {"nodata.toc", "TRACK AUDIO\nISRC \"DEMUA9800001\"\n", "line 1: track 1 holds no data"},
        {"keyword.toc", "track audio\nsilence 0:4:0\n", "line 1: unknown word \"track\""},
        {"char.toc", "TRACK AUDIO\nSILENCE 0:4:0 ;\n", "line 2: unexpected character"},
        {"mp3.toc", "TRACK AUDIO\nFILE \"song.mp3\" 0\n", "line 2: the audio file \"song.mp3\" is compressed"},
        {"wave.toc", "TRACK AUDIO\nFILE \"one.wav\" 0\n", "line 2"},
    };
    // one.wav is 100 bytes of 'x' with no WAVE header. wave.toc names it as a plain FILE.
    write(QStringLiteral("one.wav"), QByteArray(100, 'x'));
    for (const Case &c : cases) {
        QString why;
        // Every case must fail, and its message must contain the expected sheet name, line and
        // reason text.
        EXPECT_FALSE(open(QLatin1String(c.name), c.sheet, &why)) << c.name;
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.name << ": " << why.toStdString();
    }
}

// A character the sheet cannot hold is named as it is, whole however many bytes it
// takes in UTF-8; a stray byte behind it is not taken for a part of it, and a byte that
// starts no character is named alone.
TEST_F(SheetReaders, tocUnexpectedCharacter_isNamedWhole)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString named;
    } cases[] = {
        {"ascii.toc", ";", QStringLiteral(";")},
        {"less.toc", "<b>", QStringLiteral("<")},
        {"amp.toc", "&amp", QStringLiteral("&")},
        {"latin.toc", "\xC3\xA9", QStringLiteral("\u00E9")},
        {"music.toc", "\xF0\x9F\x8E\xB5", QStringLiteral("\U0001F3B5")},
        {"stray.toc", "\x80", QStringLiteral("\uFFFD")},
        {"straypair.toc", "\x80\x80", QStringLiteral("\uFFFD")},
        {"latinstray.toc", "\xC3\xA9\x80", QStringLiteral("\u00E9")},
        {"euro.toc", "\xE2\x82\xAC\xBF", QStringLiteral("\u20AC")},
        {"musicstray.toc", "\xF0\x9F\x8E\xB5\x80", QStringLiteral("\U0001F3B5")},
        // The first and last byte that starts a character of each length, a stray byte behind.
        {"cent.toc", "\xC2\xA2\x80", QStringLiteral("\u00A2")},
        {"nko.toc", "\xDF\xBF\x80", QStringLiteral("\u07FF")},
        {"devanagari.toc", "\xE0\xA4\x85\x80", QStringLiteral("\u0905")},
        {"fullwidth.toc", "\xEF\xBC\x81\x80", QStringLiteral("\uFF01")},
        {"plane16.toc", "\xF4\x80\x80\x80\x80", QStringLiteral("\U00100000")},
    };
    for (const auto &c : cases) {
        QString why;
        // The stray bytes come right after a complete SILENCE time and are followed by " x", so
        // the reader meets them where a word or the end of the line should be.
        EXPECT_FALSE(open(QLatin1String(c.name), "TRACK AUDIO\nSILENCE 0:4:0 " + c.bytes + " x\n", &why));
        // Only the end of the message is compared: the character named whole, or U+FFFD for a byte
        // that starts no character.
        EXPECT_TRUE(why.endsWith(QStringLiteral("line 2: unexpected character \"%1\"").arg(c.named)))
            << c.name << ": " << why.toStdString();
    }
}

TEST_F(SheetReaders, tocDataFiles_areOpenedOnceAndAtMost99)
{
    // One file named by many pieces is one data file; a hundred files are too many.
    QByteArray same = "CD_DA\nTRACK AUDIO\n";
    // Both sheets put every FILE line into one track. The only difference is how many distinct
    // files they name.
    QByteArray many = "CD_DA\nTRACK AUDIO\n";
    write(QStringLiteral("one.raw"), QByteArray(Frame, '\0'));
    // 150 pieces of 10 samples each from one file, which still counts as a single data file.
    for (int i = 0; i < 150; ++i)
        same += "FILE \"one.raw\" 0 10\n";
    for (int i = 0; i < 100; ++i) {
        write(QStringLiteral("f%1.raw").arg(i), QByteArray(Frame, '\0'));
        many += QStringLiteral("FILE \"f%1.raw\" 0 10\n").arg(i).toUtf8();
    }
    QString why;
    EXPECT_TRUE(open(QStringLiteral("same.toc"), same, &why)) << why.toStdString();
    EXPECT_FALSE(open(QStringLiteral("many.toc"), many, &why));
    EXPECT_EQ(why, QLatin1String("many.toc, line 102: the sheet names more than 99 data files"));
}

TEST_F(SheetReaders, readingATableOfContents_leavesNoFileInTheTemporaryFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Kept so that TMPDIR can be put back as it was, or unset if it was unset.
    const QByteArray before = qgetenv("TMPDIR");
    // Anything the reader creates in the temporary folder now lands in temp, where it can be
    // listed.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    write(QStringLiteral("a.raw"), QByteArray(20 * Frame, '\1'));
    QString why;
    auto image = open(QStringLiteral("t.toc"), "CD_DA\nTRACK AUDIO\nFILE \"a.raw\" 0\n", &why);
    QByteArray buffer(20 * Frame, '\0');
    // read is false when the open failed. The reason is then printed by the check below.
    const bool read = image && image->readAudio(150, 20, buffer.data());
    // The image is destroyed before the listing, so files it removes when it is destroyed are not
    // counted.
    image.reset();
    const QStringList left = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The variable is restored before the checks, so later tests see the old temporary folder
    // whatever this one finds.
    if (before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before);
    EXPECT_TRUE(read) << why.toStdString();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// Captured messages, each as "category message". The mutex guards the list because a message
// handler can be called from any thread that logs.
QStringList g_logged;
std::mutex g_loggedMutex;

void captureMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    std::lock_guard lock(g_loggedMutex);
    // A null category is taken as empty, which leaves a leading space.
    g_logged.append(QLatin1String(context.category ? context.category : "") + QLatin1Char(' ') + message);
}

TEST_F(SheetReaders, dataFileFoundByAnotherName_isLoggedWithItsLine)
{
    write(QStringLiteral("track01.bin"), QByteArray(10 * Frame, '\0'));
    write(QStringLiteral("track02.bin"), QByteArray(10 * Frame, '\0'));
    {
        std::lock_guard lock(g_loggedMutex);
        // Cleared under the lock, so only this test's messages are compared.
        g_logged.clear();
    }
    // The capture is installed only around the open, and the previous handler is restored before
    // any check can end the test early.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    QString why;
    const auto image = open(QStringLiteral("found.cue"),
                            "FILE \"track01.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                            "FILE \"C:\\Rips\\TRACK02.BIN\" BINARY\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n",
                            &why);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(image) << why.toStdString();
    // The lock is held while comparing, in case a message is still arriving from another thread.
    std::lock_guard lock(g_loggedMutex);
    EXPECT_EQ(
        g_logged,
        QStringList{QStringLiteral(
            "orvak.mci.cue found.cue, line 4: the data file \"C:\\Rips\\TRACK02.BIN\" was found as \"track02.bin\".")});
}

TEST(CdioLogging, errorsLibcdioLogs_goToTheProgramsLogAndNeverEndIt)
{
    // Creating the service installs the handler, as the program does at start-up.
    ManualClock clock;
    MciService mci(&clock, [&clock] { return std::make_unique<NullAudioOutput>(&clock); });
    // Qt messages are captured from here on. libcdio's messages must reach this capture through
    // the handler the service installed.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    // libcdio's own handler ends the process on an error it logs: this test
    // would end here without ours.
    cdio_log(CDIO_LOG_ERROR, "orvak test: an error libcdio logs");
    cdio_log(CDIO_LOG_WARN, "orvak test: a warning");
    QTemporaryDir dir;
    QFile notACd(dir.filePath(QStringLiteral("plain.cue")));
    ASSERT_TRUE(notACd.open(QIODevice::WriteOnly));
    notACd.write("not a cue sheet at all\n");
    notACd.close();
    // A text file opened as a BIN/CUE image makes libcdio log its own complaints. The handle is
    // destroyed if the open succeeded anyway.
    CdIo_t *cdio = cdio_open(QFile::encodeName(notACd.fileName()).constData(), DRIVER_BINCUE);
    if (cdio)
        cdio_destroy(cdio);
    qInstallMessageHandler(previous);
    std::lock_guard lock(g_loggedMutex);
    // Errors arrive with "error: " before the text and warnings with no prefix, both under the
    // orvak.mci.libcdio category.
    EXPECT_TRUE(g_logged.contains(QStringLiteral("orvak.mci.libcdio error: orvak test: an error libcdio logs")))
        << g_logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(g_logged.contains(QStringLiteral("orvak.mci.libcdio orvak test: a warning")));
}

} // namespace
