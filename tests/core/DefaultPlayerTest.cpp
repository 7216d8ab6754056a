/*
 * Checks how DefaultPlayer handles the default audio-CD handler in the user's MIME associations,
 * all inside an XdgSandbox. A FakeRow stands in for the Properties row, with Player App starting
 * null. Switching on stores the handler being replaced in Player App before anything on the
 * desktop changes. Switching off restores that handler only when it is an installed desktop entry
 * that is not the program's own.
 */
#include "core/DefaultPlayer.h"
#include "tests/core/FakeRow.h"
#include "tests/platform/desktop/XdgSandbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString playerApp = QStringLiteral("Player App");
const QString own = QStringLiteral("orvak.desktop");

// The exact file text for one default: a Default Applications group holding only the audio-cdda
// line, ending with a newline.
QByteArray cddaDefault(const char *id)
{
    return QByteArray("[Default Applications]\nx-content/audio-cdda=") + id + "\n";
}

class DefaultPlayerSwitch : public ::testing::Test
{
protected:
    // Player App starts null, as on a first run, so no handler is recorded as kept.
    void SetUp() override { properties.fields.insert(playerApp, QVariant()); }

    XdgSandbox xdg;
    FakeRow properties;
};

TEST_F(DefaultPlayerSwitch, recognisesOnlyAnInstalledEntryOfItsOwnAsDefault)
{
    // A listed entry counts only when it is installed and its name matches the program's own. The
    // match ignores case but rejects a name that merely ends with it.
    const struct
    {
        const char *listed;
        const char *installed; // "" none; the program's own entry is installed as the user's
        bool expected;
    } cases[] = {{"", "", false},
                 {"player.desktop", "player.desktop", false},
                 {"orvak.desktop", "orvak.desktop", true},
                 {"orvak.desktop", "", false},
                 {"ORVAK.desktop", "ORVAK.desktop", true},
                 {"my-orvak.desktop", "my-orvak.desktop", false}};
    for (const auto &c : cases) {
        // Each case gets a fresh sandbox so entries and lists from one case cannot reach the next.
        XdgSandbox local;
        if (*c.installed)
            local.installSystemEntry(QString::fromUtf8(c.installed));
        if (*c.listed)
            local.writeMimeApps(cddaDefault(c.listed));
        DefaultPlayer player(properties);
        EXPECT_EQ(player.Is_Default_Player(), c.expected) << c.listed;
    }
}

TEST_F(DefaultPlayerSwitch, switchingOnWithoutAnyFileRegistersTheRunningProgram)
{
    DefaultPlayer player(properties);
    ASSERT_FALSE(player.Is_Default_Player());
    // With no mimeapps file and no entry yet, switching on creates both.
    ASSERT_TRUE(player.Toggle_Default_Player()) << player.errorText().toStdString();

    EXPECT_EQ(xdg.readMimeApps(), cddaDefault("orvak.desktop"));
    // Player App stays null because there was no handler to keep.
    EXPECT_TRUE(properties.fields.value(playerApp).isNull());
    EXPECT_EQ(player.RegisteredPlayer, own);
    const QString entry = QString::fromUtf8(XdgSandbox::read(xdg.userEntryPath(own)));
    // The Exec line quotes the path of the running binary and passes %U.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() +
                               QStringLiteral("\" %U\n")))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=x-content/audio-cdda;")));
    EXPECT_TRUE(DefaultPlayer(properties).Is_Default_Player());

    // Off again with no previous handler: the program's line goes, no empty one is written.
    ASSERT_TRUE(player.Toggle_Default_Player());
    // Switching off with nothing kept removes the line but leaves the group header.
    EXPECT_EQ(xdg.readMimeApps(), QByteArray("[Default Applications]\n"));
    EXPECT_FALSE(player.Is_Default_Player());
}

TEST_F(DefaultPlayerSwitch, switchingOffRestoresThePreviousHandlerAndKeepsEveryOtherLine)
{
    // A second group with its own audio-cdda line, plus lines before and after the default, checks
    // that only the one line under Default Applications changes.
    const QByteArray before = "[Added Associations]\nx-content/audio-cdda=vlc.desktop;\n\n"
                              "[Default Applications]\ntext/html=firefox.desktop\n"
                              "x-content/audio-cdda=player.desktop\nimage/png=viewer.desktop\n";
    xdg.installSystemEntry(QStringLiteral("player.desktop"));
    xdg.writeMimeApps(before);
    DefaultPlayer player(properties);

    ASSERT_TRUE(player.Toggle_Default_Player());
    // The replaced handler is stored in Player App when switching on.
    EXPECT_EQ(properties.fields.value(playerApp).toString(), QStringLiteral("player.desktop"));
    QByteArray on = before;
    on.replace("audio-cdda=player.desktop", "audio-cdda=orvak.desktop");
    EXPECT_EQ(xdg.readMimeApps().toStdString(), on.toStdString());

    ASSERT_TRUE(player.Toggle_Default_Player());
    EXPECT_EQ(xdg.readMimeApps().toStdString(), before.toStdString());
    EXPECT_EQ(player.RegisteredPlayer, QStringLiteral("player.desktop"));
    // The kept handler stays kept.
    EXPECT_EQ(properties.fields.value(playerApp).toString(), QStringLiteral("player.desktop"));
}

TEST_F(DefaultPlayerSwitch, restoresNothingButAnInstalledDesktopEntry)
{
    // Stored values that must not be restored: an entry that is not installed, a Windows command
    // line, a shell command, the program's own entry, and an empty value.
    const char *kept[] = {"gone.desktop", "\"C:\\WINDOWS\\cdplayer.exe\" /play %1", "sh -c 'rm -rf ~'", "orvak.desktop",
                          ""};
    for (const char *value : kept) {
        XdgSandbox local;
        QDir().mkpath(local.dataHome() + QStringLiteral("/applications"));
        // The program's own entry is written to the user's applications folder, so it is installed
        // while none of the kept values is.
        XdgSandbox::write(local.userEntryPath(own), "[Desktop Entry]\nType=Application\nName=Orvak\n");
        local.writeMimeApps("[Default Applications]\nx-content/audio-cdda=orvak.desktop\ntext/html=firefox.desktop\n");
        properties.fields.insert(playerApp, QString::fromUtf8(value));

        DefaultPlayer player(properties);
        ASSERT_TRUE(player.Toggle_Default_Player()) << value;
        // In every case the audio-cdda line is removed and the other default is kept as it was.
        EXPECT_EQ(local.readMimeApps(), QByteArray("[Default Applications]\ntext/html=firefox.desktop\n")) << value;
        EXPECT_FALSE(player.Is_Default_Player()) << value;
    }
}

TEST_F(DefaultPlayerSwitch, firstRunRecordsTheCurrentHandlerOnlyWhilePlayerAppIsNull)
{
    // Record_Previous_Player writes Player App only while it is null, and only when the current
    // handler belongs to another program.
    const struct
    {
        const char *name;
        const char *handler; // "" none
        QVariant before;
        QVariant after;
    } cases[] = {
        {"another player", "player.desktop", QVariant(), QStringLiteral("player.desktop")},
        {"no player", "", QVariant(), QVariant()},
        {"already this program", "orvak.desktop", QVariant(), QVariant()},
        {"a handler is kept already", "player.desktop", QStringLiteral("kept.desktop"), QStringLiteral("kept.desktop")},
    };
    for (const auto &c : cases) {
        XdgSandbox local;
        if (*c.handler) {
            local.installSystemEntry(QString::fromUtf8(c.handler));
            local.writeMimeApps(cddaDefault(c.handler));
        }
        FakeRow row;
        row.fields.insert(playerApp, c.before);
        DefaultPlayer player(row);
        player.Record_Previous_Player();
        EXPECT_EQ(row.fields.value(playerApp), c.after) << c.name;
        // Nullness is checked separately from the value, since the cases that expect nothing
        // require the field to stay null.
        EXPECT_EQ(row.fields.value(playerApp).isNull(), c.after.isNull()) << c.name;
    }
}

TEST_F(DefaultPlayerSwitch, aPlayerAppThatCannotBeStoredLeavesTheDesktopAlone)
{
    xdg.installSystemEntry(QStringLiteral("player.desktop"));
    xdg.writeMimeApps(cddaDefault("player.desktop"));
    // The update of Player App fails, so the toggle must fail before touching the desktop: the
    // mimeapps file keeps its line and no user entry is written.
    properties.failUpdate = true;

    DefaultPlayer player(properties);
    EXPECT_FALSE(player.Toggle_Default_Player());
    EXPECT_FALSE(player.errorText().isEmpty());
    EXPECT_EQ(xdg.readMimeApps(), cddaDefault("player.desktop"));
    EXPECT_FALSE(QFileInfo::exists(xdg.userEntryPath(own)));
}

} // namespace
