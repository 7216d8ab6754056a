// The CUE reader on sheets as other rippers, burners and tools write them:
// their encodings, line ends, file names, WAVE forms and sessions, each track
// mode's kind and sector size, and files that end within a sector.
#include "platform/mci/DiscImage.h"
#include "tests/platform/mci/SheetFixture.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST_F(SheetReaders, cueSheetsAsOtherToolsWriteThem_placeTheirTracks)
{
    // Each sheet as some ripper or burner writes it; every one was refused or
    // read one frame short before.
    const QByteArray a = wave(QByteArray(100 * Frame, '\1'));
    QByteArray extensible = wave(QByteArray(100 * Frame, '\1'));
    // The same samples in the extensible format: cbSize 22, 16 valid bits,
    // front left and right, the PCM sub-format.
    extensible.replace(16, 20,
                       QByteArray("\x28\0\0\0\xFE\xFF\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0"
                                  "\x16\0\x10\0\x03\0\0\0"
                                  "\x01\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71",
                                  44));
    qToLittleEndian<quint32>(quint32(extensible.size() - 8), extensible.data() + 4);
    write(QStringLiteral("Caf\u00e9.wav"), a);
    write(QStringLiteral("My Song.wav"), a);
    write(QStringLiteral("extensible.wav"), extensible);
    write(QStringLiteral("short.wav"), wave(QByteArray(50 * Frame + 100, '\1')));
    write(QStringLiteral("data.bin"), QByteArray(40 * Frame, '\0'));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Disc 1")));
    write(QStringLiteral("Disc 1/01.wav"), a);

    QByteArray utf16 = "\xFF\xFE";
    for (QChar c : QStringLiteral("FILE \"Caf\u00e9.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"))
        utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2);

    struct Case
    {
        const char *name;
        QByteArray sheet;
        QList<DiscLayout::Track> tracks;
        int leadOut;
    };
    const Case cases[] = {
        // EAC's default: the sheet in the Windows code page.
        {"ansi.cue",
         "FILE \"Caf\xE9.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Caf\xE9\"\r\n    INDEX 01 00:00:00\r\n",
         {{150, true}},
         250},
        {"unicode.cue", utf16, {{150, true}}, 250},
        {"mac.cue",
         "FILE \"My Song.wav\" WAVE\r  TRACK 01 AUDIO\r    INDEX 01 00:00:00\r  TRACK 02 AUDIO\r    INDEX 01 "
         "00:01:00\r",
         {{150, true}, {225, true}},
         250},
        {"unquoted.cue", "FILE My Song.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", {{150, true}}, 250},
        {"quote.cue",
         "TITLE \"The \"Live\nFILE \"My Song.wav\" WAVE\nTRACK 01 AUDIO\nPERFORMER \"12\" \"Mix\nINDEX 01 00:00:00\n",
         {{150, true}},
         250},
        {"folders.cue", "FILE \"Disc 1\\01.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", {{150, true}}, 250},
        {"extensible.cue", "FILE \"extensible.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", {{150, true}}, 250},
        // A file that ends 100 bytes into a sector fills that sector: the
        // next file starts after it, and the disc ends after it.
        {"short.cue",
         "FILE \"short.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nFILE \"short.wav\" WAVE\nTRACK 02 AUDIO\n"
         "INDEX 01 00:00:00\n",
         {{150, true}, {201, true}},
         252},
        // An Enhanced CD: the data session starts after the audio session's
        // lead-out (6750 frames), the next lead-in (4500) and its 2-second gap.
        {"session.cue",
         "REM SESSION 01\nFILE \"My Song.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nREM SESSION 02\n"
         "FILE \"data.bin\" BINARY\nTRACK 02 MODE1/2352\nINDEX 01 00:00:00\n",
         {{150, true}, {250 + 11400, false}},
         250 + 11400 + 40},
    };
    for (const Case &c : cases) {
        QString why;
        const auto image = open(QLatin1String(c.name), c.sheet, &why);
        if (!image) {
            ADD_FAILURE() << why.toStdString();
            continue;
        }
        EXPECT_EQ(image->layout().tracks, c.tracks) << c.name;
        EXPECT_EQ(image->layout().leadOut, c.leadOut) << c.name;
    }
}

TEST_F(SheetReaders, cueTrackModes_areAudioOrDataWithTheirSectorSize)
{
    // Each track in a file of ten of its sectors: a wrong sector size shows
    // as a wrong length, a wrong kind as a data track played as noise.
    struct Mode
    {
        const char *name;
        int bytes;
        bool audio;
    };
    const Mode modes[] = {
        {"AUDIO", 2352, true},       {"CDG", 2448, true},         {"MODE1/2048", 2048, false},
        {"MODE1/2352", 2352, false}, {"MODE2/2048", 2048, false}, {"MODE2/2324", 2324, false},
        {"MODE2/2336", 2336, false}, {"MODE2/2352", 2352, false}, {"CDI/2336", 2336, false},
        {"CDI/2352", 2352, false},
    };
    QByteArray sheet;
    QList<DiscLayout::Track> expected;
    int number = 1;
    for (const Mode &m : modes) {
        const QString file = QStringLiteral("%1.bin").arg(number);
        write(file, QByteArray(10 * m.bytes, '\0'));
        sheet += QStringLiteral("FILE \"%1\" BINARY\n  TRACK %2 %3\n    INDEX 01 00:00:00\n")
                     .arg(file)
                     .arg(number, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(m.name))
                     .toUtf8();
        expected.append({150 + 10 * (number - 1), m.audio});
        ++number;
    }
    QString why;
    const auto image = open(QStringLiteral("modes.cue"), sheet.toLower(), &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().tracks, expected);
    EXPECT_EQ(image->layout().leadOut, 150 + 10 * int(std::size(modes)));
}

TEST_F(SheetReaders, cueFileEndingWithinASector_isHeardToItsEndAndThenSilent)
{
    const QByteArray pcm = samples(588 + 100, 9);
    write(QStringLiteral("tail.bin"), pcm);
    QString why;
    const auto image =
        open(QStringLiteral("tail.cue"), "FILE \"tail.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", &why);
    ASSERT_TRUE(image) << why.toStdString();
    EXPECT_EQ(image->layout().leadOut, 152);
    EXPECT_EQ(readAll(*image), pcm + QByteArray(2 * Frame - pcm.size(), '\0'));
}

} // namespace
