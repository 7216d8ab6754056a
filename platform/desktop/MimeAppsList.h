#pragma once

#include <QString>
#include <QStringList>

// One mimeapps.list file: the [Default Applications] group's entry for a type.
// Changes keep every other line of the file as it was (other groups, other types,
// comments) and are written atomically; a missing file or folder is created.
class MimeAppsList
{
public:
    explicit MimeAppsList(const QString &path);

    // The user's file: $XDG_CONFIG_HOME/mimeapps.list (default ~/.config/mimeapps.list).
    static QString userFilePath();

    QString path() const { return m_path; }

    // The desktop-file ids listed as the type's default applications, in order;
    // empty when the file, the group or the entry is missing.
    QStringList defaultApplications(const QString &mimeType) const;
    // Makes desktopId the type's one default application.
    bool setDefaultApplication(const QString &mimeType, const QString &desktopId);
    // Removes the type's entry; a file without it is left untouched.
    bool removeDefaultApplication(const QString &mimeType);

    QString errorText() const { return m_error; }

private:
    // Replaces (or with an empty value removes) the entry; returns false on a write failure.
    bool rewrite(const QString &mimeType, const QString &value);
    QStringList readLines(bool *exists) const;

    QString m_path;
    QString m_error;
};
