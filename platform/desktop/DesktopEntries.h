#pragma once

#include <QString>
#include <QStringList>

// Desktop entries (.desktop files) the freedesktop way: the applications folders
// of $XDG_DATA_HOME and $XDG_DATA_DIRS, desktop-file ids, and the installation of
// the program's own entry for this user.
class DesktopEntries
{
public:
    // $XDG_DATA_HOME/applications (default ~/.local/share/applications).
    static QString userApplicationsFolder();
    // The user's folder first, then those of $XDG_DATA_DIRS (default /usr/local/share, /usr/share).
    static QStringList applicationFolders();

    // An id as a desktop may name it: a plain file name ending in ".desktop", made of
    // letters, digits and . _ - + @, with no path, blank, separator or control character.
    static bool isValidId(const QString &id);
    // The file of an installed entry ("kde-foo.desktop" may also be kde/foo.desktop),
    // searched in applicationFolders() order; empty when the id is invalid or not found.
    static QString findEntry(const QString &id);
    static bool isInstalled(const QString &id) { return !findEntry(id).isEmpty(); }

    // One argument of an Exec line, quoted and escaped so that the desktop reads it
    // back unchanged; empty when it holds a control character and cannot be written.
    static QString execArgument(const QString &argument);

    // Writes the user's entry <userApplicationsFolder>/<id> from a template entry,
    // replacing the Exec and TryExec keys of its [Desktop Entry] group with execLine
    // and executable. Written atomically. False with errorText on failure.
    static bool installEntry(const QString &templatePath, const QString &id, const QString &executable,
                             const QString &execLine, QString *errorText);
};
