#include "mainwindow/commands/CommandRegistry.h"

#include "core/FailureBoundary.h"

CommandRegistry::CommandRegistry(QObject *parent)
    : QObject(parent)
{
}

void CommandRegistry::setHandler(const QString &operation, Handler handler)
{
    if (handler)
        m_handlers.insert(operation, std::move(handler));
    else
        m_handlers.remove(operation);
}

bool CommandRegistry::hasHandler(const QString &operation) const
{
    return m_handlers.contains(operation);
}

bool CommandRegistry::run(const QString &operation)
{
    emit operationRequested(operation);
    // Copy: the handler may replace itself (or others) while it runs.
    const Handler handler = m_handlers.value(operation);
    if (!handler)
        return false;
    // A failure the operation did not handle ends the program here, reported once.
    FailureBoundary::run(handler);
    return true;
}
