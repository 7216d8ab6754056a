/*
 * Builds the Reports screen's check boxes inside the main window's fraReport frame and serves as
 * the ReportRunner's output host. The File menu's Export, Preview and Print operations set
 * state.ReportAction, then call Run_Report_Action, which passes the checked boxes to the runner.
 * The runner calls back into showPreview, showExport or printReport. The preview and export
 * windows call reportFinished when they close, so the runner can build the next report, and
 * reportDone unchecks each finished report's box. Error boxes go through the shared state's
 * MsgTitle and MsgText to Show_Error.
 */
#include "views/reportwindows/ReportsScreen.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/HelpTopicNumbers.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostOperations.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "platform/dao/DataControl.h"
#include "core/MessageBoxes.h"
#include "core/ui/PlainToolTip.h"
#include "platform/desktop/Twips.h"
#include "platform/report/PageRenderer.h"
#include "views/reportwindows/DialogScript.h"
#include "views/reportwindows/frmExport.h"
#include "views/reportwindows/frmPreview.h"
#include "views/reportwindows/frmPrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>

#include <stdexcept>

namespace {

// left and top are twips inside the frame; help is the topic number passed to offerWhatsThis.
struct BoxPlace
{
    ReportId id;
    const char *name;
    const char *caption;
    int left;
    int top;
    int help;
};

// The boxes in run order.
const QList<BoxPlace> &boxPlaces()
{
    // The first six entries are cleared on a fresh load in loadScreen. The rest sit in the second
    // column at left 2400, under the export label.
    static const QList<BoxPlace> places = {
        {ReportId::Inventory, "chkInventory", "CD Inventory List", 240, 240, 1104},
        {ReportId::CDs, "chkCDs", "CD Titles", 240, 720, 1105},
        {ReportId::Artists, "chkArtist", "CDs by Artist", 240, 1200, 1106},
        {ReportId::Styles, "chkStyle", "CDs by Music Style", 240, 1680, 1107},
        {ReportId::Mags, "chkMag", "CD  by Magazine", 240, 2160, 1108},
        {ReportId::Songs, "chkSong", "Tracks by CD Title", 240, 2640, 1109},
        {ReportId::AllArtists, "chkAllArtists", "All Artists", 2400, 1200, 4100},
        {ReportId::AllCDs, "chkAllCDs", "All CDs", 2400, 720, 4110},
        {ReportId::AllStyles, "chkAllStyles", "All Music Styles", 2400, 1680, 4120},
        {ReportId::AllMagazines, "chkAllMags", "All Magazines", 2400, 2160, 4130},
        {ReportId::AllTracks, "chkAllTracks", "All Tracks", 2400, 2640, 4140},
    };
    return places;
}

constexpr int ReportsHelp = HelpTopic::ReportsScreen;
// These menu items are made visible each time this screen loads.
const QStringList PrintItems{Control::mnuFileExport,     Control::mnuFileExportBreak, Control::mnuFilePrint,
                             Control::mnuFilePrintSetup, Control::mnuFilePreview,     Control::mnuFilePrintBreak};

} // namespace

ReportsScreen::ReportsScreen(HostScreens &screens, HostCommands &commands, HostStatus &status,
                             HostOperations &operations, HostHelp &help, AppState &state, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_help(help)
    , m_state(state)
    , m_appearance(std::make_unique<DataControlRow>(screens.dataControl(Control::datAppearance)))
    , m_properties(std::make_unique<DataControlRow>(screens.dataControl(Control::datProperties)))
    , m_runner(new ReportRunner(state, *this, this))
    , m_printers(PrinterList::systemPrinters)
{
    // The boxes exist before any operation that can start a run is registered.
    buildBoxes();
    connect(m_runner, &ReportRunner::reportDone, this, [this](ReportId id) {
        // Null-checked because the id comes from the runner rather than from the box list.
        if (QCheckBox *b = box(id))
            b->setChecked(false);
    });
    screens.registerScreen(ItemKey::Reports, this);
    // Each menu command writes its request into the shared state before running. The
    // Run_Report_Action operation uses whatever request is already there.
    auto request = [this](const char *action) {
        return [this, action] {
            m_state.ReportAction = QString::fromLatin1(action);
            Run_Report_Action();
        };
    };
    operations.setOperation(Control::mnuFileExport, request("Export"));
    operations.setOperation(Control::mnuFilePreview, request("Preview"));
    operations.setOperation(Control::mnuFilePrint, request("Dialog"));
    operations.setOperation(Operation::Run_Report_Action, [this] { Run_Report_Action(); });
    operations.setOperation(Control::mnuFilePrintSetup, [this] { mnuFilePrintSetup_Click(); });
    // Ends an open run without building any further reports.
    operations.setOperation(cancelOperation(), [this] { m_runner->cancel(); });
}

ReportsScreen::~ReportsScreen()
{
    // The run is cancelled first, so the runner holds no report while its windows are deleted.
    // data() is null when no window is held, and deleting null does nothing.
    m_runner->cancel();
    delete m_preview.data();
    delete m_export.data();
}

void ReportsScreen::setPrinterList(std::function<QList<PrinterEntry>()> printers)
{
    // Replaces the source of the printers that Print Setup offers; the default is
    // PrinterList::systemPrinters.
    m_printers = std::move(printers);
}

void ReportsScreen::buildBoxes()
{
    QFrame *frame = m_screens.frame(Control::fraReport);
    // Without the frame there is nowhere to put the boxes, so construction fails with logic_error.
    if (!frame)
        throw std::logic_error("The main window has no frame fraReport");
    // The frame size and every box position are given in twips and converted to pixels.
    frame->resize(Twips::toPixels(7900), Twips::toPixels(4215));
    m_help.offerWhatsThis(frame, ReportsHelp);
    for (const BoxPlace &place : boxPlaces()) {
        auto *b = new QCheckBox(QString::fromLatin1(place.caption), frame);
        b->setObjectName(QString::fromLatin1(place.name));
        b->move(Twips::toPixels(place.left), Twips::toPixels(place.top));
        b->adjustSize();
        m_help.offerWhatsThis(b, place.help);
        // Keyed by the report id as an int.
        m_boxes.insert(int(place.id), b);
    }
    m_label = new QLabel(tr("Reports below designed for export"), frame);
    m_label->setObjectName(QStringLiteral("lblReport"));
    m_label->move(Twips::toPixels(2400), Twips::toPixels(360));
    m_label->adjustSize();
}

QList<ReportId> ReportsScreen::checkedReports() const
{
    QList<ReportId> list;
    // Walks boxPlaces, so the list comes out in run order.
    for (const BoxPlace &place : boxPlaces())
        if (box(place.id)->isChecked())
            list.append(place.id);
    return list;
}

void ReportsScreen::loadScreen(Screen)
{
    for (const QString &name : PrintItems)
        if (QAction *item = m_commands.menuItem(name))
            item->setVisible(true);
    m_help.setHelpContext(ReportsHelp);
    for (QLatin1StringView key :
         {ToolbarButton::SelectedItem, ToolbarButton::MagAssign, ToolbarButton::Find, ToolbarButton::Refresh})
        if (QAction *button = m_commands.toolbarButton(Control::tbrView, key))
            button->setVisible(false);
    // The separator that follows "Mag Assign" goes with it.
    QAction *magAssign = m_commands.toolbarButton(Control::tbrView, ToolbarButton::MagAssign);
    if (QWidget *toolbar = m_commands.toolbar(Control::tbrView); toolbar && magAssign) {
        const QList<QAction *> actions = toolbar->actions();
        const qsizetype at = actions.indexOf(magAssign);
        // The separator is hidden only when it comes directly after Mag Assign, and the index is
        // checked against the end of the list.
        if (at >= 0 && at + 1 < actions.size() && actions.at(at + 1)->isSeparator())
            actions.at(at + 1)->setVisible(false);
    }
    m_screens.showScreen(Control::fraReport, Control::tbrView, Control::sbrEdit);
    m_screens.setCaption(QStringLiteral("Reports - Orvak"));
    m_screens.setHeading(QStringLiteral(" Print/Preview/Export Reports"));
    // After "Load", only the six print report boxes are cleared and the flag is reset, so later
    // visits keep the user's ticks. The "All" boxes keep their state.
    if (m_state.LoadState == QLatin1String("Load")) {
        for (const BoxPlace &place : boxPlaces().mid(0, 6))
            box(place.id)->setChecked(false);
        m_state.LoadState.clear();
    }
    m_status.setPanelText(Control::sbrEdit, Panel::Message,
                          QStringLiteral("Check box(es), then click Print, Preview or File|Export."));
    m_status.setPanelText(Control::sbrEdit, Panel::Count, QString());
    m_screens.mainWindow()->activateWindow();
    box(ReportId::Inventory)->setFocus();
}

void ReportsScreen::Run_Report_Action()
{
    // A second request during an open run is not passed on, since the runner would refuse it; the
    // open window is brought forward instead.
    if (m_runner->isRunning()) {
        // The open preview or export still shows the current report.
        QWidget *open = m_preview ? static_cast<QWidget *>(m_preview.data()) : m_export.data();
        if (open) {
            open->raise();
            open->activateWindow();
        }
        return;
    }
    // Pending events are processed before the checked boxes are read.
    QCoreApplication::processEvents();
    m_runner->Run_Report_Action(checkedReports());
}

void ReportsScreen::mnuFilePrintSetup_Click()
{
    // Without a printer the dialog is not opened; the message goes through the shared state.
    if (m_state.PrinterName == QLatin1String("No Printer")) {
        m_state.MsgTitle = QStringLiteral("Print");
        m_state.MsgText = QStringLiteral("Orvak 2 cannot change printers. No printers are installed.");
        Show_Error(m_state);
        return;
    }
    frmPrintSetup dialog(m_state, m_help, PrinterList::offered(m_printers()), m_screens.mainWindow());
    // Only an accepted dialog updates the Print button's tooltip, and the tooltip shows
    // state.PrinterName as the dialog left it.
    if (dialog.exec() == QDialog::Accepted) {
        if (QAction *print = m_commands.toolbarButton(Control::tbrView, ToolbarButton::Print))
            print->setToolTip(plainToolTip(QStringLiteral("Print (") + m_state.PrinterName + QStringLiteral(")")));
    }
}

void ReportsScreen::showPreview(const BuiltReport &report)
{
    frmPreview::Actions actions;
    // Printing from the preview always uses the dialog and sets ReportAction to "Dialog". It calls
    // printReport directly rather than going through the runner, so the preview stays the current
    // report.
    actions.print = [this](const BuiltReport &r) {
        m_state.ReportAction = QStringLiteral("Dialog");
        printReport(r, true);
    };
    // Export from the preview opens a second window. done runs when that dialog closes, and the
    // runner is not told, because the preview is still open.
    actions.exportReport = [this](const BuiltReport &r, std::function<void()> done) {
        frmExport *dialog = openExport(r);
        connect(dialog, &frmExport::closed, this, [done] { done(); });
    };
    actions.showError = [this](const QString &text) { showError(QStringLiteral("Print"), text); };
    auto *window = new frmPreview(report, *m_appearance, m_help, std::move(actions));
    m_preview = window;
    // However the preview closes, reportFinished lets the runner complete this report and build
    // the next.
    connect(window, &frmPreview::closed, this, [this] { m_runner->reportFinished(); });
    window->show();
}

frmExport *ReportsScreen::openExport(const BuiltReport &report)
{
    auto *dialog = new frmExport(report, m_state, *m_properties, m_help,
                                 [this] { m_screens.dataControl(Control::datProperties).refresh(); });
    m_export = dialog;
    dialog->show();
    return dialog;
}

void ReportsScreen::showExport(const BuiltReport &report)
{
    frmExport *dialog = openExport(report);
    // The runner moves on only when this export dialog closes.
    connect(dialog, &frmExport::closed, this, [this] { m_runner->reportFinished(); });
}

void ReportsScreen::printReport(const BuiltReport &report, bool withDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer is chosen before the PDF check, because choosePrinter decides the output format
    // and may already set a script's output file.
    ReportDialogs::choosePrinter(printer, m_state.PrinterName);
    printer.setDocName(report.CurrentReport->title());
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // The PDF file printer writes the file the user names.
        const QString file = ReportDialogs::saveFileName(
            m_screens.mainWindow(), QStringLiteral("Print to PDF File"), report.CurrentReport->title() + ".pdf",
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QStringLiteral("PDF files (*.pdf)"));
        if (file.isEmpty())
            return; // cancelled: the report is done
        printer.setOutputFileName(file);
    }
    if (withDialog && !ReportDialogs::printDialog(m_screens.mainWindow(), printer))
        return; // cancelled: the report is done
    // The pages are laid out with today's date at the time of printing.
    const ReportPages pages = report.CurrentReport->pages(QDate::currentDate());
    // When the runner made the call, this throw becomes its Print error box and ends the run. With
    // no printer name, as for PDF output, the message names the output file instead.
    if (!PageRenderer::print(pages, printer))
        throw std::runtime_error(
            QStringLiteral("The report could not be sent to the printer %1.")
                .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName())
                .toStdString());
}

void ReportsScreen::showError(const QString &title, const QString &text)
{
    // Uses the same path as the Print Setup error: the shared state, then Show_Error.
    m_state.MsgTitle = title;
    m_state.MsgText = text;
    Show_Error(m_state);
}
