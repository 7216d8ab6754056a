#include "bench/LargeCatalogue.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"
#include "tests/editing/store/CatalogueDump.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// A digest of every row of the catalogue: equal exactly when the dumps are.
QByteArray digest(const QString &path, const QString &password)
{
    auto db =
        dao::Engine::instance().defaultWorkspace().openDatabase(path, false, false, QStringLiteral(";PWD=") + password);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &row : catalogueDump(*db)) {
        hash.addData(row.toUtf8());
        hash.addData("\n");
    }
    db->close();
    return hash.result();
}

// Runs the re-normalising child over the file; with killAfterMs >= 0 it is killed that
// long after it began. Returns its run time in ms (-1 when killed) and its last line.
qint64 runChild(const QString &path, const QString &password, qint64 killAfterMs, QByteArray *out)
{
    QProcess child;
    child.start(QStringLiteral(ORVAK_RENORMALISE_CHILD), {path, password});
    EXPECT_TRUE(child.waitForStarted(10000));
    while (!out->contains("running\n") && child.state() == QProcess::Running && child.waitForReadyRead(60000))
        *out += child.readAllStandardOutput();
    QElapsedTimer clock;
    clock.start();
    if (killAfterMs >= 0 && out->contains("running\n")) {
        QThread::msleep(quint64(killAfterMs));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        return -1;
    }
    EXPECT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(600000));
    *out += child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    return clock.elapsed();
}

} // namespace

// A run killed at points spread over it leaves the catalogue either as it was or as an
// uninterrupted run leaves it, the option included. ORVAK_RENORMALISE_DISCS sets the
// size (15 tracks a disc; scripts/renormalise-kills runs 20,000 discs: 300,000 tracks)
// and ORVAK_RENORMALISE_KILLS the number of points.
TEST(RenormaliseKill, aKilledRunLeavesTheCatalogueWhollyOldOrWhollyNew)
{
    const int discs = qEnvironmentVariableIsSet("ORVAK_RENORMALISE_DISCS")
                          ? qEnvironmentVariableIntValue("ORVAK_RENORMALISE_DISCS")
                          : 1000;
    const int points = qEnvironmentVariableIsSet("ORVAK_RENORMALISE_KILLS")
                           ? qEnvironmentVariableIntValue("ORVAK_RENORMALISE_KILLS")
                           : 3;
    LargeCatalogue large(qMax(1, discs / 4), discs, 15);
    const QString password = large.password();
    {
        // Stored with FirstCap off: every track title ("Song number 3 of ...") changes.
        auto db = dao::Engine::instance().defaultWorkspace().openDatabase(large.path(), false, false,
                                                                          QStringLiteral(";PWD=") + password);
        db->execute(QStringLiteral("UPDATE [Properties] SET [FirstCap] = 0"));
        db->close();
    }
    const QByteArray before = digest(large.path(), password);

    QTemporaryDir work;
    const QString reference = work.filePath(QStringLiteral("reference.mdb"));
    ASSERT_TRUE(QFile::copy(large.path(), reference));
    QByteArray out;
    const qint64 duration = runChild(reference, password, -1, &out);
    ASSERT_GT(duration, 0);
    EXPECT_TRUE(out.endsWith(QStringLiteral("done %1 %2\n").arg(discs * 15).arg(discs * 16 + discs / 4 + 2).toUtf8()))
        << out.toStdString();
    const QByteArray after = digest(reference, password);
    ASSERT_NE(after, before);

    int old = 0, fresh = 0;
    for (int point = 0; point < points; ++point) {
        const qint64 killAfter = duration * (point + 1) / (points + 1);
        SCOPED_TRACE(QStringLiteral("killed %1 ms into a run of %2 ms").arg(killAfter).arg(duration).toStdString());
        const QString file = work.filePath(QStringLiteral("killed%1.mdb").arg(point));
        ASSERT_TRUE(QFile::copy(large.path(), file));
        QByteArray killedOut;
        runChild(file, password, killAfter, &killedOut);
        const QByteArray found = digest(file, password);
        EXPECT_TRUE(found == before || found == after);
        (found == before ? old : fresh) += 1;
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
    }
    std::printf("%d rows re-normalised in %lld ms; %d kills: %d left the catalogue as it was, %d as the finished run\n",
                discs * 16, static_cast<long long>(duration), points, old, fresh);
}
