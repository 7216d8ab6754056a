#pragma once

#include "core/host/OperationNames.h"

#include <QString>

#include <functional>

// The operations that menu items and toolbar buttons run, by the menu item's name
// ("mnuFileBack") or the routine's name (Operation::Sort_View). A screen registers
// what it implements and runs what another screen implements.
class HostOperations
{
public:
    virtual ~HostOperations() = default;

    // An empty handler removes the operation.
    virtual void setOperation(const QString &operation, std::function<void()> handler) = 0;
    // Runs a registered operation by name; false when none is registered (the
    // main window logs the first run of each name that has no handler).
    virtual bool runOperation(const QString &operation) = 0;
};
