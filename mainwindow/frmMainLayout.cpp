// The main window's layout: sizes of the screens on a resize and the stored column widths.

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainShared.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/LayoutSaver.h"
#include "core/ui/WindowPlacement.h"
#include "mainwindow/NavigationItems.h"
#include "mainwindow/PanelStatusBar.h"
#include "platform/desktop/Rounding.h"
#include "platform/desktop/Twips.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTreeView>

// ---------------------------------------------------------------------------
// Layout

int frmMain::px(double twips) const
{
    // Divides by the twips per pixel and rounds half to even, so at 15 twips per pixel 1250 twips
    // (83.33) gives 83 and 1687.5 twips (112.5) gives 112.
    return int(roundHalfEven(twips / m_twipsPerPixel));
}

double frmMain::tw(double pixels) const
{
    // No rounding here, so a pixel size read back can give a fractional twip count.
    return pixels * m_twipsPerPixel;
}

void frmMain::place(QWidget *widget, double left, double top, double width, double height)
{
    // A null widget is skipped; width and height are clamped at zero, but left and top are not.
    if (widget)
        widget->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

QRect frmMain::availableArea() const
{
    // Test screens from the options take the place of the real ones only when any were given.
    const QList<QRect> screens = m_options.screens.isEmpty() ? availableScreenAreas() : m_options.screens;
    const QPoint centre = frameGeometry().center();
    for (const QRect &area : screens) {
        // The screen is the one holding the centre of the window's frame, so a window straddling
        // two screens belongs to the one with more of its middle.
        if (area.contains(centre))
            return area;
    }
    // With the centre on no screen, the area the window was placed on is used, then the primary
    // screen, then a 1024 by 768 area when the list is empty.
    return m_placeArea.isValid() ? m_placeArea : screens.value(0, QRect(0, 0, 1024, 768));
}

QSize frmMain::minimumFrame() const
{
    // The layout's smallest size in pixels, cut down to the screen's free area so a small screen
    // never demands a window larger than itself.
    return QSize(px(ScreenLayout::MinimumWidth), px(ScreenLayout::MinimumHeight)).boundedTo(availableArea().size());
}

void frmMain::updateMinimumSize()
{
    // The frame is the window's size; no window is larger than its screen's free area.
    const QMargins margins = frameMargins(*this);
    const QSize frame = minimumFrame();
    // setMinimumSize counts without the window frame, so the frame margins are taken off the frame
    // size first.
    setMinimumSize(std::max(0, frame.width() - margins.left() - margins.right()),
                   std::max(0, frame.height() - margins.top() - margins.bottom()));
    // The client never gets smaller than the layout: a window held smaller by its
    // screen scrolls the client.
    const QSize beside = frameGeometry().size() - m_scroll->size();
    m_client->setMinimumSize(std::max(0, px(ScreenLayout::MinimumWidth) - beside.width()),
                             std::max(0, px(ScreenLayout::MinimumHeight) - beside.height()));
}

void frmMain::Size_Screens()
{
    using namespace ScreenLayout;
    // The window's width as its layout sees it: a scrolled client counts whole.
    const int windowWidth = frameGeometry().width() + std::max(0, m_client->width() - m_scroll->width());
    m_metrics = compute(tw(m_client->width()), tw(m_client->height()), tw(windowWidth));
    const Metrics &m = m_metrics;
    // Other code reads these two values from the shared state rather than from the window.
    m_state.StatusBarTop = m.StatusBarTop;
    m_state.EditFrameLeft = m.EditFrameLeft;

    // The navigation bar, and its frame as high as the bar made itself.
    if (auto *bar = qobject_cast<QWidget *>(m_obrMain.object())) {
        // The frame is placed first at the computed height so the bar has room, then the bar is
        // placed 15 twips inside it, then the frame is set to the height the bar actually took
        // plus 30 twips of border.
        place(m_fraNavBar, NavFrameLeft, NavFrameTop, NavFrameWidth, m.navBarHeight + 30);
        place(bar, 15, 15, NavFrameWidth - 30, m.navBarHeight);
        place(m_fraNavBar, NavFrameLeft, NavFrameTop, NavFrameWidth, tw(bar->height()) + 30);
    }
    place(m_lblPage, HeadingLeft, HeadingTop, m.headingWidth, HeadingHeight);

    // Only the size changes; position is kept because the screens and bars are shown or put out of
    // sight by their Left.
    const auto resizeKeepingPlace = [this](QWidget *w, double width, double height) {
        if (w)
            w->resize(std::max(0, px(width)), std::max(0, px(height)));
    };
    const auto placed = [this](const QString &name) { return m_frames.value(name); };

    // Toolbars and status bars keep their Left (on screen or out of sight).
    for (const QString &name : MainWindowControls::Toolbars)
        resizeKeepingPlace(m_commands->toolbar(name), m.ToolbarWidth, ScreenLayout::ToolbarHeight);
    const QList<QPair<QString, int>> messages = {{Control::sbrPlayer, m.sbrPlayerMessage},
                                                 {Control::sbrCDDB, m.sbrCDDBMessage},
                                                 {Control::sbrOffline, m.sbrOfflineMessage},
                                                 {Control::sbrEdit, m.sbrEditMessage}};
    for (const auto &[name, width] : messages) {
        PanelStatusBar *bar = m_statusBars.value(name);
        // Only the Message panel stretches; the fixed panels keep the widths set when the bars
        // were created.
        bar->setPanelWidth(Panel::Message, width);
        bar->setGeometry(bar->x(), px(m.StatusBarTop), px(m.WindowWidth), px(ScreenLayout::StatusBarHeight));
    }
    if (QFrame *volume = placed(Control::fraVolume)) {
        const PanelStatusBar *bar = m_statusBars.value(Control::sbrPlayer);
        // The volume frame sits inside the bar's Volume panel, 30 twips in from each side and 75
        // twips below the bar's top, with 120 twips less height: a 2100-twip panel gives a
        // 2040-twip frame.
        place(volume, StatusBarLeft + bar->panelLeft(Panel::Volume) + 30, m.StatusBarTop + 75,
              bar->panelWidth(Panel::Volume) - 60, StatusBarHeight - 120);
    }

    for (const QString &name : MainWindowControls::ScreenFrames)
        resizeKeepingPlace(placed(name), m.ScreenFrameWidth, m.ScreenFrameHeight);
    place(list(Control::lvwPlayList), PlayListLeft, PlayListTop, m.lvwPlayList.width, m.lvwPlayList.height);
    // The CDDB list takes the same place as the play list; only one of them is shown at a time.
    place(list(Control::lvwCddbList), PlayListLeft, PlayListTop, m.lvwPlayList.width, m.lvwPlayList.height);
    place(list(Control::lvwOffline), OfflineListLeft, OfflineListTop, m.lvwOffline.width, m.lvwOffline.height);
    place(list(Control::lvwView), ViewListLeft, ViewListTop, m.lvwView.width, m.lvwView.height);
    place(list(Control::lvwEdit), EditListLeft, EditListTop, m.lvwEdit.width, m.lvwEdit.height);

    if (QFrame *songs = placed(Control::fraEditSongs)) {
        // Only the heights change here; the songs frame, its list and the track frame keep their
        // widths and left edges.
        songs->resize(songs->width(), std::max(0, px(m.fraEditSongsHeight)));
        QTreeView *lvwSongs = list(Control::lvwSongs);
        lvwSongs->resize(lvwSongs->width(), std::max(0, px(m.lvwSongsHeight)));
        if (QFrame *track = placed(Control::fraEditTrack))
            track->move(track->x(), px(m.fraEditTrackTop));
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Any resize of the client, from the user or from the scroll area, runs the relayout; the
    // event still goes on to the base class.
    if (watched == m_client && event->type() == QEvent::Resize)
        onClientResized();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A maximize or restore is handled after Load as well, since it may not come with a client
    // resize.
    if (event->type() == QEvent::WindowStateChange && m_loaded)
        onClientResized();
}

// frmMain.Resize
void frmMain::onClientResized()
{
    // A minimized window's sizes would give a wrong layout, so nothing is computed until it is
    // restored.
    if (isMinimized())
        return;
    updateMinimumSize();
    Size_Screens();
    // Before Load, or while the catalogue still loads, only the controls are placed; stored column
    // widths are left alone.
    if (!m_loaded || m_state.LoadState == LoadStates::Init)
        return;

    const bool maximized = isMaximized();
    // When the window is not maximized and has the stored size in twips (800 pixels at 15 twips
    // per pixel matching a stored 12000), the stored widths still hold and nothing more is done.
    if (!maximized && !m_appearanceRow->value(QStringLiteral("Main Maximized")).toBool() &&
        m_appearanceRow->value(QStringLiteral("Main Width")).toInt() ==
            int(roundHalfEven(tw(frameGeometry().width()))) &&
        m_appearanceRow->value(QStringLiteral("Main Height")).toInt() ==
            int(roundHalfEven(tw(frameGeometry().height()))))
        return;

    // The default widths are written before the shown widths are applied, because
    // applyShownListWidths reads its fields back from the same appearance row.
    writeDefaultWidths();
    if (m_state.CurrentGroupKey == ScreenGroup::Edit)
        placeEditSubFrames();
    applyShownListWidths();
    if (m_state.CurrentGroupKey == ScreenGroup::Edit) {
        // The Edit button frame takes the edit frames' new left edge after its vertical place was
        // set by placeEditSubFrames.
        if (QFrame *buttons = m_frames.value(Control::fraButtons))
            buttons->move(px(m_metrics.EditFrameLeft), buttons->y());
    }
}

void frmMain::writeDefaultWidths()
{
    ScreenLayout::ListWidths widths;
    widths.playList = tw(list(Control::lvwPlayList)->width());
    widths.cddbList = tw(list(Control::lvwCddbList)->width());
    widths.offline = tw(list(Control::lvwOffline)->width());
    widths.view = tw(list(Control::lvwView)->width());
    widths.edit = tw(list(Control::lvwEdit)->width());
    widths.songs = tw(list(Control::lvwSongs)->width());

    // Storing stops at the first field that cannot be set; the Maximized flag is written first.
    bool stored = m_appearanceRow->edit() && m_appearanceRow->setValue(QStringLiteral("Main Maximized"), isMaximized());
    for (const auto &[field, value] : ScreenLayout::defaultColumnWidths(widths)) {
        if (!stored)
            break;
        stored = m_appearanceRow->setValue(field, value);
    }
    if (!stored || !m_appearanceRow->update()) {
        // A catalogue that cannot be written keeps its widths; the window is laid out all the same.
        qCWarning(lcMain).noquote() << "Cannot store the default column widths:" << m_appearanceRow->errorText();
        // The pending edit is cancelled so the row is not left half written.
        m_appearanceRow->cancelUpdate();
    }
}

void frmMain::placeEditSubFrames()
{
    static const QHash<Screen, QString> subFrames = {{Screen::CDTitle, Control::fraEditCD},
                                                     {Screen::Artist, Control::fraEditArtist},
                                                     {Screen::MusicStyle, Control::fraEditStyle},
                                                     {Screen::Magazine, Control::fraEditMag},
                                                     {Screen::TrackTitle, Control::fraEditSongs}};
    // A screen with no sub-frame in the map gives an empty name, which finds no frame and returns.
    QFrame *sub = m_frames.value(subFrames.value(m_state.CurrentScreen));
    if (!sub)
        return;
    sub->move(px(m_metrics.EditFrameLeft), sub->y());
    if (QFrame *buttons = m_frames.value(Control::fraButtons))
        buttons->move(buttons->x(), sub->height() + px(150));
}

void frmMain::applyShownListWidths()
{
    QHash<QString, QVariant> appearance;
    // Only the width fields of the current screen are read from the row.
    for (const QString &field : ScreenLayout::widthFields(m_state.CurrentGroupKey, m_state.CurrentScreen))
        appearance.insert(field, m_appearanceRow->value(field));
    QHash<QString, ScreenLayout::ListBox> boxes;
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        boxes.insert(it.key(), {tw(it.value()->width()), tw(it.value()->height())});
    const ScreenLayout::Counts counts{m_state.ListCount, m_state.SongCount, m_state.PlayerListCount};

    for (const ScreenLayout::ListColumns &columns : ScreenLayout::shownListWidths(
             m_state.CurrentGroupKey, m_state.CurrentScreen, appearance, boxes, counts, m_state.ScrollBarWidth)) {
        QTreeView *lvw = list(columns.list);
        for (const auto &[column, width] : columns.columns) {
            // Column numbers start at 1; a number past the header's columns is skipped.
            if (column <= lvw->header()->count())
                lvw->header()->resizeSection(column - 1, std::max(0, px(width)));
        }
    }
}

// ---------------------------------------------------------------------------
// Save_Layout

void frmMain::Save_Layout()
{
    LayoutSource &source = *this;
    StatusReporter &reporter = *this;
    // The window passes itself through its private bases; the saver reads the window back through
    // layoutSnapshot and reports through showStatusMessage.
    LayoutSaver(m_state, source, *m_appearanceRow, reporter).Save_Layout();
}

LayoutSnapshot frmMain::layoutSnapshot() const
{
    LayoutSnapshot snapshot;
    // The scale is pixels per inch, twips per inch over twips per pixel.
    fillWindowPlacement(snapshot, *this, Twips::perInch / m_twipsPerPixel);
    for (QLatin1StringView name : {Control::mnuPlayerRegular, Control::mnuPlayerRepeatDisc,
                                   Control::mnuPlayerRepeatSong, Control::mnuPlayerRandom, Control::mnuPlayerIntro}) {
        const QAction *item = m_commands->menuItem(name);
        // Always five entries in this order; a menu item that is not there counts as unchecked.
        snapshot.playModeChecks.append(item && item->isChecked());
    }
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        LayoutSnapshot::ListGeometry geometry;
        geometry.width = tw(it.value()->width());
        geometry.height = tw(it.value()->height());
        // A list with no model keeps the snapshot's default row count.
        if (const QAbstractItemModel *model = it.value()->model())
            geometry.rows = model->rowCount();
        for (int c = 0; c < it.value()->header()->count(); ++c)
            geometry.columns.append(tw(it.value()->header()->sectionSize(c)));
        snapshot.lists.insert(it.key(), geometry);
    }
    return snapshot;
}

void frmMain::showStatusMessage(const QString &message)
{
    const NavItem *item = NavigationItems::find(ScreenKey{m_state.CurrentGroupKey, m_state.CurrentScreen});
    // A message goes to the status bar of the current screen's navigation item, and to the Edit
    // bar when the screen has no item.
    setPanelText(item ? item->statusBar : Control::sbrEdit, Panel::Message, message);
}
