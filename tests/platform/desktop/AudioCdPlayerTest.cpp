/*
 * Tests how the desktop side picks the program that plays audio CDs, run against a throwaway XDG
 * layout from XdgSandbox. MimeAppsList reads and edits the audio-CD line of the user's mimeapps
 * file. DesktopEntries checks desktop-file ids, finds installed entries, quotes the program path
 * for Exec and installs the user's own entry. AudioCdHandler joins the two to report, set and
 * install the handler. Tests that touch files create the sandbox before the list or handler, so
 * that, as the first test checks, the user file path resolves inside it.
 */
#include "platform/desktop/AudioCdHandler.h"
#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/MimeAppsList.h"
#include "tests/platform/desktop/XdgSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The content type under test; the expected files below show that lines for other types are never
// changed.
const QString cdda = QStringLiteral("x-content/audio-cdda");

// A file with other groups, other types, a comment and no final line break.
const QByteArray crowded = "# chosen in the settings\n"
                           "[Added Associations]\n"
                           "x-content/audio-cdda=other.desktop;\n"
                           "\n"
                           "[Default Applications]\n"
                           "text/html=firefox.desktop\n"
                           "x-content/audio-cdda = old.desktop;spare.desktop;\n"
                           "image/png=viewer.desktop\n"
                           "\n"
                           "[Removed Associations]\n"
                           "audio/mpeg=vlc.desktop";

// Each case starts from an empty sandbox or a given file, sets or removes the audio-CD default and
// compares the whole file byte for byte. The expected outputs show the rules. The line in [Default
// Applications] is rewritten in place, without spaces around the equals sign or a trailing
// semicolon. Other groups and lines keep their order. A missing group is appended after a blank
// line. Repeated lines collapse into one. A rewritten file gains a final line break. A removal
// with nothing to remove neither creates nor touches the file.
TEST(MimeAppsList, changesOnlyTheTypesDefaultEntry)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> before;
        QString set;                     // empty: remove
        std::optional<QByteArray> after; // nullopt: no file
    } cases[] = {
        {"no file, set", std::nullopt, "orvak.desktop", "[Default Applications]\nx-content/audio-cdda=orvak.desktop\n"},
        {"no file, remove", std::nullopt, "", std::nullopt},
        {"replaced in place", crowded, "orvak.desktop",
         "# chosen in the settings\n[Added Associations]\nx-content/audio-cdda=other.desktop;\n\n"
         "[Default Applications]\ntext/html=firefox.desktop\nx-content/audio-cdda=orvak.desktop\n"
         "image/png=viewer.desktop\n\n[Removed Associations]\naudio/mpeg=vlc.desktop\n"},
        {"removed, the rest kept", crowded, "",
         "# chosen in the settings\n[Added Associations]\nx-content/audio-cdda=other.desktop;\n\n"
         "[Default Applications]\ntext/html=firefox.desktop\n"
         "image/png=viewer.desktop\n\n[Removed Associations]\naudio/mpeg=vlc.desktop\n"},
        {"added at the end of the group", "[Default Applications]\ntext/html=firefox.desktop\n\n[Other]\na=b\n",
         "orvak.desktop",
         "[Default Applications]\ntext/html=firefox.desktop\nx-content/audio-cdda=orvak.desktop\n\n[Other]\na=b\n"},
        {"group added after the others", "[Added Associations]\ntext/html=firefox.desktop;\n", "orvak.desktop",
         "[Added Associations]\ntext/html=firefox.desktop;\n\n[Default Applications]\n"
         "x-content/audio-cdda=orvak.desktop\n"},
        {"repeated entry replaced once",
         "[Default Applications]\nx-content/audio-cdda=a.desktop\n"
         "x-content/audio-cdda=b.desktop\n",
         "orvak.desktop", "[Default Applications]\nx-content/audio-cdda=orvak.desktop\n"},
        {"nothing to remove leaves the file alone", "[Default Applications]\ntext/html=firefox.desktop", "",
         "[Default Applications]\ntext/html=firefox.desktop"},
    };
    for (const auto &c : cases) {
        // A new sandbox for each case, so a file left by one case is never the next case's
        // starting point.
        XdgSandbox xdg;
        if (c.before)
            xdg.writeMimeApps(*c.before);
        // Built after the sandbox so that userFilePath points into it, which the next line checks.
        MimeAppsList list(MimeAppsList::userFilePath());
        EXPECT_EQ(list.path(), xdg.mimeAppsPath());
        const bool ok = c.set.isEmpty() ? list.removeDefaultApplication(cdda) : list.setDefaultApplication(cdda, c.set);
        EXPECT_TRUE(ok) << c.name << " " << list.errorText().toStdString();
        // Checked on its own because two cases expect no file at all, which reading the contents
        // could not show.
        EXPECT_EQ(QFileInfo::exists(xdg.mimeAppsPath()), c.after.has_value()) << c.name;
        if (c.after) {
            EXPECT_EQ(xdg.readMimeApps().toStdString(), c.after->toStdString()) << c.name;
        }
    }
}

// Only [Default Applications] counts: the Added Associations line for the type and the Removed
// Associations entry are ignored. The value splits at semicolons, the spaces around the equals
// sign are dropped and the empty piece after the last semicolon is discarded.
TEST(MimeAppsList, readsTheDefaultGroupOnly)
{
    XdgSandbox xdg;
    MimeAppsList list(MimeAppsList::userFilePath());
    // With no file the result is an empty list, not an error. The same object then sees the file
    // written afterwards, so a lookup reflects the file as it is at the time of the call.
    EXPECT_TRUE(list.defaultApplications(cdda).isEmpty());
    xdg.writeMimeApps(crowded);
    EXPECT_EQ(list.defaultApplications(cdda), (QStringList{"old.desktop", "spare.desktop"}));
    EXPECT_TRUE(list.defaultApplications(QStringLiteral("audio/mpeg")).isEmpty());
}

TEST(MimeAppsList, reportsAFileItCannotWrite)
{
    XdgSandbox xdg;
    // A directory at the file's path makes the write fail, which must come back as false with an
    // error text.
    QDir().mkpath(xdg.mimeAppsPath()); // a folder where the file should be
    MimeAppsList list(MimeAppsList::userFilePath());
    EXPECT_FALSE(list.setDefaultApplication(cdda, QStringLiteral("orvak.desktop")));
    EXPECT_FALSE(list.errorText().isEmpty());
    // An id that would break the line is refused before anything is written.
    QDir(xdg.mimeAppsPath()).removeRecursively();
    // The embedded line break would start a second group header, so the id is refused, and the
    // next line confirms that no file appeared.
    EXPECT_FALSE(list.setDefaultApplication(cdda, QStringLiteral("a.desktop\n[Default Applications]")));
    EXPECT_FALSE(QFileInfo::exists(xdg.mimeAppsPath()));
}

// Accepted ids end in .desktop and use letters, digits, dots, hyphens and the characters shown.
// Refused are ids with a path separator, whitespace, the mimeapps list or key separators, a
// leading dot, no .desktop suffix, or a whole command line.
TEST(DesktopEntries, acceptsOnlyPlainDesktopFileIds)
{
    const struct
    {
        const char *id;
        bool valid;
    } cases[] = {{"orvak.desktop", true},
                 {"org.gnome.Rhythmbox3.desktop", true},
                 {"kde4-kscd.desktop", true},
                 {"my_player+cd@2.desktop", true},
                 {"orvak", false},
                 {"", false},
                 {"../orvak.desktop", false},
                 {"apps/orvak.desktop", false},
                 {"my player.desktop", false},
                 {"a.desktop;b.desktop", false},
                 {"a=b.desktop", false},
                 {"a.desktop\nX=1", false},
                 {".hidden.desktop", false},
                 {"\"C:\\Windows\\cdplayer.exe\" /play %1", false}};
    for (const auto &c : cases)
        EXPECT_EQ(DesktopEntries::isValidId(QString::fromUtf8(c.id)), c.valid) << c.id;
}

TEST(DesktopEntries, findsEntriesByIdInTheXdgFolders)
{
    XdgSandbox xdg;
    xdg.installSystemEntry(QStringLiteral("player.desktop"));
    xdg.installSystemEntry(QStringLiteral("kde/kscd.desktop"));
    // Placed next to the applications folder, not inside it, so the ../ lookup below could only
    // succeed if an id could climb out of that folder.
    XdgSandbox::write(xdg.systemData() + QStringLiteral("/outside.desktop"), "[Desktop Entry]\n");

    EXPECT_EQ(DesktopEntries::findEntry(QStringLiteral("player.desktop")),
              xdg.systemData() + QStringLiteral("/applications/player.desktop"));
    // A hyphen in the id can stand for a subfolder: kde-kscd.desktop is found as kde/kscd.desktop.
    EXPECT_EQ(DesktopEntries::findEntry(QStringLiteral("kde-kscd.desktop")),
              xdg.systemData() + QStringLiteral("/applications/kde/kscd.desktop"));
    EXPECT_FALSE(DesktopEntries::isInstalled(QStringLiteral("missing.desktop")));
    EXPECT_FALSE(DesktopEntries::isInstalled(QStringLiteral("../outside.desktop")));

    // The user's own entry comes first.
    QDir().mkpath(xdg.dataHome() + QStringLiteral("/applications"));
    // The same id under the user's data home now wins over the system entry.
    XdgSandbox::write(xdg.userEntryPath(QStringLiteral("player.desktop")), "[Desktop Entry]\n");
    EXPECT_EQ(DesktopEntries::findEntry(QStringLiteral("player.desktop")),
              xdg.userEntryPath(QStringLiteral("player.desktop")));
}

// The path is wrapped in double quotes. Inside them dollar, backtick, double quote and backslash
// get an escaping backslash, and because the desktop-entry format removes one level of backslashes
// when reading, each of those backslashes is written doubled. Percent is doubled so it is not read
// as a field code. A path with a line break gives an empty string.
TEST(DesktopEntries, quotesTheProgramPathForTheExecLine)
{
    const struct
    {
        const char *path;
        const char *exec;
    } cases[] = {{"/usr/bin/orvak", R"("/usr/bin/orvak")"},
                 {"/opt/CD tools/orvak", R"("/opt/CD tools/orvak")"},
                 {"/opt/$HOME/`x`/orvak", R"("/opt/\\$HOME/\\`x\\`/orvak")"},
                 {"/opt/say \"hi\"/orvak", R"("/opt/say \\"hi\\"/orvak")"},
                 {"/opt/a\\b/orvak", R"("/opt/a\\\\b/orvak")"},
                 {"/opt/100%/orvak", R"("/opt/100%%/orvak")"},
                 {"/opt/a\nExec=evil/orvak", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(DesktopEntries::execArgument(QString::fromUtf8(c.path)).toStdString(), std::string(c.exec)) << c.path;
}

// The template is copied, but in the Desktop Entry group the given Exec and a TryExec holding the
// plain unquoted path come first, and the template's own Exec and TryExec there are dropped. The
// action group keeps its Exec unchanged. Installing fails for a missing template or a program path
// containing a line break.
TEST(DesktopEntries, installsTheUsersEntryWithTheProgramsCommand)
{
    XdgSandbox xdg;
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("orvak.desktop"));
    XdgSandbox::write(templatePath, "[Desktop Entry]\nType=Application\nName=Orvak\nExec=orvak %U\n"
                                    "TryExec=orvak\nMimeType=x-content/audio-cdda;\n\n"
                                    "[Desktop Action Eject]\nName=Eject\nExec=orvak --eject\n");
    QString error;
    ASSERT_TRUE(DesktopEntries::installEntry(templatePath, QStringLiteral("orvak.desktop"),
                                             QStringLiteral("/opt/CD tools/orvak"),
                                             QStringLiteral("\"/opt/CD tools/orvak\" %U"), &error))
        << error.toStdString();
    EXPECT_EQ(XdgSandbox::read(xdg.userEntryPath(QStringLiteral("orvak.desktop"))).toStdString(),
              "[Desktop Entry]\nExec=\"/opt/CD tools/orvak\" %U\nTryExec=/opt/CD tools/orvak\n"
              "Type=Application\nName=Orvak\nMimeType=x-content/audio-cdda;\n\n"
              "[Desktop Action Eject]\nName=Eject\nExec=orvak --eject\n");

    EXPECT_FALSE(DesktopEntries::installEntry(dir.filePath(QStringLiteral("missing.desktop")),
                                              QStringLiteral("orvak.desktop"), QStringLiteral("/x"),
                                              QStringLiteral("\"/x\" %U"), &error));
    EXPECT_FALSE(DesktopEntries::installEntry(templatePath, QStringLiteral("orvak.desktop"),
                                              QStringLiteral("/x\nExec=evil"), QStringLiteral("\"/x\" %U"), &error));
}

// The listed ids are tried in order and the first installed one is the handler; listed but
// uninstalled ids are skipped, and with none installed there is no handler.
TEST(AudioCdHandler, theHandlerIsTheFirstListedEntryThatIsInstalled)
{
    XdgSandbox xdg;
    AudioCdHandler handler;
    // No mimeapps file and no entries yet gives an empty string, not an error.
    EXPECT_EQ(handler.currentHandler(), QString());

    xdg.installSystemEntry(QStringLiteral("player.desktop"));
    xdg.writeMimeApps("[Default Applications]\nx-content/audio-cdda=gone.desktop;player.desktop;\n");
    EXPECT_EQ(handler.currentHandler(), QStringLiteral("player.desktop"));

    xdg.writeMimeApps("[Default Applications]\nx-content/audio-cdda=gone.desktop;\n");
    EXPECT_EQ(handler.currentHandler(), QString());

    // Only an installed entry can be made the handler.
    EXPECT_FALSE(handler.setHandler(QStringLiteral("gone.desktop")));
    // The refused set leaves the file byte for byte as it was.
    EXPECT_EQ(xdg.readMimeApps(), QByteArray("[Default Applications]\nx-content/audio-cdda=gone.desktop;\n"));
}

// The entry the switch installs is one the desktop can load and start, wherever the
// program lies (GLib's own launcher starts it with the disc's address).
TEST(AudioCdHandler, ownEntryStartsTheProgram_fromAnyFolder)
{
    // The test needs gio and fails, rather than being skipped, when the tool is absent.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    ASSERT_FALSE(gio.isEmpty()) << "gio (libglib2.0-bin) is needed to start a desktop entry";
    // A plain folder, one with a space and a percent sign, and one with double quotes and a dollar
    // sign test the quoting that goes into the Exec line.
    for (const char *folder : {"bin", "100% sure", "say \"hi\" $HOME"}) {
        SCOPED_TRACE(folder);
        XdgSandbox xdg;
        const QString programFolder = xdg.dataHome() + QStringLiteral("/") + QString::fromUtf8(folder);
        ASSERT_TRUE(QDir().mkpath(programFolder));
        const QString marker = xdg.dataHome() + QStringLiteral("/started");
        const QString program = programFolder + QStringLiteral("/orvak");
        // The script writes its first argument to the marker, so the test sees both that it ran
        // and which address gio passed to it.
        XdgSandbox::write(program, QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marker).toUtf8());
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

        AudioCdHandler handler;
        ASSERT_TRUE(handler.installOwnEntry(program)) << handler.errorText().toStdString();
        QProcess launch;
        launch.start(
            gio, {QStringLiteral("launch"), xdg.userEntryPath(AudioCdHandler::ownId()), QStringLiteral("cdda://sr0/")});
        ASSERT_TRUE(launch.waitForFinished(10000));
        EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
        // The script may still be running after gio exits, so the marker is polled for up to five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 5000);
        QFile started(marker);
        ASSERT_TRUE(started.open(QIODevice::ReadOnly));
        EXPECT_EQ(started.readAll(), QByteArray("cdda://sr0/\n"));
    }
}

} // namespace
