/*
 * Opens a main window that shows a built report's pages in a ReportViewer, with File and Help
 * menus whose print and export items call back into the owner through Actions. Its placement and
 * zoom are read from the Appearance row when it opens and written back: the zoom on each change,
 * the placement when it closes. Every close, whether from the menu, after printing or once the
 * export dialog is done, goes through closeEvent, which stores the placement and emits closed
 * once.
 */
#include "views/reportwindows/frmPreview.h"

#include "core/HelpTopicNumbers.h"
#include "core/RowAccess.h"
#include "core/host/HostHelp.h"
#include "core/ui/WindowPlacement.h"
#include "platform/desktop/Twips.h"
#include "views/reportwindows/ReportViewer.h"
#include "views/reportwindows/WindowHelp.h"

#include <QCloseEvent>
#include <QDate>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QScreen>

#include <exception>

// Category for the warnings logged when the row cannot be written.
Q_LOGGING_CATEGORY(lcPreview, "orvak.reports.preview")

namespace {

constexpr int PreviewHelp = HelpTopic::ReportPreview;
constexpr int ContentsHelp = 0; // the help window's contents

// Adds a named menu action; the shortcut is set only when a key is given.
QAction *addItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &key = {})
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

} // namespace

frmPreview::frmPreview(BuiltReport report, RowAccess &appearance, HostHelp &help, Actions actions, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_report(std::move(report))
    , m_appearance(appearance)
    , m_help(help)
    , m_actions(std::move(actions))
    , m_viewer(new ReportViewer(this))
{
    setObjectName(QStringLiteral("frmPreview"));
    // The window deletes itself once closed; the export callback guards against that with a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    new WindowHelp(this, help, PreviewHelp);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(file, "mnuFileExport", tr("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered,
            this, &frmPreview::mnuFileExport_Click);
    file->addSeparator();
    connect(addItem(file, "mnuFilePrint", tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            this, &frmPreview::mnuFilePrint_Click);
    file->addSeparator();
    connect(addItem(file, "mnuFileExit", tr("E&xit")), &QAction::triggered, this, &QWidget::close);
    QMenu *helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(helpMenu, "mnuHelpF1", tr("Orvak &Help")), &QAction::triggered, this,
            [this] { m_help.showHelpTopic(PreviewHelp); });
    helpMenu->addSeparator();
    connect(addItem(helpMenu, "mnuFileContents", tr("&Contents and Index")), &QAction::triggered, this,
            [this] { m_help.showHelpTopic(ContentsHelp); });

    setCentralWidget(m_viewer); // the viewer always fills the client area
    placeWindow();
    setWindowTitle(m_report.CurrentReport ? m_report.CurrentReport->title() : QString());
    if (m_report.CurrentReport)
        m_viewer->setPages(m_report.CurrentReport->pages(QDate::currentDate()));
    // A missing zoom value converts to 0. The signal is connected only afterwards, so any
    // zoomChanged raised by this first setZoom is not written back.
    m_viewer->setZoom(m_appearance.value(QStringLiteral("Preview Zoom")).toInt());
    connect(m_viewer, &ReportViewer::zoomChanged, this, &frmPreview::storeZoom);
}

// The last placement; the design size in the middle of the screen when none is stored.
// The place is the window's frame, kept wholly inside the screen's free area.
void frmPreview::placeWindow()
{
    const QScreen *screen = screenOf(*this);
    // Fallback area when the window has no screen.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QVariant top = m_appearance.value(QStringLiteral("Preview Top"));
    const QVariant left = m_appearance.value(QStringLiteral("Preview Left"));
    const QVariant height = m_appearance.value(QStringLiteral("Preview Height"));
    const QVariant width = m_appearance.value(QStringLiteral("Preview Width"));
    const bool maximized = m_appearance.value(QStringLiteral("Preview Maximized")).toBool();
    QRect wanted;
    // Maximized, or any value missing or not positive, gives the design size centred, which then
    // becomes the normal place after leaving maximized; a stored width of 0, for example, discards
    // the whole stored place.
    if (maximized || top.isNull() || left.isNull() || height.isNull() || width.isNull() || height.toDouble() <= 0 ||
        width.toDouble() <= 0) {
        wanted = FramePlace::centred(QSize(Twips::toPixels(designWidth), Twips::toPixels(designHeight)), avail, avail);
    } else {
        wanted = QRect(Twips::toPixels(left.toDouble()), Twips::toPixels(top.toDouble()),
                       Twips::toPixels(width.toDouble()), Twips::toPixels(height.toDouble()));
    }
    // Given the frame margins, the wanted frame is kept inside the free area and at least the
    // minimum size plus those margins.
    placeFrame(this, [this, wanted, avail](const QMargins &margins) {
        return FramePlace::keptInside(wanted, minimumSize().grownBy(margins), avail);
    });
    // The state is set after the geometry, so the place just computed is the one restored when
    // un-maximizing.
    setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void frmPreview::storePlacement()
{
    // Edit, every setValue and update must all succeed; a failure logs the row's error and cancels
    // the edit.
    if (!m_appearance.edit()) {
        qCWarning(lcPreview).noquote() << "Cannot store the preview's placement:" << m_appearance.errorText();
        return;
    }
    bool ok = true;
    // When maximized only the flag is written, leaving the last normal place stored.
    if (isMaximized()) {
        ok = m_appearance.setValue(QStringLiteral("Preview Maximized"), true);
    } else {
        // Minimized: the place it comes back to.
        const QRect place = normalFrame(*this);
        ok = m_appearance.setValue(QStringLiteral("Preview Maximized"), false) &&
             m_appearance.setValue(QStringLiteral("Preview Top"), float(Twips::fromPixels(place.top()))) &&
             m_appearance.setValue(QStringLiteral("Preview Left"), float(Twips::fromPixels(place.left()))) &&
             m_appearance.setValue(QStringLiteral("Preview Height"), float(Twips::fromPixels(place.height()))) &&
             m_appearance.setValue(QStringLiteral("Preview Width"), float(Twips::fromPixels(place.width())));
    }
    // The && chain stops at the first failed setValue.
    if (!ok || !m_appearance.update()) {
        qCWarning(lcPreview).noquote() << "Cannot store the preview's placement:" << m_appearance.errorText();
        m_appearance.cancelUpdate();
    }
}

void frmPreview::storeZoom(int level)
{
    // Same edit, set and update pattern as the placement, run on each zoom change.
    if (!m_appearance.edit() || !m_appearance.setValue(QStringLiteral("Preview Zoom"), level) ||
        !m_appearance.update()) {
        qCWarning(lcPreview).noquote() << "Cannot store the preview's zoom:" << m_appearance.errorText();
        m_appearance.cancelUpdate();
    }
}

void frmPreview::mnuFilePrint_Click()
{
    // A print failure is shown through showError; printed or not, the window then closes.
    try {
        if (m_actions.print)
            m_actions.print(m_report);
    } catch (const std::exception &e) {
        if (m_actions.showError)
            m_actions.showError(QString::fromUtf8(e.what()));
    }
    close();
}

void frmPreview::mnuFileExport_Click()
{
    if (!m_actions.exportReport) {
        close();
        return;
    }
    setEnabled(false); // the export dialog is open for this report
    // The QPointer makes the done callback do nothing if the preview has already been deleted,
    // since it deletes itself on close.
    QPointer<frmPreview> self(this);
    m_actions.exportReport(m_report, [self] {
        if (self)
            self->close();
    });
}

void frmPreview::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    event->accept(); // never refused
    // The flag keeps the placement store and closed to one run if closeEvent comes again.
    if (m_ended)
        return;
    m_ended = true;
    storePlacement();
    emit closed();
}
