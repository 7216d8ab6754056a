#pragma once

#include "core/ScreenIdentity.h"

#include <QList>
#include <QString>

// The navigation bar's groups and items and what each item opens.
struct NavGroup
{
    ScreenGroup group;
    QString key;     // "1", "2", "3"
    QString caption; // "CD Player", "View CDs by", "Edit"
};

struct NavItem
{
    ScreenKey id;      // group and screen
    QString key;       // "2Artist": the item key of id
    QString caption;   // "Artist"
    QString picture;   // image key in imgNavBar
    Screen screen;     // CurrentScreen
    ScreenMode mode;   // CurrentMode
    QString frame;     // the screen's frame
    QString toolbar;   // the screen's toolbar
    QString statusBar; // the screen's status bar
    int helpTopic = 0; // what F1 and Help show on it, unless its loader sets its own

    ScreenGroup group() const { return id.group; }
};

namespace NavigationItems {

const QList<NavGroup> &groups();
// The fifteen items in the order they are added.
const QList<NavItem> &items();
// The item of a key, or nullptr.
const NavItem *find(ScreenKey key);
const NavItem *find(QStringView itemKey);
// The first screen of a group: CD Player, View CD Title, Properties; a null key for None.
ScreenKey firstItemOfGroup(ScreenGroup group);
// The two Magazine items, which follow the magazine option.
bool isMagazineItem(ScreenKey key);

// The screen a start opens: the stored key when it names an item that can be chosen,
// else the first screen of its group, else the CD Player. A command line opens the CD Player.
ScreenKey startKey(const QString &storedKey, bool magazinesOn, bool commandLine);

// The window caption and heading that the switch itself sets, and those a screen of
// a later issue's loader sets on entry (the loaders set their own).
QString caption(const NavItem &item);
QString heading(const NavItem &item);

} // namespace NavigationItems
