#pragma once

#include <QList>

#include <functional>

class AppState;
class MainHost;
class QObject;

// Creates one screen of another folder: the screen is parented to owner and
// registers its loader, operations and start-up steps with the host.
using ScreenFactory = std::function<void(MainHost &host, AppState &state, QObject *owner)>;

// The screens the main window creates once in its load, before Build_Nav_Bar,
// in this order. A new screen adds one line to screenCatalogue().
const QList<ScreenFactory> &screenCatalogue();
