#pragma once

#include <QList>

#include <functional>

class AppState;
class CDPlayerScreen;
class CddbAccount;
class CddbLinkScreen;
class EditScreen;
class MainHost;
class MainWindowAssignment;
class OfflineLinkScreen;
class QObject;
class ReportsScreen;
class ViewScreen;

// What the composition root hands each screen it creates: the window's roles, the
// shared state, the owner the screen is parented to, and the screens created before
// it. A factory fills in the pointer of what it creates, so that a later screen gets
// its peers from here; a pointer stays null when its screen was not created.
struct ScreenWiring
{
    MainHost &host;
    AppState &state;
    QObject *owner = nullptr;

    ViewScreen *views = nullptr;
    EditScreen *edit = nullptr;
    CDPlayerScreen *player = nullptr;
    CddbAccount *account = nullptr;
    OfflineLinkScreen *offlineLink = nullptr;
    CddbLinkScreen *cddbLink = nullptr;
    ReportsScreen *reports = nullptr;
    MainWindowAssignment *assignment = nullptr;
};

// Creates one screen of another folder: the screen is parented to wiring.owner and
// registers its loader, operations and start-up steps with the host.
using ScreenFactory = std::function<void(ScreenWiring &wiring)>;

// The screens the main window creates once in its load, before Build_Nav_Bar,
// in this order. A new screen adds one entry to screenCatalogue().
const QList<ScreenFactory> &screenCatalogue();
