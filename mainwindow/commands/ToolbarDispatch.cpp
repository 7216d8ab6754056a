/*
 * Maps each toolbar button, by toolbar and key, to the operation it runs and, for Print, the
 * report action to set first. buildTable writes the rows, table() keeps them in a function-local
 * static built on its first call, and find() searches them in order. The rows are never changed
 * after they are built, so a pointer that find() returns stays valid for the rest of the program.
 */
#include "mainwindow/commands/ToolbarDispatch.h"

#include "core/host/ControlNames.h"
#include "core/host/OperationNames.h"

namespace {

// The report action of the toolbar's Print button: print at once, without the print dialog.
const QString PrintFromToolbar = QStringLiteral("Toolbar");

// Most rows name a menu control as their operation, so the button runs the same handler as that
// menu item; SelectedItem and Print name operations directly. Exit and Help sit on all five
// toolbars, while Mag Assign leaves out tbrOptions.
QList<ToolbarCommand> buildTable()
{
    const QStringList edit{Control::tbrEdit};
    const QStringList cddb{Control::tbrCDDB};
    const QStringList player{Control::tbrPlayer};
    const QStringList view{Control::tbrView};
    const QStringList all{Control::tbrEdit, Control::tbrCDDB, Control::tbrPlayer, Control::tbrView,
                          Control::tbrOptions};
    return {
        {ToolbarButton::Back, edit, Control::mnuFileBack, {}},
        {ToolbarButton::New, edit, Control::mnuFileNew, {}},
        {ToolbarButton::Modify, edit, Control::mnuEditModify, {}},
        {ToolbarButton::Delete, edit, Control::mnuEditDelete, {}},
        {ToolbarButton::MagAssign,
         {Control::tbrEdit, Control::tbrCDDB, Control::tbrPlayer, Control::tbrView},
         Control::mnuViewMagAssign,
         {}},
        {ToolbarButton::Find, {Control::tbrEdit, Control::tbrView}, Control::mnuEditFind, {}},
        {ToolbarButton::Refresh, {Control::tbrEdit, Control::tbrCDDB, Control::tbrView}, Control::mnuEditRefresh, {}},
        {ToolbarButton::Exit, all, Control::mnuFileExit, {}},
        {ToolbarButton::Help, all, Control::mnuHelpF1, {}},
        {ToolbarButton::CDDBLink, cddb, Control::mnuFileLink, {}},
        {ToolbarButton::Browser, cddb, Control::mnuFileBrowser, {}},
        {ToolbarButton::Registration, cddb, Control::mnuFileReg, {}},
        {ToolbarButton::SelectedItem, view, Operation::Edit_Selected_Item, {}},
        // Prints at once, without the print dialog.
        {ToolbarButton::Print, view, Operation::Run_Report_Action, PrintFromToolbar},
        {ToolbarButton::Preview, view, Control::mnuFilePreview, {}},
        {ToolbarButton::Mute, player, Control::mnuPlayerMute, {}},
        {ToolbarButton::ListAssign, player, Control::mnuViewListAssign, {}},
        {ToolbarButton::SongList, player, Control::mnuViewSongList, {}},
        {ToolbarButton::CustomPlayList, player, Control::mnuViewPlayList, {}},
        {ToolbarButton::TrackTimeElapsed, player, Control::mnuViewElapsed, {}},
        {ToolbarButton::TrackTimeRemaining, player, Control::mnuViewRemaining, {}},
        {ToolbarButton::Regular, player, Control::mnuPlayerRegular, {}},
        {ToolbarButton::RepeatDisc, player, Control::mnuPlayerRepeatDisc, {}},
        {ToolbarButton::RepeatTrack, player, Control::mnuPlayerRepeatSong, {}},
        {ToolbarButton::Intro, player, Control::mnuPlayerIntro, {}},
        {ToolbarButton::Random, player, Control::mnuPlayerRandom, {}},
    };
}

} // namespace

// The static is built once, on the first call, and C++ makes that first build safe when several
// threads reach it together.
const QList<ToolbarCommand> &ToolbarDispatch::table()
{
    static const QList<ToolbarCommand> rows = buildTable();
    return rows;
}

// A linear search: the first row whose key matches and whose toolbar list holds the toolbar wins.
// For example, find(tbrOptions, Find) gives nullptr, because the Find row lists only tbrEdit and
// tbrView.
const ToolbarCommand *ToolbarDispatch::find(const QString &toolbar, const QString &key)
{
    for (const ToolbarCommand &row : table()) {
        if (row.key == key && row.toolbars.contains(toolbar))
            return &row;
    }
    // An unknown key, an unknown toolbar, or a key that this toolbar does not carry.
    return nullptr;
}
