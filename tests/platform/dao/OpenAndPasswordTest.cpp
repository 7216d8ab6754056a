#include "DaoTestSupport.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/PasswordVerifier.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace dao;

TEST(DaoOpen, missingFile_failsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Orvak.mdb"));
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(path); }), ErrorCode::FileNotFound);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(dir.filePath(QStringLiteral("no/such/Orvak.mdb"))); }),
              ErrorCode::InvalidPath);
}

TEST(DaoOpen, fileThatIsNoDatabase_isRefused)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Orvak.mdb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(f.fileName()); }), ErrorCode::UnrecognizedFormat);
}

TEST(DaoOpen, wrongPassword_fails3031_andTextHidesPasswords)
{
    CatalogueFixture fx;
    fx.closeDatabase();
    try {
        workspace().openDatabase(fx.path(), false, false, QStringLiteral(";PWD=wrong_secret"));
        FAIL() << "opened with a wrong password";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorCode::NotValidPassword);
        EXPECT_FALSE(e.description().contains(QStringLiteral("wrong_secret")));
        EXPECT_FALSE(e.description().contains(fx.password()));
    }
}

TEST(DaoOpen, pathAlone_worksOnlyWhileAPasswordHandleIsOpen)
{
    CatalogueFixture fx;
    auto plain = workspace().openDatabase(fx.path()); // fixture holds the password handle
    EXPECT_TRUE(plain->isOpen());
    plain->close();
    fx.closeDatabase();
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path()); }), ErrorCode::NotValidPassword);
    auto withPassword = workspace().openDatabase(fx.path(), false, false, fx.connect());
    EXPECT_NO_THROW(workspace().openDatabase(fx.path()));
}

TEST(DaoOpen, fileWithoutPassword_opensByPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.db"));
    workspace().createDatabase(path, QStringLiteral("CREATE TABLE T (\"A\" LONG);"), QString());
    auto db = workspace().openDatabase(path);
    EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("T")});
}

TEST(DaoOpen, passwordVerifier_isNeverListedAndPasswordNotStored)
{
    CatalogueFixture fx(CatalogueFixture::Layout::Earlier, QStringLiteral("123_testpwd"));
    EXPECT_FALSE(fx.database()->tableNames().contains(QLatin1String(PasswordVerifier::TableName)));
    EXPECT_EQ(errorOf([&] { fx.database()->tableDef(QLatin1String(PasswordVerifier::TableName)); }),
              ErrorCode::ItemNotFound);
    fx.closeDatabase();
    QFile f(fx.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("123_testpwd"));
}

TEST(DaoOpen, pbkdf2_matchesKnownVector)
{
    // RFC 7914 section 11 test vector for PBKDF2-HMAC-SHA256.
    const QByteArray key = PasswordVerifier::pbkdf2Sha256("passwd", "salt", 1, 64);
    EXPECT_EQ(key.toHex(), QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
}

TEST(DaoOpen, createDatabase_refusesAnExistingFile)
{
    CatalogueFixture fx;
    const qint64 size = QFileInfo(fx.path()).size();
    EXPECT_EQ(errorOf([&] { workspace().createDatabase(fx.path(), CatalogueFixture::templateScript(), fx.password()); }),
              ErrorCode::DatabaseExists);
    EXPECT_EQ(QFileInfo(fx.path()).size(), size);
}

TEST(DaoOpen, createDatabase_failingScriptLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.mdb"));
    EXPECT_NE(errorOf([&] { workspace().createDatabase(path, QStringLiteral("CREATE TABLE (;"), QStringLiteral("p")); }), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(DaoOpen, readOnlyHandle_refusesWrites)
{
    CatalogueFixture fx;
    auto ro = workspace().openDatabase(fx.path(), false, true);
    auto rs = ro->openRecordset(QStringLiteral("Properties"));
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorCode::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro->execute(QStringLiteral("DELETE FROM \"Music Styles\"")); }), ErrorCode::ReadOnly);
    EXPECT_EQ(rs->value(QStringLiteral("Intro")).toInt(), 10);
}

TEST(DaoOpen, exclusiveOpen_excludesOtherHandles)
{
    CatalogueFixture fx;
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), true, false, fx.connect()); }), ErrorCode::FileInUse);
    fx.closeDatabase();
    auto exclusive = workspace().openDatabase(fx.path(), true, false, fx.connect());
    EXPECT_EQ(errorOf([&] { workspace().openDatabase(fx.path(), false, false, fx.connect()); }), ErrorCode::FileInUse);
    exclusive->close();
    EXPECT_NO_THROW(workspace().openDatabase(fx.path(), false, false, fx.connect()));
}

TEST(DaoOpen, handlesShareOneConnection_soTransactionsCoverBoth)
{
    CatalogueFixture fx;
    auto other = workspace().openDatabase(fx.path());
    workspace().beginTrans();
    fx.database()->execute(QStringLiteral("INSERT INTO \"Music Styles\" VALUES ('Jazz')"));
    EXPECT_EQ(cell(other, QStringLiteral("SELECT count(*) FROM \"Music Styles\"")).toInt(), 2);
    workspace().rollback();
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
    workspace().rollback();
    workspace().commitTrans();
    EXPECT_EQ(fx.count(QStringLiteral("Music Styles")), 2);
    EXPECT_EQ(cell(db, QStringLiteral("SELECT count(*) FROM \"Music Styles\" WHERE \"Music Style\" = 'Blues'")).toInt(), 0);
    EXPECT_EQ(errorOf([] { workspace().commitTrans(); }), ErrorCode::NoTransaction);
    EXPECT_EQ(errorOf([] { workspace().rollback(); }), ErrorCode::NoTransaction);
}

TEST(DaoWorkspace, closeAll_closesEveryDatabaseAndRecordset)
{
    CatalogueFixture fx;
    auto db = workspace().openDatabase(fx.path());
    auto rs = db->openRecordset(QStringLiteral("Discs"));
    EXPECT_TRUE(workspace().databases().contains(db));
    EXPECT_EQ(dao::Engine::instance().workspaces().size(), 1);
    dao::Engine::instance().closeAll();
    EXPECT_TRUE(workspace().databases().isEmpty());
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }), ErrorCode::ObjectInvalid);
}

TEST(DaoDataControl, boundByPath_refreshOpensRecordSource)
{
    CatalogueFixture fx;
    DataControl dat;
    dat.setDatabaseName(fx.path());
    dat.setRecordSource(QStringLiteral("Properties"));
    EXPECT_EQ(dat.editMode(), Recordset::dbEditNone);
    auto rs = dat.recordset();
    EXPECT_EQ(rs->value(QStringLiteral("Skip")).toInt(), 5);
    rs->edit();
    EXPECT_EQ(dat.editMode(), Recordset::dbEditInProgress);
    rs->setValue(QStringLiteral("Skip"), 7);
    rs->update();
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
    EXPECT_EQ(errorOf([&] { dat.refresh(); }), ErrorCode::NotValidPassword);
}
