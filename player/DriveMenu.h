#pragma once

#include <QList>
#include <QString>

// One entry of the Drives menu: a drive the scan opened.
struct DriveMenuEntry
{
    QString caption; // the text shown: caption() of the device file or the image file
    QString device;  // the device name of the command strings (CurrentDrive)
    QString problem; // why the drive held no usable disc at the scan ("" when none)

    bool operator==(const DriveMenuEntry &) const = default;
};

// The Drives menu as data: one entry per drive opened, in scan order, at most
// MaxDrives; at most one entry checked. The main window shows it.
class DriveMenu
{
public:
    static constexpr int MaxDrives = 21;

    const QList<DriveMenuEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    // Index of the last drive opened; -1 when none could be opened.
    int LastDriveIndex() const { return count() - 1; }
    // -1 when no entry is checked.
    int checkedIndex() const { return m_checked; }
    // The menu is offered (on the player screens) only with two drives or more.
    bool worthShowing() const { return count() > 1; }

    // How a drive is named to the user: the file name of its device or image
    // ("sr0", "tones.cue"), not its full path.
    static QString caption(const QString &path);

    // New entries, none checked.
    void rebuild(const QList<DriveMenuEntry> &entries);
    // Checks the entry and unchecks the others; -1 or an index without entry
    // unchecks all.
    void check(int index);

private:
    QList<DriveMenuEntry> m_entries;
    int m_checked = -1;
};
