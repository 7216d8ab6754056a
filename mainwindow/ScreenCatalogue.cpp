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
        CDPlayerScreen::create,
        // The CDDB client and the user's identity, before the screens that look discs up.
        CddbAccount::create,
        OfflineLinkScreen::create,
        CddbLinkScreen::create,
        // The File menu's online items, on the account and the screens above.
        CddbAccountLookup::create,
        [](MainHost &host, AppState &state, QObject *owner) {
            new ReportsScreen(host, host, host, host, host, state, owner);
        },
        // The assignment windows take their drags from the screens above.
        [](MainHost &host, AppState &state, QObject *owner) {
            const AssignmentPeers peers{*owner->findChild<ViewScreen *>(), *owner->findChild<EditScreen *>(),
                                        *owner->findChild<CDPlayerScreen *>(), *owner->findChild<CddbLinkScreen *>()};
            auto *assignment = new MainWindowAssignment(host, host, host, host, host, state, peers, owner);
            assignment->registerToggles();
            host.setAssignmentWindows(&assignment->windows());
            assignment->installDragSources();
        },
    };
    return catalogue;
}
