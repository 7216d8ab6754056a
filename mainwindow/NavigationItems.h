#pragma once

#include <QList>
#include <QString>

// The navigation bar's groups and items and what each item key opens.
struct NavGroup
{
    QString key;     // "1", "2", "3"
    QString caption; // "CD Player", "View CDs by", "Edit"
};

struct NavItem
{
    QString key;       // "2Artist": group digit and screen name
    QString caption;   // "Artist"
    QString picture;   // image key in imgNavBar
    QString screen;    // CurrentScreen
    QString mode;      // CurrentMode
    QString frame;     // the screen's frame
    QString toolbar;   // the screen's toolbar
    QString statusBar; // the screen's status bar

    QString group() const { return key.left(1); }
};

namespace NavigationItems {

const QList<NavGroup> &groups();
// The fifteen items in the order they are added.
const QList<NavItem> &items();
// The item of a key (exact), or nullptr.
const NavItem *find(const QString &key);
// The first screen of a group: "1CD Player", "2CD Title", "3Properties"; "" for another key.
QString firstItemOfGroup(const QString &groupKey);
// The two Magazine items, which follow the magazine option.
bool isMagazineItem(const QString &key);

// The screen a start opens: the stored key when it names an item that can be chosen,
// else the first screen of its group, else "1CD Player". A command line opens the CD Player.
QString startKey(const QString &storedKey, bool magazinesOn, bool commandLine);

// The window caption and heading that the switch itself sets, and those a screen of
// a later issue's loader sets on entry (the loaders set their own).
QString caption(const NavItem &item);
QString heading(const NavItem &item);

} // namespace NavigationItems
