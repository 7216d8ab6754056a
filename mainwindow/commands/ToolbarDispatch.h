#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of the toolbar dispatch: the button key, the toolbars that carry it and
// the operation it runs. A row with a report action sets ReportAction to it before
// the operation runs.
struct ToolbarCommand
{
    QString key;
    QStringList toolbars;
    QString operation;
    QString reportAction;
};

// Which operation a toolbar button runs, by toolbar and button key. Every key that
// several toolbars carry does the same on each of them.
class ToolbarDispatch
{
public:
    static const QList<ToolbarCommand> &table();
    // The row for the key on that toolbar; nullptr when the key has no row there.
    static const ToolbarCommand *find(const QString &toolbar, const QString &key);
};
