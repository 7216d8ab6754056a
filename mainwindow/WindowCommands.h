#pragma once

#include "core/host/HostCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QAction;
class QMenuBar;
class QWidget;

// What the main window needs of its menus and toolbars: the menu bar, the five
// toolbars (placed by the window, not docked), items and buttons by name, and the
// state routines. Implemented over the menus-and-toolbars component.
class WindowCommands : public HostCommands
{
public:
    ~WindowCommands() override = default;

    virtual QMenuBar *menuBar() const = 0;
    // Toolbars "tbrPlayer", "tbrCDDB", "tbrView", "tbrEdit", "tbrOptions"; items,
    // buttons, marks, pictures and the state routines come from HostCommands.

    // The menu part of hiding every screen: only File > Exit and the Help menu stay.
    virtual void hideScreenMenus() = 0;
    // The window's keys go to the key handlers before the focused control (KeyPreview).
    virtual void installKeyPreview() = 0;
    // The operation a menu item or button runs by name; an empty handler removes it.
    virtual void setOperation(const QString &operation, std::function<void()> handler) = 0;
    // Runs the handler registered under the name; false when there is none.
    virtual bool runHandler(const QString &operation) = 0;
    // Whether a handler is registered under the name.
    virtual bool hasOperation(const QString &operation) const = 0;

    // The Drives menu: one item per caption, the checked one (-1 none); an item's
    // problem (why its drive holds no usable disc, "" for none) is its tip.
    virtual void setDrives(const QStringList &captions, int checked, const QStringList &problems = {}) = 0;
    // The Edit screens' list, whose own sorting Refresh switches off. Held weakly.
    virtual void setEditList(QAbstractItemView *list) = 0;

    // A Drives menu item was chosen.
    virtual void onDriveChosen(std::function<void(int index)> handler) = 0;
};
