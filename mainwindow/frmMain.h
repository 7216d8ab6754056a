#pragma once

#include "core/Names.h"
#include "core/LayoutSource.h"
#include "core/MainHost.h"
#include "core/StatusReporter.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/ScreenCatalogue.h"
#include "mainwindow/ScreenLayout.h"
#include "mainwindow/ScreenNavigator.h"
#include "mainwindow/WindowCommands.h"
#include "platform/control/LateBoundObject.h"
#include "player/DriveHost.h"
#include "player/DriveSelection.h"
#include "player/PlayerState.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <functional>
#include <map>
#include <memory>

class AppState;
class QAbstractButton;
class ControlImageList;
class DataControlRow;
class DefaultPlayer;
class DialUp;
class DialupBackend;
class DiscReader;
class EventWait;
class ExitSequence;
class HelpDialog;
class PropertiesScreen;
class ReformatAllItems;
class WaitClock;
class WhatsThisHelp;
class MciService;
class PanelStatusBar;
class QLabel;
class QScrollArea;
class QTimer;
class QTreeView;
class QTreeWidget;
class ViewScreen;

namespace dao {
class DataControl;
}

// The report printer as the system names it; an empty name when none is installed.
struct PrinterChoice
{
    QString name;
    QString port;
    QString driver;
};

// What a run of the main window takes from outside; tests replace parts of it.
struct frmMainOptions
{
    // The command line after the program name.
    QStringList arguments;
    // Where the drive scan looks.
    DriveSources drives;
    // The system's default printer (Qt's default printer unless replaced).
    std::function<PrinterChoice()> defaultPrinter;
    // The available areas of the screens, primary first (the real screens unless given).
    QList<QRect> screens;
    // The window's menus and toolbars (the program's own unless given).
    std::function<std::unique_ptr<WindowCommands>(QMainWindow *)> makeCommands;
    // The dial-up service the exit offers to hang up (NetworkManager when the system has it).
    std::function<std::unique_ptr<DialupBackend>()> makeDialup;
    // The clock the exit's waits run on (the system's unless given).
    std::shared_ptr<WaitClock> waitClock;
    // Ends the process once the exit sequence has run (QCoreApplication::quit unless given).
    std::function<void()> endProcess;
    // The cdaudio service the drives are reached through (the system clock and sound output unless given).
    std::function<std::unique_ptr<MciService>()> makeMci;
    // Screens created after those of screenCatalogue(), in the same place of the load.
    QList<ScreenFactory> moreScreens;
};

// The program's main window: every screen is a frame on it, shown with its
// toolbar and status bar and chosen through the navigation bar obrMain.
// Construction creates the window's controls (the navigation bar from its stored
// window data: a missing bar control throws ControlError); Load() runs the start-up
// once, with the catalogue open and DatabasePath set.
class frmMain : public QMainWindow,
                public MainHost,
                private ScreenNavigator::Host,
                private LayoutSource,
                private StatusReporter,
                private DriveHost
{
    Q_OBJECT

public:
    static QString applicationTitle() { return ApplicationTitle; }

    frmMain(AppState &state, frmMainOptions options = {}, QWidget *parent = nullptr);
    ~frmMain() override;

    // frmMain.Load: runs once; later calls do nothing.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // --- MainHost
    // The menus and toolbars, the role the screens reach them through.
    WindowCommands &commands() override;
    QWidget *mainWindow() override { return this; }
    dao::DataControl &dataControl(const QString &name) override;
    QFrame *frame(const QString &name) override;
    QTreeView *list(const QString &name) override;
    void showScreen(const QString &frame, const QString &toolbar, const QString &statusBar) override;
    void setCaption(const QString &caption) override;
    void setHeading(const QString &heading) override;
    void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) override;
    QString panelText(const QString &statusBar, const QString &panelKey) const override;
    int panelLeft(const QString &statusBar, const QString &panelKey) const override;
    QWidget *statusBar(const QString &name) override;
    QWidget *navigationBar() override;
    void ItemClick(ScreenKey item) override;
    // The navigation bar's item key ("2Artist"); a key of no item does nothing.
    void ItemClick(const QString &itemKey);
    void Apply_Mag_Assign_State() override;
    void Save_Layout() override;
    void setHelpContext(int topic) override;
    void showHelpTopic(int topic) override;
    void offerWhatsThis(QWidget *control, int topic, bool textBox = false) override;
    void showWhatsThis(QWidget *control, int topic) override;
    PlayerState &playerState() override { return m_player; }
    DriveSelection *drives() override { return m_drives.get(); }
    DiscReader &discReader() override { return *m_discReader; }
    void Show_Drives_Menu() override;
    QString driveProblem() const override;
    void setStartupStep(Step step, std::function<void()> run) override;
    void registerScreen(ScreenKey item, ScreenLoader *loader) override;
    // Whether a screen registered its loader for the item, and a step of the load.
    bool hasScreen(ScreenKey item) const { return m_loaders.contains(item); }
    bool hasStartupStep(Step step) const { return m_startupSteps.contains(int(step)); }
    void setPlayerLink(PlayerLink *player) override;
    void setAssignmentWindows(AssignmentWindows *windows) override;
    void setOperation(const QString &operation, std::function<void()> handler) override;
    bool runOperation(const QString &operation) override;
    QString helpFile() const override { return m_helpFile; }
    QString commandTrack() const override { return m_command.track; }
    MciCommand &mciCommand() override { return *m_mciCommand; }
    VolumeMixer *mixer() override { return m_mixer.get(); }

    // --- The window's own routines.
    void GroupClick(const QString &groupKey);
    void Hide_All_Screens() override;
    void Size_Screens();
    void Build_Nav_Bar();

    // The exit sequence, the Properties screen and the help of the window.
    ExitSequence &exitSequence() { return *m_exit; }
    PropertiesScreen &propertiesScreen();
    // The "View CDs by" screens; nullptr before Load().
    ViewScreen *viewScreen() const;
    HelpDialog &dlgCommon() { return *m_dlgCommon; }
    WhatsThisHelp &whatsThisHelp() { return *m_whatsThis; }

    // The navigation bar control.
    LateBoundObject &obrMain() { return m_obrMain; }
    const CommandLineRequest &commandLineRequest() const { return m_command; }
    const ScreenLayout::Metrics &metrics() const { return m_metrics; }
    QString shownFrame() const override;
    ScreenKey shownKey() const { return m_navigator->shownKey(); }
    const DriveSelection *driveSelection() const { return m_drives.get(); }
    // Twips per pixel on this window's screen.
    double twipsPerPixel() const { return m_twipsPerPixel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // frmMain.Unload
    void closeEvent(QCloseEvent *event) override;

private:
    // ScreenNavigator::Host
    void setEditMessage(const QString &text) override;
    void changeGroup(ScreenGroup group) override;
    void showBareScreen(const NavItem &item) override;
    // LayoutSource
    LayoutSnapshot layoutSnapshot() const override;
    // StatusReporter
    void showStatusMessage(const QString &message) override;
    // DriveHost
    void showDrivesMenu(const DriveMenu &menu) override;
    void Clear_CDPlayer() override;
    void CD_Refresh() override;

    void runStartupStep(Step step);
    void createControls();
    void createHelp();
    void createPropertiesScreen();
    void createExitSequence();
    void createViewScreens();
    void createCatalogueScreens();
    void registerOperations();
    void mnuHelpF1_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    void mnuHelpSupport_Click();
    void Offer_Hang_Up();
    void setScreenHelp(ScreenKey keyBefore);
    void createScreens();
    void createStatusBars();
    void createNavigationBar();
    PanelStatusBar *addStatusBar(const QString &name, const QList<QPair<QString, int>> &panels);
    QTreeWidget *addList(const QString &name, QWidget *parent);
    void addModelList(const QString &name, QWidget *parent);
    void setUpList(QTreeView *list, const QString &name);
    QFrame *addFrame(const QString &name, QWidget *parent, bool visible);

    void bindDataControls();
    void restorePlacement();
    void readDefaultPrinter();
    void prepareDrives();
    void prepareMixer();
    void onClientResized();
    void writeDefaultWidths();
    void applyShownListWidths();
    void placeEditSubFrames();
    void updateMinimumSize();
    // The free area of the screen the window stands on, and the smallest frame it
    // may take there.
    QRect availableArea() const;
    QSize minimumFrame() const;

    // Twips to pixels and back.
    int px(double twips) const;
    double tw(double pixels) const;
    void place(QWidget *widget, double left, double top, double width, double height);

    AppState &m_state;
    frmMainOptions m_options;
    double m_twipsPerPixel = 15;
    bool m_loaded = false;

    QScrollArea *m_scroll = nullptr; // holds the client; it scrolls only on a screen smaller than the layout
    QWidget *m_client = nullptr;
    QRect m_placeArea; // the free area of the screen the window was placed on
    QLabel *m_lblPage = nullptr;
    QFrame *m_fraNavBar = nullptr;
    ControlImageList *m_imgNavBar = nullptr;
    LateBoundObject m_obrMain;
    QHash<QString, QFrame *> m_frames;
    QHash<QString, QTreeView *> m_lists;
    QHash<QString, PanelStatusBar *> m_statusBars;
    std::unique_ptr<WindowCommands> m_commands;

    std::map<QString, std::unique_ptr<dao::DataControl>> m_dataControls;
    std::unique_ptr<DataControlRow> m_propertiesRow;
    std::unique_ptr<DataControlRow> m_appearanceRow;

    std::unique_ptr<ScreenNavigator> m_navigator;
    ScreenLayout::Metrics m_metrics;
    CommandLineRequest m_command;
    QString m_helpFile;

    std::unique_ptr<MciService> m_mci;
    std::unique_ptr<MciCommand> m_mciCommand;
    std::unique_ptr<DiscReader> m_discReader;
    PlayerState m_player;
    std::unique_ptr<DriveSelection> m_drives;
    std::unique_ptr<VolumeMixer> m_mixer;
    QTimer *m_timer1 = nullptr;

    QHash<ScreenKey, ScreenLoader *> m_loaders;
    std::unique_ptr<HelpDialog> m_dlgCommon;
    WhatsThisHelp *m_whatsThis = nullptr;
    std::unique_ptr<DefaultPlayer> m_defaultPlayer;
    QPointer<PropertiesScreen> m_propertiesScreen;
    std::unique_ptr<ReformatAllItems> m_reformat;
    QPointer<ViewScreen> m_viewScreen;
    std::unique_ptr<ExitSequence> m_exit;
    std::unique_ptr<DialupBackend> m_dialupBackend;
    std::unique_ptr<EventWait> m_eventWait;
    std::unique_ptr<DialUp> m_dialUp;
    QHash<int, std::function<void()>> m_startupSteps;
    // Operation names run without a handler, each logged once.
    QSet<QString> m_unhandled;
};
