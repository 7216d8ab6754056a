#pragma once

#include <QObject>
#include <QWidget>

// The plugin that delivers the bar to a host. The host reads the program ids
// from the plugin's metadata and calls CreateControl by name, so it needs no
// header of this library.
class TavrinePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.orvak.Control/1.0" FILE "tavrine.json")

public:
    // A new control for the program id, or null for an id this plugin lacks.
    Q_INVOKABLE QWidget *CreateControl(const QString &progId, QWidget *parent);
};
