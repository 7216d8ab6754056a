#include "mainwindow/commands/ToolbarDispatch.h"

namespace {

QList<ToolbarCommand> buildTable()
{
    const QStringList edit{"tbrEdit"};
    const QStringList cddb{"tbrCDDB"};
    const QStringList player{"tbrPlayer"};
    const QStringList view{"tbrView"};
    const QStringList all{"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"};
    return {
        {"Back", edit, "mnuFileBack", {}},
        {"New", edit, "mnuFileNew", {}},
        {"Modify", edit, "mnuEditModify", {}},
        {"Delete", edit, "mnuEditDelete", {}},
        {"Mag Assign", {"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView"}, "mnuViewMagAssign", {}},
        {"Find", {"tbrEdit", "tbrView"}, "mnuEditFind", {}},
        {"Refresh", {"tbrEdit", "tbrCDDB", "tbrView"}, "mnuEditRefresh", {}},
        {"Exit", all, "mnuFileExit", {}},
        {"Help", all, "mnuHelpF1", {}},
        {"CDDB Link", cddb, "mnuFileLink", {}},
        {"Browser", cddb, "mnuFileBrowser", {}},
        {"Registration", cddb, "mnuFileReg", {}},
        {"Selected Item", view, "Edit_Selected_Item", {}},
        // Prints at once, without the print dialog.
        {"Print", view, "Run_Report_Action", "Toolbar"},
        {"Preview", view, "mnuFilePreview", {}},
        {"Mute", player, "mnuPlayerMute", {}},
        {"List Assign", player, "mnuViewListAssign", {}},
        {"Song List", player, "mnuViewSongList", {}},
        {"Custom Play List", player, "mnuViewPlayList", {}},
        {"Track Time Elapsed", player, "mnuViewElapsed", {}},
        {"Track Time Remaining", player, "mnuViewRemaining", {}},
        {"Regular", player, "mnuPlayerRegular", {}},
        {"Repeat Disc", player, "mnuPlayerRepeatDisc", {}},
        {"Repeat Track", player, "mnuPlayerRepeatSong", {}},
        {"Intro", player, "mnuPlayerIntro", {}},
        {"Random", player, "mnuPlayerRandom", {}},
    };
}

} // namespace

const QList<ToolbarCommand> &ToolbarDispatch::table()
{
    static const QList<ToolbarCommand> rows = buildTable();
    return rows;
}

const ToolbarCommand *ToolbarDispatch::find(const QString &toolbar, const QString &key)
{
    for (const ToolbarCommand &row : table()) {
        if (row.key == key && row.toolbars.contains(toolbar))
            return &row;
    }
    return nullptr;
}
