/*
 * Reads and writes the user's CDDB identity as keys of one settings section, and turns it into the
 * settings a client request uses. load fills every field from the user's store, plus the fallback
 * server from the installation settings; save writes the fields back trimmed, using the same keys
 * and value spellings that load tests for.
 */
#include "platform/cddb/CddbIdentity.h"

#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/SettingsStore.h"

namespace {

const QString Section = QStringLiteral("CDDB");
const QString UserNameKey = QStringLiteral("User Name");
const QString EmailKey = QStringLiteral("E-Mail");
const QString ServerKey = QStringLiteral("Server");
const QString ConsentKey = QStringLiteral("Submit Consent");
const QString ModeKey = QStringLiteral("Submit Mode");

} // namespace

CddbClientSettings CddbIdentity::clientSettings(const QString &clientVersion) const
{
    CddbClientSettings s;
    s.server = serverInEffect();
    s.userName = userName.trimmed();
    // Without consent the e-mail stays empty, so a stored address never reaches the server.
    s.email = submitConsent ? email.trimmed() : QString();
    s.clientVersion = clientVersion;
    return s;
}

CddbIdentity CddbIdentity::load(const SettingsStore &user, const InstallSettings &install)
{
    CddbIdentity id;
    id.userName = user.getSetting(Section, UserNameKey);
    id.email = user.getSetting(Section, EmailKey);
    id.server = user.getSetting(Section, ServerKey);
    id.installationServer = install.value(Section, ServerKey).trimmed();
    // Any value other than exactly "1", a missing key included, reads as no consent.
    id.submitConsent = user.getSetting(Section, ConsentKey) == QLatin1String("1");
    // Only "submit" selects Submit; an empty or unknown value falls back to Test.
    id.submitMode =
        user.getSetting(Section, ModeKey) == QLatin1String("submit") ? CddbSubmitMode::Submit : CddbSubmitMode::Test;
    return id;
}

bool CddbIdentity::save(SettingsStore &user) const
{
    // The writes run in order and && stops at the first failure, so the later keys keep their old
    // stored values.
    return user.saveSetting(Section, UserNameKey, userName.trimmed()) &&
           user.saveSetting(Section, EmailKey, email.trimmed()) &&
           user.saveSetting(Section, ServerKey, server.trimmed()) &&
           user.saveSetting(Section, ConsentKey, submitConsent ? QStringLiteral("1") : QStringLiteral("0")) &&
           user.saveSetting(Section, ModeKey,
                            submitMode == CddbSubmitMode::Submit ? QStringLiteral("submit") : QStringLiteral("test"));
}
