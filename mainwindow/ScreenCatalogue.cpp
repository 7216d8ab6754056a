#include "mainwindow/ScreenCatalogue.h"

#include "mainwindow/MainWindowAssignment.h"

#include "editing/EditScreen.h"
#include "lookup/CddbAccount.h"
#include "lookup/ui/CddbAccountLookup.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "lookup/ui/OfflineLinkScreen.h"
#include "views/ViewScreen.h"
#include "player/ui/CDPlayerScreen.h"
#include "core/MainHost.h"
#include "views/reportwindows/ReportsScreen.h"

const QList<ScreenFactory> &screenCatalogue()
{
    // The View screens and the Properties screen are created by the window itself,
    // which keeps them for its own routines.
    static const QList<ScreenFactory> catalogue = {
        // The Edit screens; a saved entry opened from a View row is what Back reselects there.
        [](MainHost &host, AppState &state, QObject *owner) {
            auto *edit = new EditScreen(host, host, host, host, host, state, owner);
            if (QPointer<ViewScreen> views = owner->findChild<ViewScreen *>())
                edit->setReturnItemSink([views](const QString &item) {
                    if (views)
                        views->ReturnItem = item;
                });
            edit->registerWith();
        },
        // The CD Player screen, the player behind the main window's player link.
        [](MainHost &host, AppState &state, QObject *owner) {
            auto *player = new CDPlayerScreen(host, host, host, host, host, host, host, state, owner);
            player->registerWith();
        },
        // The CDDB client and the user's identity, before the screens that look discs up.
        CddbAccount::create,
        OfflineLinkScreen::create,
        CddbLinkScreen::create,
        // The File menu's online items, on the account and the screens above.
        CddbAccountLookup::create,
        [](MainHost &host, AppState &state, QObject *owner) { new ReportsScreen(host, state, owner); },
        // The assignment windows take their drags from the screens above.
        MainWindowAssignment::create,
    };
    return catalogue;
}
