#pragma once

#include "core/ScreenIdentity.h"
#include "core/host/ControlNames.h"
#include <QString>

class AssignmentWindows;
class PlayerLink;
class QFrame;
class QTreeView;
class QWidget;
class ScreenLoader;

namespace dao {
class DataControl;
}

// The main window's screens and frames as a screen reaches them. Sizes and
// positions are twips; controls are named as the window names them ("fraView",
// "lvwView", "tbrView", "sbrEdit").
class HostScreens
{
public:
    virtual ~HostScreens() = default;

    // The top-level window (parent of dialogs; shown by loaders that put the focus in their list).
    virtual QWidget *mainWindow() = 0;

    // Shared data controls on the catalogue: "datDiscs", "datTracks", "datArtists",
    // "datStyles", "datMagazines", "datProperties", "datVersion", "datAppearance".
    // datProperties, datVersion and datAppearance stand on the single row of their table.
    // An unknown name throws std::out_of_range.
    virtual dao::DataControl &dataControl(const QString &name) = 0;

    // Frames and lists by name; nullptr for an unknown name.
    virtual QFrame *frame(const QString &name) = 0;
    // The View screens' "lvwView" is a bare QTreeView that takes their model; the
    // other lists are QTreeWidgets (qobject_cast where the items are needed). The
    // main window places and sizes every list and reads its column widths for
    // Save_Layout, whatever fills it.
    virtual QTreeView *list(const QString &name) = 0;

    // Shows a screen as a loader does: the frame visible at Left 1150, Top 885, the
    // toolbar at Left 60, Top 0 and the status bar at Left 60, Top StatusBarTop.
    // An empty name leaves that part out of sight.
    virtual void showScreen(const QString &frame, const QString &toolbar, const QString &statusBar) = 0;
    // The frame of the navigation bar obrMain: disabled while a lookup runs, given
    // the focus (which passes to the bar) when a drag starts.
    virtual QWidget *navigationBar() = 0;
    // Window caption and the screen heading lblPage.
    virtual void setCaption(const QString &caption) = 0;
    virtual void setHeading(const QString &heading) = 0;

    // obrMain.ItemClick: switches to the screen of the item (ItemKey::ViewArtist, "2Artist").
    virtual void ItemClick(ScreenKey item) = 0;
    // Gives the magazine buttons, the Default Slots box and the two Magazine items of
    // the navigation bar the Enabled state of View > Magazine Assignment.
    virtual void Apply_Mag_Assign_State() = 0;
    // Stores placement, play method and the shown list's column widths in Appearance.
    virtual void Save_Layout() = 0;

    // The loader of the screen of this item (ItemKey::CDPlayer, ItemKey::ViewArtist, ...).
    // Without one, a screen shows its frame, toolbar and status bar only.
    virtual void registerScreen(ScreenKey item, ScreenLoader *loader) = 0;
    virtual void setPlayerLink(PlayerLink *player) = 0;
    virtual void setAssignmentWindows(AssignmentWindows *windows) = 0;
};
