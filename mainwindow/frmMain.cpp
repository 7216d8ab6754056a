/*
 * The application's main window. The constructor creates one data control per catalogue table, the
 * option and layout rows built on two of them, the screen navigator and the MCI services, and then
 * the controls, help, the Properties screen, the exit sequence and the window's own operations.
 * Load() runs once: it binds the data controls to the catalogue, restores the window's placement,
 * and then runs a series of startup steps, each under tolerant() so that one failing step does not
 * stop the rest, before starting timer1. Closing the window, the session ending, or the
 * application quitting all go through ExitSequence. The remaining members give the screens access
 * to the window's controls by name.
 */
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainShared.h"

#include "platform/report/PrinterList.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/DefaultPlayer.h"
#include "core/DialUp.h"
#include "core/EventWait.h"
#include "core/ui/HelpDialog.h"
#include "core/ui/PlainToolTip.h"
#include "core/ui/WhatsThisHelp.h"
#include "core/MciCommand.h"
#include "mainwindow/ExitSequence.h"
#include "mainwindow/PanelStatusBar.h"
#include "core/ui/WindowPlacement.h"
#include "mainwindow/StartPlacement.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/options/PropertiesScreen.h"
#include "mainwindow/options/ReformatAllItems.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/desktop/NetworkManagerDialup.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/ScrollBarExtent.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/SystemWaitClock.h"
#include "platform/desktop/TextFit.h"
#include "platform/mci/MciService.h"
#include "platform/mixer/AlsaMixer.h"
#include "player/DiscReader.h"
#include "views/ViewScreen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QTimer>
#include <QTreeView>

Q_LOGGING_CATEGORY(lcMain, "orvak.mainwindow")

namespace {

// The window's outer size when it was never placed, twips.
constexpr int DesignWidth = 11400;
constexpr int DesignHeight = 8400;

// Each pair is a control name and the table it reads. The constructor makes one DataControl per
// pair. bindDataControls finds the Appearance and Properties controls by the key "dat" plus the
// table name, so those two entries must be named that way or at() throws.
const QLatin1StringView DataControlTables[][2] = {
    {Control::datArtists, QLatin1StringView("Artists")},     {Control::datAppearance, QLatin1StringView("Appearance")},
    {Control::datDiscs, QLatin1StringView("Discs")},         {Control::datStyles, QLatin1StringView("Music Styles")},
    {Control::datMagazines, QLatin1StringView("Magazines")}, {Control::datProperties, QLatin1StringView("Properties")},
    {Control::datTracks, QLatin1StringView("Tracks")},       {Control::datVersion, QLatin1StringView("Version")},
};

// The printer used when the options supply none; it copies the system default's name, port and
// driver.
PrinterChoice systemDefaultPrinter()
{
    const PrinterEntry printer = PrinterList::systemDefault();
    return {printer.name, printer.port, printer.driver};
}

} // namespace

// The order of construction matters. The data controls must exist before the rows that hold
// references to them, and the rows before the navigator. m_mci must exist before MciCommand and
// DiscReader, which take it by reference. The options can supply their own MCI service in place of
// the built-in one.
frmMain::frmMain(AppState &state, frmMainOptions options, QWidget *parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMain"));
    // The design's twips, scaled so that the window's texts fit its font.
    m_twipsPerPixel = TextFit::twipsPerPixel(font());
    ProgramIcon::apply(this);
    // Filled in here so that readDefaultPrinter can always call the hook.
    if (!m_options.defaultPrinter)
        m_options.defaultPrinter = systemDefaultPrinter;

    for (const auto &entry : DataControlTables) {
        auto control = std::make_unique<dao::DataControl>();
        control->setRecordSource(entry[1]);
        m_dataControls.emplace(entry[0], std::move(control));
    }
    // at() throws if a control is missing. The rows refer to controls that m_dataControls owns for
    // the window's lifetime.
    m_propertiesRow = std::make_unique<DataControlRow>(*m_dataControls.at(Control::datProperties));
    m_appearanceRow = std::make_unique<DataControlRow>(*m_dataControls.at(Control::datAppearance));
    m_navigator = std::make_unique<ScreenNavigator>(m_state, *m_propertiesRow, *m_appearanceRow,
                                                    static_cast<ScreenNavigator::Host &>(*this));

    m_mci = m_options.makeMci ? m_options.makeMci() : std::make_unique<MciService>();
    m_mciCommand = std::make_unique<MciCommand>(*m_mci, m_state);
    m_discReader = std::make_unique<DiscReader>(*m_mci, m_state);

    createControls();
    createHelp();
    createPropertiesScreen();
    createExitSequence();
    registerOperations();
}

// Removing the filter first stops m_client from sending events to a window that is being
// destroyed. Deleting through .data() is harmless when a screen was never created.
frmMain::~frmMain()
{
    if (m_client)
        m_client->removeEventFilter(this);
    // The screens watch controls of this window (the View screens filter their
    // search box's and list's events): they go before the controls do.
    delete m_viewScreen.data();
    delete m_propertiesScreen.data();
}

// ---------------------------------------------------------------------------
// Help, the Properties screen and the exit

void frmMain::createPropertiesScreen()
{
    // The links are the callbacks that the Properties screen calls back into. toggleDefaultPlayer
    // writes the error text only when the caller passes somewhere to put it.
    m_defaultPlayer = std::make_unique<DefaultPlayer>(*m_propertiesRow);

    PropertiesScreen::Links links;
    links.isDefaultPlayer = [this] { return m_defaultPlayer->Is_Default_Player(); };
    links.toggleDefaultPlayer = [this](QString *error) {
        if (m_defaultPlayer->Toggle_Default_Player())
            return true;
        if (error)
            *error = m_defaultPlayer->errorText();
        return false;
    };
    links.recordPreviousPlayer = [this] { m_defaultPlayer->Record_Previous_Player(); };
    links.showHelpTopic = [this](int topic) { showHelpTopic(topic); };
    links.offerWhatsThis = [this](QWidget *control, bool textBox) { offerWhatsThis(control, 0, textBox); };
    m_propertiesScreen =
        new PropertiesScreen(*this, commands(), *this, *this, *this, m_state, *m_propertiesRow, std::move(links), this);
    m_propertiesScreen->registerWith();
    // The progress bar and the catalogue database are fetched on each call, not once here. The
    // progress bar comes back as nullptr when the Properties screen no longer exists.
    m_reformat = std::make_unique<ReformatAllItems>(
        *this, *this, m_state, [this] { return m_propertiesScreen ? m_propertiesScreen->pbrOptions() : nullptr; },
        [this] { return m_state.CatalogueDb; });
    m_reformat->registerWith();
}

// The "View CDs by" screens: their controls on fraView, their loaders and operations.
void frmMain::createViewScreens()
{
    // Creates the View screens at most once, however often this is called.
    if (m_viewScreen)
        return;
    m_viewScreen = new ViewScreen(*this, commands(), *this, *this, *this, m_state, this);
    m_viewScreen->registerWith();
}

ViewScreen *frmMain::viewScreen() const
{
    return m_viewScreen.data();
}

PropertiesScreen &frmMain::propertiesScreen()
{
    return *m_propertiesScreen;
}

// Every other screen, once, before the navigation bar opens the stored one.
void frmMain::createCatalogueScreens()
{
    // wiring.views is null when the View screens failed to build. The screens from the catalogue
    // are created first, then any the options add, and each factory runs under tolerant() so that
    // one failing screen does not stop the others.
    ScreenWiring wiring{*this, m_state, this};
    wiring.views = m_viewScreen.data();
    const QList<ScreenFactory> *lists[] = {&screenCatalogue(), &m_options.moreScreens};
    for (const QList<ScreenFactory> *list : lists) {
        for (const ScreenFactory &create : *list)
            tolerant("screen", [&] { create(wiring); });
    }
}

void frmMain::createExitSequence()
{
    ExitSequence::Steps steps;
    // When no Properties loader is registered, the properties count as saved. The result is also
    // stored in SaveOK.
    steps.saveProperties = [this] {
        ScreenLoader *loader = m_loaders.value(ItemKey::Properties);
        m_state.SaveOK = loader ? loader->leaveScreen() : true;
        return m_state.SaveOK;
    };
    steps.savePropertiesQuietly = [this] {
        // Saves quietly only when the registered Properties loader is this window's own Properties
        // screen.
        if (m_loaders.value(ItemKey::Properties) == m_propertiesScreen)
            m_propertiesScreen->saveQuietly();
    };
    steps.closeHelp = [this] {
        m_dlgCommon->HelpCommand = HelpDialog::cdlHelpQuit;
        m_dlgCommon->ShowHelp();
    };
    steps.offerHangUp = [this] { Offer_Hang_Up(); };
    steps.saveLayout = [this] { Save_Layout(); };
    steps.clearRemoteActive = [this] { runOperation(Operation::Clear_RemoteActive); };
    steps.cancelReports = [this] { runOperation(Operation::Cancel_Reports); };
    steps.closeDatabases = [] { dao::Engine::instance().closeAll(); };
    steps.endProcess = m_options.endProcess;
    // Unless the options supply another way to end, the exit quits the Qt event loop.
    if (!steps.endProcess)
        steps.endProcess = [] { QCoreApplication::quit(); };
    m_exit = std::make_unique<ExitSequence>(m_state, *m_propertiesRow, *m_mciCommand, this, std::move(steps));

    // The session ending, or the application quitting without the window's close:
    // the exit runs all the same and nothing may refuse it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        if (m_loaded)
            m_exit->systemExit();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_loaded)
            m_exit->systemExit();
    });
}

void frmMain::registerOperations()
{
    // Binds the File, Help and What's This menu items to their handlers. The other menu items get
    // their handlers elsewhere.
    setOperation(Control::mnuFileExit, [this] { m_exit->mnuFileExit_Click(); });
    setOperation(Control::mnuHelpF1, [this] { mnuHelpF1_Click(); });
    setOperation(Control::mnuHelpContents, [this] { mnuHelpContents_Click(); });
    setOperation(Control::mnuHelpAbout, [this] { mnuHelpAbout_Click(); });
    setOperation(Control::mnuHelpSupport, [this] { mnuHelpSupport_Click(); });
    // The Edit list's "&What's This?" runs the main window's entry.
    setOperation(Control::mnuPopupEditHelp, [this] { m_whatsThis->mnuPopupWhatsThisHelp_Click(); });
    setOperation(Control::mnuPopupWhatsThisHelp, [this] { m_whatsThis->mnuPopupWhatsThisHelp_Click(); });
}

// An operation with no handler returns false and is logged only the first time it is missing;
// m_unhandled remembers which names have already been reported.
bool frmMain::runOperation(const QString &operation)
{
    if (m_commands->runHandler(operation))
        return true;
    if (!m_unhandled.contains(operation)) {
        m_unhandled.insert(operation);
        qCWarning(lcMain) << "No handler for the operation" << operation;
    }
    return false;
}

void frmMain::setStartupStep(Step step, std::function<void()> run)
{
    // A second handler for the same step replaces the first one.
    m_startupSteps.insert(int(step), std::move(run));
}

void frmMain::runStartupStep(Step step)
{
    // A step with no handler does nothing.
    if (const std::function<void()> run = m_startupSteps.value(int(step)))
        run();
}

void frmMain::Offer_Hang_Up()
{
    // The dial-up objects are built on first use. A wait clock created here is stored back into
    // the options, so it is reused later.
    if (!m_dialUp) {
        m_dialupBackend = m_options.makeDialup ? m_options.makeDialup() : NetworkManagerDialup::createForSystem();
        if (!m_options.waitClock)
            m_options.waitClock = std::make_shared<SystemWaitClock>();
        m_eventWait = std::make_unique<EventWait>(*m_options.waitClock);
        m_dialUp = std::make_unique<DialUp>(m_state, *m_dialupBackend, *m_eventWait);
    }
    m_dialUp->Offer_Hang_Up();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // ExitSequence::Unload decides whether the window may close; when it refuses, the close is
    // ignored.
    if (m_exit->Unload())
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------------------
// Load

void frmMain::Load()
{
    // m_loaded is set before any step runs, so a second call returns at once and the session and
    // quit handlers run the exit from now on. The steps before the tolerant() ones are not
    // wrapped, so an exception they throw leaves Load.
    if (m_loaded)
        return;
    m_loaded = true;

    m_commands->installKeyPreview();
    m_state.LoadState = LoadStates::Init;
    // This must come before restorePlacement, which reads the placement from the Appearance row.
    bindDataControls();
    m_helpFile = Paths::shareFile(QStringLiteral("help"));
    m_dlgCommon->HelpFile = m_helpFile;
    m_whatsThis->setHelpFolder(m_helpFile);
    restorePlacement();
    m_state.MsgTitle = applicationTitle();
    setWindowTitle(applicationTitle());
    m_state.ScrollBarWidth = ScrollBarExtent::widthTwips();
    // Refresh left datProperties and datVersion on their first rows.

    // From here each step goes on after its own failure.
    tolerant("printer", [this] { readDefaultPrinter(); });
    // This must follow readDefaultPrinter, because the tool tip shows PrinterName.
    tolerant("print tip", [this] {
        if (QAction *print = m_commands->toolbarButton(Control::tbrView, ToolbarButton::Print))
            print->setToolTip(plainToolTip(QStringLiteral("Print (") + m_state.PrinterName + QStringLiteral(")")));
    });
    // The command line is parsed before prepareDrives, which matches m_command.drive against the
    // drives it finds.
    tolerant("command line", [this] { m_command = CommandLine::parse(m_options.arguments); });
    tolerant("popup menu", [this] {
        if (QAction *popup = m_commands->menuItem(Control::mnuPopup))
            popup->setVisible(false);
    });
    // The View screens come first because createCatalogueScreens passes them on in its wiring.
    tolerant("View screens", [this] { createViewScreens(); });
    tolerant("screens", [this] { createCatalogueScreens(); });
    tolerant("Size_Screens", [this] { Size_Screens(); });
    tolerant("reset", [this] {
        m_state.WhereClause.clear();
        m_state.OrderByClause.clear();
        m_state.ListCount = 0;
        m_state.FindOpen = false;
        m_player.DiscLoaded = false;
        m_player.DoorClosed = false;
        m_state.CurrentGroupKey = ScreenGroup::None;
    });
    tolerant("CD title", [this] { runStartupStep(Step::CdTitle); });
    tolerant("Clear_CDPlayer", [this] { Clear_CDPlayer(); });
    tolerant("mixer", [this] { prepareMixer(); });
    tolerant("Load_Remote_Player", [this] { runStartupStep(Step::RemotePlayer); });
    tolerant("client identification", [this] { runStartupStep(Step::ClientIdentification); });
    tolerant("drives", [this] { prepareDrives(); });
    tolerant("magazine option", [this] {
        // The Magazine Assign menu item is enabled only when the Properties row turns the option
        // on.
        const bool on = m_propertiesRow->value(QStringLiteral("Magazine Assign")).toBool();
        if (QAction *item = m_commands->menuItem(Control::mnuViewMagAssign))
            item->setEnabled(on);
        Apply_Mag_Assign_State();
    });
    tolerant("Build_Nav_Bar", [this] { Build_Nav_Bar(); });
    // The timer starts only after every startup step has been tried.
    m_timer1->start();
}

// Points every data control at the current catalogue and refreshes it.
void frmMain::bindDataControls()
{
    for (const auto &entry : DataControlTables) {
        dao::DataControl &control = *m_dataControls.at(entry[0]);
        control.setDatabaseName(m_state.DatabasePath);
        control.refresh();
    }
    // Every screen reads the option and layout rows: a catalogue without them is damaged.
    for (const char *table : {"Appearance", "Properties"}) {
        // at() throws std::out_of_range when no control has this name. An empty table makes this
        // throw a dao::Error with NoCurrentRecord.
        if (m_dataControls.at(QStringLiteral("dat") + QLatin1String(table))->recordset()->eof())
            throw dao::Error(dao::ErrorCode::NoCurrentRecord,
                             QStringLiteral("The table '%1' has no row.").arg(QLatin1String(table)));
    }
}

// px() turns twips into pixels. The screen areas come from the options when they supply any, and
// otherwise from the available screen areas.
void frmMain::restorePlacement()
{
    const QSize design(px(DesignWidth), px(DesignHeight));
    const QSize minimum(px(ScreenLayout::MinimumWidth), px(ScreenLayout::MinimumHeight));
    const QList<QRect> screens = m_options.screens.isEmpty() ? availableScreenAreas() : m_options.screens;
    const StartPlacement p = StartPlacement::compute(m_appearanceRow->value(QStringLiteral("Main Maximized")).toBool(),
                                                     m_appearanceRow->value(QStringLiteral("Main Top")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Left")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Height")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Width")).toDouble(),
                                                     design, minimum, screens, m_twipsPerPixel);

    // The stored placement is the window's frame (see fillWindowPlacement); the frame's
    // margins are known once the window manager has framed the window.
    m_placeArea = p.area;
    const QRect frame = p.frame;
    // The callback runs once the window manager has framed the window. It keeps the stored frame
    // at least minimumFrame() in size and inside the chosen area.
    placeFrame(this, [this, frame](const QMargins &) {
        updateMinimumSize();
        return FramePlace::keptInside(frame, minimumFrame(), m_placeArea);
    });
    if (p.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A window not shown yet lays out its client area only when it is shown; the screens
    // are sized and the stored screen loaded before that, so the client takes its size now.
    if (QLayout *layout = this->layout()) {
        layout->invalidate();
        layout->activate();
    }
    updateMinimumSize();
    // expandedTo takes the larger value in each dimension: a scroll area of 800 x 600 and a client
    // minimum of 900 x 500 give a client of 900 x 600.
    m_client->resize(m_scroll->size().expandedTo(m_client->minimumSize()));
}

// Whatever PrinterList::startPrinter returns for the chosen queue becomes the report printer
// stored in the application state.
void frmMain::readDefaultPrinter()
{
    // Without a print server the PDF file printer is the report printer.
    const PrinterChoice queue = m_options.defaultPrinter();
    const PrinterEntry printer = PrinterList::startPrinter({queue.name, queue.port, queue.driver});
    m_state.PrinterName = printer.name;
    m_state.PrinterPort = printer.port;
    m_state.PrinterDriver = printer.driver;
}

// A mixer that fails to open is discarded and the reason is logged. The Mute menu item, the Mute
// toolbar button and the volume frame are then disabled.
void frmMain::prepareMixer()
{
    auto mixer = std::make_unique<AlsaMixer>();
    QString error;
    if (mixer->open(&error)) {
        m_mixer = std::move(mixer);
        return;
    }
    qCInfo(lcMain).noquote() << "No mixer:" << error;
    if (QAction *mute = m_commands->menuItem(Control::mnuPlayerMute))
        mute->setEnabled(false);
    if (QAction *mute = m_commands->toolbarButton(Control::tbrPlayer, ToolbarButton::Mute))
        mute->setEnabled(false);
    if (QFrame *volume = m_frames.value(Control::fraVolume))
        volume->setEnabled(false);
}

// CommandDrive holds the raw command-line drive while DriveSelection is built and detects the
// drives; after that it is replaced by the matched name, which is empty when nothing matched.
void frmMain::prepareDrives()
{
    m_state.CurrentDrive.clear();
    m_player.CommandDrive = m_command.drive;
    DriveHost &host = *this;
    m_drives = std::make_unique<DriveSelection>(*m_mciCommand, m_state, *m_propertiesRow, host, *m_discReader, m_player,
                                                m_options.drives);
    m_drives->Detect_CD_Drives();

    // A drive of the command line counts only when the scan found it.
    QStringList names, paths;
    // matchDrive compares the command-line drive with each entry's device name and caption.
    for (const DriveMenuEntry &entry : m_drives->menu().entries()) {
        names.append(entry.device);
        paths.append(entry.caption);
    }
    const QString matched = CommandLine::matchDrive(m_command.drive, names, paths);
    m_player.CommandDrive = matched;
    // With no matched drive, the command-line track is dropped as well. With a match that is a
    // device name other than the current drive, that drive is selected through its menu entry.
    if (matched.isEmpty())
        m_command.track.clear();
    else if (const int index = names.indexOf(matched); index >= 0 && matched != m_state.CurrentDrive)
        m_drives->mnuDrivesLetter_Click(index);
}

// ---------------------------------------------------------------------------
// Controls by name

dao::DataControl &frmMain::dataControl(const QString &name)
{
    // An unknown name throws std::out_of_range, while the frame, list and status-bar lookups below
    // return nullptr.
    const auto found = m_dataControls.find(name);
    if (found == m_dataControls.end())
        throw std::out_of_range("no data control " + name.toStdString());
    return *found->second;
}

QFrame *frmMain::frame(const QString &name)
{
    return m_frames.value(name);
}

QTreeView *frmMain::list(const QString &name)
{
    return m_lists.value(name);
}

WindowCommands &frmMain::commands()
{
    return *m_commands;
}

void frmMain::setPanelText(const QString &statusBar, const QString &panelKey, const QString &text)
{
    if (PanelStatusBar *bar = m_statusBars.value(statusBar))
        bar->setPanelText(panelKey, text);
}

QString frmMain::panelText(const QString &statusBar, const QString &panelKey) const
{
    const PanelStatusBar *bar = m_statusBars.value(statusBar);
    return bar ? bar->panelText(panelKey) : QString();
}

// Returns -1 when the status bar or the panel does not exist. Otherwise the panel's offset inside
// its bar is shifted by StatusBarLeft: a panel at 120 gives StatusBarLeft + 120.
int frmMain::panelLeft(const QString &statusBar, const QString &panelKey) const
{
    const PanelStatusBar *bar = m_statusBars.value(statusBar);
    if (!bar || !bar->hasPanel(panelKey))
        return -1;
    return ScreenLayout::StatusBarLeft + bar->panelLeft(panelKey);
}

QWidget *frmMain::statusBar(const QString &name)
{
    return m_statusBars.value(name);
}

QWidget *frmMain::navigationBar()
{
    return m_fraNavBar;
}

void frmMain::Show_Drives_Menu()
{
    // This only ever shows the Drives menu; it never hides it.
    if (m_drives && m_drives->menu().worthShowing()) {
        if (QAction *drives = m_commands->menuItem(Control::mnuDrives))
            drives->setVisible(true);
    }
}

QString frmMain::driveProblem() const
{
    // Empty until prepareDrives has created the drive selection.
    return m_drives ? m_drives->chosenDriveProblem() : QString();
}
