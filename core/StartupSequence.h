#pragma once

#include <QString>

#include <functional>
#include <memory>

class AppState;
class SingleInstance;
class SplashView;

namespace dao {
class DataControl;
}

// What the start-up window does, without the window: the load (single instance,
// paths, the catalogue put in place on a first start and opened with the password,
// the schema upgrade, the version texts) and the continue step (the conversion of a
// previous edition's catalogue, the version check, the main window, closing).
//
//   StartupSequence startup(state);
//   startup.setShowMainWindow([&] { mainWindow.show(); });
//   switch (startup.load()) { ... }          // frmSplash.Load
//   startup.cmdStart_Click();                 // one second later
//
// The object holds the single-instance lock; keep it for the whole run.
class StartupSequence
{
public:
    enum class LoadResult
    {
        Continue,       // the catalogue is open; the window is shown and the timer runs
        SecondInstance, // another instance runs: end at once with exit code 0
        Failed,         // the error box was shown: end with a non-zero exit code
    };

    explicit StartupSequence(AppState &state);
    ~StartupSequence();

    // Shows the main window (frmMain); called once by the continue step.
    void setShowMainWindow(std::function<void()> show) { m_showMainWindow = std::move(show); }
    void setView(SplashView *view) { m_view = view; }
    // The program's version; the build's version unless a test sets another.
    void setProgramVersion(int major, int minor);

    LoadResult load();
    void cmdStart_Click();

    // The exit code for a load that did not continue.
    int exitCode() const { return m_exitCode; }

    QString SettingsAppName;
    QString VersionText;
    QString RecordedVersion;
    QString OldDatabasePath;

    // The start-up window's data controls on Version, Appearance and Properties.
    dao::DataControl &datVersion() { return *m_datVersion; }
    dao::DataControl &datAppearance() { return *m_datAppearance; }
    dao::DataControl &datSplash1() { return *m_datSplash1; }

private:
    LoadResult fail(const QString &text);
    void Check_Old_Database();
    void Check_FirstTime();
    void keepOldDatabase(int rowsNotConverted, bool passesComplete);
    void closeControls();

    AppState &m_state;
    SplashView *m_view = nullptr;
    std::function<void()> m_showMainWindow;
    int m_major;
    int m_minor;
    QString m_programFolder;
    QString m_password;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<dao::DataControl> m_datVersion;
    std::unique_ptr<dao::DataControl> m_datAppearance;
    std::unique_ptr<dao::DataControl> m_datSplash1;
    int m_exitCode = 0;
    bool m_continued = false;
};
