#pragma once

#include "core/ScreenIdentity.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The main window's geometry in twips, as pure functions of its client area:
// Size_Screens's metrics and sizes, the default column widths a resize writes,
// and the widths a resize gives the shown screen's list.
namespace ScreenLayout {

// The window's smallest outer size.
constexpr int MinimumWidth = 9225;
constexpr int MinimumHeight = 6270;

// Fixed places of the window's parts.
constexpr int ScreenLeft = 1150; // every screen frame
constexpr int ScreenTop = 885;
constexpr int ToolbarLeft = 60; // every toolbar, at Top 0
constexpr int ToolbarHeight = 420;
constexpr int StatusBarLeft = 60;
constexpr int StatusBarHeight = 360;
constexpr int NavFrameLeft = 60; // fraNavBar, at the window's left edge
constexpr int NavFrameTop = 435;
constexpr int NavFrameWidth = 1060;
constexpr int HeadingLeft = 1150; // lblPage
constexpr int HeadingTop = 480;
constexpr int HeadingHeight = 330;
constexpr int OffScreenLeft = -22000;

struct Size
{
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

// What Size_Screens sets, for a client area (ScaleWidth x ScaleHeight) and the
// window's outer width.
struct Metrics
{
    int WindowWidth = 0;
    int ToolbarWidth = 0;
    int StatusBarTop = 0;
    int ScreenFrameWidth = 0;
    int ScreenFrameHeight = 0;
    int EditFrameLeft = 0;

    int navBarHeight = 0; // obrMain; fraNavBar is what the bar reads back + 30
    int headingWidth = 0; // lblPage

    Size lvwPlayList; // also lvwCddbList
    Size lvwOffline;
    Size lvwView;
    Size lvwEdit;
    int fraEditSongsHeight = 0;
    int lvwSongsHeight = 0; // its width is the Edit screen's own
    int fraEditTrackTop = 0;

    // Width of the "Message" panel of each status bar; every bar is WindowWidth wide.
    int sbrPlayerMessage = 0;
    int sbrCDDBMessage = 0;
    int sbrOfflineMessage = 0;
    int sbrEditMessage = 0;
};

Metrics compute(double scaleWidth, double scaleHeight, double windowWidth);

// Places of the lists inside their frames.
constexpr int PlayListLeft = 3855, PlayListTop = 275;
constexpr int OfflineListLeft = 100, OfflineListTop = 650;
constexpr int ViewListLeft = 100, ViewListTop = 680;
constexpr int EditListLeft = 100, EditListTop = 680;

using FieldValues = QList<QPair<QString, QVariant>>;

// The widths of the lists after Size_Screens, twips.
struct ListWidths
{
    double playList = 0; // lvwPlayList
    double cddbList = 0; // lvwCddbList
    double offline = 0;  // lvwOffline
    double view = 0;     // lvwView
    double edit = 0;     // lvwEdit
    double songs = 0;    // lvwSongs
};

// The 36 default column widths for the Appearance row.
FieldValues defaultColumnWidths(const ListWidths &widths);

// A list as the width rules read it.
struct ListBox
{
    double width = 0;
    double height = 0;
};

struct Counts
{
    int ListCount = 0;
    int SongCount = 0;
    int PlayerListCount = 0;
};

// Column widths for one list: 1-based column, width.
struct ListColumns
{
    QString list;
    QList<QPair<int, double>> columns;
};

// The widths the shown screen's list (or lists) gets from the Appearance values,
// its stretch column narrowed by ScrollBarWidth when its rows overflow and its
// columns fill it. Reports, Properties and unknown screens get none.
QList<ListColumns> shownListWidths(ScreenGroup groupKey, Screen screen, const QHash<QString, QVariant> &appearance,
                                   const QHash<QString, ListBox> &lists, const Counts &counts, int scrollBarWidth);

// The Appearance width fields that shownListWidths reads for a screen.
QStringList widthFields(ScreenGroup groupKey, Screen screen);

} // namespace ScreenLayout
