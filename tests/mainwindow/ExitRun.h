#pragma once

#include "tests/core/ModalWatchdog.h"

#include "MainWindowRun.h"

#include "platform/dao/Engine.h"
#include "platform/dao/Workspace.h"
#include "platform/desktop/DialupBackend.h"
#include "platform/desktop/WaitClock.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A dial-up service whose connection is up until it is hung up.
class FakeDialup : public DialupBackend
{
public:
    bool connected = false;
    int hangUps = 0;
    bool isConnected() override { return connected; }
    QString defaultEntry() override { return QStringLiteral("Provider"); }
    std::optional<QList<DialupConnection>> activeConnections() override
    {
        if (!connected)
            return QList<DialupConnection>();
        return QList<DialupConnection>{{QStringLiteral("h1"), QStringLiteral("Provider")}};
    }
    bool hangUp(const QString &) override
    {
        ++hangUps;
        connected = false;
        return true;
    }
};

// A clock that steps a second per slice and runs a test's code during the first slice.
class SteppingClock : public WaitClock
{
public:
    qint64 now = 0;
    std::function<void()> duringWait;
    qint64 nowMs() const override { return now; }
    void passWhileHandlingEvents(qint64 sliceMs) override
    {
        if (auto run = std::exchange(duringWait, {}))
            run();
        now += std::max<qint64>(sliceMs, 1);
    }
};

// A main window over a fixture catalogue whose exit is observed: the process end,
// the layout saves (a trigger counts the Appearance updates) and the dial-up service.
struct ExitRun : MainWindowRun
{
    int processEnds = 0;
    FakeDialup *dialup = nullptr;
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();

    ExitRun()
    {
        options.endProcess = [this] { ++processEnds; };
        options.makeDialup = [this] {
            auto backend = std::make_unique<FakeDialup>();
            dialup = backend.get();
            dialup->connected = dialupUp;
            return backend;
        };
        options.waitClock = clock;
        // The installed catalogue asks before exiting; the tests that want the question say so.
        set("Properties", "Confirm Exit", false);
        // The remote player stores its place as it unloads; the tests that want it load it.
        set("Properties", "Remote Player", false);
        catalogue.database()->execute("CREATE TABLE \"Layout Saves\" (\"n\" LONG)");
        catalogue.database()->execute("CREATE TRIGGER \"count layout saves\" AFTER UPDATE ON \"Appearance\" "
                                      "BEGIN INSERT INTO \"Layout Saves\" VALUES (1); END");
    }

    bool dialupUp = false;
    ModalWatchdog watchdog; // a box the test did not expect fails it and is closed

    // A fresh handle: the exit closes every database object of the engine.
    std::shared_ptr<dao::Database> reopen()
    {
        return dao::Engine::instance().defaultWorkspace().openDatabase(catalogue.path(), false, false,
                                                                       catalogue.connect());
    }
    QVariant read(const QString &table, const QString &field)
    {
        auto rs = reopen()->openRecordset("SELECT \"" + field + "\" FROM \"" + table + "\"", {});
        return rs->value(field);
    }
    int layoutSaves()
    {
        return reopen()->openRecordset("SELECT COUNT(*) AS \"n\" FROM \"Layout Saves\"", {})->value("n").toInt();
    }

    frmMain &startShown(const QString &itemKey = QStringLiteral("2CD Title"))
    {
        set("Properties", "ItemKey", itemKey);
        start();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    int boxesTitled(const QString &title) const
    {
        int n = 0;
        for (const ShownMessageBox &box : boxes.shown())
            n += box.title == title ? 1 : 0;
        return n;
    }
};
