#pragma once

#include "platform/cddb/CddbClient.h"

#include <QString>

class InstallSettings;
class SettingsStore;

// Who the user is towards the CDDB server and which server to ask, kept in the
// user's settings ([CDDB]); the server falls back to the installation's
// install.ini [CDDB] Server when the user has set none. The open protocol has no
// registration: a user counts as registered once a user name is set.
struct CddbIdentity
{
    QString userName;
    QString email;
    QString server;             // the user's own choice; empty: the installation's
    QString installationServer; // read from install.ini, never stored by the user
    bool submitConsent = false; // the user agreed to send the e-mail with submissions
    CddbSubmitMode submitMode = CddbSubmitMode::Test;

    bool isRegistered() const { return !userName.trimmed().isEmpty(); }
    QString serverInEffect() const { return server.trimmed().isEmpty() ? installationServer : server.trimmed(); }

    // The client's settings for this identity.
    CddbClientSettings clientSettings(const QString &clientVersion) const;

    static CddbIdentity load(const SettingsStore &user, const InstallSettings &install);
    // False (the store's errorText() says why) when the settings cannot be written.
    bool save(SettingsStore &user) const;
};
