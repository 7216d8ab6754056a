#pragma once

#include "platform/control/LateBoundObject.h"
#include "platform/control/StoredControlData.h"

#include <QStringList>
#include <QWidget>

// Creates controls by program id from the control plugins found beside the
// program (the controls/ folder next to the executable) or in the build tree.
// A control that cannot be created raises ControlError 429 with a text the host
// shows to the user before it ends.
class ControlLoader
{
public:
    ControlLoader();
    explicit ControlLoader(const QStringList &searchFolders);

    QStringList searchFolders() const { return m_folders; }
    static QStringList defaultSearchFolders();

    // A new control on parent; throws ControlError.
    LateBoundObject create(const QString &progId, QWidget *parent) const;
    // Creates the control the stored data names, checks its class identifier,
    // names it and hands it its property bag (ReadProperties), or tells it that
    // it has none (InitProperties) when the bag is empty.
    LateBoundObject create(const StoredControlData &data, QWidget *parent) const;
    // Saves the control's properties into data's bag (WriteProperties).
    static void save(LateBoundObject &control, StoredControlData &data);

    // The plugin file providing progId, or an empty string.
    QString pluginFor(const QString &progId, QString *classId = nullptr) const;

private:
    QStringList m_folders;
};
