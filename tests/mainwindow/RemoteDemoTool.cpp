// What a new user does with the player, step by step, on the demo disc in a
// real main window, with a picture of the windows after each step:
//   orvak_remote_demo <folder>
// Plays the demo disc (no sound card needed: the times move all the same),
// drags the volume slider (the mixer's value is printed: the test mixer card
// when ALSA_CONFIG_PATH names its configuration), mutes, minimizes the main
// window and drives the disc from the remote player.
#include "tests/mainwindow/MainWindowRun.h"

#include "player/ui/CDPlayerScreen.h"
#include "player/ui/frmRemote.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString mixerValue()
{
    QFile file(qEnvironmentVariable("ORVAK_TEST_MIXER"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QStringLiteral("(no test mixer card)");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        qCritical("usage: %s <folder>", qPrintable(app.arguments().first()));
        return 2;
    }
    QDir().mkpath(app.arguments().at(1));
    const QDir out(app.arguments().at(1));

    MainWindowRun run;
    run.set("Properties", "ItemKey", "1CD Player");
    frmMain &w = run.start();
    w.show();
    QTest::qWaitForWindowExposed(&w);
    auto *player = w.findChild<CDPlayerScreen *>();
    auto *remote = player ? dynamic_cast<frmRemote *>(player->remotePlayer().window()) : nullptr;
    if (!remote) {
        std::fprintf(stderr, "the remote player was not loaded\n");
        return 1;
    }
    int step = 0;
    auto shot = [&](const char *what) {
        QTest::qWait(300);
        const QString name = QStringLiteral("%1-%2").arg(++step, 2, 10, QLatin1Char('0')).arg(QLatin1String(what));
        w.grab().save(out.filePath(name + QStringLiteral("-main.png")));
        if (remote->isVisible())
            remote->grab().save(out.filePath(name + QStringLiteral("-remote.png")));
        const QString time = w.findChild<QLabel *>(QStringLiteral("lblTime"))->text();
        std::printf("%-22s time \"%s\", remote time \"%s\", status \"%s\", caption \"%s\", mixer %s\n", what,
                    qPrintable(time), qPrintable(remote->findChild<QLabel *>(QStringLiteral("lblTime"))->text()),
                    qPrintable(w.panelText(QStringLiteral("sbrPlayer"), QStringLiteral("Message"))),
                    qPrintable(w.windowTitle()), qPrintable(mixerValue()));
    };

    QTest::qWait(1500); // the poll reads the demo disc
    shot("disc-read");
    player->frame().transportButton(QStringLiteral("Play"))->trigger();
    QTest::qWait(2500);
    shot("playing");

    auto *slider = w.findChild<QSlider *>(QStringLiteral("sliVolume"));
    const QRect groove = slider->rect();
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(groove.width() / 2, groove.height() / 2));
    QTest::mouseMove(slider, QPoint(groove.width() - 4, groove.height() / 2));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(groove.width() - 4, groove.height() / 2));
    shot("volume-dragged");

    w.runOperation(QStringLiteral("mnuPlayerMute"));
    shot("muted");

    w.showMinimized();
    player->showRemotePlayer();
    QTest::qWaitForWindowExposed(remote);
    QTest::qWait(1200);
    shot("minimized-remote-shown");
    remote->button(QStringLiteral("Next"))->trigger();
    QTest::qWait(1500);
    shot("remote-next");
    remote->button(QStringLiteral("Pause"))->trigger();
    shot("remote-pause");
    remote->button(QStringLiteral("Mute"))->trigger();
    remote->button(QStringLiteral("Play"))->trigger();
    QTest::qWait(1200);
    shot("remote-unmute-play");
    remote->showMinimized();
    QTest::qWait(1200);
    std::printf("remote minimized, caption \"%s\"\n", qPrintable(remote->windowTitle()));
    w.runOperation(QStringLiteral("mnuFileExit"));
    return 0;
}
