// Every reply and entry of the corpus, replayed through the checks the fuzzing
// program applies to each input: found faults stay found in every build.
#include "platform/cddb/fuzz/CddbFuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(CddbFuzzReplay, everyCorpusInputKeepsTheReadersPromises)
{
    const QDir dir(QStringLiteral(ORVAK_CDDB_CORPUS_DIR));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << "the corpus is missing";
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(CddbFuzz::replyAndEntry(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                            std::size_t(bytes.size())))
            << name.toStdString();
    }
}

} // namespace
