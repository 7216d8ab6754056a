#include "mainwindow/ScreenCatalogue.h"

#include "mainwindow/MainWindowAssignment.h"

#include "editing/EditScreen.h"
#include "lookup/CddbAccount.h"
#include "lookup/ui/CddbAccountLookup.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "lookup/ui/OfflineLinkScreen.h"
#include "lookup/ui/OnlineCommands.h"
#include "platform/desktop/InstallSettings.h"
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
        [](MainHost &host, AppState &, QObject *owner) {
            CddbAccount *account = CddbAccount::onUserSettings(owner);
            host.setStartupStep(HostStartup::Step::ClientIdentification, [account] { account->loadIdentity(); });
        },
        // The link screens show the player's disc; without a player there is none.
        [](MainHost &host, AppState &state, QObject *owner) {
            if (CDPlayerScreen *player = owner->findChild<CDPlayerScreen *>())
                (new OfflineLinkScreen(host, host, host, host, host, host, state, *player, owner))->registerWith();
        },
        [](MainHost &host, AppState &state, QObject *owner) {
            if (CDPlayerScreen *player = owner->findChild<CDPlayerScreen *>())
                (new CddbLinkScreen(host, host, host, host, host, state, *player, owner))->registerWith();
        },
        // The File menu's online items, on the account and the screens above.
        [](MainHost &host, AppState &state, QObject *owner) {
            auto *account = owner->findChild<CddbAccount *>(QString(), Qt::FindDirectChildrenOnly);
            CDPlayerScreen *player = owner->findChild<CDPlayerScreen *>();
            CddbLinkScreen *linkScreen = owner->findChild<CddbLinkScreen *>();
            if (!account || !player || !linkScreen)
                return;
            auto *lookup = new CddbAccountLookup(*account, state, owner);
            // [CDDB] WebSite: the service's home page; MusicBrowser: an address with {artist} and {title}.
            const InstallSettings install = InstallSettings::fromShareFolder();
            auto *commands =
                new OnlineCommands(host, host, host, host, host, state, *player, *linkScreen, *lookup,
                                   install.value("CDDB", "WebSite"), install.value("CDDB", "MusicBrowser"), owner);
            commands->registerWith();
            linkScreen->setMusicBrowserOffered(commands->hasMusicBrowser());
        },
        [](MainHost &host, AppState &state, QObject *owner) { new ReportsScreen(host, state, owner); },
        // The assignment windows take their drags from the screens above.
        MainWindowAssignment::create,
    };
    return catalogue;
}
