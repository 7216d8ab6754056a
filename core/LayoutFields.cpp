/*
 * Turns a snapshot of the main window into the Properties field values to store. These are the
 * window position or the maximized flag, the play method from the first checked play mode, and the
 * column widths of the lists the current group and screen show. Each list's widths follow a rule
 * in rules(). The stretch column's stored width goes through ListFit::storedWidth with the
 * scroll-bar width, which applies only when the allowance test holds.
 */
#include "core/LayoutFields.h"

#include "core/ListFit.h"

namespace LayoutFields {

namespace {

// One list on one screen: some fields are stored straight from their columns, plus one stretch
// column whose width is adjusted. Column numbers are 1-based.
struct ListRule
{
    ScreenGroup group;
    Screen screen;
    const char *list;
    QList<QPair<const char *, int>> plainFields; // field, 1-based column
    const char *stretchField;
    int stretchColumn;
    int summedColumns; // columns 1..summedColumns enter the test
    // Width margin handed to ListFit::hasScrollBarAllowance together with the summed columns.
    int margin;
};

// Edit TrackTitle has two rules, so both the lvwEdit and lvwSongs widths are stored on that
// screen. Every plain column in this table lies within summedColumns.
const QList<ListRule> &rules()
{
    static const QList<ListRule> table = {
        {ScreenGroup::Player,
         Screen::CDPlayer,
         "lvwPlayList",
         {{"PlayList1", 1}, {"PlayList2", 2}, {"PlayList4", 4}},
         "PlayList3",
         3,
         4,
         100},
        {ScreenGroup::Player,
         Screen::CDDBLink,
         "lvwCddbList",
         {{"CDDBList1", 1}, {"CDDBList2", 2}, {"CDDBList4", 4}},
         "CDDBList3",
         3,
         4,
         100},
        {ScreenGroup::Player, Screen::OfflineLink, "lvwOffline", {{"Offline1", 1}}, "Offline2", 2, 2, 90},
        {ScreenGroup::View, Screen::CDTitle, "lvwView", {{"ViewCD1", 1}, {"ViewCD3", 3}}, "ViewCD2", 2, 3, 80},
        {ScreenGroup::View,
         Screen::Artist,
         "lvwView",
         {{"ViewArtist1", 1}, {"ViewArtist2", 2}, {"ViewArtist4", 4}},
         "ViewArtist3",
         3,
         4,
         100},
        {ScreenGroup::View,
         Screen::MusicStyle,
         "lvwView",
         {{"ViewStyle1", 1}, {"ViewStyle2", 2}, {"ViewStyle4", 4}},
         "ViewStyle3",
         3,
         4,
         100},
        {ScreenGroup::View, Screen::Magazine, "lvwView", {{"ViewMag1", 1}, {"ViewMag2", 2}}, "ViewMag3", 3, 3, 80},
        {ScreenGroup::View,
         Screen::TrackTitle,
         "lvwView",
         {{"ViewSong1", 1}, {"ViewSong2", 2}, {"ViewSong4", 4}},
         "ViewSong3",
         3,
         4,
         100},
        {ScreenGroup::Edit, Screen::CDTitle, "lvwEdit", {}, "EditCD1", 1, 1, 90},
        {ScreenGroup::Edit, Screen::Artist, "lvwEdit", {}, "EditArtist1", 1, 1, 90},
        {ScreenGroup::Edit, Screen::MusicStyle, "lvwEdit", {}, "EditStyle1", 1, 1, 90},
        {ScreenGroup::Edit, Screen::Magazine, "lvwEdit", {}, "EditMag1", 1, 1, 90},
        {ScreenGroup::Edit, Screen::TrackTitle, "lvwEdit", {}, "EditSong1", 1, 1, 90},
        {ScreenGroup::Edit,
         Screen::TrackTitle,
         "lvwSongs",
         {{"EditSongView2", 2}, {"EditSongView4", 4}},
         "EditSongView3",
         3,
         4,
         90},
    };
    return table;
}

const QStringList &playMethodTags()
{
    // The order matches the play-mode check boxes: the check at index i picks tag i.
    static const QStringList tags = {QStringLiteral("Regular Play"), QStringLiteral("Continuous Play"),
                                     QStringLiteral("Repeat Track"), QStringLiteral("Random Play"),
                                     QStringLiteral("Intro Play")};
    return tags;
}

// A list filler narrows the stretch column only while the rows overflow the list;
// the saving gives ScrollBarWidth back only to a column so narrowed. A column that
// was never narrowed in a list wider than its columns would otherwise grow at every
// visit until the columns after it pass the list's edge.
bool fillerNarrowed(const LayoutSnapshot::ListGeometry &list, const char *name)
{
    if (list.rows < 0)
        return true; // rows not known: the width test alone decides
    const QLatin1StringView control(name);
    const bool trackList = control == QLatin1String("lvwPlayList") || control == QLatin1String("lvwCddbList");
    // Track lists get no height allowance and taller rows (274) than the other lists (210).
    // lvwEdit's allowance is 325 and the rest use 330.
    const int allowance = trackList ? 0 : control == QLatin1String("lvwEdit") ? 325 : 330;
    const int rowHeight = trackList ? 274 : 210;
    return ListFit::rowsOverflow(list.rows, list.height, allowance, rowHeight);
}

} // namespace

QString playMethod(const QList<bool> &playModeChecks)
{
    const QStringList &tags = playMethodTags();
    // The first checked box wins: checks {false, true, true} give "Continuous Play". No checked
    // box, or checks beyond the five tags, give an empty string.
    for (qsizetype i = 0; i < playModeChecks.size() && i < tags.size(); ++i) {
        if (playModeChecks.at(i))
            return tags.at(i);
    }
    return QString();
}

FieldValues columnWidths(const LayoutSnapshot &snapshot, ScreenGroup currentGroupKey, Screen currentScreen,
                         int scrollBarWidth)
{
    FieldValues values;
    for (const ListRule &rule : rules()) {
        // Only rules for the current group and screen apply, and a list missing from the snapshot
        // is skipped.
        if (currentGroupKey != rule.group || currentScreen != rule.screen)
            continue;
        const auto found = snapshot.lists.constFind(QString::fromLatin1(rule.list));
        if (found == snapshot.lists.constEnd())
            continue;
        const LayoutSnapshot::ListGeometry &list = *found;
        // A list that shows fewer columns than its fields name is not laid out as
        // this screen lays it out; its stored widths are better kept.
        const int needed = qMax(rule.summedColumns, rule.stretchColumn);
        // Offline needs 2 columns and the player lists need 4. The check also keeps every at()
        // below in range.
        if (list.columns.size() < needed)
            continue;
        for (const auto &[field, column] : rule.plainFields)
            values.append({QString::fromLatin1(field), list.columns.at(column - 1)});
        double sum = 0;
        // Columns 1..summedColumns are summed, each passed through float first.
        for (int c = 0; c < rule.summedColumns; ++c)
            sum += static_cast<float>(list.columns.at(c));
        // The allowance needs both the width test and, when the row count is known, a list whose
        // rows overflow it.
        const bool allowance =
            ListFit::hasScrollBarAllowance(list.width, sum, rule.margin) && fillerNarrowed(list, rule.list);
        values.append({QString::fromLatin1(rule.stretchField),
                       ListFit::storedWidth(list.columns.at(rule.stretchColumn - 1), allowance, scrollBarWidth)});
    }
    return values;
}

FieldValues compute(const LayoutSnapshot &snapshot, ScreenGroup currentGroupKey, Screen currentScreen,
                    int scrollBarWidth)
{
    FieldValues values;
    // A maximized window stores only the flag, so the normal-window position and size are not
    // written.
    if (snapshot.windowState == LayoutSnapshot::WindowState::Maximized) {
        values.append({QStringLiteral("Main Maximized"), true});
    } else {
        values.append({QStringLiteral("Main Maximized"), false});
        values.append({QStringLiteral("Main Top"), snapshot.top});
        values.append({QStringLiteral("Main Left"), snapshot.left});
        values.append({QStringLiteral("Main Height"), snapshot.height});
        values.append({QStringLiteral("Main Width"), snapshot.width});
    }
    // No play mode chosen (the player has not set one): the stored method stays.
    if (const QString method = playMethod(snapshot.playModeChecks); !method.isEmpty())
        values.append({QStringLiteral("Play Method"), method});
    // Column widths come last, after the window and play-method fields.
    values.append(columnWidths(snapshot, currentGroupKey, currentScreen, scrollBarWidth));
    return values;
}

} // namespace LayoutFields
