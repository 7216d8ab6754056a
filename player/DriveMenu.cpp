/*
 * Keeps the drive entries and the checked one, dropping entries past MaxDrives.
 */
#include "player/DriveMenu.h"

#include <QFileInfo>

QString DriveMenu::caption(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A path that ends in a separator has no file name and shows whole.
    return name.isEmpty() ? path : name;
}

void DriveMenu::rebuild(const QList<DriveMenuEntry> &entries)
{
    m_entries = entries.mid(0, MaxDrives);
    m_checked = -1;
}

void DriveMenu::check(int index)
{
    m_checked = index >= 0 && index < count() ? index : -1;
}
