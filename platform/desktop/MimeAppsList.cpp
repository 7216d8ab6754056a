/*
 * Reads and edits the [Default Applications] groups of a mimeapps.list file as plain lines. A
 * lookup takes the first line for a type in any such group. An edit rewrites the whole file: it
 * drops every line for the type in those groups, puts the new entry where the first one stood, or
 * otherwise at the end of the first group or in a new group at the end. An unchanged file is not
 * written, and a change is saved through QSaveFile.
 */
#include "platform/desktop/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QLatin1String defaultGroup("[Default Applications]");

bool isGroupLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// The key of a "key=value" line, or empty for comments and other lines.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        return QString();
    const int eq = t.indexOf(QLatin1Char('='));
    // eq <= 0 also rejects a line that starts with '=', since it has no key.
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    // Called only on lines that have a key, so the '=' is found and the value is everything after
    // it.
    return line.mid(eq + 1).trimmed();
}

} // namespace

MimeAppsList::MimeAppsList(const QString &path)
    : m_path(path)
{
}

QString MimeAppsList::userFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG asks to ignore a relative path here.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/mimeapps.list"));
}

QStringList MimeAppsList::readLines(bool *exists) const
{
    // A missing file and one that cannot be opened both read as no lines; rewrite tells the two
    // apart.
    QFile file(m_path);
    *exists = file.open(QIODevice::ReadOnly);
    if (!*exists)
        return {};
    QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last line behind; writing adds the break again.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList MimeAppsList::defaultApplications(const QString &mimeType) const
{
    bool exists = false;
    const QStringList lines = readLines(&exists);
    bool inDefaults = false;
    for (const QString &line : lines) {
        if (isGroupLine(line)) {
            inDefaults = line.trimmed() == defaultGroup;
            continue;
        }
        // Only the first matching line counts, even if a later default group lists the type again.
        if (inDefaults && keyOf(line) == mimeType) {
            QStringList ids;
            // Empty and blank ids are dropped, e.g. "a.desktop;;b.desktop;" gives a.desktop and
            // b.desktop.
            for (const QString &id : valueOf(line).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!id.trimmed().isEmpty())
                    ids.append(id.trimmed());
            return ids;
        }
    }
    return {};
}

bool MimeAppsList::setDefaultApplication(const QString &mimeType, const QString &desktopId)
{
    // A ';' would split the id into two, and a line break would start a new line, so both are
    // refused.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char(';')) || desktopId.contains(QLatin1Char('\n'))) {
        m_error = QStringLiteral("not a desktop-file id: %1").arg(desktopId);
        return false;
    }
    return rewrite(mimeType, desktopId);
}

bool MimeAppsList::removeDefaultApplication(const QString &mimeType)
{
    return rewrite(mimeType, QString());
}

bool MimeAppsList::rewrite(const QString &mimeType, const QString &value)
{
    m_error.clear();
    bool exists = false;
    const QStringList lines = readLines(&exists);
    // A file that exists but cannot be read is not overwritten, since that would lose its other
    // lines.
    if (!exists && QFileInfo::exists(m_path)) {
        m_error = QStringLiteral("cannot read %1").arg(m_path);
        return false;
    }

    // With an empty value the entry is never written, so the same pass only removes the type.
    const QString entry = mimeType + QLatin1Char('=') + value;
    QStringList out;
    bool inDefaults = false;
    bool written = false; // the new entry is in out
    bool changed = false;
    int defaultsEnd = -1; // where the first [Default Applications] group ends in out
    for (const QString &line : lines) {
        if (isGroupLine(line)) {
            // Records where the first default group ends in out, so that a new entry can be placed
            // inside it.
            if (inDefaults && defaultsEnd < 0)
                defaultsEnd = out.size();
            inDefaults = line.trimmed() == defaultGroup;
            out.append(line);
            continue;
        }
        // Every line for the type in any default group is dropped, and the first one is replaced
        // in place by the new entry.
        if (inDefaults && keyOf(line) == mimeType) {
            changed = true;
            // The first entry is replaced; a repeated one would only confuse readers.
            if (!value.isEmpty() && !written) {
                out.append(entry);
                written = true;
            }
            continue;
        }
        out.append(line);
    }
    // When the file ends inside the first default group, that group ends at the end of out.
    if (inDefaults && defaultsEnd < 0)
        defaultsEnd = out.size();

    if (!value.isEmpty() && !written) {
        changed = true;
        // With no default group, a new one is appended, set apart from earlier text by one blank
        // line.
        if (defaultsEnd < 0) {
            if (!out.isEmpty() && !out.last().trimmed().isEmpty())
                out.append(QString());
            out.append(defaultGroup);
            out.append(entry);
        } else {
            // At the end of the group, before the blank lines that part it from the next.
            int at = defaultsEnd;
            // Steps back over blank lines. For example, with out = ["[Default Applications]",
            // "a=x", "", "[Added Associations]"] and defaultsEnd 3, at becomes 2, so the entry
            // follows a=x.
            while (at > 0 && out.at(at - 1).trimmed().isEmpty() && !isGroupLine(out.at(at - 1)))
                --at;
            out.insert(at, entry);
        }
    }
    // When nothing was removed or added, the file is left untouched, and it is not created if
    // missing.
    if (!changed)
        return true;

    // The config folder may not exist yet for a new user; mkpath creates it along with its
    // parents.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
