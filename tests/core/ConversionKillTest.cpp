#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "tests/core/OldCatalogue.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// A previous edition's catalogue of a few thousand rows whose titles the passes move
// ("The Album 7" becomes "Album 7, The"), so that a second run over a half-converted
// catalogue would store them twice.
QString manyOldRows()
{
    QString sql;
    for (int i = 0; i < 150; ++i) {
        sql += QStringLiteral("INSERT INTO \"Artists\" VALUES ('The Band %1', NULL, NULL, 'The Band %1');").arg(i);
        sql += QStringLiteral("INSERT INTO \"Artists\" VALUES ('person %1', 'john', 'smith %1', NULL);").arg(i);
    }
    for (int i = 0; i < 12; ++i) {
        sql += QStringLiteral("INSERT INTO \"Music Styles\" VALUES ('the style %1');").arg(i);
        sql += QStringLiteral("INSERT INTO \"Magazines\" VALUES ('a box %1', 50);").arg(i);
    }
    for (int i = 0; i < 500; ++i) {
        const QString title = (i % 2 ? QStringLiteral("The Album %1") : QStringLiteral("a record %1")).arg(i);
        sql += QStringLiteral("INSERT INTO \"Discs\" VALUES ('%1', 'The Band %2', 'the style %3', NULL,"
                              " 'a box %3', %4, 9.5, '1998-01-02');")
                   .arg(title)
                   .arg(i % 150)
                   .arg(i % 12)
                   .arg(i % 50 + 1);
        for (int t = 1; t <= 5; ++t)
            sql += QStringLiteral("INSERT INTO \"Tracks\" VALUES ('%1', %2, 'the song %2 of %3', 3, %2);")
                       .arg(title)
                       .arg(t)
                       .arg(i);
    }
    return sql;
}

// The catalogue's tables as sorted text, for comparing two catalogues row for row.
QStringList catalogueRows(const QString &path, bool withVersion = true)
{
    auto db = dao::Engine::instance().defaultWorkspace().openDatabase(
        path, false, false, QStringLiteral(";PWD=") + CatalogueFixture::installPassword());
    QStringList rows;
    for (const char *table : {"Artists", "Music Styles", "Magazines", "Discs", "Tracks", "Version"}) {
        if (!withVersion && QLatin1String(table) == QLatin1String("Version"))
            continue;
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)), {});
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values{QLatin1String(table)};
            for (const dao::Field &field : rs->fields())
                values.append(rs->value(field.name).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
        rs->close();
    }
    db->close();
    rows.sort();
    return rows;
}

// One data folder with the old file, one settings folder, and the start run in them.
class StartRun
{
public:
    explicit StartRun(const QString &oldFile) { QFile::copy(oldFile, dataFile(QStringLiteral("OldOrvak.mdb"))); }
    QString dataFile(const QString &name) const { return m_data.filePath(name); }

    // Starts the program; when killAfterMs >= 0 it is killed that long after the
    // conversion began. Returns the milliseconds the conversion took, or -1 when killed.
    qint64 start(qint64 killAfterMs = -1)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVAK_HOME"), m_data.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
        environment.insert(QStringLiteral("ORVAK_SHARE_DIR"), QStringLiteral(ORVAK_BUILD_SHARE_DIR));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(ORVAK_CONVERSION_CHILD), {});
        EXPECT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("converting\n") && child.state() == QProcess::Running && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        QElapsedTimer clock;
        clock.start();
        if (killAfterMs >= 0 && out.contains("converting\n")) {
            QThread::msleep(quint64(killAfterMs));
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished(10000);
            return -1;
        }
        const bool finished = child.state() == QProcess::NotRunning || child.waitForFinished(120000);
        if (!finished)
            child.kill();
        out += child.readAllStandardOutput();
        EXPECT_TRUE(finished);
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(out.endsWith("done\n")) << out.toStdString();
        return clock.elapsed();
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_settings;
};

} // namespace

// The program killed at points spread over the conversion, then started again: the
// second start ends with the catalogue an uninterrupted start gives, and until the
// conversion is stored the old file is still there. ORVAK_CONVERSION_KILLS sets how
// many points (scripts/conversion-kills runs many).
TEST(ConversionKill, aStartAfterAKilledConversion_endsWithTheUninterruptedCatalogue)
{
    QTemporaryDir source;
    const QString oldFile = source.filePath(QStringLiteral("OldOrvak.mdb"));
    createOldCatalogue(oldFile, CatalogueFixture::installPassword(), manyOldRows());

    StartRun reference(oldFile);
    const qint64 duration = reference.start();
    ASSERT_GT(duration, 0);
    const QStringList expected = catalogueRows(reference.dataFile(QStringLiteral("Orvak.mdb")));
    const QStringList expectedData = catalogueRows(reference.dataFile(QStringLiteral("Orvak.mdb")), false);
    ASSERT_FALSE(QFile::exists(reference.dataFile(QStringLiteral("OldOrvak.mdb"))));
    ASSERT_GT(expected.size(), 3000);

    const int points = qEnvironmentVariableIsSet("ORVAK_CONVERSION_KILLS")
                           ? qEnvironmentVariableIntValue("ORVAK_CONVERSION_KILLS")
                           : 4;
    for (int point = 0; point < points; ++point) {
        const qint64 killAfter = duration * (point + 1) / (points + 1);
        SCOPED_TRACE(
            QStringLiteral("killed %1 ms into a conversion of %2 ms").arg(killAfter).arg(duration).toStdString());
        StartRun run(oldFile);
        run.start(killAfter);
        const QString catalogue = run.dataFile(QStringLiteral("Orvak.mdb"));
        if (!QFile::exists(run.dataFile(QStringLiteral("OldOrvak.mdb")))) {
            // The version check may not have run yet; every converted row is there.
            EXPECT_EQ(catalogueRows(catalogue, false), expectedData) << "the old file went before its rows were stored";
        }

        run.start();
        EXPECT_EQ(catalogueRows(catalogue), expected);
    }
}
