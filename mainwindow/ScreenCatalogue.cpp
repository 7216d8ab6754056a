#include "mainwindow/ScreenCatalogue.h"

#include "core/MainHost.h"
#include "views/reportwindows/ReportsScreen.h"

const QList<ScreenFactory> &screenCatalogue()
{
    // The View screens and the Properties screen are created by the window itself,
    // which keeps them for its own routines.
    static const QList<ScreenFactory> catalogue = {
        [](MainHost &host, AppState &state, QObject *owner) { new ReportsScreen(host, state, owner); },
    };
    return catalogue;
}
