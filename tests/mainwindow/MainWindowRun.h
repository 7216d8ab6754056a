/*
 * Builds a main window for tests: a catalogue of the upgraded layout, shared state pointed at it,
 * scripted message boxes, and options that limit drives to one sample disc image, a fixed default
 * printer and one 1600 by 1000 screen. A test changes catalogue fields with set, then calls create
 * for a bare window or start to also run its Load, and reads fields back with get. CountingLoader
 * and CountingAssignment record each call, so a test can count how often the window used them.
 */
#pragma once

#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/ScreenServices.h"
#include "mainwindow/frmMain.h"
#include "core/MessageBoxes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDir>
#include <QVariant>
#include <memory>

// A loader that counts its runs and shows its screen's frame as a loader does.
class CountingLoader : public ScreenLoader
{
public:
    CountingLoader(MainHost &host, QString frame, QString toolbar, QString statusBar)
        : m_host(host)
        , m_frame(std::move(frame))
        , m_toolbar(std::move(toolbar))
        , m_statusBar(std::move(statusBar))
    {
    }
    void loadScreen(Screen screen) override
    {
        ++loads;
        lastScreen = screen;
        m_host.showScreen(m_frame, m_toolbar, m_statusBar);
    }
    bool leaveScreen() override
    {
        ++leaves;
        // Returns leaveAllowed, which a test sets to false to answer a leave request with a
        // refusal.
        return leaveAllowed;
    }

    int loads = 0;
    int leaves = 0;
    bool leaveAllowed = true;
    Screen lastScreen = Screen::None;

private:
    MainHost &m_host;
    QString m_frame, m_toolbar, m_statusBar;
};

class CountingAssignment : public AssignmentWindows
{
public:
    void closeAssignmentWindows() override { ++closes; }
    int closes = 0;
};

// A catalogue of the current layout, the shared state, scripted message boxes and
// a main window that scans the sample disc images only.
struct MainWindowRun
{
    CatalogueFixture catalogue{CatalogueFixture::Layout::Upgraded};
    AppState state;
    MessageBoxScript boxes;
    frmMainOptions options;
    std::unique_ptr<frmMain> window;

    MainWindowRun()
    {
        // Removes ORVAK_DISC_IMAGES from the process environment before any window is built, so
        // each run starts without it.
        qunsetenv("ORVAK_DISC_IMAGES");
        state.DatabasePath = catalogue.path();
        state.CatalogueDb = catalogue.database();
        options.drives.realDrives = false;
        options.drives.imagePaths = {sampleDisc("tones.cue")};
        options.defaultPrinter = [] { return PrinterChoice{"Office", "Room 2", "Laser 9"}; };
        options.screens = {QRect(0, 0, 1600, 1000)};
    }

    static QString sampleDisc(const QString &name)
    {
        return QDir(qEnvironmentVariable("ORVAK_SHARE_DIR")).filePath("discs/" + name);
    }

    void set(const QString &table, const QString &field, const QVariant &value)
    {
        // With no WHERE clause this writes the value into every row of the table; only the value
        // is bound, the names are quoted into the text.
        catalogue.database()->execute("UPDATE \"" + table + "\" SET \"" + field + "\" = ?", {value});
    }
    QVariant get(const QString &table, const QString &field)
    {
        // The query has no WHERE clause or ordering, so the value comes from whichever row the
        // recordset holds as opened.
        auto rs = catalogue.database()->openRecordset("SELECT \"" + field + "\" FROM \"" + table + "\"", {});
        return rs->value(field);
    }

    frmMain &create()
    {
        // On a second call the new window is built before the assignment destroys the old one.
        window = std::make_unique<frmMain>(state, options);
        return *window;
    }
    frmMain &start()
    {
        create();
        window->Load();
        return *window;
    }
};
