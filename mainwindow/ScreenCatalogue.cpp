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

#include <QPointer>

#include <stdexcept>
#include <string>

namespace {

// A peer a screen cannot do without: created by an earlier entry.
template<typename T>
T &peer(T *screen, const char *name)
{
    if (!screen)
        throw std::logic_error(std::string("The screen catalogue has no ") + name + " screen before its user");
    return *screen;
}

} // namespace

const QList<ScreenFactory> &screenCatalogue()
{
    // The View screens and the Properties screen are created by the window itself,
    // which keeps them for its own routines; the window puts the View screens in
    // the wiring before these run.
    static const QList<ScreenFactory> catalogue = {
        // The Edit screens; a saved entry opened from a View row is what Back reselects there.
        [](ScreenWiring &w) {
            auto *edit = new EditScreen(w.host, w.host.commands(), w.host, w.host, w.host, w.state, w.owner);
            if (QPointer<ViewScreen> views = w.views)
                edit->setReturnItemSink([views](const QString &item) {
                    if (views)
                        views->ReturnItem = item;
                });
            edit->registerWith();
            w.edit = edit;
        },
        // The CD Player screen, the player behind the main window's player link.
        [](ScreenWiring &w) {
            w.player =
                new CDPlayerScreen(w.host, w.host.commands(), w.host, w.host, w.host, w.host, w.host, w.state, w.owner);
            w.player->registerWith();
        },
        // The CDDB client and the user's identity, before the screens that look discs up.
        [](ScreenWiring &w) {
            CddbAccount *account = CddbAccount::onUserSettings(w.owner);
            w.host.setStartupStep(HostStartup::Step::ClientIdentification, [account] { account->loadIdentity(); });
            w.account = account;
        },
        // The link screens show the player's disc; without a player there is none.
        [](ScreenWiring &w) {
            if (!w.player)
                return;
            w.offlineLink = new OfflineLinkScreen(w.host, w.host.commands(), w.host, w.host, w.host, w.host, w.state,
                                                  *w.player, w.owner);
            w.offlineLink->registerWith();
        },
        [](ScreenWiring &w) {
            if (!w.player)
                return;
            w.cddbLink =
                new CddbLinkScreen(w.host, w.host.commands(), w.host, w.host, w.host, w.state, *w.player, w.owner);
            w.cddbLink->registerWith();
        },
        // The File menu's online items, on the account and the screens above.
        [](ScreenWiring &w) {
            if (!w.account || !w.player || !w.cddbLink)
                return;
            auto *lookup = new CddbAccountLookup(*w.account, w.state, w.owner);
            // [CDDB] WebSite: the service's home page; MusicBrowser: an address with {artist} and {title}.
            const InstallSettings install = InstallSettings::fromShareFolder();
            auto *commands = new OnlineCommands(w.host, w.host.commands(), w.host, w.host, w.host, w.state, *w.player,
                                                *w.cddbLink, *lookup, install.value("CDDB", "WebSite"),
                                                install.value("CDDB", "MusicBrowser"), w.owner);
            commands->registerWith();
            w.cddbLink->setMusicBrowserOffered(commands->hasMusicBrowser());
        },
        [](ScreenWiring &w) {
            w.reports = new ReportsScreen(w.host, w.host.commands(), w.host, w.host, w.host, w.state, w.owner);
        },
        // The assignment windows take their drags from the screens above.
        [](ScreenWiring &w) {
            const AssignmentPeers peers{peer(w.views, "View"), peer(w.edit, "Edit"), peer(w.player, "CD Player"),
                                        peer(w.cddbLink, "CDDB Link")};
            auto *assignment =
                new MainWindowAssignment(w.host, w.host.commands(), w.host, w.host, w.host, w.state, peers, w.owner);
            assignment->registerToggles();
            w.host.setAssignmentWindows(&assignment->windows());
            assignment->installDragSources();
            w.assignment = assignment;
        },
    };
    return catalogue;
}
