/*
 * Finds and writes freedesktop desktop entries. Folder lookups read XDG_DATA_HOME and
 * XDG_DATA_DIRS at each call. findEntry checks an id, then walks applicationFolders() in order,
 * using findUnder to treat dashes in the id as subfolders. execArgument quotes one Exec argument.
 * installEntry copies a template entry line by line, puts the given Exec and TryExec right after
 * the first [Desktop Entry] header, drops the template's own ones from that group, and saves the
 * result through QSaveFile.
 */
#include "platform/desktop/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// XDG asks to ignore relative paths in these variables.
QString absoluteOr(const QString &value, const QString &fallback)
{
    // An unset, empty or relative variable falls back to the default, e.g. XDG_DATA_HOME="share"
    // gives ~/.local/share.
    return (value.isEmpty() || QDir::isRelativePath(value)) ? fallback : value;
}

// "a-b-c.desktop" under folder: a-b-c.desktop, a/b-c.desktop, a/b/c.desktop, a-b/c.desktop.
QString findUnder(const QString &folder, const QString &name)
{
    const QString direct = folder + QLatin1Char('/') + name;
    if (QFileInfo(direct).isFile())
        return direct;
    // Each dash in turn, left to right, is tried as a folder separator, recursing on the rest: for
    // "a-b-c.desktop" it tries a/ with "b-c.desktop", then a-b/ with "c.desktop". A dash at the
    // very start ends the loop, so no empty folder name is used.
    for (int dash = name.indexOf(QLatin1Char('-')); dash > 0; dash = name.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString sub = folder + QLatin1Char('/') + name.left(dash);
        if (QFileInfo(sub).isDir()) {
            // The first match wins: the direct file first, then splits at earlier dashes before
            // later ones.
            const QString found = findUnder(sub, name.mid(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

bool isGroupLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

QString keyOf(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    // Only the text before the first '=' counts, and it is trimmed, so "Exec =x" is still an Exec
    // line.
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

} // namespace

QString DesktopEntries::userApplicationsFolder()
{
    const QString base =
        absoluteOr(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath() + QStringLiteral("/.local/share"));
    // cleanPath removes doubled or trailing slashes, e.g. "/x/" gives /x/applications.
    return QDir::cleanPath(base + QStringLiteral("/applications"));
}

QStringList DesktopEntries::applicationFolders()
{
    QStringList folders{userApplicationsFolder()};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share/:/usr/share/");
    // Empty parts from "::" or a trailing ':' are skipped, and relative parts are ignored. A
    // folder that is already listed after cleanPath is added only once, so the user's folder keeps
    // first place.
    for (const QString &dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isRelativePath(dir))
            continue;
        const QString folder = QDir::cleanPath(dir + QStringLiteral("/applications"));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

bool DesktopEntries::isValidId(const QString &id)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+@-]*\\.desktop$"));
    // The length limit and the anchored pattern reject '/', blanks and a leading dot or dash, so
    // an id is always a single file name.
    return id.size() <= 255 && valid.match(id).hasMatch();
}

QString DesktopEntries::findEntry(const QString &id)
{
    if (!isValidId(id))
        return QString();
    // Folders are searched in priority order, so a user entry hides a system entry with the same
    // id.
    for (const QString &folder : applicationFolders()) {
        const QString found = findUnder(folder, id);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString DesktopEntries::execArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        // A control character cannot be written in an Exec line, so the whole argument is refused
        // rather than altered.
        if (c.category() == QChar::Other_Control)
            return QString();
        // Inside double quotes: " ` $ \ take a backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A literal percent sign is written twice (field codes start with one).
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // For example, /a$b becomes "/a\$b" here and "/a\\$b" after the doubling below.
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The value of a string key escapes its backslashes once more.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

bool DesktopEntries::installEntry(const QString &templatePath, const QString &id, const QString &executable,
                                  const QString &execLine, QString *errorText)
{
    // Every failure goes through this lambda, so errorText is set only on failure and may be null.
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (!isValidId(id))
        return fail(QStringLiteral("not a desktop-file id: %1").arg(id));
    auto hasControl = [](const QString &text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    // Control characters would break the line-based file, so they are refused here as well as in
    // execArgument.
    if (execLine.isEmpty() || hasControl(execLine) || executable.isEmpty() || hasControl(executable))
        return fail(QStringLiteral("the program's command cannot be written in a desktop entry"));

    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(templatePath, source.errorString()));
    // The text is split on '\n' only, so a '\r' stays in its line and is written back unchanged.
    const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));

    // TryExec names the file itself: a string value, only its backslashes escaped.
    const QString tryExec = QString(executable).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    QStringList out;
    bool inEntry = false;
    bool sawEntry = false;
    for (const QString &line : lines) {
        if (isGroupLine(line)) {
            // Only the first [Desktop Entry] group is edited; a later group with that name is
            // copied as it stands, with its Exec kept.
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]") && !sawEntry;
            sawEntry = sawEntry || inEntry;
            out.append(line);
            if (inEntry) {
                // The new keys go right after the header, so they are present even when the
                // template had none.
                out.append(QStringLiteral("Exec=") + execLine);
                out.append(QStringLiteral("TryExec=") + tryExec);
            }
            continue;
        }
        const QString key = keyOf(line);
        // The template's own Exec and TryExec in that group are dropped. Localized forms such as
        // Exec[xx] have a different key, so they are kept.
        if (inEntry && (key == QLatin1String("Exec") || key == QLatin1String("TryExec")))
            continue;
        out.append(line);
    }
    if (!sawEntry)
        return fail(QStringLiteral("%1 has no [Desktop Entry] group").arg(templatePath));
    // Trailing blank lines are removed so that the written file ends with exactly one line break.
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();

    const QString folder = userApplicationsFolder();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    // QSaveFile writes a temporary file and renames it on commit; if writing fails, the old entry
    // stays in place.
    QSaveFile target(folder + QLatin1Char('/') + id);
    if (!target.open(QIODevice::WriteOnly))
        return fail(target.errorString());
    target.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!target.commit())
        return fail(target.errorString());
    return true;
}
