#pragma once

#include "core/host/ControlNames.h"
#include <QString>

class QWidget;

// The panels of the main window's status bars, by bar and key: "Message", "Count",
// and "Volume", "Time", "Link" where the bar has them.
class HostStatus
{
public:
    virtual ~HostStatus() = default;

    // Text of an unknown panel reads empty and is not set.
    virtual void setPanelText(const QString &statusBar, const QString &panelKey, const QString &text) = 0;
    virtual QString panelText(const QString &statusBar, const QString &panelKey) const = 0;
    // Left of a panel in twips, relative to the window's client area (-1 when unknown).
    virtual int panelLeft(const QString &statusBar, const QString &panelKey) const = 0;
    // The status bar itself (Control::sbrPlayer, ...), for its What's This help; nullptr when unknown.
    virtual QWidget *statusBar(const QString &name) = 0;
};
