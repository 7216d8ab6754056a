// Takes a picture of every window of the program (every screen of the main window,
// the start-up window, the boxes, Find, help and the bar's property page) on a
// sample catalogue, for checking the layout by eye:
//   orvak_mainwindow_screenshots <folder> [width height]
// Texts that do not fit are listed on the standard error as well.
#include "platform/desktop/TextFit.h"
#include "tests/mainwindow/WindowWalk.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        qCritical("usage: %s <folder> [width height]", qPrintable(args.first()));
        return 2;
    }
    QDir().mkpath(args.at(1));
    const QDir out(args.at(1));

    int faults = 0;
    for (const QString &name : WindowWalk::names()) {
        WindowWalk walk;
        if (args.size() >= 4)
            walk.mainWindow().resize(args.at(2).toInt(), args.at(3).toInt());
        QWidget *window = walk.open(name);
        if (!window) {
            std::fprintf(stderr, "%s: cannot be opened\n", qPrintable(name));
            ++faults;
            continue;
        }
        // The player screens show the disc at the poll's next tick.
        QTest::qWait(name.startsWith(QLatin1String("frmMain 1")) ? 1300 : 100);
        QString file = name;
        file.replace(QLatin1Char(' '), QLatin1Char('_'));
        window->grab().save(out.filePath(file + QStringLiteral(".png")));
        for (const TextFit::Fault &fault : WindowWalk::faults(window)) {
            std::fprintf(stderr, "%s\n", qPrintable(fault.describe()));
            ++faults;
        }
        walk.close(window);
    }
    return faults == 0 ? 0 : 1;
}
