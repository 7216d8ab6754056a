// What a new user meets looking the demo disc up, as pictures: the CDDB Link
// screen on the demo disc, the disc merged from the loopback CDDB server, the
// CD Title view listing it, and a correction stored through Update.
//   orvak_lookup_walkthrough <folder>
// Runs on its own settings folder; the user's settings are never touched.
#include "tests/mainwindow/MainWindowRun.h"

#include "core/VersionText.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "lookup/ui/CustomerPanel.h"
#include "lookup/ui/OnlineCommands.h"
#include "platform/desktop/SettingsStore.h"
#include "player/ui/CDPlayerScreen.h"
#include "tests/fixtures/cddb/CddbTestServer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: orvak_lookup_walkthrough <folder>\n");
        return 2;
    }
    QDir().mkpath(app.arguments().at(1));
    const QDir out(app.arguments().at(1));

    CddbTestServer server;
    if (!server.listen() || server.loadEntries(ORVAK_CDDB_ENTRIES_DIR) == 0) {
        std::fprintf(stderr, "the loopback CDDB server did not start\n");
        return 1;
    }
    SettingsStore store(SettingsStore::applicationName(applicationMajorVersion()));
    store.saveSetting("CDDB", "User Name", "New User");
    store.saveSetting("CDDB", "Server", server.serverSetting());

    MainWindowRun run;
    run.set("Properties", "ItemKey", "1CDDB Link");
    frmMain &w = run.start();
    w.resize(1100, 700);
    w.show();
    QTest::qWaitForWindowExposed(&w);
    auto *player = w.findChild<CDPlayerScreen *>();
    const auto shoot = [&](const char *name) {
        QTest::qWait(200);
        w.grab().save(out.filePath(QString::fromLatin1(name) + ".png"));
    };
    player->CD_Refresh();
    shoot("1-cddb-link-demo-disc");

    auto *commands = w.findChild<OnlineCommands *>();
    QSignalSpy ended(&commands->lookup(), &OnlineLookup::finished);
    w.commands().menuItem("mnuFileLink")->trigger();
    if (ended.isEmpty() && !ended.wait(10000)) {
        std::fprintf(stderr, "the lookup did not end\n");
        return 1;
    }
    shoot("2-demo-disc-merged");

    w.ItemClick("2CD Title");
    shoot("3-view-cd-title");

    w.ItemClick("1CDDB Link");
    player->CD_Refresh();
    auto *screen = w.findChild<CddbLinkScreen *>();
    screen->panel().txtPrice()->setText("12.5");
    screen->panel().txtDisplay()->setText("TONES");
    QTest::mouseClick(screen->panel().cmdUpdate(), Qt::LeftButton);
    shoot("4-corrected-on-cddb-link");

    for (const ShownMessageBox &box : run.boxes.shown())
        std::fprintf(stderr, "box: %s: %s\n", qPrintable(box.title), qPrintable(box.text));
    run.window.reset();
    return 0;
}
