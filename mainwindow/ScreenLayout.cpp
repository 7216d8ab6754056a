/*
 * Computes the main window's layout in twips from the scale size and the window width. It also
 * supplies the default widths of every list column, and the column widths to show on one screen.
 * fitRules is the table that ties each group, screen and list to its appearance fields, counts and
 * margins. Both shownListWidths and widthFields walk that table in order, so their outputs line up
 * field for field. shownListWidths reads stored widths and the current list box sizes. It hands
 * ListFit a flag that is set only when the rows overflow and the columns already fill the list.
 */
#include "mainwindow/ScreenLayout.h"

#include "core/ListFit.h"
#include "core/host/ControlNames.h"
#include "platform/desktop/Rounding.h"

#include <cmath>

namespace ScreenLayout {

namespace {

int whole(double twips)
{
    return static_cast<int>(roundHalfEven(twips));
}

// floor, not truncation: -2.5 gives -3.
double intPart(double value)
{
    return std::floor(value);
}

// How the resize fits one list: the columns set from their fields before the
// stretch column, the row test and the width test.
struct FitRule
{
    ScreenGroup group;
    Screen screen;
    QLatin1StringView list;
    // Columns whose stored widths are read first and summed before the stretch column.
    QList<QPair<int, const char *>> setFirst; // column, field
    int stretchColumn;
    const char *stretchField;
    // allowance and rowHeight are passed to ListFit::rowsOverflow together with the row count.
    int allowance;
    int rowHeight;
    // Selects the Counts field that supplies the row count.
    enum CountOf
    {
        List,
        Songs,
        Player
    } count;
    // Added to the column sum when testing whether the columns fill the list.
    int margin;
    // The song list's test adds its three stored fields and 1190 instead of the set widths.
    bool storedSongTest = false;
};

const QList<FitRule> &fitRules()
{
    // Edit TrackTitle has two rules, lvwEdit and lvwSongs, so that screen yields two lists. Edit
    // rules with no setFirst test the stretch column alone.
    static const QList<FitRule> rules = {
        {ScreenGroup::Player,
         Screen::CDPlayer,
         Control::lvwPlayList,
         {{1, "PlayList1"}, {2, "PlayList2"}, {4, "PlayList4"}},
         3,
         "PlayList3",
         0,
         274,
         FitRule::Player,
         100},
        {ScreenGroup::Player,
         Screen::CDDBLink,
         Control::lvwCddbList,
         {{1, "CDDBList1"}, {2, "CDDBList2"}, {4, "CDDBList4"}},
         3,
         "CDDBList3",
         330,
         210,
         FitRule::List,
         100},
        {ScreenGroup::Player,
         Screen::OfflineLink,
         Control::lvwOffline,
         {{1, "Offline1"}},
         2,
         "Offline2",
         330,
         210,
         FitRule::List,
         90},
        {ScreenGroup::View,
         Screen::CDTitle,
         Control::lvwView,
         {{1, "ViewCD1"}, {3, "ViewCD3"}},
         2,
         "ViewCD2",
         330,
         210,
         FitRule::List,
         80},
        {ScreenGroup::View,
         Screen::Artist,
         Control::lvwView,
         {{1, "ViewArtist1"}, {2, "ViewArtist2"}, {4, "ViewArtist4"}},
         3,
         "ViewArtist3",
         330,
         210,
         FitRule::List,
         100},
        {ScreenGroup::View,
         Screen::MusicStyle,
         Control::lvwView,
         {{1, "ViewStyle1"}, {2, "ViewStyle2"}, {4, "ViewStyle4"}},
         3,
         "ViewStyle3",
         330,
         210,
         FitRule::List,
         100},
        {ScreenGroup::View,
         Screen::Magazine,
         Control::lvwView,
         {{2, "ViewMag2"}, {3, "ViewMag3"}},
         1,
         "ViewMag1",
         330,
         210,
         FitRule::List,
         80},
        {ScreenGroup::View,
         Screen::TrackTitle,
         Control::lvwView,
         {{1, "ViewSong1"}, {2, "ViewSong2"}, {4, "ViewSong4"}},
         3,
         "ViewSong3",
         330,
         210,
         FitRule::List,
         100},
        {ScreenGroup::Edit, Screen::CDTitle, Control::lvwEdit, {}, 1, "EditCD1", 325, 210, FitRule::List, 90},
        {ScreenGroup::Edit, Screen::Artist, Control::lvwEdit, {}, 1, "EditArtist1", 325, 210, FitRule::List, 90},
        {ScreenGroup::Edit, Screen::MusicStyle, Control::lvwEdit, {}, 1, "EditStyle1", 325, 210, FitRule::List, 90},
        {ScreenGroup::Edit, Screen::Magazine, Control::lvwEdit, {}, 1, "EditMag1", 325, 210, FitRule::List, 90},
        {ScreenGroup::Edit, Screen::TrackTitle, Control::lvwEdit, {}, 1, "EditSong1", 325, 210, FitRule::List, 90},
        {ScreenGroup::Edit,
         Screen::TrackTitle,
         Control::lvwSongs,
         {{2, "EditSongView2"}, {4, "EditSongView4"}},
         3,
         "EditSongView3",
         330,
         210,
         FitRule::Songs,
         1190,
         true},
    };
    return rules;
}

double number(const QHash<QString, QVariant> &values, const char *field)
{
    return values.value(QString::fromLatin1(field)).toDouble();
}

} // namespace

// Later values build on already-rounded integers, and none is clamped. With a scale of 12000 by
// 9000: ToolbarWidth is 11895, ScreenFrameWidth 10815, ScreenFrameHeight 7675 and EditFrameLeft
// 6265.
Metrics compute(double scaleWidth, double scaleHeight, double windowWidth)
{
    Metrics m;
    m.ToolbarWidth = whole(scaleWidth - 105);
    m.WindowWidth = whole(windowWidth);
    m.StatusBarTop = whole(scaleHeight - 410);
    m.ScreenFrameWidth = whole(scaleWidth - 1185);
    m.ScreenFrameHeight = whole(scaleHeight - 1325);
    m.EditFrameLeft = m.ScreenFrameWidth - 4550;

    m.navBarHeight = whole(scaleHeight - 915);
    m.headingWidth = m.ToolbarWidth - 1100;

    m.lvwPlayList = {m.ScreenFrameWidth - 3955, m.ScreenFrameHeight - 375};
    m.lvwOffline = {m.ScreenFrameWidth - 200, m.ScreenFrameHeight - 750};
    m.lvwView = {m.ScreenFrameWidth - 200, m.ScreenFrameHeight - 780};
    m.lvwEdit = {m.ScreenFrameWidth - 4775, m.ScreenFrameHeight - 780};
    // A chain in which each value depends on the previous one. From a frame height of 7675, the
    // songs frame is 6775, the songs list 5325 and the track frame top 5565.
    m.fraEditSongsHeight = m.ScreenFrameHeight - 900;
    m.lvwSongsHeight = m.fraEditSongsHeight - 1450;
    m.fraEditTrackTop = m.lvwSongsHeight + 240;

    // The message panels follow the window width, not the scale width.
    m.sbrPlayerMessage = m.WindowWidth - 5425;
    m.sbrCDDBMessage = m.WindowWidth - 3876;
    m.sbrOfflineMessage = m.WindowWidth - 2439;
    m.sbrEditMessage = m.WindowWidth - 1639;
    return m;
}

FieldValues defaultColumnWidths(const ListWidths &w)
{
    FieldValues v;
    auto add = [&v](const char *field, double value) { v.append({QString::fromLatin1(field), value}); };

    add("PlayList1", 350);
    add("PlayList2", 450);
    // The stretch column takes what the three fixed columns and the 90 margin leave. A play list
    // of 5000 gives 5000 - 1540 = 3460.
    add("PlayList3", w.playList - (350 + 450 + 650 + 90));
    add("PlayList4", 650);

    add("CDDBList1", 1);
    add("CDDBList2", 450);
    add("CDDBList3", w.cddbList - (1 + 450 + 650 + 90));
    add("CDDBList4", 650);

    // Not floored, so an odd width gives halves. 2000 gives 1000 and 910.
    add("Offline1", w.offline / 2);
    add("Offline2", w.offline / 2 - 90);

    // A view list of 5000 gives half = floor(4550 / 2) = 2275, so ViewCD2 is 2195.
    const double half = intPart((w.view - 450) / 2);
    add("ViewCD1", half);
    add("ViewCD2", half - 80);
    add("ViewCD3", 450);

    const double third = intPart((w.view - 450) / 3);
    // With a view of 5000, third is floor(4550 / 3) = 1516, and column 3 gets 1416. That 100
    // matches the margin in these screens' fit rules.
    for (const char *prefix : {"ViewArtist", "ViewStyle", "ViewSong"}) {
        const QString p = QString::fromLatin1(prefix);
        v.append({p + QLatin1Char('1'), third});
        v.append({p + QLatin1Char('2'), third});
        v.append({p + QLatin1Char('3'), third - 100});
        v.append({p + QLatin1Char('4'), 450.0});
    }

    add("ViewMag1", half);
    add("ViewMag2", 450);
    add("ViewMag3", half - 80);

    for (const char *field : {"EditCD1", "EditArtist1", "EditStyle1", "EditMag1", "EditSong1"})
        add(field, w.edit - 90);

    add("EditSongView2", 450);
    // 1190 is the same value the songs rule uses as its margin.
    add("EditSongView3", w.songs - 1190);
    add("EditSongView4", 650);
    return v;
}

QList<ListColumns> shownListWidths(ScreenGroup groupKey, Screen screen, const QHash<QString, QVariant> &appearance,
                                   const QHash<QString, ListBox> &lists, const Counts &counts, int scrollBarWidth)
{
    QList<ListColumns> result;
    // Every rule that matches the group and screen adds one entry, in table order.
    for (const FitRule &rule : fitRules()) {
        if (groupKey != rule.group || screen != rule.screen)
            continue;
        const QString listName = QString(rule.list);
        // A list missing from lists gives a default ListBox. A field missing from appearance reads
        // as 0.
        const ListBox box = lists.value(listName);
        ListColumns out{listName, {}};

        double others = 0;
        for (const auto &[column, field] : rule.setFirst) {
            const double width = number(appearance, field);
            out.columns.append({column, width});
            others += width;
        }
        const double stretch = number(appearance, rule.stretchField);

        int count = counts.ListCount;
        if (rule.count == FitRule::Songs)
            count = counts.SongCount;
        else if (rule.count == FitRule::Player)
            count = counts.PlayerListCount;
        const bool overflow = ListFit::rowsOverflow(count, box.height, rule.allowance, rule.rowHeight);

        double filled = stretch + others + rule.margin;
        // Reads EditSongView2 and EditSongView4 directly from appearance instead of using the sum
        // of the setFirst columns.
        if (rule.storedSongTest)
            filled = number(appearance, "EditSongView2") + stretch + number(appearance, "EditSongView4") + rule.margin;
        // The columns fill the list (less than the 6 twips the layout saving looks for).
        const bool columnsFill = box.width - filled < ListFit::minimumSlack;

        // The stretch column comes last, after the setFirst columns, matching the field order of
        // widthFields.
        out.columns.append(
            {rule.stretchColumn, ListFit::fittedWidth(stretch, overflow && columnsFill, scrollBarWidth)});
        result.append(out);
    }
    return result;
}

// The field names in the same order as the columns of shownListWidths: each rule's setFirst
// fields, then its stretch field.
QStringList widthFields(ScreenGroup groupKey, Screen screen)
{
    QStringList fields;
    for (const FitRule &rule : fitRules()) {
        if (groupKey != rule.group || screen != rule.screen)
            continue;
        for (const auto &entry : rule.setFirst)
            fields.append(QString::fromLatin1(entry.second));
        fields.append(QString::fromLatin1(rule.stretchField));
    }
    return fields;
}

} // namespace ScreenLayout
