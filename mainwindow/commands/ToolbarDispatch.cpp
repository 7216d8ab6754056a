#include "mainwindow/commands/ToolbarDispatch.h"

#include "core/host/ControlNames.h"

namespace {

QList<ToolbarCommand> buildTable()
{
    const QStringList edit{Control::tbrEdit};
    const QStringList cddb{Control::tbrCDDB};
    const QStringList player{Control::tbrPlayer};
    const QStringList view{Control::tbrView};
    const QStringList all{Control::tbrEdit, Control::tbrCDDB, Control::tbrPlayer, Control::tbrView,
                          Control::tbrOptions};
    return {
        {"Back", edit, Control::mnuFileBack, {}},
        {"New", edit, Control::mnuFileNew, {}},
        {"Modify", edit, Control::mnuEditModify, {}},
        {"Delete", edit, Control::mnuEditDelete, {}},
        {"Mag Assign",
         {Control::tbrEdit, Control::tbrCDDB, Control::tbrPlayer, Control::tbrView},
         Control::mnuViewMagAssign,
         {}},
        {"Find", {Control::tbrEdit, Control::tbrView}, Control::mnuEditFind, {}},
        {"Refresh", {Control::tbrEdit, Control::tbrCDDB, Control::tbrView}, Control::mnuEditRefresh, {}},
        {"Exit", all, Control::mnuFileExit, {}},
        {"Help", all, Control::mnuHelpF1, {}},
        {"CDDB Link", cddb, Control::mnuFileLink, {}},
        {"Browser", cddb, Control::mnuFileBrowser, {}},
        {"Registration", cddb, Control::mnuFileReg, {}},
        {"Selected Item", view, "Edit_Selected_Item", {}},
        // Prints at once, without the print dialog.
        {"Print", view, "Run_Report_Action", "Toolbar"},
        {"Preview", view, Control::mnuFilePreview, {}},
        {"Mute", player, Control::mnuPlayerMute, {}},
        {"List Assign", player, Control::mnuViewListAssign, {}},
        {"Song List", player, Control::mnuViewSongList, {}},
        {"Custom Play List", player, Control::mnuViewPlayList, {}},
        {"Track Time Elapsed", player, Control::mnuViewElapsed, {}},
        {"Track Time Remaining", player, Control::mnuViewRemaining, {}},
        {"Regular", player, Control::mnuPlayerRegular, {}},
        {"Repeat Disc", player, Control::mnuPlayerRepeatDisc, {}},
        {"Repeat Track", player, Control::mnuPlayerRepeatSong, {}},
        {"Intro", player, Control::mnuPlayerIntro, {}},
        {"Random", player, Control::mnuPlayerRandom, {}},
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
