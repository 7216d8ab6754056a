#include "mainwindow/frmMain.h"

#include "platform/report/PrinterList.h"

#include "core/HelpTopicNumbers.h"
#include "core/Names.h"
#include "core/host/ControlNames.h"
#include "core/ui/AboutBox.h"
#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/DefaultPlayer.h"
#include "core/DialUp.h"
#include "core/EventWait.h"
#include "core/ui/HelpDialog.h"
#include "core/HelpTopics.h"
#include "core/ui/WhatsThisHandler.h"
#include "core/ui/WhatsThisHelp.h"
#include "core/LayoutSaver.h"
#include "core/MciCommand.h"
#include "core/ScreenServices.h"
#include "core/ui/TechSupportBox.h"
#include "core/VersionText.h"
#include "core/ui/WindowPlacement.h"
#include "mainwindow/ExitSequence.h"
#include "mainwindow/NavBarImages.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/PanelStatusBar.h"
#include "mainwindow/StartPlacement.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/commands/MainCommands.h"
#include "mainwindow/options/PropertiesScreen.h"
#include "mainwindow/options/ReformatAllItems.h"
#include "platform/control/ControlError.h"
#include "platform/control/ControlImageList.h"
#include "platform/control/ControlLoader.h"
#include "platform/control/StoredControlData.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Engine.h"
#include "platform/dao/Error.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/NetworkManagerDialup.h"
#include "platform/desktop/Paths.h"
#include "platform/desktop/Rounding.h"
#include "platform/desktop/ScrollBarExtent.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/SystemWaitClock.h"
#include "platform/desktop/TextFit.h"
#include "platform/desktop/Twips.h"
#include "platform/mci/MciService.h"
#include "platform/mixer/AlsaMixer.h"
#include "player/DiscReader.h"
#include "views/ViewScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcMain, "orvak.mainwindow")

namespace {

// The window's outer size when it was never placed, twips.
constexpr int DesignWidth = 11400;
constexpr int DesignHeight = 8400;

const QLatin1StringView DataControlTables[][2] = {
    {Control::datArtists, QLatin1StringView("Artists")},     {Control::datAppearance, QLatin1StringView("Appearance")},
    {Control::datDiscs, QLatin1StringView("Discs")},         {Control::datStyles, QLatin1StringView("Music Styles")},
    {Control::datMagazines, QLatin1StringView("Magazines")}, {Control::datProperties, QLatin1StringView("Properties")},
    {Control::datTracks, QLatin1StringView("Tracks")},       {Control::datVersion, QLatin1StringView("Version")},
};

const QStringList ScreenFrames = {Control::fraPlayer, Control::fraOffline, Control::fraView,
                                  Control::fraEdit,   Control::fraOptions, Control::fraReport};
const QStringList Toolbars = {Control::tbrPlayer, Control::tbrCDDB, Control::tbrView, Control::tbrEdit,
                              Control::tbrOptions};

// The topic that F1 and Help show on each screen.
int screenHelpTopic(ScreenKey itemKey)
{
    static const QHash<ScreenKey, int> topics = {
        {ItemKey::CDPlayer, HelpTopic::CDPlayerScreen},
        {ItemKey::CDDBLink, HelpTopic::CDDBLinkScreen},
        {ItemKey::OfflineLink, HelpTopic::OfflineLinkScreen},
        {ItemKey::ViewCDTitle, HelpTopic::ViewCDsByCDTitle},
        {ItemKey::ViewArtist, HelpTopic::ViewCDsByArtist},
        {ItemKey::ViewMusicStyle, HelpTopic::ViewCDsByMusicStyle},
        {ItemKey::ViewMagazine, HelpTopic::ViewCDsByMagazine},
        {ItemKey::ViewTrackTitle, HelpTopic::ViewCDsByTrackTitle},
        {ItemKey::Reports, HelpTopic::ReportsScreen},
        {ItemKey::Properties, HelpTopics::PropertiesScreen},
        {ItemKey::EditCDTitle, HelpTopic::EditCDTitles},
        {ItemKey::EditMagazine, HelpTopic::EditMagazines},
        {ItemKey::EditArtist, HelpTopic::EditArtists},
        {ItemKey::EditMusicStyle, HelpTopic::EditMusicStyles},
        {ItemKey::EditTrackTitle, HelpTopic::EditTrackTitles},
    };
    return topics.value(itemKey);
}

// Runs one start-up step; a failure is logged and start-up goes on.
template<typename Step>
void tolerant(const char *name, Step step)
{
    try {
        step();
    } catch (const dao::Error &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.number() << e.description();
    } catch (const ControlError &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.number() << e.description();
    } catch (const std::exception &e) {
        qCWarning(lcMain).noquote() << "Start-up step" << name << "failed:" << e.what();
    }
}

PrinterChoice systemDefaultPrinter()
{
    const PrinterEntry printer = PrinterList::systemDefault();
    return {printer.name, printer.port, printer.driver};
}

QList<QRect> realScreens()
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    return screens;
}

} // namespace

frmMain::frmMain(AppState &state, frmMainOptions options, QWidget *parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMain"));
    // The design's twips, scaled so that the window's texts fit its font.
    m_twipsPerPixel = TextFit::twipsPerPixel(font());
    ProgramIcon::apply(this);
    if (!m_options.defaultPrinter)
        m_options.defaultPrinter = systemDefaultPrinter;

    for (const auto &entry : DataControlTables) {
        auto control = std::make_unique<dao::DataControl>();
        control->setRecordSource(entry[1]);
        m_dataControls.emplace(entry[0], std::move(control));
    }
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

void frmMain::createHelp()
{
    m_dlgCommon = std::make_unique<HelpDialog>();
    QAction *popup = m_commands->menuItem(Control::mnuPopupHelp);
    // Its entry runs by name like every menu item (registered with the operations).
    m_whatsThis =
        new WhatsThisHelp(popup ? popup->menu() : nullptr, nullptr, Paths::shareFile(QStringLiteral("help")), this);
}

void frmMain::createPropertiesScreen()
{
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
    m_reformat = std::make_unique<ReformatAllItems>(
        *this, *this, m_state, [this] { return m_propertiesScreen ? m_propertiesScreen->pbrOptions() : nullptr; },
        [this] { return m_state.CatalogueDb; });
    m_reformat->registerWith();
}

// The "View CDs by" screens: their controls on fraView, their loaders and operations.
void frmMain::createViewScreens()
{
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
    steps.saveProperties = [this] {
        ScreenLoader *loader = m_loaders.value(ItemKey::Properties);
        m_state.SaveOK = loader ? loader->leaveScreen() : true;
        return m_state.SaveOK;
    };
    steps.savePropertiesQuietly = [this] {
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
    setOperation(Control::mnuFileExit, [this] { m_exit->mnuFileExit_Click(); });
    setOperation(Control::mnuHelpF1, [this] { mnuHelpF1_Click(); });
    setOperation(Control::mnuHelpContents, [this] { mnuHelpContents_Click(); });
    setOperation(Control::mnuHelpAbout, [this] { mnuHelpAbout_Click(); });
    setOperation(Control::mnuHelpSupport, [this] { mnuHelpSupport_Click(); });
    // The Edit list's "&What's This?" runs the main window's entry.
    setOperation(Control::mnuPopupEditHelp, [this] { m_whatsThis->mnuPopupWhatsThisHelp_Click(); });
    setOperation(Control::mnuPopupWhatsThisHelp, [this] { m_whatsThis->mnuPopupWhatsThisHelp_Click(); });
}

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

void frmMain::setHelpContext(int topic)
{
    m_dlgCommon->HelpContext = topic;
}

void frmMain::showHelpTopic(int topic)
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpContext = topic;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpContext;
    m_dlgCommon->ShowHelp();
}

void frmMain::offerWhatsThis(QWidget *control, int topic, bool textBox)
{
    if (!control)
        return;
    if (topic)
        WhatsThisHelp::setTag(control, topic);
    WhatsThisHandler::install(control, *m_whatsThis, textBox ? WhatsThisHandler::TextBox : WhatsThisHandler::AnyButton);
}

void frmMain::showWhatsThis(QWidget *control, int topic)
{
    if (!control || topic == 0)
        return;
    WhatsThisHelp::setTag(control, topic);
    m_whatsThis->WhatsThisTarget = control;
    QPointer<QWidget> target = control;
    m_whatsThis->Show_Whats_This(WhatsThisHelp::vbRightButton);
    if (target)
        WhatsThisHelp::setWhatsThisHelpID(target, 0);
}

void frmMain::setStartupStep(Step step, std::function<void()> run)
{
    m_startupSteps.insert(int(step), std::move(run));
}

void frmMain::runStartupStep(Step step)
{
    if (const std::function<void()> run = m_startupSteps.value(int(step)))
        run();
}

void frmMain::mnuHelpF1_Click()
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpContext;
    m_dlgCommon->ShowHelp();
}

void frmMain::mnuHelpContents_Click()
{
    m_dlgCommon->HelpFile = m_helpFile;
    m_dlgCommon->HelpCommand = HelpDialog::cdlHelpIndex;
    m_dlgCommon->ShowHelp();
}

void frmMain::mnuHelpAbout_Click()
{
    const QString server = InstallSettings::fromShareFolder().value(QStringLiteral("CDDB"), QStringLiteral("Server"));
    AboutBox::showAbout(applicationTitle(), applicationMajorVersion(), applicationMinorVersion(), server, this);
}

void frmMain::mnuHelpSupport_Click()
{
    TechSupportBox::showSupport(applicationVersionText(), this);
}

void frmMain::Offer_Hang_Up()
{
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
    if (m_exit->Unload())
        event->accept();
    else
        event->ignore();
}

// After a switch, F1 shows the new screen's topic. A screen with a loader sets
// its own (also when it is shown again without a switch, as Back does).
void frmMain::setScreenHelp(ScreenKey keyBefore)
{
    const ScreenKey key = m_navigator->shownKey();
    if (key == keyBefore || m_loaders.contains(key))
        return;
    if (const int topic = screenHelpTopic(key))
        m_dlgCommon->HelpContext = topic;
}

// ---------------------------------------------------------------------------
// Controls

void frmMain::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_client);

    m_commands = m_options.makeCommands ? m_options.makeCommands(this) : std::make_unique<MainCommands>(this, m_state);
    if (QMenuBar *bar = m_commands->menuBar())
        setMenuBar(bar);
    for (const QString &name : Toolbars) {
        if (QWidget *bar = m_commands->toolbar(name)) {
            bar->setParent(m_client);
            bar->setObjectName(name);
        }
    }
    m_commands->onDriveChosen([this](int index) {
        if (m_drives)
            m_drives->mnuDrivesLetter_Click(index);
    });

    m_lblPage = new QLabel(m_client);
    m_lblPage->setObjectName(QStringLiteral("lblPage"));
    m_lblPage->setFrameShape(QFrame::Panel);
    m_lblPage->setFrameShadow(QFrame::Sunken);
    m_lblPage->setTextFormat(Qt::PlainText);
    QFont headingFont = m_lblPage->font();
    headingFont.setBold(true);
    m_lblPage->setFont(headingFont);

    createScreens();
    createStatusBars();
    createNavigationBar();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(1);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (PlayerLink *player = m_navigator->playerLink())
            tolerant("Timer1", [player] { player->restorePlayMode(); });
    });

    m_client->installEventFilter(this);
    Hide_All_Screens();
}

QFrame *frmMain::addFrame(const QString &name, QWidget *parent, bool visible)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setVisible(visible);
    m_frames.insert(name, frame);
    return frame;
}

void frmMain::setUpList(QTreeView *list, const QString &name)
{
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    m_lists.insert(name, list);
}

QTreeWidget *frmMain::addList(const QString &name, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(0);
    setUpList(list, name);
    return list;
}

// A list whose screen fills it through a model of its own.
void frmMain::addModelList(const QString &name, QWidget *parent)
{
    setUpList(new QTreeView(parent), name);
}

void frmMain::createScreens()
{
    QFrame *player = addFrame(Control::fraPlayer, m_client, false);
    addList(Control::lvwPlayList, player);
    addList(Control::lvwCddbList, player)->hide();
    addList(Control::lvwOffline, addFrame(Control::fraOffline, m_client, false));
    addModelList(Control::lvwView, addFrame(Control::fraView, m_client, false));
    addFrame(Control::fraReport, m_client, false);
    QFrame *edit = addFrame(Control::fraEdit, m_client, false);
    addList(Control::lvwEdit, edit);
    // The Edit screens' field frames and button frame; their screens fill and show them.
    for (QLatin1StringView name :
         {Control::fraEditCD, Control::fraEditArtist, Control::fraEditStyle, Control::fraEditMag})
        addFrame(name, edit, false);
    QFrame *songs = addFrame(Control::fraEditSongs, edit, false);
    addList(Control::lvwSongs, songs);
    addFrame(Control::fraEditTrack, songs, true);
    addFrame(Control::fraButtons, edit, false);
    addFrame(Control::fraOptions, m_client, false);
    addFrame(Control::fraVolume, m_client, false);
    // The CDDB Link screen's customer panel, in the place of the player's transport panel.
    QFrame *customer = addFrame(Control::fraCDDBCustomer, player, false);
    place(customer, 120, 1250, 3650, 2850);
}

PanelStatusBar *frmMain::addStatusBar(const QString &name, const QList<QPair<QString, int>> &panels)
{
    QList<PanelStatusBar::Panel> list;
    for (const auto &[key, width] : panels)
        list.append({key, width});
    auto *bar = new PanelStatusBar(name, list, m_twipsPerPixel, m_client);
    m_statusBars.insert(name, bar);
    return bar;
}

void frmMain::createStatusBars()
{
    // The Message panel takes what the layout leaves; the others are fixed.
    PanelStatusBar *player = addStatusBar(
        Control::sbrPlayer, {{Panel::Message, 0}, {Panel::Count, 1700}, {Panel::Volume, 2100}, {Panel::Time, 1400}});
    // The volume frame lies over this bar's "Volume" panel.
    TextFit::markBackdrop(player);
    addStatusBar(Control::sbrCDDB, {{Panel::Message, 0}, {Panel::Count, 1700}, {Panel::Time, 1950}});
    addStatusBar(Control::sbrOffline, {{Panel::Message, 0}, {Panel::Count, 1500}, {Panel::Link, 700}});
    addStatusBar(Control::sbrEdit, {{Panel::Message, 0}, {Panel::Count, 1400}});
}

void frmMain::createNavigationBar()
{
    m_fraNavBar = new QFrame(m_client);
    m_fraNavBar->setObjectName(QStringLiteral("fraNavBar"));
    m_fraNavBar->setFrameShape(QFrame::NoFrame);
    m_imgNavBar = NavBarImages::createImageList(this);

    // The bar is created from the window's stored data; without it the window cannot load.
    const StoredControlData data = StoredControlData::readFile(QStringLiteral(":/controls/frmMain.obrMain.ctl"));
    m_obrMain = ControlLoader().create(data, m_fraNavBar);
    if (auto *widget = qobject_cast<QWidget *>(m_obrMain.object())) {
        widget->setObjectName(QStringLiteral("obrMain"));
        // The bar writes its captions in the window's own font.
        widget->setFont(font());
        m_fraNavBar->setFocusProxy(widget);
    }
    m_obrMain.connectEvent(QStringLiteral("ItemClick"), [this](const QVariantList &args) {
        if (!args.isEmpty())
            ItemClick(args.constFirst().toString());
    });
    m_obrMain.connectEvent(QStringLiteral("GroupClick"), [this](const QVariantList &args) {
        if (!args.isEmpty())
            GroupClick(args.constFirst().toString());
    });
}

// ---------------------------------------------------------------------------
// Load

void frmMain::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    m_commands->installKeyPreview();
    m_state.LoadState = LoadStates::Init;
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
    tolerant("print tip", [this] {
        if (QAction *print = m_commands->toolbarButton(Control::tbrView, ToolbarButton::Print))
            print->setToolTip(QStringLiteral("Print (") + m_state.PrinterName + QStringLiteral(")"));
    });
    tolerant("command line", [this] { m_command = CommandLine::parse(m_options.arguments); });
    tolerant("popup menu", [this] {
        if (QAction *popup = m_commands->menuItem(Control::mnuPopup))
            popup->setVisible(false);
    });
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
        const bool on = m_propertiesRow->value(QStringLiteral("Magazine Assign")).toBool();
        if (QAction *item = m_commands->menuItem(Control::mnuViewMagAssign))
            item->setEnabled(on);
        Apply_Mag_Assign_State();
    });
    tolerant("Build_Nav_Bar", [this] { Build_Nav_Bar(); });
    m_timer1->start();
}

void frmMain::bindDataControls()
{
    for (const auto &entry : DataControlTables) {
        dao::DataControl &control = *m_dataControls.at(entry[0]);
        control.setDatabaseName(m_state.DatabasePath);
        control.refresh();
    }
    // Every screen reads the option and layout rows: a catalogue without them is damaged.
    for (const char *table : {"Appearance", "Properties"}) {
        if (m_dataControls.at(QStringLiteral("dat") + QLatin1String(table))->recordset()->eof())
            throw dao::Error(dao::ErrorCode::NoCurrentRecord,
                             QStringLiteral("The table '%1' has no row.").arg(QLatin1String(table)));
    }
}

void frmMain::restorePlacement()
{
    const QSize design(px(DesignWidth), px(DesignHeight));
    const QSize minimum(px(ScreenLayout::MinimumWidth), px(ScreenLayout::MinimumHeight));
    const QList<QRect> screens = m_options.screens.isEmpty() ? realScreens() : m_options.screens;
    const StartPlacement p = StartPlacement::compute(m_appearanceRow->value(QStringLiteral("Main Maximized")).toBool(),
                                                     m_appearanceRow->value(QStringLiteral("Main Top")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Left")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Height")).toDouble(),
                                                     m_appearanceRow->value(QStringLiteral("Main Width")).toDouble(),
                                                     design, minimum, screens, m_twipsPerPixel);

    updateMinimumSize();
    // The stored placement is the window's own area (see fillWindowPlacement).
    setGeometry(p.frame);
    if (p.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::readDefaultPrinter()
{
    // Without a print server the PDF file printer is the report printer.
    const PrinterChoice queue = m_options.defaultPrinter();
    const PrinterEntry printer = PrinterList::startPrinter({queue.name, queue.port, queue.driver});
    m_state.PrinterName = printer.name;
    m_state.PrinterPort = printer.port;
    m_state.PrinterDriver = printer.driver;
}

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
    for (const DriveMenuEntry &entry : m_drives->menu().entries()) {
        names.append(entry.device);
        paths.append(entry.caption);
    }
    const QString matched = CommandLine::matchDrive(m_command.drive, names, paths);
    m_player.CommandDrive = matched;
    if (matched.isEmpty())
        m_command.track.clear();
    else if (const int index = names.indexOf(matched); index >= 0 && matched != m_state.CurrentDrive)
        m_drives->mnuDrivesLetter_Click(index);
}

// ---------------------------------------------------------------------------
// Navigation

void frmMain::Build_Nav_Bar()
{
    m_obrMain.set(QStringLiteral("ImageList"), QStringLiteral("imgNavBar"));
    for (const NavGroup &group : NavigationItems::groups())
        m_obrMain.call(QStringLiteral("AddGroup"), {group.caption, group.key});
    for (const NavItem &item : NavigationItems::items())
        m_obrMain.call(QStringLiteral("AddItem"),
                       {ScreenNames::name(item.group()), item.caption, item.key, m_imgNavBar->index(item.picture)});
    // Items added after the magazine option was applied take its state now.
    Apply_Mag_Assign_State();

    const bool commandLine = !m_command.isEmpty();
    if (commandLine) {
        m_command.commandLine.clear();
        const ScreenKey stored = ScreenNames::fromItemKey(m_propertiesRow->value(QStringLiteral("ItemKey")).toString());
        if (stored != ItemKey::CDPlayer) {
            if (!m_propertiesRow->edit() ||
                !m_propertiesRow->setValue(QStringLiteral("ItemKey"), ScreenNames::itemKey(ItemKey::CDPlayer)) ||
                !m_propertiesRow->update())
                m_propertiesRow->cancelUpdate();
        }
    }
    // A stored key that names no screen that can be chosen opens its group's first screen.
    const QAction *magAssign = m_commands->menuItem(Control::mnuViewMagAssign);
    const ScreenKey key = NavigationItems::startKey(m_propertiesRow->value(QStringLiteral("ItemKey")).toString(),
                                                    magAssign && magAssign->isEnabled(), commandLine);
    m_obrMain.call(QStringLiteral("ChangeGroup"), {ScreenNames::name(key.group)});
    try {
        ItemClick(key);
    } catch (const std::exception &e) {
        // The first screen's loader failing leaves the window usable.
        qCWarning(lcMain).noquote() << "The first screen could not be loaded:" << e.what();
        m_state.LoadState.clear();
    }
}

void frmMain::ItemClick(ScreenKey item)
{
    const ScreenKey before = m_navigator->shownKey();
    m_navigator->ItemClick(item);
    setScreenHelp(before);
}

void frmMain::ItemClick(const QString &itemKey)
{
    ItemClick(ScreenNames::fromItemKey(itemKey));
}

void frmMain::GroupClick(const QString &groupKey)
{
    const ScreenKey before = m_navigator->shownKey();
    m_navigator->GroupClick(ScreenNames::groupOf(groupKey));
    setScreenHelp(before);
}

void frmMain::changeGroup(ScreenGroup group)
{
    try {
        m_obrMain.call(QStringLiteral("ChangeGroup"), {ScreenNames::name(group)});
    } catch (const ControlError &e) {
        qCWarning(lcMain).noquote() << "ChangeGroup failed:" << e.number() << e.description();
    }
}

void frmMain::Apply_Mag_Assign_State()
{
    const QAction *magAssign = m_commands->menuItem(Control::mnuViewMagAssign);
    const bool enabled = magAssign && magAssign->isEnabled();
    for (const QLatin1StringView bar : {Control::tbrView, Control::tbrPlayer, Control::tbrEdit, Control::tbrCDDB}) {
        if (QAction *button = m_commands->toolbarButton(bar, ToolbarButton::MagAssign))
            button->setEnabled(enabled);
    }
    if (auto *defaultSlots = findChild<QWidget *>(QStringLiteral("txtDefaultSlots")))
        defaultSlots->setEnabled(enabled);

    try {
        LateBoundObject items = m_obrMain.getObject(QStringLiteral("Items"));
        const short state = enabled ? 3 : 4; // isFlat, isDisabled
        for (const ScreenKey key : {ItemKey::ViewMagazine, ItemKey::EditMagazine}) {
            if (items.get(QStringLiteral("Count")).toInt() == 0)
                break;
            LateBoundObject item = items.callObject(QStringLiteral("Item"), {ScreenNames::itemKey(key)});
            if (!item.isNull())
                item.set(QStringLiteral("State"), state);
        }
        m_obrMain.call(QStringLiteral("Refresh"));
    } catch (const ControlError &e) {
        // Before the bar has its items there is nothing to set.
        if (e.number() != 5)
            throw;
    }
}

void frmMain::setOperation(const QString &operation, std::function<void()> handler)
{
    m_commands->setOperation(operation, std::move(handler));
}

void frmMain::registerScreen(ScreenKey itemKey, ScreenLoader *loader)
{
    if (loader)
        m_loaders.insert(itemKey, loader);
    else
        m_loaders.remove(itemKey);
    m_navigator->registerScreen(itemKey, loader);
}

void frmMain::setPlayerLink(PlayerLink *player)
{
    m_navigator->setPlayerLink(player);
}

void frmMain::setAssignmentWindows(AssignmentWindows *windows)
{
    m_navigator->setAssignmentWindows(windows);
}

void frmMain::Hide_All_Screens()
{
    m_commands->hideScreenMenus();

    const auto away = [this](QWidget *widget) {
        if (!widget)
            return;
        widget->move(px(ScreenLayout::OffScreenLeft), widget->y());
        widget->hide();
    };
    for (const QString &name : Toolbars)
        away(m_commands->toolbar(name));
    for (PanelStatusBar *bar : std::as_const(m_statusBars))
        away(bar);
    for (const QString &name : ScreenFrames)
        away(m_frames.value(name));
    if (QFrame *volume = m_frames.value(Control::fraVolume))
        volume->hide();
}

void frmMain::showScreen(const QString &frameName, const QString &toolbarName, const QString &statusBarName)
{
    // One screen at a time: a screen laid over another (an Edit screen opened from a
    // View row) covers it wholly, so the one beneath is hidden until it is shown again.
    for (const QString &name : ScreenFrames) {
        if (QFrame *f = m_frames.value(name); f && name != frameName)
            f->hide();
    }
    for (const QString &name : Toolbars) {
        if (QWidget *bar = m_commands->toolbar(name); bar && name != toolbarName)
            bar->hide();
    }
    for (auto it = m_statusBars.cbegin(); it != m_statusBars.cend(); ++it) {
        if (it.key() != statusBarName)
            it.value()->hide();
    }
    if (QFrame *f = m_frames.value(frameName)) {
        place(f, ScreenLayout::ScreenLeft, ScreenLayout::ScreenTop, m_metrics.ScreenFrameWidth,
              m_metrics.ScreenFrameHeight);
        f->show();
        f->raise();
    }
    if (QWidget *bar = m_commands->toolbar(toolbarName)) {
        place(bar, ScreenLayout::ToolbarLeft, 0, m_metrics.ToolbarWidth, ScreenLayout::ToolbarHeight);
        bar->show();
        bar->raise();
    }
    if (PanelStatusBar *bar = m_statusBars.value(statusBarName)) {
        place(bar, ScreenLayout::StatusBarLeft, m_metrics.StatusBarTop, m_metrics.WindowWidth,
              ScreenLayout::StatusBarHeight);
        bar->show();
        bar->raise();
    }
}

void frmMain::showBareScreen(const NavItem &item)
{
    showScreen(item.frame, item.toolbar, item.statusBar);
}

QString frmMain::shownFrame() const
{
    for (const QString &name : ScreenFrames) {
        if (const QFrame *f = m_frames.value(name); f && f->isVisibleTo(const_cast<frmMain *>(this)))
            return name;
    }
    return QString();
}

void frmMain::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmMain::setHeading(const QString &heading)
{
    m_lblPage->setText(heading);
}

void frmMain::setEditMessage(const QString &text)
{
    setPanelText(Control::sbrEdit, Panel::Message, text);
}

// ---------------------------------------------------------------------------
// Layout

int frmMain::px(double twips) const
{
    return int(roundHalfEven(twips / m_twipsPerPixel));
}

double frmMain::tw(double pixels) const
{
    return pixels * m_twipsPerPixel;
}

void frmMain::place(QWidget *widget, double left, double top, double width, double height)
{
    if (widget)
        widget->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void frmMain::updateMinimumSize()
{
    const int frameWidth = frameGeometry().width() - geometry().width();
    const int frameHeight = frameGeometry().height() - geometry().height();
    setMinimumSize(std::max(0, px(ScreenLayout::MinimumWidth) - frameWidth),
                   std::max(0, px(ScreenLayout::MinimumHeight) - frameHeight));
}

void frmMain::Size_Screens()
{
    using namespace ScreenLayout;
    m_metrics = compute(tw(m_client->width()), tw(m_client->height()), tw(frameGeometry().width()));
    const Metrics &m = m_metrics;
    m_state.StatusBarTop = m.StatusBarTop;
    m_state.EditFrameLeft = m.EditFrameLeft;

    // The navigation bar, and its frame as high as the bar made itself.
    if (auto *bar = qobject_cast<QWidget *>(m_obrMain.object())) {
        place(m_fraNavBar, NavFrameLeft, NavFrameTop, NavFrameWidth, m.navBarHeight + 30);
        place(bar, 15, 15, NavFrameWidth - 30, m.navBarHeight);
        place(m_fraNavBar, NavFrameLeft, NavFrameTop, NavFrameWidth, tw(bar->height()) + 30);
    }
    place(m_lblPage, HeadingLeft, HeadingTop, m.headingWidth, HeadingHeight);

    const auto resizeKeepingPlace = [this](QWidget *w, double width, double height) {
        if (w)
            w->resize(std::max(0, px(width)), std::max(0, px(height)));
    };
    const auto placed = [this](const QString &name) { return m_frames.value(name); };

    // Toolbars and status bars keep their Left (on screen or out of sight).
    for (const QString &name : Toolbars)
        resizeKeepingPlace(m_commands->toolbar(name), m.ToolbarWidth, ScreenLayout::ToolbarHeight);
    const QList<QPair<QString, int>> messages = {{Control::sbrPlayer, m.sbrPlayerMessage},
                                                 {Control::sbrCDDB, m.sbrCDDBMessage},
                                                 {Control::sbrOffline, m.sbrOfflineMessage},
                                                 {Control::sbrEdit, m.sbrEditMessage}};
    for (const auto &[name, width] : messages) {
        PanelStatusBar *bar = m_statusBars.value(name);
        bar->setPanelWidth(Panel::Message, width);
        bar->setGeometry(bar->x(), px(m.StatusBarTop), px(m.WindowWidth), px(ScreenLayout::StatusBarHeight));
    }
    if (QFrame *volume = placed(Control::fraVolume)) {
        const PanelStatusBar *bar = m_statusBars.value(Control::sbrPlayer);
        place(volume, StatusBarLeft + bar->panelLeft(Panel::Volume) + 30, m.StatusBarTop + 75,
              bar->panelWidth(Panel::Volume) - 60, StatusBarHeight - 120);
    }

    for (const QString &name : ScreenFrames)
        resizeKeepingPlace(placed(name), m.ScreenFrameWidth, m.ScreenFrameHeight);
    place(list(Control::lvwPlayList), PlayListLeft, PlayListTop, m.lvwPlayList.width, m.lvwPlayList.height);
    place(list(Control::lvwCddbList), PlayListLeft, PlayListTop, m.lvwPlayList.width, m.lvwPlayList.height);
    place(list(Control::lvwOffline), OfflineListLeft, OfflineListTop, m.lvwOffline.width, m.lvwOffline.height);
    place(list(Control::lvwView), ViewListLeft, ViewListTop, m.lvwView.width, m.lvwView.height);
    place(list(Control::lvwEdit), EditListLeft, EditListTop, m.lvwEdit.width, m.lvwEdit.height);

    if (QFrame *songs = placed(Control::fraEditSongs)) {
        songs->resize(songs->width(), std::max(0, px(m.fraEditSongsHeight)));
        QTreeView *lvwSongs = list(Control::lvwSongs);
        lvwSongs->resize(lvwSongs->width(), std::max(0, px(m.lvwSongsHeight)));
        if (QFrame *track = placed(Control::fraEditTrack))
            track->move(track->x(), px(m.fraEditTrackTop));
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        onClientResized();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_loaded)
        onClientResized();
}

// frmMain.Resize
void frmMain::onClientResized()
{
    if (isMinimized())
        return;
    updateMinimumSize();
    Size_Screens();
    if (!m_loaded || m_state.LoadState == LoadStates::Init)
        return;

    const bool maximized = isMaximized();
    if (!maximized && !m_appearanceRow->value(QStringLiteral("Main Maximized")).toBool() &&
        m_appearanceRow->value(QStringLiteral("Main Width")).toInt() == int(roundHalfEven(tw(geometry().width()))) &&
        m_appearanceRow->value(QStringLiteral("Main Height")).toInt() == int(roundHalfEven(tw(geometry().height()))))
        return;

    writeDefaultWidths();
    if (m_state.CurrentGroupKey == ScreenGroup::Edit)
        placeEditSubFrames();
    applyShownListWidths();
    if (m_state.CurrentGroupKey == ScreenGroup::Edit) {
        if (QFrame *buttons = m_frames.value(Control::fraButtons))
            buttons->move(px(m_metrics.EditFrameLeft), buttons->y());
    }
}

void frmMain::writeDefaultWidths()
{
    ScreenLayout::ListWidths widths;
    widths.playList = tw(list(Control::lvwPlayList)->width());
    widths.cddbList = tw(list(Control::lvwCddbList)->width());
    widths.offline = tw(list(Control::lvwOffline)->width());
    widths.view = tw(list(Control::lvwView)->width());
    widths.edit = tw(list(Control::lvwEdit)->width());
    widths.songs = tw(list(Control::lvwSongs)->width());

    bool stored = m_appearanceRow->edit() && m_appearanceRow->setValue(QStringLiteral("Main Maximized"), isMaximized());
    for (const auto &[field, value] : ScreenLayout::defaultColumnWidths(widths)) {
        if (!stored)
            break;
        stored = m_appearanceRow->setValue(field, value);
    }
    if (!stored || !m_appearanceRow->update()) {
        // A catalogue that cannot be written keeps its widths; the window is laid out all the same.
        qCWarning(lcMain).noquote() << "Cannot store the default column widths:" << m_appearanceRow->errorText();
        m_appearanceRow->cancelUpdate();
    }
}

void frmMain::placeEditSubFrames()
{
    static const QHash<Screen, QString> subFrames = {{Screen::CDTitle, Control::fraEditCD},
                                                     {Screen::Artist, Control::fraEditArtist},
                                                     {Screen::MusicStyle, Control::fraEditStyle},
                                                     {Screen::Magazine, Control::fraEditMag},
                                                     {Screen::TrackTitle, Control::fraEditSongs}};
    QFrame *sub = m_frames.value(subFrames.value(m_state.CurrentScreen));
    if (!sub)
        return;
    sub->move(px(m_metrics.EditFrameLeft), sub->y());
    if (QFrame *buttons = m_frames.value(Control::fraButtons))
        buttons->move(buttons->x(), sub->height() + px(150));
}

void frmMain::applyShownListWidths()
{
    QHash<QString, QVariant> appearance;
    for (const QString &field : ScreenLayout::widthFields(m_state.CurrentGroupKey, m_state.CurrentScreen))
        appearance.insert(field, m_appearanceRow->value(field));
    QHash<QString, ScreenLayout::ListBox> boxes;
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        boxes.insert(it.key(), {tw(it.value()->width()), tw(it.value()->height())});
    const ScreenLayout::Counts counts{m_state.ListCount, m_state.SongCount, m_state.PlayerListCount};

    for (const ScreenLayout::ListColumns &columns : ScreenLayout::shownListWidths(
             m_state.CurrentGroupKey, m_state.CurrentScreen, appearance, boxes, counts, m_state.ScrollBarWidth)) {
        QTreeView *lvw = list(columns.list);
        for (const auto &[column, width] : columns.columns) {
            if (column <= lvw->header()->count())
                lvw->header()->resizeSection(column - 1, std::max(0, px(width)));
        }
    }
}

// ---------------------------------------------------------------------------
// Save_Layout

void frmMain::Save_Layout()
{
    LayoutSource &source = *this;
    StatusReporter &reporter = *this;
    LayoutSaver(m_state, source, *m_appearanceRow, reporter).Save_Layout();
}

LayoutSnapshot frmMain::layoutSnapshot() const
{
    LayoutSnapshot snapshot;
    fillWindowPlacement(snapshot, *this, Twips::perInch / m_twipsPerPixel);
    for (QLatin1StringView name : {Control::mnuPlayerRegular, Control::mnuPlayerRepeatDisc,
                                   Control::mnuPlayerRepeatSong, Control::mnuPlayerRandom, Control::mnuPlayerIntro}) {
        const QAction *item = m_commands->menuItem(name);
        snapshot.playModeChecks.append(item && item->isChecked());
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        LayoutSnapshot::ListGeometry geometry;
        geometry.width = tw(it.value()->width());
        geometry.height = tw(it.value()->height());
        if (const QAbstractItemModel *model = it.value()->model())
            geometry.rows = model->rowCount();
        for (int c = 0; c < it.value()->header()->count(); ++c)
            geometry.columns.append(tw(it.value()->header()->sectionSize(c)));
        snapshot.lists.insert(it.key(), geometry);
    }
    return snapshot;
}

void frmMain::showStatusMessage(const QString &message)
{
    const NavItem *item = NavigationItems::find(ScreenKey{m_state.CurrentGroupKey, m_state.CurrentScreen});
    setPanelText(item ? item->statusBar : Control::sbrEdit, Panel::Message, message);
}

// ---------------------------------------------------------------------------
// Drives and player

void frmMain::showDrivesMenu(const DriveMenu &menu)
{
    QStringList captions;
    QStringList problems;
    for (const DriveMenuEntry &entry : menu.entries()) {
        captions.append(entry.caption);
        problems.append(entry.problem);
    }
    m_commands->setDrives(captions, menu.checkedIndex(), problems);
    Show_Drives_Menu();
}

void frmMain::Clear_CDPlayer()
{
    if (PlayerLink *player = m_navigator->playerLink())
        player->Clear_CDPlayer();
}

void frmMain::CD_Refresh()
{
    if (PlayerLink *player = m_navigator->playerLink())
        player->CD_Refresh();
}

// ---------------------------------------------------------------------------
// Controls by name

dao::DataControl &frmMain::dataControl(const QString &name)
{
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
    if (m_drives && m_drives->menu().worthShowing()) {
        if (QAction *drives = m_commands->menuItem(Control::mnuDrives))
            drives->setVisible(true);
    }
}

QString frmMain::driveProblem() const
{
    return m_drives ? m_drives->chosenDriveProblem() : QString();
}
