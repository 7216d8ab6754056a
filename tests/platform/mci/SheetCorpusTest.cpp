// Sheets from cdrdao's and libcdio's own test folders, and sheets that other
// rippers and burners wrote, read by the image readers and compared with what
// those projects' tools and the real discs make of them: track count, starts,
// modes and lead-out, and the CD ID of each.
#include "platform/mci/DiscImage.h"
#include "player/CdId.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QString corpus(const QString &name)
{
    return QStringLiteral(ORVAK_MCI_CORPUS_DIR "/") + name;
}

struct Expected
{
    QList<int> starts; // absolute frames, lead-in included
    QList<bool> audio;
    int leadOut = 0;
};

// The layout that `cdrdao show-toc` printed: START and END of every track
// count from the first sector of the program area.
Expected fromShowToc(const QString &path)
{
    Expected e;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return e;
    static const QRegularExpression track(QStringLiteral("^TRACK +\\d+ +Mode ([A-Z0-9_]+)"));
    static const QRegularExpression point(QStringLiteral("^ +(START|END\\*?) +\\d+:\\d+:\\d+\\( *(\\d+)\\)"));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (const auto m = track.match(line); m.hasMatch())
            e.audio.append(m.captured(1) == QLatin1String("AUDIO"));
        else if (const auto p = point.match(line); p.hasMatch()) {
            if (p.captured(1) == QLatin1String("START"))
                e.starts.append(150 + p.captured(2).toInt());
            else
                e.leadOut = 150 + p.captured(2).toInt();
        }
    }
    return e;
}

// The CDDB1 disc id as the freedb documentation computes it, from minutes,
// seconds and frames: written apart from the program's own routine.
QString referenceDiscId(const QList<int> &starts, int leadOut)
{
    auto seconds = [](int frames) { return (frames / 75 / 60) * 60 + (frames / 75) % 60; };
    unsigned n = 0;
    for (int start : starts) {
        for (int s = seconds(start); s > 0; s /= 10)
            n += unsigned(s % 10);
    }
    const unsigned t = unsigned(seconds(leadOut) - seconds(starts.first()));
    char id[16];
    std::snprintf(id, sizeof id, "%08X", ((n % 255) << 24) | (t << 8) | unsigned(starts.size()));
    return QString::fromLatin1(id);
}

void writeZeros(const QString &path, qint64 bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_TRUE(file.resize(bytes));
}

void expectLayout(const QString &sheet, const Expected &e, const char *idFromTool = nullptr)
{
    SCOPED_TRACE(sheet.toStdString());
    ASSERT_FALSE(e.starts.isEmpty());
    QString why;
    const auto image = DiscImage::open(sheet, &why);
    ASSERT_TRUE(image) << why.toStdString();
    const DiscLayout &layout = image->layout();
    ASSERT_EQ(layout.trackCount(), e.starts.size());
    for (int i = 0; i < e.starts.size(); ++i) {
        EXPECT_EQ(layout.trackStart(i + 1), e.starts.at(i)) << "track " << i + 1;
        EXPECT_EQ(layout.isAudio(i + 1), e.audio.at(i)) << "track " << i + 1;
    }
    EXPECT_EQ(layout.leadOut, e.leadOut);
    QList<int> starts;
    for (const DiscLayout::Track &t : layout.tracks)
        starts.append(t.start);
    const QString id = Compute_CD_ID(starts, layout.leadOut);
    EXPECT_EQ(id, referenceDiscId(e.starts, e.leadOut));
    if (idFromTool) {
        EXPECT_EQ(id, QLatin1String(idFromTool));
    }
}

TEST(SheetCorpus, cdrdaoTestSheets_readAsCdrdaoShowTocReadsThem)
{
    // The sheets hold only SILENCE and ZERO, so they need no data files.
    // cdrdao's own layout is the reference here, not libcdio's cdrdao reader
    // (cd-info 2.1): that one reads a SILENCE as a few frames, skips ZERO and
    // does not move later tracks for a PREGAP or START, so it places track 2
    // of t7.toc at 00:05:00 and both tracks of data2.toc before the lead-in.
    const QDir folder(corpus(QStringLiteral("cdrdao")));
    const QStringList sheets = folder.entryList({QStringLiteral("*.toc")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(sheets.isEmpty()) << "the cdrdao corpus is missing";
    // What cdrdao show-toc 1.2.4 prints for the sheets that have no gold file.
    const QHash<QString, Expected> noGold = {
        {QStringLiteral("t1.toc"), {{150}, {true}, 4650}},
        {QStringLiteral("pregap1.toc"), {{150, 1050}, {true, true}, 1650}},
        {QStringLiteral("pregap2.toc"), {{150, 1050}, {true, true}, 1800}},
    };
    for (const QString &sheet : sheets) {
        const QString gold = folder.filePath(QStringLiteral("gold/") +
                                             QString(sheet).replace(QLatin1String(".toc"), QLatin1String(".showtoc")));
        const Expected e = QFile::exists(gold) ? fromShowToc(gold) : noGold.value(sheet);
        expectLayout(folder.filePath(sheet), e);
    }
}

TEST(SheetCorpus, libcdioTestSheets_readAsTheirToolsReadThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    for (const char *name : {"cdda.cue", "cdda_4_5.cue", "cdtext.cue", "isofs-m1.cue", "p1.cue", "vcd2.toc"})
        ASSERT_TRUE(QFile::copy(corpus(QStringLiteral("libcdio/")) + QLatin1String(name),
                                d + QLatin1Char('/') + QLatin1String(name)));
    // Data files at the sizes the sheets need, some named in another letter case
    // than the sheet writes them (as libcdio's own "CDDA.BIN" beside cdda.bin).
    writeZeros(d + QStringLiteral("/cdda.bin"), 302 * 2352);
    writeZeros(d + QStringLiteral("/cdda_4_5.bin"), 302 * 2352);
    writeZeros(d + QStringLiteral("/isofs-m1.bin"), 302 * 2352);
    writeZeros(d + QStringLiteral("/cdtext.bin"), 1800 * 2352);
    writeZeros(d + QStringLiteral("/Boing.bin"), 375 * 2352);

    // libcdio's cd-info: lead-out 00:06:02 and CDDB disc id 02000401.
    expectLayout(d + QStringLiteral("/cdda.cue"), {{150}, {true}, 452}, "02000401");
    // Tracks 4 and 5 of a disc, counted from 1 as a drive counts them.
    expectLayout(d + QStringLiteral("/cdda_4_5.cue"), {{150, 300}, {true, true}, 452});
    expectLayout(d + QStringLiteral("/isofs-m1.cue"), {{150}, {false}, 452});
    expectLayout(d + QStringLiteral("/cdtext.cue"), {{150, 750, 1350}, {true, true, true}, 1950});
    // INDEX 01 one second into the file: track 1 starts at 00:03:00.
    expectLayout(d + QStringLiteral("/p1.cue"), {{225, 375}, {true, true}, 525});
    // cdrdao show-toc: "../cdda.bin" is found beside the sheet; 710304 bytes of
    // 2336-byte sectors pad to 305; the # offsets skip bytes of the file.
    expectLayout(d + QStringLiteral("/vcd2.toc"), {{150, 455, 458}, {false, false, false}, 483});
}

// One block of wild/layouts.txt: a sheet, the data files to make for it and
// what it must read as.
struct WildSheet
{
    QString sheet;
    struct File
    {
        QString name;
        bool wave = false;
        qint64 bytes = 0;
    };
    QList<File> files;
    Expected expected;
    bool discIdFromSheet = false;
    QString refused;
};

QList<WildSheet> wildSheets()
{
    QList<WildSheet> sheets;
    QFile file(corpus(QStringLiteral("wild/layouts.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return sheets;
    static const QRegularExpression fileLine(QStringLiteral("^file \"(.+)\" (WAVE|BINARY) (\\d+)(?:@(\\d+))?$"));
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!raw.startsWith(QLatin1Char(' '))) {
            sheets.append(WildSheet{line, {}, {}, false, {}});
            continue;
        }
        WildSheet &s = sheets.last();
        if (const auto m = fileLine.match(line); m.hasMatch()) {
            const qint64 sector = m.captured(4).isEmpty() ? 2352 : m.captured(4).toLongLong();
            s.files.append(
                {m.captured(1), m.captured(2) == QLatin1String("WAVE"), m.captured(3).toLongLong() * sector});
        } else if (line.startsWith(QLatin1String("starts "))) {
            for (const QString &start : line.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const bool data = start.endsWith(QLatin1Char('d'));
                s.expected.starts.append(start.chopped(data ? 1 : 0).toInt());
                s.expected.audio.append(!data);
            }
        } else if (line.startsWith(QLatin1String("lead-out "))) {
            s.expected.leadOut = line.mid(9).toInt();
        } else if (line == QLatin1String("disc-id sheet")) {
            s.discIdFromSheet = true;
        } else if (line.startsWith(QLatin1String("refused "))) {
            s.refused = line.mid(8);
        } else {
            ADD_FAILURE() << "layouts.txt: " << line.toStdString();
        }
    }
    return sheets;
}

void writeWave(const QString &path, qint64 bytes)
{
    QByteArray head("RIFF....WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0data....", 44);
    qToLittleEndian<quint32>(quint32(36 + bytes), head.data() + 4);
    qToLittleEndian<quint32>(quint32(bytes), head.data() + 40);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(head), head.size());
    ASSERT_TRUE(file.resize(head.size() + bytes));
}

TEST(SheetCorpus, sheetsOfOtherRippersAndBurners_readAsTheirDiscs)
{
    // Sheets from rippers, burners and tools of other projects, each read over
    // data files made to fit it; where the ripper wrote the real disc's CD ID
    // into the sheet, the image must give the same.
    const QList<WildSheet> sheets = wildSheets();
    ASSERT_GE(sheets.size(), 20) << "the wild corpus is missing";
    static const QRegularExpression discId(QStringLiteral("REM DISCID ([0-9A-F]{8})"));
    for (const WildSheet &s : sheets) {
        SCOPED_TRACE(s.sheet.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString sheet = dir.filePath(s.sheet);
        ASSERT_TRUE(QFile::copy(corpus(QStringLiteral("wild/")) + s.sheet, sheet));
        for (const WildSheet::File &f : s.files) {
            if (f.wave)
                writeWave(dir.filePath(f.name), f.bytes);
            else
                writeZeros(dir.filePath(f.name), f.bytes);
        }
        if (!s.refused.isEmpty()) {
            QString why;
            EXPECT_FALSE(DiscImage::open(sheet, &why));
            EXPECT_EQ(why, s.sheet + QStringLiteral(", ") + s.refused);
            continue;
        }
        QByteArray id;
        if (s.discIdFromSheet) {
            QFile text(sheet);
            ASSERT_TRUE(text.open(QIODevice::ReadOnly));
            const auto m = discId.match(QString::fromLatin1(text.readAll()));
            ASSERT_TRUE(m.hasMatch());
            id = m.captured(1).toLatin1();
        }
        expectLayout(sheet, s.expected, s.discIdFromSheet ? id.constData() : nullptr);
    }
}

TEST(SheetCorpus, cdId_whenTrackOneStartsBetweenSeconds)
{
    // Track 1 starts at 00:02:40: its whole seconds (2), not its frames,
    // are taken from the disc's 62 seconds.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("between.toc"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CD_DA\nTRACK AUDIO\nSILENCE 0:4:0\nSTART 0:0:40\nTRACK AUDIO\nSILENCE 0:56:0\n");
    file.close();
    expectLayout(sheet, {{190, 450}, {true, true}, 4650}, "08003C02");
}

} // namespace
