#pragma once

#include <QString>

// Shows a message in the "Message" panel of the shown screen's status bar.
class StatusReporter
{
public:
    virtual ~StatusReporter() = default;

    virtual void showStatusMessage(const QString &message) = 0;
};
