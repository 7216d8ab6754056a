#pragma once

#include "platform/control/StoredControlData.h"

#include <QStringList>

// A bar's stored window data file as the designer edits it: the control's data
// and the comment lines at the head of the file, which a save keeps.
class BarFile
{
public:
    StoredControlData data;
    QStringList headComments;

    // Throws ControlError when the file cannot be read, is malformed or does not
    // hold a Tavrine bar.
    static BarFile read(const QString &path);
    // A file for a new bar with this name.
    static BarFile create(const QString &controlName);
    // Writes the whole file or nothing; throws ControlError.
    void write(const QString &path) const;
};
