#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// The operations that menu items, toolbar buttons and keys run, by name: the
// menu item's name for its Click ("mnuFileBack", "mnuViewMagAssign", ...) or the
// routine's name ("Edit_Selected_Item", "Run_Report_Action", "Sort_View", ...).
// The main window and the screens register the operations they implement; a run
// always announces itself through operationRequested and then calls the
// registered handler, if any.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    explicit CommandRegistry(QObject *parent = nullptr);

    // Replaces the handler of the operation; an empty handler removes it.
    void setHandler(const QString &operation, Handler handler);
    bool hasHandler(const QString &operation) const;

    // Announces the operation, then runs its handler inside the failure boundary.
    // Returns whether a handler ran.
    bool run(const QString &operation);

signals:
    void operationRequested(const QString &operation);

private:
    QHash<QString, Handler> m_handlers;
};
