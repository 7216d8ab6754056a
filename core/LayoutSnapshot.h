#pragma once

#include <QHash>
#include <QList>
#include <QString>

// What the layout saving reads from the main window, in twips.
struct LayoutSnapshot
{
    enum class WindowState
    {
        Normal,
        Minimized,
        Maximized
    };

    // The window's outer frame. For a minimized window this is the frame it has
    // when restored (a minimized window has no useful position of its own).
    WindowState windowState = WindowState::Normal;
    double top = 0;
    double left = 0;
    double height = 0;
    double width = 0;

    // Check marks of mnuPlayerRegular, mnuPlayerRepeatDisc, mnuPlayerRepeatSong,
    // mnuPlayerRandom, mnuPlayerIntro, in that order.
    QList<bool> playModeChecks;

    // A list control: its width and the widths of its columns 1..n; its height and
    // the rows it holds (-1 when not known).
    struct ListGeometry
    {
        double width = 0;
        QList<double> columns;
        double height = 0;
        int rows = -1;
    };
    // By control name: "lvwPlayList", "lvwCddbList", "lvwOffline", "lvwView", "lvwEdit", "lvwSongs".
    QHash<QString, ListGeometry> lists;
};
