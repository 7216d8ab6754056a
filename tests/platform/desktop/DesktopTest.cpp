/*
 * Tests for the desktop layer's small helpers: half-even rounding and twip-to-pixel conversion,
 * where the data and share folders lie under different environment variables, reading install.ini
 * and the per-version settings file, the single-instance lock, the scroll bar width in twips and a
 * dial-up state that reports no connection. Tests that depend on the environment change it through
 * ScopedEnv, which puts back the earlier value when its scope ends. Nested scopes therefore let
 * one test try several settings in turn. The install.ini test swaps collectMessages in as the Qt
 * message handler to check that the password never appears in logged text.
 */
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/NoDialup.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/Rounding.h"
#include "platform/desktop/ScrollBarExtent.h"
#include "platform/desktop/SettingsStore.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProxyStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    // Records whether the variable was set and its old bytes before changing anything; nullopt
    // unsets the variable instead of setting it empty, so code that checks whether a variable is
    // present sees it as absent.
    ScopedEnv(const char *name, const std::optional<QString> &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    // Puts back the exact earlier state: unset if it was unset, otherwise the saved bytes, even
    // when they were empty.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept; every caller here passes a string literal, which outlives the
    // object.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Exact ties go to the even integer in both signs: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Values
// just off a tie round normally, so 2.5001 gives 3.
TEST(Rounding, halvesGoToTheEvenNeighbour)
{
    const struct
    {
        double value;
        qint64 expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},       {-0.5, 0},     {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-255.0, -255}, {1687.5, 1688}};
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

// Twips per pixel is 1440 divided by dpi: 15 at 96 and 12 at 120. toPixels divides by that and
// rounds half-even, so 22.5 twips is 1.5 px and gives 2, and 17 px at 96 dpi is 255 twips.
TEST(Twips, fifteenToThePixelAt96Dpi)
{
    EXPECT_DOUBLE_EQ(Twips::perPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(Twips::perPixel(120), 12.0);
    EXPECT_EQ(Twips::toPixels(1440, 96), 96);
    EXPECT_EQ(Twips::toPixels(22.5, 96), 2); // 1.5 px
    EXPECT_EQ(Twips::toPixels(37.5, 96), 2); // 2.5 px, to the even neighbour
    EXPECT_DOUBLE_EQ(Twips::fromPixels(17, 96), 255.0);
    EXPECT_GT(Twips::screenDpi(), 0.0);
}

// ORVAK_HOME wins and its folder is created; without it the Orvak folder under XDG_DATA_HOME is
// used; without either, .local/share/Orvak under the home folder.
TEST(Paths, dataFolder_followsOrvakHomeThenXdgThenHome)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString home = temp.filePath(QStringLiteral("home"));
    const QString xdg = temp.filePath(QStringLiteral("xdg"));
    // HOME points into the temp folder for the whole test, so the last case resolves there and not
    // in the real home.
    ScopedEnv homeEnv("HOME", home);
    {
        ScopedEnv orvak("ORVAK_HOME", temp.filePath(QStringLiteral("portable")));
        ScopedEnv data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Paths::dataFolder(), temp.filePath(QStringLiteral("portable")));
        EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("portable"))).isDir());
    }
    {
        ScopedEnv orvak("ORVAK_HOME", std::nullopt);
        ScopedEnv data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Paths::dataFolder(), xdg + QStringLiteral("/Orvak"));
    }
    {
        ScopedEnv orvak("ORVAK_HOME", std::nullopt);
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(Paths::dataFolderPath(), QDir::homePath() + QStringLiteral("/.local/share/Orvak"));
        EXPECT_EQ(Paths::dataFile(QStringLiteral("Orvak.mdb")),
                  QDir::homePath() + QStringLiteral("/.local/share/Orvak/Orvak.mdb"));
    }
}

// A trailing slash on ORVAK_SHARE_DIR is dropped; when it is unset, the folder is share/orvak one
// level above the executable's folder, with the .. cleaned away.
TEST(Paths, shareFolder_followsOrvakShareDirElseBesideExecutable)
{
    {
        ScopedEnv share("ORVAK_SHARE_DIR", QStringLiteral("/opt/orvak/share/"));
        EXPECT_EQ(Paths::shareFolder(), QStringLiteral("/opt/orvak/share"));
    }
    ScopedEnv share("ORVAK_SHARE_DIR", std::nullopt);
    EXPECT_EQ(Paths::shareFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/orvak"));
}

TEST(InstallSettings, readsTheBuildTreesInstallIni)
{
    // The build's share folder, also when the test runs outside CTest's environment.
    const QString share = qEnvironmentVariableIsEmpty("ORVAK_SHARE_DIR") ? QStringLiteral(ORVAK_TEST_SHARE_DIR)
                                                                         : qEnvironmentVariable("ORVAK_SHARE_DIR");
    ScopedEnv env("ORVAK_SHARE_DIR", share);
    const InstallSettings settings = InstallSettings::fromShareFolder();
    ASSERT_TRUE(settings.isLoaded()) << qPrintable(settings.errorText());
    // Only the file path is printed on failure, never the password.
    EXPECT_FALSE(settings.databasePassword().isEmpty()) << qPrintable(settings.filePath());
}

// Filled by collectMessages while it is installed as the Qt message handler.
QStringList g_messages;
void collectMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

// The value after the equals sign is taken literally once the spaces around it are trimmed:
// commas, semicolons, equals signs, quotes and # stay in it. Group and key names match regardless
// of case, and a missing key gives the default passed in. A missing file names itself in errorText
// and gives an empty password.
TEST(InstallSettings, valuesAreLiteral_keysIgnoreCase_passwordNeverLogged)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("install.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; comment\r\n[database]\r\npassword = a,b;c=\"d\"#e \r\n[Cddb]\r\nServer=x\r\n");
    file.close();

    g_messages.clear();
    // The handler covers both loading and reading the password, and the previous handler is back
    // before any assertion runs.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    const InstallSettings settings = InstallSettings::fromFile(path);
    const QString password = settings.databasePassword();
    qInstallMessageHandler(previous);

    EXPECT_EQ(password, QStringLiteral("a,b;c=\"d\"#e"));
    EXPECT_EQ(settings.value(QStringLiteral("CDDB"), QStringLiteral("server")), QStringLiteral("x"));
    EXPECT_EQ(settings.value(QStringLiteral("CDDB"), QStringLiteral("Port"), QStringLiteral("80")),
              QStringLiteral("80"));
    for (const QString &m : g_messages)
        EXPECT_FALSE(m.contains(password));

    const InstallSettings missing = InstallSettings::fromFile(temp.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.errorText().contains(QStringLiteral("none.ini")));
    EXPECT_TRUE(missing.databasePassword().isEmpty());
}

// applicationName appends the major version, and the ini file is named after it in the folder set
// through QSettings::setPath. A second store with the same name sees the saved value, while
// version 3 has its own file.
TEST(SettingsStore, savedKeyReadsBack_absentKeyGivesDefault)
{
    QTemporaryDir temp;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.path());
    EXPECT_EQ(SettingsStore::applicationName(2), QStringLiteral("Orvak 2"));
    SettingsStore store(SettingsStore::applicationName(2));

    EXPECT_EQ(store.getSetting(QStringLiteral("Registration"), QStringLiteral("Version")), QString());
    ASSERT_TRUE(store.saveSetting(QStringLiteral("Registration"), QStringLiteral("Version"), QStringLiteral("2.04")));
    EXPECT_EQ(
        SettingsStore(QStringLiteral("Orvak 2")).getSetting(QStringLiteral("Registration"), QStringLiteral("Version")),
        QStringLiteral("2.04"));
    EXPECT_EQ(store.getSetting(QStringLiteral("Registration"), QStringLiteral("Folder"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(store.filePath(), temp.filePath(QStringLiteral("Orvak 2.ini")));
    EXPECT_TRUE(QFile::exists(store.filePath()));
    // Another major version keeps its own file.
    EXPECT_EQ(
        SettingsStore(QStringLiteral("Orvak 3")).getSetting(QStringLiteral("Registration"), QStringLiteral("Version")),
        QString());
}

// A settings file damaged on disc is read as far as it goes and written anew: the save
// succeeds. A file that cannot be written is reported.
TEST(SettingsStore, aDamagedFileIsWrittenAnew_anUnwritableOneIsReported)
{
    QTemporaryDir temp;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.path());
    const QString path = temp.filePath(QStringLiteral("Orvak 2.ini"));
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Fifteen bytes of malformed ini text followed by 200 zero bytes; the next line makes sure
        // QSettings really reports a format error before the store is tried.
        damaged.write(QByteArray("[Registration\n\x01\xff=\n[\n=x\n", 15) + QByteArray(200, '\0'));
    }
    ASSERT_EQ(QSettings(path, QSettings::IniFormat).status(), QSettings::FormatError);

    SettingsStore store(QStringLiteral("Orvak 2"));
    EXPECT_TRUE(store.saveSetting(QStringLiteral("Registration"), QStringLiteral("Version"), QStringLiteral("2.04")));
    EXPECT_EQ(store.getSetting(QStringLiteral("Registration"), QStringLiteral("Version")), QStringLiteral("2.04"));

    // A folder in the file's place cannot be written.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("Orvak 2.ini")));
    EXPECT_FALSE(store.saveSetting(QStringLiteral("Registration"), QStringLiteral("Version"), QStringLiteral("2.05")));
    // The error names the full path of the file.
    EXPECT_EQ(store.errorText(), QStringLiteral("The settings file %1 cannot be written.").arg(path));
}

// The lock is held only while the first object lives; after it is destroyed a new object gets it.
// The missing data folder for the lock file does not stop the first acquire.
TEST(SingleInstance, secondInstanceLearnsItIsSecond)
{
    QTemporaryDir temp;
    const QString lock = temp.filePath(QStringLiteral("data/orvak.lock"));
    {
        SingleInstance first(lock);
        ASSERT_TRUE(first.tryAcquire()) << qPrintable(first.errorText());
        SingleInstance second(lock);
        EXPECT_FALSE(second.tryAcquire());
        EXPECT_FALSE(second.isFirst());
        EXPECT_EQ(second.errorText(), QStringLiteral("Another instance of the program is running."));
    }
    SingleInstance afterExit(lock);
    EXPECT_TRUE(afterExit.tryAcquire());
}

// Without a path the lock is orvak.lock in the data folder, here moved by ORVAK_HOME.
TEST(SingleInstance, defaultLockLivesInTheDataFolder)
{
    QTemporaryDir temp;
    ScopedEnv home("ORVAK_HOME", temp.filePath(QStringLiteral("orvak")));
    SingleInstance instance;
    EXPECT_EQ(instance.lockFilePath(), temp.filePath(QStringLiteral("orvak/orvak.lock")));
    EXPECT_TRUE(instance.tryAcquire());
}

// Reports a fixed scroll bar extent and leaves every other metric to the base style.
class ExtentStyle : public QProxyStyle
{
public:
    explicit ExtentStyle(int extent)
        : m_extent(extent)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return m_extent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

// The style's pixel extent is turned into twips at the given dpi: 16 px gives 240 at 96 and 192 at
// 120. A zero extent or no style gives 195.
TEST(ScrollBarExtent, styleExtentInTwips_195WhenUnknown)
{
    ExtentStyle sixteen(16);
    ExtentStyle none(0);
    EXPECT_EQ(ScrollBarExtent::widthTwips(&sixteen, 96), 240);
    EXPECT_EQ(ScrollBarExtent::widthTwips(&sixteen, 120), 192);
    EXPECT_EQ(ScrollBarExtent::widthTwips(&none, 96), 195);
    EXPECT_EQ(ScrollBarExtent::widthTwips(nullptr, 96), 195);
    // With no arguments the current style and screen are used; only a positive result is required.
    EXPECT_GT(ScrollBarExtent::widthTwips(), 0);
}

// Never connected, with an empty default entry and an active-connection list that is present but
// empty rather than nullopt.
TEST(NoDialup, isNeverConnected)
{
    NoDialup none;
    EXPECT_FALSE(none.isConnected());
    EXPECT_TRUE(none.defaultEntry().isEmpty());
    ASSERT_TRUE(none.activeConnections().has_value());
    EXPECT_TRUE(none.activeConnections()->isEmpty());
}

} // namespace
