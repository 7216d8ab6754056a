#pragma once

#include <QString>

// Where the program keeps its files on this machine.
//  - data folder: everything the program writes (catalogue, export folder, lock file):
//    $ORVAK_HOME, else $XDG_DATA_HOME/Orvak, else ~/.local/share/Orvak; created on demand.
//  - share folder: read-only run-time files (installation settings, catalogue template):
//    $ORVAK_SHARE_DIR, else <folder of the executable>/../share/orvak.
class Paths
{
public:
    // The data folder, created when missing. Empty when it cannot be created.
    static QString dataFolder();
    // The data folder as configured, without touching the disk.
    static QString dataFolderPath();
    static QString shareFolder();
    // A file in the data folder / share folder.
    static QString dataFile(const QString &name);
    static QString shareFile(const QString &name);
};
