// Names and places the system gives (printers, disc images, why a drive cannot
// play) are shown as typed on the main window: markup in them is text.
#include "MainWindowRun.h"

#include "tests/fixtures/ShownText.h"
#include "views/reportwindows/ReportsScreen.h"
#include "views/reportwindows/frmPrintSetup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What the Print button's tip shows when the pointer rests on the button.
ShownText::Shown printTip(frmMain &w)
{
    QAction *print = w.commands().toolbarButton("tbrView", "Print");
    for (QObject *shown : print ? print->associatedObjects() : QObjectList()) {
        if (auto *button = qobject_cast<QToolButton *>(shown))
            return ShownText::toolTip(button, button->rect().center());
    }
    return {};
}

struct PrinterCase
{
    QString name;
    QString place;
};

const PrinterCase printerCases[] = {
    {"<b>Office</b>", "<font size=7>Room 2</font>"},
    {"Hall & Stairs", "a < b & c"},
    {"&lt;b&gt; Laser", "<i>Attic</i>"},
    {"Office", "Room 2"},
};

TEST(ShownAsTyped, printButtonTip_namesTheDefaultPrinterAsTyped)
{
    for (const PrinterCase &c : printerCases) {
        SCOPED_TRACE(c.name.toStdString());
        MainWindowRun run;
        run.options.defaultPrinter = [c] { return PrinterChoice{c.name, c.place, "Laser 9"}; };
        run.set("Properties", "ItemKey", "2CD Title");
        frmMain &w = run.start();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const ShownText::Shown tip = printTip(w);
        ASSERT_TRUE(tip.found);
        EXPECT_EQ(tip.text, "Print (" + c.name + ")");
        EXPECT_FALSE(tip.formatted);
    }
}

// Print Setup shows where the printer is as typed, and the Print button's tip then
// names the printer chosen as typed.
TEST(ShownAsTyped, printSetup_showsThePrintersPlace_andThePrintTipItsName)
{
    MainWindowRun run;
    run.catalogue.addDisc("Kind Of Blue", "Miles Davis", "Jazz");
    run.set("Properties", "ItemKey", "2Reports");
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *screen = w.findChild<ReportsScreen *>();
    ASSERT_NE(screen, nullptr);
    for (const PrinterCase &c : printerCases) {
        SCOPED_TRACE(c.name.toStdString());
        screen->setPrinterList([c] {
            return QList<PrinterEntry>{{c.name, c.place, "Laser 9"}, {"Other", "Hall", "Ink"}};
        });
        ShownText::Shown place;
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<frmPrintSetup *>(QApplication::activeModalWidget())) {
                // Chosen in the name box as a user chooses: the box's activation.
                for (const QString &name : {QString("Other"), c.name}) {
                    QComboBox *box = d->cmbPrinter();
                    box->setCurrentIndex(box->findText(name));
                    emit box->activated(box->currentIndex());
                }
                place = ShownText::of(d->lblPort());
                d->cmdOK_Click();
            }
        });
        w.commands().menuItem("mnuFilePrintSetup")->trigger();
        ASSERT_TRUE(place.found);
        EXPECT_EQ(place.text, c.place);
        EXPECT_FALSE(place.formatted);
        ASSERT_EQ(run.state.PrinterName, c.name);
        const ShownText::Shown tip = printTip(w);
        EXPECT_EQ(tip.text, "Print (" + c.name + ")");
        EXPECT_FALSE(tip.formatted);
    }

    // A report printer no longer offered: its place shows beside the name box.
    run.state.PrinterName = "<b>Gone</b>";
    run.state.PrinterPort = "<b>Cellar</b>";
    frmPrintSetup dialog(run.state, w, {{"Office", "Room 2", "Laser 9"}});
    EXPECT_EQ(dialog.cmbPrinter()->placeholderText(), "<b>Gone</b>");
    const ShownText::Shown place = ShownText::of(dialog.lblPort());
    EXPECT_EQ(place.text, "<b>Cellar</b>");
    EXPECT_FALSE(place.formatted);
}

// The Drives menu's tip on each item names the disc image, or tells why it cannot play.
TEST(ShownAsTyped, drivesMenuTips_showImageNamesAndProblemsAsTyped)
{
    QTemporaryDir dir;
    const QString named = dir.filePath("<b>Tones & more.cue");
    ASSERT_TRUE(QFile::copy(MainWindowRun::sampleDisc("tones.cue"), named));
    ASSERT_TRUE(QFile::copy(MainWindowRun::sampleDisc("tones.bin"), dir.filePath("tones.bin")));
    const QString broken = dir.filePath("<i>broken.cue");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("FILE \"<u>missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    }
    MainWindowRun run;
    run.options.drives.imagePaths = {named, broken};
    frmMain &w = run.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu *menu = w.commands().menuItem("mnuDrives")->menu();
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    ASSERT_EQ(ShownText::caption(items.at(0)->text()), "<b>Tones & more.cue") << items.at(0)->text().toStdString();
    ASSERT_TRUE(items.at(1)->statusTip().contains("<u>missing.bin")) << items.at(1)->statusTip().toStdString();

    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (const auto &[item, told] :
         {std::pair{items.at(0), QString("<b>Tones & more.cue")}, std::pair{items.at(1), items.at(1)->statusTip()}}) {
        SCOPED_TRACE(told.toStdString());
        const ShownText::Shown tip = ShownText::toolTip(menu, menu->actionGeometry(item).center());
        ASSERT_TRUE(tip.found);
        EXPECT_EQ(tip.text, told);
        EXPECT_FALSE(tip.formatted);
    }
    menu->close();
}

} // namespace
