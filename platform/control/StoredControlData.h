#pragma once

#include "platform/control/ControlPropertyBag.h"

#include <QIODevice>
#include <QString>

// The stored window data of one control: its name on the host window, the
// identifiers it is created by and its property bag. Kept as a small text file:
//
//   Begin Control obrMain
//     ProgId = Tavrine.BtnBar
//     ClassId = {...}
//     DefaultInterface = {...}
//     EventInterface = {...}
//     Property ImageList As String = "imgNavBar"
//     Property BorderStyle As Long = 2
//   End
//
// Types: Integer (16-bit), Long (32-bit), Single, Boolean (True/False), String
// (in double quotes, a double quote doubled). Lines starting with # are comments.
class StoredControlData
{
public:
    QString name;
    QString progId;
    QString classId;
    QString defaultInterface;
    QString eventInterface;

    ControlPropertyBag &bag() { return *m_bag; }
    const ControlPropertyBag &bag() const { return *m_bag; }

    StoredControlData();
    StoredControlData(const StoredControlData &other);
    StoredControlData &operator=(const StoredControlData &other);
    ~StoredControlData();

    // Throws ControlError on a malformed file.
    static StoredControlData read(QIODevice &device);
    static StoredControlData readFile(const QString &path);
    void write(QIODevice &device) const;

private:
    ControlPropertyBag *m_bag;
};
