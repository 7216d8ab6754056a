#pragma once

#include <QString>

// Puts the catalogue in place on the first start for this user: when no catalogue
// file exists at the given path, it is created from the installed template script
// (catalogue.sql in the share folder) and guarded by the installation's password.
// An existing file is never touched; what an earlier creation cut off part-way left
// beside it is removed, so the caller must hold the program's instance lock.
// Failures reach the caller as dao::Error.
class CatalogueInstaller
{
public:
    CatalogueInstaller(QString templatePath, QString password);

    // True when a catalogue was created, false when one was there already.
    bool installIfMissing(const QString &databasePath) const;

private:
    QString m_templatePath;
    QString m_password;
};
