#include "mainwindow/NavigationItems.h"

#include "core/host/ControlNames.h"

namespace NavigationItems {

namespace {

NavItem item(const char *key, const char *caption, const char *picture, const char *mode, const char *frame,
             const char *toolbar, const char *statusBar)
{
    NavItem i;
    i.key = QString::fromUtf8(key);
    i.caption = QString::fromUtf8(caption);
    i.picture = QString::fromUtf8(picture);
    i.screen = i.key.mid(1);
    i.mode = QString::fromUtf8(mode);
    i.frame = QString::fromUtf8(frame);
    i.toolbar = QString::fromUtf8(toolbar);
    i.statusBar = QString::fromUtf8(statusBar);
    return i;
}

} // namespace

const QList<NavGroup> &groups()
{
    static const QList<NavGroup> table = {
        {QStringLiteral("1"), QStringLiteral("CD Player")},
        {QStringLiteral("2"), QStringLiteral("View CDs by")},
        {QStringLiteral("3"), QStringLiteral("Edit")},
    };
    return table;
}

const QList<NavItem> &items()
{
    static const QList<NavItem> table = {
        item("1CD Player", "CD Player", "Audio CD", "CD Player", "fraPlayer", "tbrPlayer", "sbrPlayer"),
        item("1CDDB Link", "CDDB Link", "Earth", "CD Player", "fraPlayer", "tbrCDDB", "sbrCDDB"),
        item("1Offline Link", "Offline Link", "CD Drive", "CD Player", "fraOffline", "tbrCDDB", "sbrOffline"),
        item("2CD Title", "CD Title", "CD", "View", "fraView", "tbrView", "sbrEdit"),
        item("2Artist", "Artist", "Artist", "View", "fraView", "tbrView", "sbrEdit"),
        item("2Music Style", "Music Style", "Music Style", "View", "fraView", "tbrView", "sbrEdit"),
        item("2Magazine", "Magazine", "Magazine", "View", "fraView", "tbrView", "sbrEdit"),
        item("2Track Title", "Track Title", "Song List", "View", "fraView", "tbrView", "sbrEdit"),
        item("2Reports", "Reports", "Reports", "View", "fraReport", "tbrView", "sbrEdit"),
        item("3Properties", "Properties", "Properties", "Edit", "fraOptions", "tbrOptions", "sbrEdit"),
        item("3Magazine", "Magazine", "Magazine", "Edit", "fraEdit", "tbrEdit", "sbrEdit"),
        item("3Artist", "Artist", "Artist", "Edit", "fraEdit", "tbrEdit", "sbrEdit"),
        item("3Music Style", "Music Style", "Music Style", "Edit", "fraEdit", "tbrEdit", "sbrEdit"),
        item("3CD Title", "CD", "CD", "Edit", "fraEdit", "tbrEdit", "sbrEdit"),
        item("3Track Title", "Track Title", "Song List", "Edit", "fraEdit", "tbrEdit", "sbrEdit"),
    };
    return table;
}

const NavItem *find(const QString &key)
{
    for (const NavItem &i : items()) {
        if (i.key == key)
            return &i;
    }
    return nullptr;
}

QString firstItemOfGroup(const QString &groupKey)
{
    if (groupKey == QLatin1String("1"))
        return ItemKey::CDPlayer;
    if (groupKey == QLatin1String("2"))
        return ItemKey::ViewCDTitle;
    if (groupKey == QLatin1String("3"))
        return ItemKey::Properties;
    return QString();
}

bool isMagazineItem(const QString &key)
{
    return key == ItemKey::ViewMagazine || key == ItemKey::EditMagazine;
}

QString startKey(const QString &storedKey, bool magazinesOn, bool commandLine)
{
    if (commandLine)
        return ItemKey::CDPlayer;
    if (find(storedKey) && (magazinesOn || !isMagazineItem(storedKey)))
        return storedKey;
    const QString first = firstItemOfGroup(storedKey.left(1));
    return first.isEmpty() ? ItemKey::CDPlayer : first;
}

QString caption(const NavItem &item)
{
    if (item.group() == QLatin1String("1"))
        return item.screen + QStringLiteral(" - Orvak");
    if (item.screen == QLatin1String("Reports"))
        return QStringLiteral("Reports - Orvak");
    if (item.group() == QLatin1String("2"))
        return QStringLiteral("View CDs - Orvak");
    return QStringLiteral("Edit - Orvak");
}

QString heading(const NavItem &item)
{
    if (item.group() == QLatin1String("1"))
        return QLatin1Char(' ') + item.screen;
    if (item.screen == QLatin1String("Reports"))
        return QStringLiteral(" Print/Preview/Export Reports");
    if (item.group() == QLatin1String("2"))
        return QStringLiteral(" View CDs by ") + item.screen;
    return QStringLiteral(" Edit ") + item.screen;
}

} // namespace NavigationItems
