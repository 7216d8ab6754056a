#pragma once

#include "lookup/MergeQuestions.h"
#include "lookup/OnlineMerge.h"
#include "platform/cddb/CddbTypes.h"

#include <QList>
#include <QString>

#include <optional>

// What an online lookup needs of the window it runs in: its status panel and
// boxes, the registration check, the user's choice among matches and the disc
// data dialog, and the window's state while the lookup runs.
class LookupWindow
{
public:
    virtual ~LookupWindow() = default;

    // The "Message" panel of the CDDB Link status bar; pending window events run after it.
    virtual void status(const QString &text) = 0;
    // Show_Error: the critical box with an OK button.
    virtual void showError(const QString &title, const QString &text) = 0;
    // Check_CDDB_Registration: whether the user is registered, offering the
    // registration when not; a failure of the check is reported by it.
    virtual bool checkRegistration() = 0;
    // The user's pick among the matches; none when the user picked none.
    virtual std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool exact) = 0;
    // View/Submit: shows the disc for correcting and submitting; the disc as
    // submitted when the user changed it and the server took it, else none.
    virtual std::optional<CddbDisc> viewAndSubmit(const CddbDisc &disc) = 0;
    // While a lookup runs: the poll paused, navigation and the online commands disabled.
    virtual void setLookupRunning(bool running) = 0;
    // The Refresh button and menu item enabled (the disc data arrived).
    virtual void enableRefresh() = 0;
    virtual MergeQuestions &questions() = 0;
    // The catalogue's entry of the disc changed (or may have): the player's
    // displays are emptied, so that the poll reads the disc again.
    virtual void discChanged() = 0;
    // The run is over: one poll at once, which switches the poll on again.
    virtual void pollOnce() = 0;
    // The system beep at the end of a merge.
    virtual void beep() = 0;
};
