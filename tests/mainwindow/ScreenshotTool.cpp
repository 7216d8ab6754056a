// Takes a picture of every screen of the main window on a sample catalogue, for
// checking the layout by eye: orvak_mainwindow_screenshots <folder> [width height]
#include "core/AppState.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/frmMain.h"
#include "platform/dao/Database.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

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

    CatalogueFixture catalogue(CatalogueFixture::Layout::Upgraded);
    catalogue.addFaultRows();
    // Two discs in a magazine, so that every View screen shows rows.
    catalogue.addMagazine(QStringLiteral("Living Room"), 20);
    for (const auto &[title, slot] : {std::pair{"Abbey Road", 1}, std::pair{"The Wall", 2}})
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"Magazine\" = ?, \"Slot\" = ? WHERE \"CD Title\" = ?"),
            {QStringLiteral("Living Room"), slot, QString::fromLatin1(title)});
    catalogue.database()->execute(QStringLiteral("UPDATE \"Properties\" SET \"Magazine Assign\" = 1"));
    AppState state;
    state.DatabasePath = catalogue.path();
    state.CatalogueDb = catalogue.database();
    MessageBoxScript boxes;
    boxes.queueAnswer(MsgAnswer::No); // no drive found: do not look again

    frmMain window(state);
    window.Load();
    window.show();
    if (args.size() >= 4)
        window.resize(args.at(2).toInt(), args.at(3).toInt());
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("The window was not exposed; the pictures may be empty.");
    QTest::qWait(200);

    for (const NavItem &item : NavigationItems::items()) {
        window.obrMain().call(QStringLiteral("ChangeGroup"), {item.group()});
        window.ItemClick(item.key);
        // The player screens show the disc at the poll's next tick.
        QTest::qWait(item.group() == QLatin1String("1") ? 1300 : 100);
        QString name = item.key;
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        window.grab().save(out.filePath(name + QStringLiteral(".png")));
    }
    return 0;
}
