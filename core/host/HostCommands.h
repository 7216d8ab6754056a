#pragma once

#include "core/host/ControlNames.h"
#include "core/MenuStates.h"

#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

// The main window's menus and toolbars as a screen reaches them: items and buttons
// by name, their check marks and pictures, the Edit screens' buttons, and the state
// routines of MenuStates.
class HostCommands : public MenuStates
{
public:
    // A toolbar by name ("tbrView"); nullptr when unknown.
    virtual QWidget *toolbar(const QString &name) = 0;
    // A menu item ("mnuEditFind") or a toolbar button ("tbrView", "Find"); nullptr when unknown.
    // A menu item takes setChecked(true) whether or not it carries a mark yet; a
    // click never changes a mark.
    virtual QAction *menuItem(const QString &name) = 0;
    virtual QAction *toolbarButton(const QString &toolbar, const QString &key) = 0;

    // Check marks of menu items by name ("mnuPlayerRandom"); unknown names do nothing / read false.
    virtual void setItemChecked(const QString &name, bool checked) = 0;
    virtual bool isItemChecked(const QString &name) const = 0;
    // The picture of a toolbar button by image name: "Mag Assign" and "List Assign"
    // pressed or not, "CDDB Link" showing "CD Drive" or "CDDB".
    virtual void setButtonPicture(const QString &toolbar, const QString &key, const QString &picture) = 0;
    virtual QString buttonPicture(const QString &toolbar, const QString &key) const = 0;
    // The Edit screens' OK, Next and Track buttons, which Enable_Item_Buttons,
    // Enable_New_Only and Enable_Commit_Buttons enable and disable. Held weakly.
    virtual void setEditButtons(QAbstractButton *cmdOK, QAbstractButton *cmdNext, QAbstractButton *cmdTrack) = 0;
};
