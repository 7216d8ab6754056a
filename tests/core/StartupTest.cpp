/*
 * Drives the program's start-up through StartupSequence and frmSplash, with a private data folder
 * and settings store for each test. The cases are the version check's rule for recording, a second
 * instance, catalogues that cannot be opened, folders and lock files that cannot be made, a first
 * start, leftovers of a cut-off first start, and conversion of an earlier-layout file. Boxes go
 * through a MessageBoxScript, which records each box shown and answers from queued replies. A
 * global ModalWatchdog fails any test left facing a real modal window. Tests check the main-window
 * callback, the boxes shown and which files exist.
 */
#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "core/StartupSequence.h"
#include "core/VersionCheck.h"
#include "core/ui/frmSplash.h"
#include "platform/dao/Database.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"
#include "platform/desktop/SettingsStore.h"
#include "platform/desktop/SingleInstance.h"
#include "tests/core/FakeRow.h"
#include "tests/core/ModalWatchdog.h"
#include "tests/core/OldCatalogue.h"
#include "tests/core/StartupEnvironment.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// A start-up that shows a box the test did not script fails fast instead of hanging.
const auto *const watchdogEnvironment = ::testing::AddGlobalTestEnvironment(new ModalWatchdogEnvironment);

// Reads a key of the Registration section through a new SettingsStore. The tests below treat an
// unset key as empty text.
QString setting(const QString &key)
{
    return SettingsStore(QStringLiteral("Orvak 2")).getSetting(QStringLiteral("Registration"), key);
}

// --- the version check -----------------------------------------------------

struct VersionCase
{
    const char *name;
    const char *recorded; // nullptr: no "Version" key yet
    // The catalogue's First Time value. A null variant is a case of its own.
    QVariant firstTime;
    const char *program;
    // Whether the check must record the program version in the row and in the settings.
    bool written;
};

void PrintTo(const VersionCase &c, std::ostream *out)
{
    *out << c.name;
}

class VersionCheckTest : public ::testing::TestWithParam<VersionCase>
{};

// The recorded version goes into both the settings and the fake Version row. FirstTime starts
// opposite to the expected result, so a check that left it alone would fail. A writing run updates
// the row once, clears First Time, and saves Version and Folder. A run that does not write leaves
// Version as it was and saves no Folder.
TEST_P(VersionCheckTest, recordsANewerVersionOrAFreshCatalogue_only)
{
    const VersionCase c = GetParam();
    StartupEnvironment env;
    SettingsStore settings(QStringLiteral("Orvak 2"));
    if (c.recorded)
        settings.saveSetting(QStringLiteral("Registration"), QStringLiteral("Version"),
                             QString::fromLatin1(c.recorded));
    FakeRow row;
    row.fields.insert(QStringLiteral("Version"), c.recorded ? QVariant(QString::fromLatin1(c.recorded)) : QVariant());
    row.fields.insert(QStringLiteral("First Time"), c.firstTime);
    AppState state;
    state.FirstTime = !c.written; // the check sets it either way

    const QString recorded = setting(QStringLiteral("Version"));
    // The recorded version is read back from the settings, so a missing key reaches the check as
    // empty text.
    VersionCheck check(state, row, settings, QString::fromLatin1(c.program), recorded, env.dataFolder());
    ASSERT_TRUE(check.Check_FirstTime()) << qPrintable(check.errorText());

    EXPECT_EQ(state.FirstTime, c.written);
    EXPECT_EQ(row.updates, c.written ? 1 : 0);
    if (c.written) {
        EXPECT_EQ(row.fields.value(QStringLiteral("Version")).toString(), QString::fromLatin1(c.program));
        EXPECT_FALSE(row.fields.value(QStringLiteral("First Time")).toBool());
        EXPECT_EQ(setting(QStringLiteral("Version")), QString::fromLatin1(c.program));
        EXPECT_EQ(setting(QStringLiteral("Folder")), env.dataFolder());
    } else {
        EXPECT_EQ(setting(QStringLiteral("Version")), recorded);
        EXPECT_TRUE(setting(QStringLiteral("Folder")).isEmpty());
    }
}

// A run writes when no version is recorded, when First Time is true, when the program is newer
// than the recorded version (2.10 over 2.09), or when the recorded text is no version. The same
// version, an older program and a null First Time write nothing.
INSTANTIATE_TEST_SUITE_P(Versions, VersionCheckTest,
                         ::testing::Values(VersionCase{"firstStartOfThisVersion", nullptr, false, "2.04", true},
                                           VersionCase{"freshCatalogue", "2.04", true, "2.04", true},
                                           VersionCase{"sameVersion", "2.04", false, "2.04", false},
                                           VersionCase{"firstTimeNull", "2.04", QVariant(), "2.04", false},
                                           VersionCase{"olderProgram", "2.10", false, "2.09", false},
                                           VersionCase{"minorTenIsNewerThanNine", "2.09", false, "2.10", true},
                                           VersionCase{"recordedNotANumber", "beta", false, "2.04", true}),
                         [](const ::testing::TestParamInfo<VersionCase> &info) {
                             return std::string(info.param.name);
                         });

// The row's update fails. The check returns false with an error text, cancels the row's edit once
// and saves no Version setting.
TEST(VersionCheck, aVersionRowThatCannotBeStored_isReported_andNoSettingIsWritten)
{
    StartupEnvironment env;
    SettingsStore settings(QStringLiteral("Orvak 2"));
    FakeRow row;
    row.fields.insert(QStringLiteral("First Time"), true);
    row.failUpdate = true;
    AppState state;
    VersionCheck check(state, row, settings, QStringLiteral("2.04"), QString(), env.dataFolder());

    EXPECT_FALSE(check.Check_FirstTime());
    EXPECT_FALSE(check.errorText().isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("Version")).isEmpty());
    EXPECT_EQ(row.cancels, 1);
}

// --- the start-up sequence --------------------------------------------------

TEST(Startup, secondInstance_endsWithCodeZero_opensNothing_writesNothing_showsNothing)
{
    StartupEnvironment env;
    // Taking the lock in the data folder first makes the start-up find a running instance.
    SingleInstance running(env.dataFile(QStringLiteral("orvak.lock")));
    ASSERT_TRUE(running.tryAcquire());
    MessageBoxScript script;
    AppState state;
    bool mainWindowShown = false;
    {
        // The scope destroys the splash and the sequence before the checks that follow it.
        StartupSequence startup(state);
        startup.setShowMainWindow([&] { mainWindowShown = true; });
        frmSplash splash(startup);

        // A second instance ends the load with exit code 0, with the splash hidden and its timer
        // never started.
        EXPECT_EQ(splash.Form_Load(), StartupSequence::LoadResult::SecondInstance);
        EXPECT_EQ(startup.exitCode(), 0);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(splash.Timer1()->isActive());
    }
    // Nothing is opened, written or shown: no catalogue in state, no main window, no box, no
    // catalogue file and no settings file.
    EXPECT_FALSE(state.CatalogueDb);
    EXPECT_FALSE(mainWindowShown);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(env.dataFile(QStringLiteral("Orvak.mdb"))));
    EXPECT_FALSE(QFile::exists(env.settingsFile()));
}

#ifdef ORVAK_APP_BINARY
// The same case through the built program, run as a separate process on the offscreen platform
// with the test's folders. XDG_CONFIG_HOME sends the child's settings into the test's settings
// folder. The program must exit normally with code 0 and leave only the held lock file behind.
TEST(Startup, secondInstanceOfTheProgram_exitsAtOnceWithCodeZero)
{
    StartupEnvironment env;
    SingleInstance running(env.dataFile(QStringLiteral("orvak.lock")));
    ASSERT_TRUE(running.tryAcquire());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVAK_HOME"), env.dataFolder());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.settingsFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORVAK_APP_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    // A process that has not finished within five seconds is killed before the assert fails, so it
    // does not outlive the test.
    const bool finished = program.waitForFinished(5000);
    if (!finished)
        program.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QDir(env.dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("orvak.lock")});
    EXPECT_TRUE(QDir(env.settingsFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}
#endif

// A catalogue problem that prepare sets up, and the error number its box must show.
struct BrokenCatalogue
{
    const char *name;
    int errorNumber;
    void (*prepare)(StartupEnvironment &env, QTemporaryDir &share);
};

void PrintTo(const BrokenCatalogue &c, std::ostream *out)
{
    *out << c.name;
}

class StartupFailure : public ::testing::TestWithParam<BrokenCatalogue>
{};

// Each broken catalogue ends the load as Failed with a non-zero exit code. Exactly one box must
// appear, with style 16, the program's title and the error number, and the install password must
// not appear in its text.
TEST_P(StartupFailure, showsOneErrorBoxWithTheNumber_endsNonZero_neverShowsTheMainWindow)
{
    const BrokenCatalogue c = GetParam();
    StartupEnvironment env;
    QTemporaryDir share;
    c.prepare(env, share);
    MessageBoxScript script;
    // One Ok is queued for the single error box the test expects.
    script.queueAnswer(MsgAnswer::Ok);
    AppState state;
    bool mainWindowShown = false;
    {
        StartupSequence startup(state);
        startup.setShowMainWindow([&] { mainWindowShown = true; });
        frmSplash splash(startup);

        EXPECT_EQ(splash.Form_Load(), StartupSequence::LoadResult::Failed);
        EXPECT_NE(startup.exitCode(), 0);
        EXPECT_FALSE(splash.Timer1()->isActive());
        startup.cmdStart_Click(); // even if the step ran, no main window without the catalogue
    }
    EXPECT_FALSE(mainWindowShown);
    EXPECT_FALSE(state.CatalogueDb);
    ASSERT_EQ(script.shown().size(), 1);
    const ShownMessageBox box = script.shown().at(0);
    EXPECT_EQ(box.style, QStringLiteral("16"));
    EXPECT_EQ(box.title, QStringLiteral("Orvak 2"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Error %1:").arg(c.errorNumber))) << qPrintable(box.text);
    EXPECT_FALSE(box.text.contains(CatalogueFixture::installPassword()));
    EXPECT_FALSE(QFile::exists(env.settingsFile()));
}

// wrongPassword builds a valid catalogue from the template under a different password.
// notACatalogue writes 4096 bytes of x, and emptyFile writes nothing; both must report 3343.
// missingWithoutTemplate leaves no catalogue and points the share folder at one holding only
// install.ini.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, StartupFailure,
    ::testing::Values(BrokenCatalogue{"wrongPassword", 3031,
                                      [](StartupEnvironment &env, QTemporaryDir &) {
                                          dao::Engine::instance().defaultWorkspace().createDatabase(
                                              env.dataFile(QStringLiteral("Orvak.mdb")),
                                              CatalogueFixture::templateScript(), QStringLiteral("999_someone"));
                                      }},
                      BrokenCatalogue{"notACatalogue", 3343,
                                      [](StartupEnvironment &env, QTemporaryDir &) {
                                          QFile file(env.dataFile(QStringLiteral("Orvak.mdb")));
                                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                          file.write(QByteArray(4096, 'x'));
                                      }},
                      BrokenCatalogue{"emptyFile", 3343,
                                      [](StartupEnvironment &env, QTemporaryDir &) {
                                          QFile file(env.dataFile(QStringLiteral("Orvak.mdb")));
                                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                      }},
                      BrokenCatalogue{"missingWithoutTemplate", 3024,
                                      [](StartupEnvironment &env, QTemporaryDir &share) {
                                          // install.ini is copied from the current share folder
                                          // before ORVAK_SHARE_DIR is pointed at the temporary
                                          // one.
                                          QFile::copy(qEnvironmentVariable("ORVAK_SHARE_DIR") +
                                                          QStringLiteral("/install.ini"),
                                                      share.filePath(QStringLiteral("install.ini")));
                                          env.setShareFolder(share.path());
                                      }}),
    [](const ::testing::TestParamInfo<BrokenCatalogue> &info) { return std::string(info.param.name); });

// A data folder that cannot be made, or a lock that cannot be taken for any reason but
// a running instance, is a start-up failure: one box, exit code 1, nothing written.
struct FolderCase
{
    const char *name;
    const char *textStart;
    void (*prepare)(StartupEnvironment &env);
};

void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class StartupFolderFailure : public ::testing::TestWithParam<FolderCase>
{};

// Driven through load with no splash. The exit code must be exactly 1, and neither the catalogue
// nor the settings file may exist afterwards.
TEST_P(StartupFolderFailure, isReportedInItsOwnBox_andEndsWithCodeOne)
{
    const FolderCase c = GetParam();
    StartupEnvironment env;
    c.prepare(env);
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok);
    AppState state;
    StartupSequence startup(state);
    bool mainWindowShown = false;
    startup.setShowMainWindow([&] { mainWindowShown = true; });

    EXPECT_EQ(startup.load(), StartupSequence::LoadResult::Failed);
    EXPECT_EQ(startup.exitCode(), 1);
    startup.cmdStart_Click();
    EXPECT_FALSE(mainWindowShown);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Orvak 2"));
    EXPECT_EQ(script.shown().at(0).style, QStringLiteral("16"));
    EXPECT_TRUE(script.shown().at(0).text.startsWith(QString::fromLatin1(c.textStart)))
        << script.shown().at(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(env.dataFile(QStringLiteral("Orvak.mdb"))));
    EXPECT_FALSE(QFile::exists(env.settingsFile()));
}

// folderBelowAFile points ORVAK_HOME below an ordinary file. lockFileCannotBeMade puts a directory
// where the lock file goes, so the lock fails while no instance holds it. The box text must start
// with the given words.
INSTANTIATE_TEST_SUITE_P(
    Folders, StartupFolderFailure,
    ::testing::Values(FolderCase{"folderBelowAFile", "The data folder ",
                                 [](StartupEnvironment &env) {
                                     QFile file(env.dataFile(QStringLiteral("plain")));
                                     ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                     qputenv("ORVAK_HOME",
                                             QFile::encodeName(env.dataFile(QStringLiteral("plain/Orvak"))));
                                 }},
                      FolderCase{"lockFileCannotBeMade", "The lock file ",
                                 [](StartupEnvironment &env) {
                                     ASSERT_TRUE(QDir(env.dataFolder()).mkdir(QStringLiteral("orvak.lock")));
                                 }}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

// The whole start through the window, on a fresh data folder: the catalogue is put in
// place and upgraded, the version recorded, the main window shown one second later.
TEST(Startup, firstStart_installsUpgradesRecords_thenShowsTheMainWindowAndCloses)
{
    // setProgramVersion(2, 4) must be recorded as 2.04, both in the catalogue's Version row and in
    // the settings.
    StartupEnvironment env;
    MessageBoxScript script;
    AppState state;
    int mainWindowShown = 0;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    startup.setShowMainWindow([&] { ++mainWindowShown; });
    {
        frmSplash splash(startup);
        // Continue leaves the splash visible with an empty label and the main window not yet
        // shown.
        ASSERT_EQ(splash.Form_Load(), StartupSequence::LoadResult::Continue);
        EXPECT_TRUE(splash.isVisible());
        EXPECT_TRUE(splash.lblSplash()->text().isEmpty());
        EXPECT_EQ(mainWindowShown, 0);

        // The main window comes later, so the test runs the event loop for up to three seconds
        // until the callback has fired once.
        QTRY_COMPARE_WITH_TIMEOUT(mainWindowShown, 1, 3000);
        EXPECT_FALSE(splash.isVisible());
    }
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(state.DatabasePath, env.dataFile(QStringLiteral("Orvak.mdb")));
    ASSERT_TRUE(state.CatalogueDb);
    EXPECT_EQ(state.CatalogueDb->tableDef(QStringLiteral("Properties")).fieldCount(), 18);
    EXPECT_EQ(state.CatalogueDb->tableDef(QStringLiteral("Appearance")).fieldCount(), 50);
    auto version = state.CatalogueDb->openRecordset(QStringLiteral("Version"));
    EXPECT_EQ(version->value(QStringLiteral("Version")).toString(), QStringLiteral("2.04"));
    EXPECT_FALSE(version->value(QStringLiteral("First Time")).toBool());
    version->close();
    // FirstTime ends true, matching the version check's rule that it is true after a run that
    // records the version.
    EXPECT_TRUE(state.FirstTime);
    EXPECT_EQ(setting(QStringLiteral("Version")), QStringLiteral("2.04"));
    EXPECT_EQ(setting(QStringLiteral("Folder")), env.dataFolder());
    state.CatalogueDb->close();
}

// A first start killed while it created the catalogue left the unfinished file and its
// journal beside the catalogue's name; the next start installs the catalogue and removes
// them, and leaves other files of the folder alone.
TEST(Startup, aFirstStartCutOffPartWay_leavesNothingBehindTheNext)
{
    // Two leftovers carry the catalogue's name plus .creating- and a suffix, one of them ending in
    // -journal. A backup and another file's leftover do not have that form and must stay.
    StartupEnvironment env;
    MessageBoxScript script;
    const QStringList leftOver = {QStringLiteral("Orvak.mdb.creating-0badf00d"),
                                  QStringLiteral("Orvak.mdb.creating-0badf00d-journal")};
    const QStringList others = {QStringLiteral("Orvak.mdb.bak"), QStringLiteral("Other.mdb.creating-12345678")};
    for (const QString &name : leftOver + others) {
        QFile file(env.dataFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cut off");
    }
    AppState state;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    startup.setShowMainWindow([] {});
    {
        frmSplash splash(startup);
        ASSERT_EQ(splash.Form_Load(), StartupSequence::LoadResult::Continue);
    }
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(QFile::exists(env.dataFile(QStringLiteral("Orvak.mdb"))));
    for (const QString &name : leftOver)
        EXPECT_FALSE(QFile::exists(env.dataFile(name))) << name.toStdString();
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(env.dataFile(name))) << name.toStdString();
    // Closed only if it was opened, so a failed install still lets the test end after its checks.
    if (state.CatalogueDb)
        state.CatalogueDb->close();
}

struct OldFileCase
{
    const char *name;
    // Rows added after cleanOldRows().
    const char *extraRows;
    // Whether the old file must be gone without a .bak copy.
    bool deleted;
    const char *reported; // text of the information box after the conversion, or nullptr
};

void PrintTo(const OldFileCase &c, std::ostream *out)
{
    *out << c.name;
}

class StartupConversion : public ::testing::TestWithParam<OldFileCase>
{};

// The old file never stays at its own path. A full conversion deletes it, while one that loses
// rows renames it to .bak and names that path in a second box with style 64. The announcement box
// is shown first in both cases.
TEST_P(StartupConversion, oldFileIsDeletedOnlyAfterACompleteRun_elseKeptAndReported)
{
    const OldFileCase c = GetParam();
    StartupEnvironment env;
    const QString oldPath = env.dataFile(QStringLiteral("OldOrvak.mdb"));
    createOldCatalogue(oldPath, CatalogueFixture::installPassword(), cleanOldRows() + QString::fromLatin1(c.extraRows));
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok); // the announcement
    if (c.reported)
        script.queueAnswer(MsgAnswer::Ok);
    AppState state;
    bool mainWindowShown = false;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    startup.setShowMainWindow([&] { mainWindowShown = true; });
    ASSERT_EQ(startup.load(), StartupSequence::LoadResult::Continue);

    startup.cmdStart_Click();

    EXPECT_TRUE(mainWindowShown);
    EXPECT_EQ(QFile::exists(oldPath), false);
    EXPECT_EQ(QFile::exists(oldPath + QStringLiteral(".bak")), !c.deleted);
    ASSERT_EQ(script.shown().size(), c.reported ? 2 : 1);
    if (c.reported) {
        EXPECT_EQ(script.shown().at(1).style, QStringLiteral("64"));
        EXPECT_TRUE(script.shown().at(1).text.startsWith(QString::fromLatin1(c.reported)))
            << qPrintable(script.shown().at(1).text);
        EXPECT_TRUE(script.shown().at(1).text.contains(oldPath + QStringLiteral(".bak")));
    }
    // The conversion ran before the version check, which still saw no recorded version.
    EXPECT_TRUE(state.FirstTime);
    // Only the disc from cleanOldRows arrives. In discWithoutArtist, the disc whose artist has no
    // row is left out.
    EXPECT_EQ(state.CatalogueDb->openRecordset(QStringLiteral("SELECT count(*) FROM \"Discs\""))->value(0).toInt(), 1);
    state.CatalogueDb->close();
}

// discWithoutArtist adds a disc naming an artist with no row, plus that disc's one track. These
// are the 2 rows the box counts.
INSTANTIATE_TEST_SUITE_P(OldFiles, StartupConversion,
                         ::testing::Values(OldFileCase{"everythingConverted", "", true, nullptr},
                                           OldFileCase{"discWithoutArtist",
                                                       "INSERT INTO \"Discs\" VALUES ('Lost', 'Nobody', 'Rock', NULL,"
                                                       " NULL, NULL, NULL, NULL);"
                                                       "INSERT INTO \"Tracks\" VALUES ('Lost', 1, 'Gone', 1, 0);",
                                                       false, "2 rows of your previous data could not be converted."}),
                         [](const ::testing::TestParamInfo<OldFileCase> &info) {
                             return std::string(info.param.name);
                         });

// A file kept by an earlier run is not overwritten: the new one takes the next free name.
TEST(Startup, oldFileKeptBesideAnEarlierKeptFile_takesTheNextFreeName)
{
    // The earlier .bak keeps its content. The new copy takes .bak.1, and the second box names that
    // path.
    StartupEnvironment env;
    const QString oldPath = env.dataFile(QStringLiteral("OldOrvak.mdb"));
    createOldCatalogue(oldPath, CatalogueFixture::installPassword(),
                       cleanOldRows() + QStringLiteral("INSERT INTO \"Discs\" VALUES ('Lost', 'Nobody', 'Rock', NULL,"
                                                       " NULL, NULL, NULL, NULL);"));
    {
        QFile earlier(oldPath + QStringLiteral(".bak"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    MessageBoxScript script;
    script.queueAnswer(MsgAnswer::Ok);
    script.queueAnswer(MsgAnswer::Ok);
    AppState state;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    ASSERT_EQ(startup.load(), StartupSequence::LoadResult::Continue);

    startup.cmdStart_Click();

    QFile earlier(oldPath + QStringLiteral(".bak"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(oldPath));
    EXPECT_TRUE(QFile::exists(oldPath + QStringLiteral(".bak.1")));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown().at(1).text.contains(oldPath + QStringLiteral(".bak.1")));
    state.CatalogueDb->close();
}

// With a version already recorded in the settings, no conversion runs: the old file stays, no box
// is shown and the catalogue holds no discs.
TEST(Startup, oldFileWithAVersionRecorded_isLeftAlone)
{
    StartupEnvironment env;
    const QString oldPath = env.dataFile(QStringLiteral("OldOrvak.mdb"));
    createOldCatalogue(oldPath, CatalogueFixture::installPassword(), cleanOldRows());
    SettingsStore(QStringLiteral("Orvak 2"))
        .saveSetting(QStringLiteral("Registration"), QStringLiteral("Version"), QStringLiteral("2.04"));
    MessageBoxScript script;
    AppState state;
    StartupSequence startup(state);
    startup.setProgramVersion(2, 4);
    ASSERT_EQ(startup.load(), StartupSequence::LoadResult::Continue);

    startup.cmdStart_Click();

    EXPECT_TRUE(QFile::exists(oldPath));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(state.CatalogueDb->openRecordset(QStringLiteral("SELECT count(*) FROM \"Discs\""))->value(0).toInt(), 0);
    state.CatalogueDb->close();
}

} // namespace
