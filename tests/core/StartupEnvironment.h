#pragma once

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

// A private data folder (ORVAK_HOME) and settings store for one test; both are put
// back when it ends. The share folder can be moved too.
class StartupEnvironment
{
public:
    StartupEnvironment()
        : m_oldHome(qgetenv("ORVAK_HOME"))
        , m_hadHome(qEnvironmentVariableIsSet("ORVAK_HOME"))
        , m_oldShare(qgetenv("ORVAK_SHARE_DIR"))
    {
        if (!m_home.isValid() || !m_settings.isValid())
            throw std::runtime_error("no temporary folder");
        qputenv("ORVAK_HOME", QFile::encodeName(m_home.path()));
#ifdef ORVAK_BUILD_SHARE_DIR
        // The build tree's share folder when the test runner did not name one.
        if (qEnvironmentVariableIsEmpty("ORVAK_SHARE_DIR"))
            qputenv("ORVAK_SHARE_DIR", ORVAK_BUILD_SHARE_DIR);
#endif
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    ~StartupEnvironment()
    {
        if (m_hadHome)
            qputenv("ORVAK_HOME", m_oldHome);
        else
            qunsetenv("ORVAK_HOME");
        qputenv("ORVAK_SHARE_DIR", m_oldShare);
    }
    StartupEnvironment(const StartupEnvironment &) = delete;
    StartupEnvironment &operator=(const StartupEnvironment &) = delete;

    QString dataFolder() const
    {
        return m_home.path();
    }
    QString settingsFolder() const
    {
        return m_settings.path();
    }
    QString dataFile(const QString &name) const
    {
        return m_home.filePath(name);
    }
    QString settingsFile() const
    {
        return m_settings.filePath(QStringLiteral("Orvak 2.ini"));
    }
    void setShareFolder(const QString &path)
    {
        qputenv("ORVAK_SHARE_DIR", QFile::encodeName(path));
    }

private:
    QByteArray m_oldHome;
    bool m_hadHome;
    QByteArray m_oldShare;
    QTemporaryDir m_home;
    QTemporaryDir m_settings;
};
