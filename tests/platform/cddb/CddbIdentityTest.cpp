// The user's identity and server choice as the settings keep them.
#include "platform/cddb/CddbIdentity.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points user-scope INI settings at a fresh temporary directory and writes an installation file
// there. Each test therefore starts with no saved identity and a known installation server.
struct SettingsRig
{
    QTemporaryDir dir;
    InstallSettings install;

    explicit SettingsRig(const QByteArray &installIni = "[CDDB]\nServer=cddb.example.org\n")
    {
        // Set before the rig writes any file and before the test builds a SettingsStore.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QFile ini(dir.filePath(QStringLiteral("install.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(installIni);
        ini.close();
        install = InstallSettings::fromFile(ini.fileName());
    }
};

TEST(CddbIdentity, aNewUserIsNotRegisteredAndUsesTheInstallationsServer)
{
    SettingsRig rig;
    SettingsStore store(QStringLiteral("Orvak CDDB Test"));
    const CddbIdentity id = CddbIdentity::load(store, rig.install);
    EXPECT_FALSE(id.isRegistered());
    EXPECT_EQ(id.serverInEffect().toStdString(), "cddb.example.org");
    EXPECT_FALSE(id.submitConsent);
    EXPECT_EQ(id.submitMode, CddbSubmitMode::Test);
}

TEST(CddbIdentity, savedIdentityComesBackAndTheUsersServerWins)
{
    SettingsRig rig;
    SettingsStore store(QStringLiteral("Orvak CDDB Test"));
    CddbIdentity id = CddbIdentity::load(store, rig.install);
    // The spaces around the name are gone when it is loaded back, as the check further down shows.
    id.userName = QStringLiteral("  Ann Lee ");
    id.email = QStringLiteral("ann@example.org");
    id.server = QStringLiteral("127.0.0.1:8880");
    id.submitConsent = true;
    id.submitMode = CddbSubmitMode::Submit;
    ASSERT_TRUE(id.save(store));

    const CddbIdentity back = CddbIdentity::load(SettingsStore(QStringLiteral("Orvak CDDB Test")), rig.install);
    EXPECT_TRUE(back.isRegistered());
    EXPECT_EQ(back.userName.toStdString(), "Ann Lee");
    EXPECT_EQ(back.serverInEffect().toStdString(), "127.0.0.1:8880");
    EXPECT_TRUE(back.submitConsent);
    EXPECT_EQ(back.submitMode, CddbSubmitMode::Submit);

    // Clearing the user's server and saving makes the installation's server the one in effect
    // again.
    CddbIdentity cleared = back;
    cleared.server.clear();
    ASSERT_TRUE(cleared.save(store));
    EXPECT_EQ(CddbIdentity::load(store, rig.install).serverInEffect().toStdString(), "cddb.example.org");
}

TEST(CddbIdentity, theEmailGoesToTheClientOnlyWithConsent)
{
    CddbIdentity id;
    id.userName = QStringLiteral("Ann");
    id.email = QStringLiteral("ann@example.org");
    id.installationServer = QStringLiteral("cddb.example.org");
    // Without consent the e-mail is left out of the client settings, even though it is set.
    EXPECT_TRUE(id.clientSettings(QStringLiteral("2.4")).email.isEmpty());
    id.submitConsent = true;
    const CddbClientSettings s = id.clientSettings(QStringLiteral("2.4"));
    EXPECT_EQ(s.email.toStdString(), "ann@example.org");
    EXPECT_EQ(s.server.toStdString(), "cddb.example.org");
    EXPECT_EQ(s.clientVersion.toStdString(), "2.4");
}

} // namespace
