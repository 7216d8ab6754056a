#pragma once

#include "core/MenuStates.h"

#include <QString>

#include <functional>

class QAction;
class QFrame;
class QTreeView;
class QWidget;
class ScreenLoader;
class PlayerLink;
class AssignmentWindows;
class MciCommand;
class VolumeMixer;

namespace dao {
class DataControl;
}

// The main window as the screens of the other folders reach it. The main window
// (frmMain) implements it; a screen is handed a MainHost and never includes a
// header of mainwindow/. Sizes and positions are twips; controls are named as the
// window names them ("fraView", "lvwView", "tbrView", "sbrEdit", "mnuFileNew").
class MainHost : public MenuStates
{
public:
    virtual ~MainHost() = default;

    // The top-level window (parent of dialogs; shown by loaders that put the focus in their list).
    virtual QWidget *mainWindow() = 0;

    // --- Shared data controls on the catalogue: "datDiscs", "datTracks", "datArtists",
    // "datStyles", "datMagazines", "datProperties", "datVersion", "datAppearance".
    // datProperties, datVersion and datAppearance stand on the single row of their table.
    // An unknown name throws std::out_of_range.
    virtual dao::DataControl &dataControl(const QString &name) = 0;

    // --- Screens. Frames, lists, toolbars and status bars by name; nullptr for an unknown name.
    virtual QFrame *frame(const QString &name) = 0;
    // The View screens' "lvwView" is a bare QTreeView that takes their model; the
    // other lists are QTreeWidgets (qobject_cast where the items are needed). The
    // main window places and sizes every list and reads its column widths for
    // Save_Layout, whatever fills it.
    virtual QTreeView *list(const QString &name) = 0;
    virtual QWidget *toolbar(const QString &name) = 0;
    // A menu item ("mnuEditFind") or a toolbar button ("tbrView", "Find"); nullptr when unknown.
    virtual QAction *menuItem(const QString &name) = 0;
    virtual QAction *toolbarButton(const QString &toolbar, const QString &key) = 0;

    // Shows a screen as a loader does: the frame visible at Left 1150, Top 885, the
    // toolbar at Left 60, Top 0 and the status bar at Left 60, Top StatusBarTop.
    // An empty name leaves that part out of sight.
    virtual void showScreen(const QString &frame, const QString &toolbar, const QString &statusBar) = 0;
    // Window caption and the screen heading lblPage.
    virtual void setCaption(const QString &caption) = 0;
    virtual void setHeading(const QString &heading) = 0;

    // Status bar panels by bar and key: "Message", "Count", and "Volume", "Time", "Link"
    // where the bar has them. Text of an unknown panel reads empty and is not set.
    virtual void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) = 0;
    virtual QString panelText(const QString &statusBar, const QString &panelKey) const = 0;
    // Left of a panel in twips, relative to the window's client area (-1 when unknown).
    virtual int panelLeft(const QString &statusBar, const QString &panelKey) const = 0;

    // --- Navigation.
    // obrMain.ItemClick: switches to the screen of the item key ("2Artist").
    virtual void ItemClick(const QString &itemKey) = 0;
    // Gives the magazine buttons, the Default Slots box and the two Magazine items of
    // the navigation bar the Enabled state of View > Magazine Assignment.
    virtual void Apply_Mag_Assign_State() = 0;
    // Stores placement, play method and the shown list's column widths in Appearance.
    virtual void Save_Layout() = 0;
    // The help topic that F1 opens on the shown screen; a
    // loader sets its screen's topic every time it shows the screen.
    virtual void setHelpContext(int topic) = 0;

    // --- The state routines of the menus and toolbars come from MenuStates.

    // --- What the screens of the other folders register.
    // The loader of the screen with this item key ("1CD Player", "2Artist", "3Properties").
    // Without one, a screen shows its frame, toolbar and status bar only.
    virtual void registerScreen(const QString &itemKey, ScreenLoader *loader) = 0;
    virtual void setPlayerLink(PlayerLink *player) = 0;
    virtual void setAssignmentWindows(AssignmentWindows *windows) = 0;
    // The operation that a menu item or toolbar button runs, by the menu item's name
    // ("mnuFileBack") or the routine's name ("Sort_View"); an empty handler removes it.
    virtual void setOperation(const QString &operation, std::function<void()> handler) = 0;
    // Runs a registered operation by name ("Edit_Selected_Item", "Load_Edit",
    // "Activate_Items"); false when none is registered.
    virtual bool runOperation(const QString &operation) = 0;

    // --- Start-up values.
    // The folder of the help topics.
    virtual QString helpFile() const = 0;
    // The track named by the command line ("" or "1" to "99"), for the player.
    virtual QString commandTrack() const = 0;
    // The cdaudio command routine (Send_MCI_Command) on the drives the scan opened.
    virtual MciCommand &mciCommand() = 0;
    // The speakers' mixer; nullptr when it could not be opened (Mute and the volume
    // controls are then disabled).
    virtual VolumeMixer *mixer() = 0;
};
