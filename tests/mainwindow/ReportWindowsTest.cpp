// The Reports screen and the report windows on the real main window: the boxes run in
// order, the preview, the export dialog, printing into a PDF, Print Setup and exit.
#include "MainWindowRun.h"

#include "core/ui/HelpDialog.h"
#include "core/ui/WindowPlacement.h"

#include "views/reportwindows/DialogScript.h"
#include "views/reportwindows/ReportViewer.h"
#include "views/reportwindows/ReportsScreen.h"
#include "views/reportwindows/frmExport.h"
#include "views/reportwindows/frmPreview.h"
#include "views/reportwindows/frmPrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include "platform/desktop/Twips.h"
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh MainWindowRun whose catalogue holds two discs and one track before the
// window starts, plus a DialogScript for file and print dialogs. Several tests make their own
// DialogScript per case and count only on that one, so each case's counts start at zero.
class ReportWindows : public ::testing::Test
{
protected:
    // The discs and the track must be in the catalogue before start() opens the main window, and
    // SetUp runs before every test body.
    void SetUp() override
    {
        run.catalogue.addDisc("Kind Of Blue", "Miles Davis", "Jazz");
        run.catalogue.addDisc("Abbey Road", "Beatles, The", "Rock");
        run.catalogue.addTrack("Abbey Road", 1, "Come Together", 4, 20);
    }

    // The ItemKey property decides the first screen, so it must be stored before run.start().
    // Waiting for the window to be exposed lets the focus and frame checks see a mapped window.
    // The ReportsScreen child is found even when the first screen is "2CD Title", which is how the
    // Print Setup test gets its screen. findChild gives null if there is none, so callers assert
    // on it.
    ReportsScreen *start(const QString &itemKey = "2Reports")
    {
        run.set("Properties", "ItemKey", itemKey);
        frmMain &w = run.start();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w.findChild<ReportsScreen *>();
    }
    // The texts come back in the order of the given ids, so passing ReportCatalog::runOrder()
    // checks the order in which the runner goes through the reports.
    static QStringList boxTexts(ReportsScreen *screen, const QList<ReportId> &ids)
    {
        QStringList out;
        for (ReportId id : ids)
            out << screen->box(id)->text();
        return out;
    }
    // Close alone is not enough: the events processed after it deliver whatever the close queued.
    // That includes the next checked report's preview and the deletion that nulls a QPointer, so
    // tests can check the outcome right after.
    static void closeWindow(QWidget *w)
    {
        w->close();
        QCoreApplication::processEvents();
    }

    // The main window harness: its state, message boxes, options, catalogue and stored properties.
    MainWindowRun run;
    DialogScript dialogs;
};

// The Reports screen lists its eleven boxes in run order, shows the report commands and hides the
// ones that don't apply to it.
TEST_F(ReportWindows, reportsScreen_showsItsBoxesAndCommands)
{
    ReportsScreen *screen = start();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(run.state.CurrentScreen, Screen::Reports);
    EXPECT_EQ(boxTexts(screen, ReportCatalog::runOrder()),
              (QStringList{"CD Inventory List", "CD Titles", "CDs by Artist", "CDs by Music Style", "CD  by Magazine",
                           "Tracks by CD Title", "All Artists", "All CDs", "All Music Styles", "All Magazines",
                           "All Tracks"}));
    EXPECT_TRUE(run.window->commands().menuItem("mnuFilePreview")->isVisible());
    EXPECT_FALSE(run.window->commands().toolbarButton("tbrView", "Find")->isVisible());
    // Selected Item, Mag Assign with its separator, Find and Refresh are hidden; the
    // separators around Find and Refresh stay.
    QStringList shown;
    // Only visible actions are kept, with each separator written as "|". The expected "Print
    // Preview | | Exit | Help" thus means the Print and Preview buttons, then two separators left
    // side by side where Find and Refresh were hidden, then Exit and Help.
    for (QAction *action : run.window->commands().toolbar("tbrView")->actions()) {
        if (action->isVisible())
            shown << (action->isSeparator() ? "|" : action->property("Key").toString());
    }
    EXPECT_EQ(shown.join(' ').toStdString(), "Print Preview | | Exit | Help");
    EXPECT_EQ(run.window->panelText("sbrEdit", "Message"), "Check box(es), then click Print, Preview or File|Export.");
    // Each box is at least as wide as its size hint, so no caption is cut off.
    for (ReportId id : ReportCatalog::runOrder())
        EXPECT_GE(screen->box(id)->width(), screen->box(id)->sizeHint().width());
}

// The first box takes the focus whichever way the screen is reached: at start-up
// and back from another screen.
TEST_F(ReportWindows, reportsScreen_givesItsFirstBoxTheFocus)
{
    ReportsScreen *screen = start();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(run.window->focusWidget(), screen->box(ReportId::Inventory));

    // Moving the focus to another box first makes the later check prove that the screen gives the
    // focus back to the first box, rather than just keeping it.
    screen->box(ReportId::AllCDs)->setFocus();
    run.window->ItemClick("2CD Title");
    run.window->ItemClick("2Reports");
    // The processing lets the focus change queued by the screen switch take effect before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(run.window->focusWidget(), screen->box(ReportId::Inventory));
}

// The reports are checked as All Tracks first and CD Titles second, yet the first preview is "CD
// Titles". The runner follows ReportCatalog::runOrder(), not the order of checking.
TEST_F(ReportWindows, checkedReportsPreviewOneAfterTheOther_andAreUnchecked)
{
    ReportsScreen *screen = start();
    screen->box(ReportId::AllTracks)->setChecked(true);
    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(screen->preview(), nullptr);
    EXPECT_EQ(screen->preview()->windowTitle(), "CD Titles");
    // A preview holds built pages, not just an empty window.
    EXPECT_FALSE(screen->preview()->viewer()->pages().pages.isEmpty());

    // A second command while the preview is open builds nothing.
    QPointer<frmPreview> first = screen->preview();
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    EXPECT_EQ(screen->preview(), first.data());

    // Closing the first preview moves the run on: the next checked report, All Tracks, opens, and
    // the finished box is unchecked.
    closeWindow(first);
    ASSERT_NE(screen->preview(), nullptr);
    EXPECT_EQ(screen->preview()->windowTitle(), "All Tracks");
    EXPECT_FALSE(screen->box(ReportId::CDs)->isChecked());
    closeWindow(screen->preview());
    EXPECT_FALSE(screen->box(ReportId::AllTracks)->isChecked());
    // After the last preview the runner is idle, and ReportAction still names the action of that
    // run.
    EXPECT_FALSE(screen->runner().isRunning());
    EXPECT_EQ(run.state.ReportAction, "Preview");
}

// Without a print server the PDF file printer is the report printer: preview opens,
// Print and the Print button write the PDF file the user names, and Print Setup offers it.
TEST_F(ReportWindows, noPrintServer_previewsAndPrintsToAPdfFile)
{
    QTemporaryDir dir;
    // An empty default printer together with an empty printer list makes the report printer "PDF
    // File", and that name shows in the Print tool tip.
    run.options.defaultPrinter = [] { return PrinterChoice{}; };
    ReportsScreen *screen = start();
    // This list is what Print Setup offers later in this test.
    screen->setPrinterList([] { return QList<PrinterEntry>{}; });
    EXPECT_EQ(run.state.PrinterName, "PDF File");
    EXPECT_EQ(run.window->commands().toolbarButton("tbrView", "Print")->toolTip(), "Print (PDF File)");

    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    ASSERT_NE(screen->preview(), nullptr);
    EXPECT_EQ(screen->preview()->windowTitle(), "CD Titles");
    closeWindow(screen->preview());
    // Previewing on the PDF file printer raises no message box.
    EXPECT_TRUE(run.boxes.shown().isEmpty());

    // printAnswers is one answer when the case goes through the print dialog (the menu) and none
    // for the toolbar, which prints at once.
    struct Case
    {
        const char *how;
        const char *file; // "" for a cancelled file dialog
        QList<bool> printAnswers;
    };
    const QList<Case> cases = {
        {"toolbar", "toolbar.pdf", {}},
        {"mnuFilePrint", "menu.pdf", {true}},
        {"toolbar", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        DialogScript local;
        // An empty file name is queued for the third case, and it plays the part of a cancelled
        // file dialog.
        const QString pdf = *c.file ? dir.filePath(QString::fromLatin1(c.file)) : QString();
        local.queueFileName(pdf);
        for (bool a : c.printAnswers)
            local.queuePrintDialog(a);
        screen->box(ReportId::CDs)->setChecked(true);
        if (QString(c.how) == "toolbar")
            run.window->commands().toolbarButton("tbrView", "Print")->trigger();
        else
            run.window->commands().menuItem(c.how)->trigger();
        QCoreApplication::processEvents();
        // Every case asks for a file name exactly once; the proposed name is the report title plus
        // ".pdf".
        ASSERT_EQ(local.fileDialogs().size(), 1);
        EXPECT_EQ(local.fileDialogs().first().title, "Print to PDF File");
        EXPECT_EQ(local.fileDialogs().first().proposed, "CD Titles.pdf");
        EXPECT_EQ(local.printDialogs(), c.printAnswers.size());
        // After the cancelled case the folder still holds only the two PDFs from the earlier
        // cases, toolbar.pdf and menu.pdf, so nothing was written.
        if (!pdf.isEmpty()) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
            EXPECT_TRUE(file.read(5).startsWith("%PDF"));
        } else {
            EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).size() == 2);
        }
        // A print run, written or cancelled, always ends and unchecks its box.
        EXPECT_FALSE(screen->runner().isRunning());
        EXPECT_FALSE(screen->box(ReportId::CDs)->isChecked());
    }

    // Print Setup opens on the PDF file printer.
    QString offered, port;
    // The trigger below blocks inside the modal dialog's event loop, so this zero timer runs once
    // the dialog is up. It reads what the dialog offers and rejects it. With no modal dialog,
    // offered stays empty and the checks fail.
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<frmPrintSetup *>(QApplication::activeModalWidget())) {
            offered = d->cmbPrinter()->currentText();
            port = d->lblPort()->text();
            d->reject();
        }
    });
    run.window->commands().menuItem("mnuFilePrintSetup")->trigger();
    EXPECT_EQ(offered, "PDF File");
    EXPECT_EQ(port, "File");
    EXPECT_TRUE(run.boxes.shown().isEmpty());
}

// A printer list that is truly empty ("No Printer"): print and preview are refused,
// export still runs.
TEST_F(ReportWindows, noPrinter_refusesPrintAndPreview_butExports)
{
    ReportsScreen *screen = start();
    // The printer name is set after start-up, so the refusal comes from the current state and not
    // from the start-up default.
    run.state.PrinterName = "No Printer";
    screen->box(ReportId::CDs)->setChecked(true);
    for (const char *item : {"mnuFilePreview", "mnuFilePrint"}) {
        run.boxes.clearShown();
        // The refusal box is modal, so its answer is queued before the command.
        run.boxes.queueAnswer(MsgAnswer::Ok);
        run.window->commands().menuItem(item)->trigger();
        ASSERT_EQ(run.boxes.shown().size(), 1) << item;
        EXPECT_EQ(run.boxes.shown().at(0).title, "Print");
        EXPECT_EQ(run.boxes.shown().at(0).text, "There are no printers installed.");
        // A refused command leaves the box checked, because no run began.
        EXPECT_TRUE(screen->box(ReportId::CDs)->isChecked());
    }
    run.boxes.clearShown();
    run.boxes.queueAnswer(MsgAnswer::Ok);
    // Print Setup refuses too, with its own text.
    run.window->commands().menuItem("mnuFilePrintSetup")->trigger();
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown().at(0).text, "Orvak 2 cannot change printers. No printers are installed.");

    // Export needs no printer, so its dialog opens for the same checked box.
    run.window->commands().menuItem("mnuFileExport")->trigger();
    ASSERT_NE(screen->exportDialog(), nullptr);
    closeWindow(screen->exportDialog()); // Cancel / close box: the run ends, nothing written
    EXPECT_FALSE(screen->runner().isRunning());
    EXPECT_FALSE(screen->box(ReportId::CDs)->isChecked());
}

// The export dialog refuses to run without a format, proposes a file from the report title, takes
// a file chosen with "...", writes a heading, and stores the folder it wrote to.
TEST_F(ReportWindows, exportDialog_savesAsChosenFile_withHeading_andStoresTheFolder)
{
    QTemporaryDir dir;
    ReportsScreen *screen = start();
    screen->box(ReportId::AllArtists)->setChecked(true);
    run.window->commands().menuItem("mnuFileExport")->trigger();
    frmExport *dialog = screen->exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Export Options - All Artists");

    // No format: the dialog stays.
    run.boxes.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_EQ(run.boxes.shown().at(0).text, "Must choose a format.");
    ASSERT_TRUE(dialog->isVisible());

    // setCurrentIndex doesn't emit activated, and it is the emitted activation that makes the
    // dialog propose "All Artists.txt".
    dialog->cboFormat()->setCurrentIndex(1);
    emit dialog->cboFormat()->activated(1);
    EXPECT_TRUE(dialog->txtDestPath()->text().endsWith("All Artists.txt"));

    // "..." cancelled keeps the destination; chosen replaces it.
    const QString proposed = dialog->txtDestPath()->text();
    dialogs.queueFileDialogCancel();
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdDestPath"), Qt::LeftButton);
    EXPECT_EQ(dialog->txtDestPath()->text(), proposed);
    const QString target = dir.filePath("artists.txt");
    dialogs.queueFileName(target);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdDestPath"), Qt::LeftButton);
    // The cancelled and the chosen dialog are both counted on the fixture's script, so the chosen
    // one is at index 1.
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_EQ(dialogs.fileDialogs().at(1).title, "Choose the export file name");
    EXPECT_EQ(dialogs.fileDialogs().at(1).filter, "Text (*.txt)");

    run.boxes.clearShown();
    run.boxes.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    // The processing lets the dialog's close, queued after the export, finish before
    // exportDialog() is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(run.boxes.shown().size(), 1);
    // Only the end of the message is fixed; the record count in front of it depends on the data.
    EXPECT_TRUE(run.boxes.shown().at(0).text.endsWith(" records exported successfully (with heading information)."))
        << run.boxes.shown().at(0).text.toStdString();
    EXPECT_EQ(run.boxes.shown().at(0).style, "64"); // information
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first line is the heading, with the field name in quotes.
    EXPECT_TRUE(file.readLine().startsWith("\"Artist\""));
    // The stored path can use native separators, so it is normalised before it is compared with
    // the folder of the chosen file.
    EXPECT_EQ(QDir::fromNativeSeparators(run.get("Properties", "Export Path").toString()), dir.path());
    EXPECT_EQ(screen->exportDialog(), nullptr);
    EXPECT_FALSE(screen->runner().isRunning());
}

// A file that cannot be written: the error is shown as one, the dialog closes and no
// folder is stored.
TEST_F(ReportWindows, exportDialog_aFailedWrite_showsAnErrorAndStoresNoFolder)
{
    QTemporaryDir dir;
    ReportsScreen *screen = start();
    // The stored value is kept so the test can prove that a failed export changes nothing.
    const QVariant storedBefore = run.get("Properties", "Export Path");
    screen->box(ReportId::AllArtists)->setChecked(true);
    run.window->commands().menuItem("mnuFileExport")->trigger();
    frmExport *dialog = screen->exportDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->cboFormat()->setCurrentIndex(1);
    emit dialog->cboFormat()->activated(1);
    // The folder doesn't exist, so the write must fail. The later check shows the export doesn't
    // create the folder either.
    dialog->txtDestPath()->setText(QDir::toNativeSeparators(dir.filePath("no such folder/artists.txt")));

    run.boxes.clearShown();
    run.boxes.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(run.boxes.shown().size(), 1);
    EXPECT_TRUE(run.boxes.shown().at(0).text.startsWith("Export failed. "))
        << run.boxes.shown().at(0).text.toStdString();
    EXPECT_EQ(run.boxes.shown().at(0).style, "16"); // critical
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no such folder")));
    EXPECT_EQ(run.get("Properties", "Export Path"), storedBefore);
    EXPECT_EQ(screen->exportDialog(), nullptr);
    EXPECT_FALSE(screen->runner().isRunning());
}

// Printing through the menu's print dialog writes the PDF only when the dialog is accepted; the
// toolbar prints at once, with no dialog.
TEST_F(ReportWindows, printing_goesThroughTheDialogOrAtOnce_intoThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    dialogs.setPdfOutput(pdf);
    ReportsScreen *screen = start();

    struct Case
    {
        const char *how;
        QList<bool> answers;
        bool printed;
        int dialogsShown;
    };
    const QList<Case> cases = {
        {"mnuFilePrint", {false}, false, 1}, // cancelled: nothing printed, the run ends
        {"mnuFilePrint", {true}, true, 1},
        {"toolbar", {}, true, 0},
    };
    for (const Case &c : cases) {
        // The PDF is removed before each case, so its existence shows what that case alone did.
        QFile::remove(pdf);
        screen->box(ReportId::CDs)->setChecked(true);
        DialogScript local;
        local.setPdfOutput(pdf);
        for (bool a : c.answers)
            local.queuePrintDialog(a);
        if (QString(c.how) == "toolbar")
            run.window->commands().toolbarButton("tbrView", "Print")->trigger();
        else
            run.window->commands().menuItem(c.how)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(QFile::exists(pdf), c.printed) << c.how;
        EXPECT_EQ(local.printDialogs(), c.dialogsShown) << c.how;
        EXPECT_FALSE(screen->runner().isRunning());
        EXPECT_FALSE(screen->box(ReportId::CDs)->isChecked());
    }
}

TEST_F(ReportWindows, preview_storesPlacementAndZoom_andTheNextOneOpensSo)
{
    ReportsScreen *screen = start();
    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    frmPreview *p = screen->preview();
    ASSERT_NE(p, nullptr);
    // The frame margins are known only once the window manager has framed the window. Until then,
    // taking them off the wanted frame would place the window wrongly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(*p).isNull(); }, 10000));
    // setGeometry places the client area, so the margins are taken off to make the frame land at
    // (100,120) with size 640x500.
    const QRect frame(100, 120, 640, 500); // the place is the window's frame
    p->setGeometry(frame.marginsRemoved(frameMargins(*p)));
    QComboBox *zoom = p->findChild<QComboBox *>("cboZoom");
    // findData looks the zoom up by its item data (150), not by its shown text.
    const int i = zoom->findData(150);
    zoom->setCurrentIndex(i);
    // As with the export format, the dialog reacts to the activated signal, which setCurrentIndex
    // doesn't send.
    emit zoom->activated(i);
    // The zoom is stored as soon as it is chosen, before the preview closes.
    EXPECT_EQ(run.get("Appearance", "Preview Zoom").toInt(), 150);
    closeWindow(p);
    EXPECT_FALSE(run.get("Appearance", "Preview Maximized").toBool());
    // Sizes are stored in twips, so the 640 pixels are compared after conversion, within 1 for
    // rounding.
    EXPECT_NEAR(run.get("Appearance", "Preview Width").toDouble(), Twips::fromPixels(640), 1);

    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    p = screen->preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->viewer()->zoom(), 150);
    // The wait only gives the window manager time; its result is ignored because the next check
    // reports any difference.
    QTest::qWaitFor([&] { return p->frameGeometry() == frame; }, 10000);
    EXPECT_EQ(p->frameGeometry(), frame);
    // Once maximized, the stored flag turns true, but the stored width is still the normal 640
    // pixels, so un-maximizing can bring that size back.
    p->showMaximized();
    closeWindow(p);
    EXPECT_TRUE(run.get("Appearance", "Preview Maximized").toBool());
    EXPECT_NEAR(run.get("Appearance", "Preview Width").toDouble(), Twips::fromPixels(640), 1);
}

// Stored places are moved and cut down until the whole frame lies in the free area of the primary
// screen.
TEST_F(ReportWindows, preview_opensWithItsWholeFrameInsideTheScreensFreeArea)
{
    ReportsScreen *screen = start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *what;
        QRect stored; // pixels
        QRect expected;
    };
    // "off the bottom right": a 500x400 frame whose left is area.right - 499 ends exactly at
    // area.right, since QRect's right is left + width - 1; the same holds for the bottom. A frame
    // twice the screen's size is cut down to the area itself.
    const Case cases[] = {
        {"at the top left", QRect(area.topLeft(), QSize(500, 400)), QRect(area.topLeft(), QSize(500, 400))},
        {"above the screen", QRect(area.left() + 30, area.top() - 200, 500, 400),
         QRect(area.left() + 30, area.top(), 500, 400)},
        {"off the bottom right", QRect(area.bottomRight() - QPoint(100, 100), QSize(500, 400)),
         QRect(area.bottomRight() - QPoint(499, 399), QSize(500, 400))},
        {"larger than the screen", QRect(area.topLeft(), area.size() * 2), area},
    };
    for (const Case &c : cases) {
        // The maximized flag is cleared so that the stored place, not a maximized window, is what
        // is tested.
        run.set("Appearance", "Preview Maximized", false);
        run.set("Appearance", "Preview Left", Twips::fromPixels(c.stored.left()));
        run.set("Appearance", "Preview Top", Twips::fromPixels(c.stored.top()));
        run.set("Appearance", "Preview Width", Twips::fromPixels(c.stored.width()));
        run.set("Appearance", "Preview Height", Twips::fromPixels(c.stored.height()));
        screen->box(ReportId::CDs)->setChecked(true);
        run.window->commands().menuItem("mnuFilePreview")->trigger();
        frmPreview *p = screen->preview();
        ASSERT_NE(p, nullptr) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(*p).isNull(); }, 10000));
        QTest::qWaitFor([&] { return p->frameGeometry() == c.expected; }, 10000);
        EXPECT_EQ(p->frameGeometry(), c.expected);
        EXPECT_TRUE(area.contains(p->frameGeometry())) << c.what;
        closeWindow(p);
        // What is stored brings the same place back.
        EXPECT_EQ(run.get("Appearance", "Preview Top").toDouble(), Twips::fromPixels(c.expected.top())) << c.what;
        EXPECT_EQ(run.get("Appearance", "Preview Height").toDouble(), Twips::fromPixels(c.expected.height())) << c.what;
    }
}

// The preview opens on the first page's top, and its scroll bars say so.
TEST_F(ReportWindows, preview_opensOnThePagesTop_withItsScrollBarsAtTheTop)
{
    ReportsScreen *screen = start();
    // At each of these zooms, including 400, the first page is taller than the window, so a scroll
    // bar that sits at its minimum really shows the page's top.
    for (int zoom : {100, 150, 400}) {
        run.set("Appearance", "Preview Zoom", zoom);
        screen->box(ReportId::CDs)->setChecked(true);
        run.window->commands().menuItem("mnuFilePreview")->trigger();
        frmPreview *p = screen->preview();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frameMargins(*p).isNull(); }, 10000));
        QCoreApplication::processEvents();
        auto *scroll = p->viewer()->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        const QScrollBar *bar = scroll->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << zoom; // the page is taller than the window
        EXPECT_EQ(bar->value(), bar->minimum()) << zoom;
        // The page widget sits at the top of the scroll area, not just the bar.
        EXPECT_EQ(scroll->widget()->y(), 0) << zoom;
        EXPECT_EQ(scroll->horizontalScrollBar()->value(), scroll->horizontalScrollBar()->minimum()) << zoom;
        closeWindow(p);
    }
}

// Printing from a preview closes that preview and moves on to the next checked report. Export from
// a preview keeps it open until the export dialog closes.
TEST_F(ReportWindows, previewPrint_closesThePreview_andExportClosesItWhenTheDialogCloses)
{
    QTemporaryDir dir;
    dialogs.setPdfOutput(dir.filePath("p.pdf"));
    ReportsScreen *screen = start();
    screen->box(ReportId::CDs)->setChecked(true);
    screen->box(ReportId::Artists)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    QPointer<frmPreview> p = screen->preview();
    ASSERT_NE(p, nullptr);
    // The print dialog answer is queued before the preview's Print runs, and that Print writes
    // p.pdf.
    dialogs.queuePrintDialog(true);
    p->findChild<QAction *>("mnuFilePrint")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(QFile::exists(dir.filePath("p.pdf")));

    // The second checked report, Artists, now has its own preview.
    p = screen->preview(); // the next checked report
    ASSERT_NE(p, nullptr);
    p->findChild<QAction *>("mnuFileExport")->trigger();
    ASSERT_NE(screen->exportDialog(), nullptr);
    EXPECT_FALSE(p.isNull());
    QTest::mouseClick(screen->exportDialog()->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.isNull());
    EXPECT_FALSE(screen->runner().isRunning());
}

TEST_F(ReportWindows, printSetup_listsThePrinters_andOkTakesTheChoice)
{
    ReportsScreen *screen = start("2CD Title");
    // The box lists the names sorted, keeps both "Attic" entries and "rendering subsystem", and
    // leaves out the entry named exactly "Rendering Subsystem".
    const QList<PrinterEntry> printers = {{"Office", "Room 2", "Laser 9"},
                                          {"Rendering Subsystem", "x", "y"},
                                          {"rendering subsystem", "Hall", "Ink"},
                                          {"Attic", "Roof", "Dot"},
                                          {"Attic", "Cellar", "Other"}};
    frmPrintSetup dialog(run.state, *run.window, printers);
    QComboBox *box = dialog.cmbPrinter();
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    EXPECT_EQ(names, (QStringList{"Attic", "Attic", "Office", "rendering subsystem"}));
    EXPECT_EQ(box->currentText(), "Office");
    EXPECT_EQ(dialog.lblPort()->text(), "Room 2");
    box->setCurrentIndex(1);
    // cmbPrinter_Click is called directly because setCurrentIndex doesn't fire it. Index 1 is the
    // second "Attic", yet the port shown is "Roof", the first entry of that name.
    dialog.cmbPrinter_Click();
    EXPECT_EQ(dialog.lblPort()->text(), "Roof"); // the first of that name
    // OK copies name, port and driver into the state.
    dialog.cmdOK_Click();
    EXPECT_EQ(run.state.PrinterName, "Attic");
    EXPECT_EQ(run.state.PrinterPort, "Roof");
    EXPECT_EQ(run.state.PrinterDriver, "Dot");

    // Through the menu: the tool tip names the chosen printer.
    screen->setPrinterList([printers] { return printers; });
    // The Print Setup menu command blocks in its modal dialog, so this zero timer makes the choice
    // and confirms it from inside that dialog's event loop.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<frmPrintSetup *>(QApplication::activeModalWidget())) {
            d->cmbPrinter()->setCurrentIndex(d->cmbPrinter()->findText("Office"));
            d->cmdOK_Click();
        }
    });
    run.window->commands().menuItem("mnuFilePrintSetup")->trigger();
    EXPECT_EQ(run.state.PrinterName, "Office");
    EXPECT_EQ(run.window->commands().toolbarButton("tbrView", "Print")->toolTip(), "Print (Office)");
}

// The report printer is no longer among the system's printers: the name box names it
// as "Where:" shows its place, and OK without a choice keeps it.
TEST_F(ReportWindows, printSetup_aPrinterNotListed_isNamedBesideItsPlace_andOkKeepsIt)
{
    // The stored printer is not in the list, so no item is chosen; the box shows its name as
    // placeholder text, and the port label shows its stored place.
    start("2CD Title");
    run.state.PrinterName = "Office";
    run.state.PrinterPort = "Room 2";
    run.state.PrinterDriver = "Laser 9";
    frmPrintSetup dialog(run.state, *run.window, {{"Office Laser Printer", "Room 214", "Laser 10"}});
    QComboBox *box = dialog.cmbPrinter();
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), "Office");
    EXPECT_EQ(dialog.lblPort()->text(), "Room 2");
    // OK with nothing chosen leaves all three printer fields as they were.
    dialog.cmdOK_Click();
    EXPECT_EQ(run.state.PrinterName, "Office");
    EXPECT_EQ(run.state.PrinterPort, "Room 2");
    EXPECT_EQ(run.state.PrinterDriver, "Laser 9");
}

TEST_F(ReportWindows, exitDuringAPreview_buildsNoFurtherReport)
{
    ReportsScreen *screen = start();
    screen->box(ReportId::CDs)->setChecked(true);
    screen->box(ReportId::AllTracks)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    ASSERT_NE(screen->preview(), nullptr);
    // Cancel_Reports stops the run while the first preview is open. Closing that preview then
    // opens no new one, and All Tracks stays checked.
    run.window->runOperation(QString(Operation::Cancel_Reports));
    closeWindow(screen->preview());
    EXPECT_EQ(screen->preview(), nullptr);
    EXPECT_FALSE(screen->runner().isRunning());
    EXPECT_TRUE(screen->box(ReportId::AllTracks)->isChecked());
}

TEST_F(ReportWindows, f1InEveryReportWindow_opensItsTopic_butShiftF1DoesNot)
{
    ReportsScreen *screen = start();
    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFilePreview")->trigger();
    frmPreview *preview = screen->preview();
    ASSERT_NE(preview, nullptr);
    struct Case
    {
        Qt::KeyboardModifiers mods;
        bool opens;
    };
    for (const Case &c : {Case{Qt::ShiftModifier, false}, Case{Qt::NoModifier, true}, Case{Qt::ControlModifier, true},
                          Case{Qt::AltModifier, true}}) {
        // HelpContext is reset before each key so that a case which opens nothing shows 0 instead
        // of the previous case's topic.
        run.window->dlgCommon().HelpContext = 0;
        // The key goes to the zoom box inside the viewer, which shows that F1 works from a child
        // widget of the preview.
        QTest::keyClick(preview->viewer()->findChild<QComboBox *>("cboZoom"), Qt::Key_F1, c.mods);
        EXPECT_EQ(run.window->dlgCommon().HelpContext, c.opens ? 1102 : 0) << int(c.mods);
    }
    closeWindow(preview);
    screen->box(ReportId::CDs)->setChecked(true);
    run.window->commands().menuItem("mnuFileExport")->trigger();
    ASSERT_NE(screen->exportDialog(), nullptr);
    // The export dialog answers plain F1 with its own help topic, not the preview's.
    QTest::keyClick(screen->exportDialog()->cboFormat(), Qt::Key_F1);
    EXPECT_EQ(run.window->dlgCommon().HelpContext, 4020);
    closeWindow(screen->exportDialog());
}

} // namespace
