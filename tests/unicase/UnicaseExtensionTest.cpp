/*
 * Checks that a loadable SQLite extension gives the sqlite3 command-line shell the UNICASE
 * collation, and that its ordering agrees with dao::TextFold::compare. Each test builds an
 * upgraded catalogue file through CatalogueFixture, then runs the shell on that file through
 * shell(), with load() put in front of the queries whenever the extension should be present.
 */
#include "platform/dao/Database.h"
#include "platform/dao/TextFold.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The sqlite3 shell on the catalogue file, fed the given lines; its output and errors.
QString shell(const QString &file, const QString &input)
{
    // With no shell on the path the test is marked failed and an empty string comes back, so the
    // caller's comparison fails too and nothing waits on a process.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        ADD_FAILURE() << "the sqlite3 shell (package sqlite3) is needed";
        return QString();
    }
    QProcess process;
    // Errors such as the missing-collation message arrive in the same text the tests compare.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(sqlite3, {QStringLiteral("-batch"), file});
    process.write(input.toUtf8());
    // Closing stdin ends the batch input, so the shell exits within the ten-second wait.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(10000));
    return QString::fromUtf8(process.readAll()).trimmed();
}

QString load()
{
    return QStringLiteral(".load %1\n").arg(QStringLiteral(ORVAK_UNICASE_EXTENSION));
}

} // namespace

TEST(UnicaseExtension, letsTheShellCountAndCheckTheCatalogue_whichItCannotWithout)
{
    CatalogueFixture catalogue(CatalogueFixture::Layout::Upgraded);
    catalogue.database()->execute(QStringLiteral("INSERT INTO \"Discs\" (\"CD Title\") VALUES ('Blue')"));
    catalogue.database()->execute(QStringLiteral(
        "INSERT INTO \"Tracks\" (\"CD Title\", \"Track Number\", \"Track Title\") VALUES ('Blue', 1, 'x')"));
    const QString queries = QStringLiteral("SELECT count(*) FROM \"Tracks\";\nPRAGMA integrity_check;\n");

    // Without .load the queries must fail with the missing-collation error; with it the count of 1
    // and integrity_check's ok come back, joined by a newline.
    EXPECT_TRUE(shell(catalogue.path(), queries).contains(QStringLiteral("no such collation sequence: UNICASE")));
    EXPECT_EQ(shell(catalogue.path(), load() + queries), QStringLiteral("1\nok"));
}

TEST(UnicaseExtension, comparesAsTheProgramDoes)
{
    CatalogueFixture catalogue(CatalogueFixture::Layout::Upgraded);
    const struct
    {
        const char *a;
        const char *b;
    } pairs[] = {{"abc", "ABC"}, {"Ärger", "ärger"}, {"straße", "STRASSE"}, {"Abba", "Abbey"}, {"zebra", "Apple"}};
    for (const auto &pair : pairs) {
        const QString a = QString::fromUtf8(pair.a);
        const QString b = QString::fromUtf8(pair.b);
        const int expected = dao::TextFold::compare(a, b);
        // Only the sign of compare matters, reduced to -1, 0 or 1 to match what the CASE
        // expression prints.
        const QString sign = QString::number(expected < 0 ? -1 : expected > 0 ? 1 : 0);
        // The strings go straight into the SQL literals, so no pair may contain a single quote.
        EXPECT_EQ(shell(catalogue.path(),
                        load() + QStringLiteral("SELECT CASE WHEN '%1' = '%2' COLLATE UNICASE THEN 0 WHEN '%1' < '%2' "
                                                "COLLATE UNICASE THEN -1 ELSE 1 END;\n")
                                     .arg(a, b)),
                  sign)
            << pair.a << " / " << pair.b;
    }
}
