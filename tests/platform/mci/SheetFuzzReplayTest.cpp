// Every sheet of the corpus folders, replayed through the checks the fuzzing
// programs apply to each input: found faults stay found in every build.
#include "platform/mci/fuzz/SheetFuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList sheetsIn(const QString &folder, const QStringList &filter)
{
    QStringList paths;
    const QDir dir(QStringLiteral(ORVAK_MCI_CORPUS_DIR "/") + folder);
    for (const QString &name : dir.entryList(filter, QDir::Files, QDir::Name)) {
        if (!name.endsWith(QLatin1String(".showtoc")) && name != QLatin1String("README.md"))
            paths.append(dir.filePath(name));
    }
    return paths;
}

TEST(SheetFuzzReplay, everyCorpusSheet_keepsTheReadersPromises)
{
    struct Folder
    {
        const char *name;
        const char *filter;
        // The same entry point a fuzzing program calls with raw bytes. It returns false when the
        // reader breaks one of its promises on that input.
        bool (*reader)(const std::uint8_t *, std::size_t);
    };
    const Folder folders[] = {
        {"fuzz/cue", "*", SheetFuzz::cueSheet}, {"fuzz/toc", "*", SheetFuzz::tocSheet},
        {"cdrdao", "*", SheetFuzz::tocSheet},   {"libcdio", "*", SheetFuzz::cueSheet},
        {"wild", "*.cue", SheetFuzz::cueSheet}, {"wild", "*.toc", SheetFuzz::tocSheet},
    };
    // Each folder must yield at least one sheet, so a missing corpus fails instead of passing with
    // nothing checked.
    for (const Folder &folder : folders) {
        const QStringList sheets = sheetsIn(QLatin1String(folder.name), {QLatin1String(folder.filter)});
        EXPECT_FALSE(sheets.isEmpty()) << folder.name << " is empty";
        for (const QString &path : sheets) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QByteArray bytes = file.readAll();
            // The whole file goes in as bytes, exactly as the fuzzer would pass it, so an input
            // that once failed keeps being checked.
            EXPECT_TRUE(folder.reader(reinterpret_cast<const std::uint8_t *>(bytes.constData()), size_t(bytes.size())))
                << path.toStdString();
        }
    }
}

} // namespace
