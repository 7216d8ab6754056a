#pragma once

#include "platform/desktop/TextFit.h"
#include "tests/mainwindow/MainWindowRun.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Every window the program has, opened the way a user opens it, on a sample
// catalogue with magazines in use. The text-fit test and the screenshot tool walk
// this list; a new window joins by adding its line to WindowWalk::windows().
class WindowWalk
{
public:
    // The screens the main window places itself on: a large one of its own, whatever
    // the platform has, or the platform's screens as they are.
    enum class Screens
    {
        Large,
        Platform
    };
    explicit WindowWalk(Screens screens = Screens::Large);
    ~WindowWalk();

    frmMain &mainWindow() { return *m_run.window; }
    MainWindowRun &run() { return m_run; }
    // Keeps an object alive until the walk ends (after every window it opened is gone).
    void keep(std::shared_ptr<void> object) { m_kept.push_back(std::move(object)); }

    using Opener = std::function<QWidget *(WindowWalk &)>;
    struct Entry
    {
        QString name;
        Opener open;
    };
    static QList<Entry> windows();
    static QStringList names();
    static Entry entry(const QString &name);

    // Opens the named window and waits until it is shown.
    QWidget *open(const QString &name);
    // Every text of the window that does not fit, and every overlap (TextFit's check,
    // and the captions of the navigation bars on it).
    static QList<TextFit::Fault> faults(const QWidget *window);
    // Closes what open() showed (the main window stays).
    void close(QWidget *window);

private:
    MainWindowRun m_run;
    std::vector<std::shared_ptr<void>> m_kept;
};
