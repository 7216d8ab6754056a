/*
 * Tests opening and creating catalogue files, password checks and their stored verifiers,
 * read-only and exclusive handles, transactions, and closing through the engine and the data
 * control. Every open goes through the shared default workspace. Handles to one file share one
 * connection, and a path alone opens a password-protected file only while some handle opened with
 * the password is still open. The stored verifier is a salt, an iteration count and a derived key
 * in a table of the file. The tests read and damage that table directly through SQLite, and they
 * count open descriptors, which requires /proc.
 */
#include "DaoTestSupport.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/PasswordVerifier.h"
#include "tests/fixtures/CatalogueFixture.h"

#include "platform/dao/Connection.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <vector>

using namespace dao;

namespace {

// A file of 4 KB that is no database, at path; its path, or "" when it cannot be written.
QString junkFile(const QString &path)
{
    // The file is exactly 4096 bytes of 'x', which cannot be a database header; a failed open or
    // short write yields the empty path that callers check for.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(4096, 'x')) != 4096)
        return QString();
    return path;
}

} // namespace

TEST(DaoOpen, missingFile_failsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvak.mdb"));
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(path); }), ErrorCode::FileNotFound);
    // A failed open must not leave an empty database behind at the path.
    EXPECT_FALSE(QFile::exists(path));
    // A missing directory is a different error from a missing file.
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(dir.filePath(QStringLiteral("no/such/Orvak.mdb"))); }),
              ErrorCode::InvalidPath);
}

TEST(DaoOpen, fileThatIsNoDatabase_isRefused)
{
    QTemporaryDir dir;
    const QString path = junkFile(dir.filePath(QStringLiteral("Orvak.mdb")));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(path); }), ErrorCode::UnrecognizedFormat);
}

TEST(DaoOpen, wrongPassword_fails3031_andTextHidesPasswords)
{
    CatalogueFixture fx;
    fx.closeDatabase();
    try {
        workspace().openDatabase(fx.path(), false, false, QStringLiteral(";PWD=wrong_secret"));
        FAIL() << "opened with a wrong password";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::NotValidPassword);
        // Neither the wrong password nor the real one may appear in the error text.
        EXPECT_FALSE(e.description().contains(QStringLiteral("wrong_secret")));
        EXPECT_FALSE(e.description().contains(fx.password()));
    }
}

TEST(DaoOpen, pathAlone_worksOnlyWhileAPasswordHandleIsOpen)
{
    CatalogueFixture fx;
    auto plain = workspace().openDatabase(fx.path()); // fixture holds the password handle
    EXPECT_TRUE(plain->isOpen());
    // Closing the plain handle and then the fixture's leaves no open handle, so the next path-only
    // open has nothing to piggyback on.
    plain->close();
    fx.closeDatabase();
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path()); }), ErrorCode::NotValidPassword);
    // Reopening with the password restores the state in which a path alone is accepted.
    auto withPassword = workspace().openDatabase(fx.path(), false, false, fx.connect());
    EXPECT_NO_THROW(workspace().openDatabase(fx.path()));
}

TEST(DaoOpen, fileWithoutPassword_opensByPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.db"));
    // An empty password makes a file that opens by path, with no open handle needed.
    workspace().createDatabase(path, QStringLiteral("CREATE TABLE T (\"A\" LONG);"), QString());
    auto db = workspace().openDatabase(path);
    EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("T")});
}

TEST(DaoOpen, passwordVerifier_isNeverListedAndPasswordNotStored)
{
    CatalogueFixture fx(CatalogueFixture::Layout::Earlier, QStringLiteral("123_testpwd"));
    // The verifier table must not be listed and cannot be fetched as a table definition.
    EXPECT_FALSE(fx.database()->tableNames().contains(QLatin1String(PasswordVerifier::TableName)));
    EXPECT_EQ(errorOf([&] { fx.database()->tableDef(QLatin1String(PasswordVerifier::TableName)); }),
              ErrorCode::ItemNotFound);
    // The file is read only after it is closed, so all pages are on disk when it is searched for
    // the plain password.
    fx.closeDatabase();
    QFile f(fx.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("123_testpwd"));
}

TEST(DaoOpen, pbkdf2_matchesKnownVector)
{
    // RFC 7914 section 11 test vector for PBKDF2-HMAC-SHA256.
    const QByteArray key = PasswordVerifier::pbkdf2Sha256("passwd", "salt", 1, 64);
    // Sixty-four bytes is two SHA-256 blocks, so this also checks how the blocks are joined.
    EXPECT_EQ(key.toHex(), QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
}

TEST(DaoOpen, createDatabase_refusesAnExistingFile)
{
    CatalogueFixture fx;
    // The size before and after shows that the refused create did not rewrite the file.
    const qint64 size = QFileInfo(fx.path()).size();
    EXPECT_EQ(
        errorOf([&] { workspace().createDatabase(fx.path(), CatalogueFixture::templateScript(), fx.password()); }),
        ErrorCode::DatabaseExists);
    EXPECT_EQ(QFileInfo(fx.path()).size(), size);
}

TEST(DaoOpen, createDatabase_failingScriptLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.mdb"));
    EXPECT_NE(
        errorOf([&] { workspace().createDatabase(path, QStringLiteral("CREATE TABLE (;"), QStringLiteral("p")); }), 0);
    // The directory must hold no file of any name afterwards, so neither the database nor a
    // leftover journal may remain.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(DaoOpen, readOnlyHandle_refusesWrites)
{
    CatalogueFixture fx;
    // The third argument opens the handle read-only; reading through it still works, as the last
    // check shows.
    auto ro = workspace().openDatabase(fx.path(), false, true);
    auto rs = ro->openRecordset(QStringLiteral("Properties"));
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro->execute(QStringLiteral("DELETE FROM \"Music Styles\"")); }), ErrorCode::ReadOnly);
    EXPECT_EQ(rs->value(QStringLiteral("Intro")).toInt(), 10);
}

TEST(DaoOpen, exclusiveOpen_excludesOtherHandles)
{
    CatalogueFixture fx;
    // The fixture already holds a handle, so an exclusive open is refused.
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), true, false, fx.connect()); }), ErrorCode::FileInUse);
    fx.closeDatabase();
    auto exclusive = workspace().openDatabase(fx.path(), true, false, fx.connect());
    // While the exclusive handle is open, even an open with the right password is refused.
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, fx.connect()); }), ErrorCode::FileInUse);
    exclusive->close();
    EXPECT_NO_THROW(workspace().openDatabase(fx.path(), false, false, fx.connect()));
}

TEST(DaoOpen, handlesShareOneConnection_soTransactionsCoverBoth)
{
    CatalogueFixture fx;
    auto other = workspace().openDatabase(fx.path());
    // The transaction belongs to the workspace, so the fixture's handle writes inside it, and the
    // other handle sees the uncommitted row because both share one connection.
    workspace().beginTrans();
    fx.database()->execute(QStringLiteral("INSERT INTO \"Music Styles\" VALUES ('Jazz')"));
    EXPECT_EQ(cell(other, QStringLiteral("SELECT count(*) FROM \"Music Styles\"")).toInt(), 2);
    workspace().rollback();
    // After the rollback only the fixture's original style remains.
    EXPECT_EQ(cell(other, QStringLiteral("SELECT count(*) FROM \"Music Styles\"")).toInt(), 1);
}

TEST(DaoTransactions, commitKeeps_nestedRollbackUndoesInnerOnly_unbalancedCommitFails)
{
    CatalogueFixture fx;
    auto db = fx.database();
    workspace().beginTrans();
    db->execute(QStringLiteral("INSERT INTO \"Music Styles\" VALUES ('Jazz')"));
    workspace().beginTrans();
    db->execute(QStringLiteral("INSERT INTO \"Music Styles\" VALUES ('Blues')"));
    // Rolls back only the inner level, which holds Blues; the outer commit keeps Jazz, bringing
    // the count to two.
    workspace().rollback();
    workspace().commitTrans();
    EXPECT_EQ(fx.count(QStringLiteral("Music Styles")), 2);
    EXPECT_EQ(cell(db, QStringLiteral("SELECT count(*) FROM \"Music Styles\" WHERE \"Music Style\" = 'Blues'")).toInt(),
              0);
    // With no level open, both commit and rollback raise NoTransaction.
    EXPECT_EQ(errorOf([] { workspace().commitTrans(); }), ErrorCode::NoTransaction);
    EXPECT_EQ(errorOf([] { workspace().rollback(); }), ErrorCode::NoTransaction);
}

TEST(DaoWorkspace, closeAll_closesEveryDatabaseAndRecordset)
{
    CatalogueFixture fx;
    auto db = workspace().openDatabase(fx.path());
    auto rs = db->openRecordset(QStringLiteral("Discs"));
    EXPECT_TRUE(workspace().databases().contains(db));
    // Exactly one workspace exists, the default one.
    EXPECT_EQ(dao::Engine::instance().workspaces().size(), 1);
    dao::Engine::instance().closeAll();
    EXPECT_TRUE(workspace().databases().isEmpty());
    EXPECT_FALSE(db->isOpen());
    // A recordset of a closed database raises ObjectInvalid instead of moving.
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), ErrorCode::ObjectInvalid);
}

TEST(DaoDataControl, boundByPath_refreshOpensRecordSource)
{
    CatalogueFixture fx;
    // Binding by path works here because the fixture keeps its password handle open.
    DataControl dat;
    dat.setDatabaseName(fx.path());
    dat.setRecordSource(QStringLiteral("Properties"));
    // No edit is under way before the recordset is used.
    EXPECT_EQ(dat.editMode(), Recordset::dbEditNone);
    auto rs = dat.recordset();
    EXPECT_EQ(rs->value(QStringLiteral("Skip")).toInt(), 5);
    rs->edit();
    EXPECT_EQ(dat.editMode(), Recordset::dbEditInProgress);
    rs->setValue(QStringLiteral("Skip"), 7);
    rs->update();
    // Refresh reopens the record source, drops the edit state and shows the value saved by update.
    dat.refresh();
    EXPECT_EQ(dat.editMode(), Recordset::dbEditNone);
    EXPECT_EQ(dat.recordset()->value(QStringLiteral("Skip")).toInt(), 7);
    dat.recordset()->addNew();
    EXPECT_EQ(dat.editMode(), Recordset::dbEditAdd);
}

TEST(DaoDataControl, withoutPasswordHandle_refreshFails3031)
{
    CatalogueFixture fx;
    fx.closeDatabase();
    DataControl dat;
    dat.setDatabaseName(fx.path());
    dat.setRecordSource(QStringLiteral("Discs"));
    // With no password handle open, the path-only binding fails when refresh opens it.
    EXPECT_EQ(errorOf([&] { dat.refresh(); }), ErrorCode::NotValidPassword);
}

TEST(DaoOpen, pbkdf2_matchesPublishedVectorsWithManyIterations)
{
    // Published PBKDF2-HMAC-SHA256 vectors (the last from RFC 7914 section 11).
    const struct
    {
        QByteArray password, salt;
        int iterations, length;
        const char *key;
    } cases[] = {
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PasswordVerifier::pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.key))
            << c.password.constData() << " c=" << c.iterations;
}

TEST(DaoOpen, wrongPassword_failsAlsoWhileAnotherHandleIsOpen)
{
    CatalogueFixture fx; // holds a handle opened with the password
    // A handle opened by path alone must not let any other password through.
    auto plain = workspace().openDatabase(fx.path());
    for (const QString &connect :
         {QStringLiteral(";PWD=wrong"), QStringLiteral(";PWD="), QStringLiteral(";PWD=") + fx.password().toUpper(),
          QStringLiteral(";PWD=") + fx.password() + QLatin1Char(' ')})
        EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, connect); }),
                  ErrorCode::NotValidPassword)
            << connect.toStdString();
    EXPECT_NO_THROW(workspace().openDatabase(fx.path(), false, false, fx.connect()));
}

namespace {

// The salt, iteration count and derived key, as read back from the verifier table.
struct StoredVerifier
{
    QByteArray salt;
    qint64 iterations = 0;
    QByteArray verifier;
};

StoredVerifier storedVerifier(const std::shared_ptr<Database> &db)
{
    StoredVerifier out;
    sqlite3_stmt *st = nullptr;
    // Reads only the first row; if no row comes back the result keeps its empty defaults and a
    // count of 0.
    sqlite3_prepare_v2(db->connection().handle(), "SELECT salt, iterations, verifier FROM orvak_password", -1, &st,
                       nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) {
        out.salt = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        out.iterations = sqlite3_column_int64(st, 1);
        out.verifier = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace

TEST(DaoOpen, catalogueWithTheSamePassword_getsItsOwnSaltAndVerifier)
{
    QTemporaryDir dir;
    std::vector<StoredVerifier> stored;
    // Both files get the same password, so any sharing of salt or verifier between them would
    // show.
    for (const char *name : {"one.mdb", "two.mdb"}) {
        const QString path = dir.filePath(QLatin1String(name));
        workspace().createDatabase(path, QStringLiteral("CREATE TABLE T (\"A\" LONG);"), QStringLiteral("same_pwd"));
        auto db = workspace().openDatabase(path, false, false, QStringLiteral(";PWD=same_pwd"));
        stored.push_back(storedVerifier(db));
    }
    for (const StoredVerifier &s : stored) {
        EXPECT_EQ(s.salt.size(), 16);
        // The salt must be exactly 16 bytes and must not be all zero.
        EXPECT_NE(s.salt, QByteArray(16, '\0'));
        EXPECT_EQ(s.verifier.size(), 32);
        EXPECT_EQ(s.iterations, PasswordVerifier::DefaultIterations);
    }
    // Fresh salts per file make the derived verifiers differ even though the password is the same.
    EXPECT_NE(stored[0].salt, stored[1].salt);
    EXPECT_NE(stored[0].verifier, stored[1].verifier);
}

TEST(DaoOpen, storedIterationCountOutsideTheWrittenRange_isAWrongPasswordAtOnce)
{
    CatalogueFixture fx;
    const StoredVerifier good = storedVerifier(fx.database());
    // What checking a password with the count the program writes costs here.
    QElapsedTimer timer;
    timer.start();
    // The wrong password runs a full derivation with the stored count, which gives the baseline
    // time.
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, QStringLiteral(";PWD=wrong")); }),
              ErrorCode::NotValidPassword);
    const qint64 normal = timer.elapsed();
    // Just past the range comes first: were it run, it would cost ten normal checks.
    const qint64 counts[] = {PasswordVerifier::MaxIterations + 1, 2000000000, 0x7fffffffffffLL, 0, -1, 1,
                             PasswordVerifier::MinIterations - 1};
    for (qint64 count : counts) {
        SCOPED_TRACE(count);
        fx.database()->execute(QStringLiteral("UPDATE orvak_password SET iterations = ?"), {count});
        timer.restart();
        EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, fx.connect()); }),
                  ErrorCode::NotValidPassword);
        // Each refusal must cost less than three baseline checks plus 20 ms of slack for timer
        // noise; a derivation run with the bad count would exceed that.
        ASSERT_LT(timer.elapsed(), 3 * normal + 20);
    }
    // A damaged verifier is a wrong password too.
    fx.database()->execute(
        QStringLiteral("UPDATE orvak_password SET iterations = ?, verifier = substr(verifier, 1, 16)"),
        {good.iterations});
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, fx.connect()); }),
              ErrorCode::NotValidPassword);
    // Putting back the original verifier must make the right password work again.
    fx.database()->execute(QStringLiteral("UPDATE orvak_password SET verifier = ?"), {good.verifier});
    EXPECT_NO_THROW(workspace().openDatabase(fx.path(), false, false, fx.connect()));
    // Nothing writes a count outside the range either.
    EXPECT_EQ(errorOf([&] {
                  // Asks store to write a count above the maximum for password "x"; it must refuse
                  // before changing the table.
                  PasswordVerifier::store(fx.database()->connection().handle(), QStringLiteral("x"),
                                          PasswordVerifier::MaxIterations + 1);
              }),
              ErrorCode::InvalidArgument);
    // The refused store left the verifier intact, so the right password still opens the file.
    EXPECT_NO_THROW(workspace().openDatabase(fx.path(), false, false, fx.connect()));
}

namespace {

// How many of this process's open file descriptors refer to the file.
int descriptorsOn(const QString &path)
{
    // Links under /proc/self/fd point to absolute, resolved paths, so the file's canonical path is
    // the one to compare against.
    const QString target = QFileInfo(path).canonicalFilePath();
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each descriptor appears as a symbolic link, which QDir lists only when System is included.
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        n += QFileInfo(fds.filePath(fd)).symLinkTarget() == target;
    return n;
}

} // namespace

// A refused open releases the file: repeated attempts on a damaged catalogue never pile up handles.
TEST(DaoOpen, refusedOpen_leavesTheFileClosed)
{
    QTemporaryDir dir;
    const QString junk = junkFile(dir.filePath(QStringLiteral("Junk.mdb")));
    ASSERT_FALSE(junk.isEmpty());
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(junk); }), ErrorCode::UnrecognizedFormat);
    // The refused junk file must keep no descriptor open.
    EXPECT_EQ(descriptorsOn(junk), 0);

    CatalogueFixture fx;
    fx.closeDatabase();
    // All handles are closed first, so any descriptor found later comes from the refused open.
    ASSERT_EQ(descriptorsOn(fx.path()), 0);
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, QStringLiteral(";PWD=wrong")); }),
              ErrorCode::NotValidPassword);
    EXPECT_EQ(descriptorsOn(fx.path()), 0);
}
