/*
 * Gives one test its own XDG folders under a temporary directory. Construction saves the three
 * variables and points them there; destruction puts each back. The helpers write and read desktop
 * entries and mimeapps.list at the paths those variables now name. Every path is built from
 * m_root, so every file the helpers write lands inside the sandbox.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>

// A private desktop for one test: XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DATA_DIRS
// point into a temporary folder (so the machine's own applications stay out of
// sight) and get their old values back at the end.
class XdgSandbox
{
public:
    XdgSandbox()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // qgetenv gives an empty value both for an unset variable and for one set to empty, so
            // this flag is what lets the destructor tell the two apart.
            m_had[i] = qEnvironmentVariableIsSet(names[i]);
            m_old[i] = qgetenv(names[i]);
        }
        qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", systemData().toLocal8Bit());
        // Only the system applications folder exists from the start; writeMimeApps makes the
        // config folder when it first writes.
        QDir().mkpath(systemData() + QStringLiteral("/applications"));
    }
    // Runs before the members are destroyed, so the variables stop pointing at the folder before
    // QTemporaryDir removes it.
    ~XdgSandbox()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (m_had[i])
                qputenv(names[i], m_old[i]);
            else
                qunsetenv(names[i]);
        }
    }

    QString configHome() const { return m_root.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_root.path() + QStringLiteral("/data"); }
    QString systemData() const { return m_root.path() + QStringLiteral("/system"); }
    QString mimeAppsPath() const { return configHome() + QStringLiteral("/mimeapps.list"); }
    QString userEntryPath(const QString &id) const { return dataHome() + QStringLiteral("/applications/") + id; }

    // Installs a desktop entry in the system's applications folder (relative path allowed).
    void installSystemEntry(const QString &relativePath) const
    {
        // The relative path may hold subfolders, e.g. "kde/player.desktop"; mkpath on its parent
        // makes them first.
        const QString path = systemData() + QStringLiteral("/applications/") + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        write(path, "[Desktop Entry]\nType=Application\nName=Player\nExec=player %U\n"
                    "MimeType=x-content/audio-cdda;\n");
    }
    void writeMimeApps(const QByteArray &text) const
    {
        QDir().mkpath(configHome());
        write(mimeAppsPath(), text);
    }
    QByteArray readMimeApps() const { return read(mimeAppsPath()); }

    // A file that cannot be opened is left unwritten, and nothing reports it.
    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    // Returns an empty array when the file is missing or unreadable.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static constexpr std::array<const char *, 3> names{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QTemporaryDir m_root;
    std::array<bool, 3> m_had{};
    std::array<QByteArray, 3> m_old;
};
