/*
 * Runs the Track page: the song list of one disc, a frame holding the track title and the minutes
 * and seconds boxes, and a Move Songs row of up and down buttons under the list. The constructor
 * takes the main window's lvwSongs when it exists, or makes its own. It watches the list so the
 * Move Songs row is placed again whenever the list moves or resizes. showSongs fills the list from
 * the store and sets the column widths. startNewOn and startModify record the disc and track
 * number that save writes. save passes the fields to the editor and puts the editor's time texts
 * back into the boxes.
 */
#include "editing/TrackPage.h"

#include "core/AppState.h"
#include "core/HelpTopicNumbers.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostHelp.h"
#include "core/host/HostScreens.h"
#include "platform/desktop/TextFit.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

TrackPage::TrackPage(EditPageContext &context, QWidget *fraEdit, std::function<bool()> idle, QObject *parent)
    : EditPage(context,
               {2004, 3370, false, CatalogueStore::Kind::Disc, QStringLiteral("CD Title"), QStringLiteral("EditSong1"),
                QStringLiteral("txtTrack"), QStringLiteral("txtTime(1)")},
               parent)
    , m_idle(std::move(idle))
{
    const auto px = &EditPageContext::px;
    m_frame = context.subFrame(Control::fraEditSongs, fraEdit);
    // A frame shorter than px(3000) is made px(4800) tall; a taller one keeps its height. The
    // width is always set to px(4350).
    if (m_frame->height() < px(3000))
        m_frame->resize(px(4350), px(4800));
    else
        m_frame->resize(px(4350), m_frame->height());
    m_lvwSongs = qobject_cast<QTreeWidget *>(context.screens.list(Control::lvwSongs));
    if (!m_lvwSongs) {
        m_lvwSongs = new QTreeWidget(m_frame);
        m_lvwSongs->setObjectName(Control::lvwSongs);
        m_lvwSongs->resize(px(4110), px(3350));
    }
    // The main window sizes the list and puts the track frame 240 twips below
    // it; the Move Songs row sits in that gap.
    m_lvwSongs->move(px(120), 0);
    // The filter lets eventFilter place the Move Songs row again on every resize or move of the
    // list, including a list taken from the main window.
    m_lvwSongs->installEventFilter(this);
    m_lvwSongs->resize(px(4110), m_lvwSongs->height());
    m_lvwSongs->setRootIsDecorated(false);
    m_lvwSongs->setUniformRowHeights(true);
    m_lvwSongs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwSongs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwSongs->setContextMenuPolicy(Qt::NoContextMenu);
    m_lvwSongs->header()->setStretchLastSection(false);
    // A click enables the item buttons only while idle returns true, so the buttons stay as they
    // are while an add or modify is in progress.
    connect(m_lvwSongs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && m_idle())
            m_context.commands.Enable_Item_Buttons();
    });

    m_fraEditTrack = context.subFrame(Control::fraEditTrack, m_frame);
    m_fraEditTrack->setFrameShape(QFrame::StyledPanel);
    // The track frame goes at least px(240) below the list's bottom, which leaves the gap for the
    // Move Songs row. A frame already placed lower stays where it is.
    const int trackTop = m_lvwSongs->y() + m_lvwSongs->height() + px(240);
    m_fraEditTrack->setGeometry(px(120), std::max(m_fraEditTrack->y(), trackTop), px(4110), px(1100));
    context.addLabel(m_fraEditTrack, QStringLiteral("fraEditTrackCaption"), QStringLiteral("Track"), 120, 60, 2000);
    context.addBox(m_fraEditTrack, QStringLiteral("txtTrack"), 65, 120, 330, 3870, 1062, true);
    QLabel *length = context.addLabel(m_fraEditTrack, QStringLiteral("lblLength"), QStringLiteral("Length (mm ss)"),
                                      120, 750, 1500, 1063);
    m_captions = {length};
    // The minutes box starts at 1700 or at 90 past the Length caption's right edge, whichever is
    // larger, with the edge converted from pixels to twips. The seconds box starts 560 further
    // right. For example, a caption ending at 100 pixels with 15 twips per pixel gives max(1700,
    // 1590) = 1700.
    const int minutesLeft =
        std::max(1700, int(length->geometry().right() * TextFit::twipsPerPixel(QApplication::font())) + 90);
    context.addBox(m_fraEditTrack, QStringLiteral("txtTime(0)"), 3, minutesLeft, 720, 500, 1063, false);
    context.addBox(m_fraEditTrack, QStringLiteral("txtTime(1)"), 2, minutesLeft + 560, 720, 400, 1063, false);
    m_fieldNames = {QStringLiteral("txtTrack"), QStringLiteral("txtTime(0)"), QStringLiteral("txtTime(1)")};

    // The buttons and the label are registered by name so that enableMoves and placeMoveSongs can
    // find them later.
    auto *up = new QPushButton(QStringLiteral("\u25b2"), m_frame);
    up->setObjectName(QStringLiteral("cmdUp"));
    auto *down = new QPushButton(QStringLiteral("\u25bc"), m_frame);
    down->setObjectName(QStringLiteral("cmdDown"));
    auto *move = new QLabel(QStringLiteral("Move Songs"), m_frame);
    move->setObjectName(QStringLiteral("lblMove"));
    context.controls.buttons.insert(QStringLiteral("cmdUp"), up);
    context.controls.buttons.insert(QStringLiteral("cmdDown"), down);
    context.controls.labels.insert(QStringLiteral("lblMove"), move);
    for (QWidget *control : {static_cast<QWidget *>(up), static_cast<QWidget *>(down), static_cast<QWidget *>(move)})
        context.help.offerWhatsThis(control, HelpTopic::MoveSongs);
    placeMoveSongs();
}

void TrackPage::placeMoveSongs()
{
    QPushButton *up = m_context.controls.buttons.value(QStringLiteral("cmdUp"));
    QPushButton *down = m_context.controls.buttons.value(QStringLiteral("cmdDown"));
    QLabel *move = m_context.label(QStringLiteral("lblMove"));
    if (!up || !down || !move)
        return;
    const auto px = &EditPageContext::px;
    // The row starts just under the list's bottom edge and is centred under the list. Its width is
    // the label, plus two buttons of px(375), plus two gaps of px(60).
    const int top = m_lvwSongs->geometry().bottom() + 1;
    const int height = std::max(px(225), move->sizeHint().height());
    const int width = move->sizeHint().width() + 2 * px(375) + 2 * px(60);
    int left = m_lvwSongs->x() + (m_lvwSongs->width() - width) / 2;
    up->setGeometry(left, top, px(375), height);
    move->setGeometry(up->geometry().right() + px(60), top, move->sizeHint().width(), height);
    down->setGeometry(move->geometry().right() + px(60), top, px(375), height);
}

bool TrackPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only the song list's resize and move events trigger placement. Every event still goes on to
    // the base implementation.
    if (watched == m_lvwSongs && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeMoveSongs();
    return QObject::eventFilter(watched, event);
}

void TrackPage::enableMoves(bool enabled)
{
    // Both buttons are looked up by the names the constructor registered.
    m_context.controls.buttons.value(QStringLiteral("cmdUp"))->setEnabled(enabled);
    m_context.controls.buttons.value(QStringLiteral("cmdDown"))->setEnabled(enabled);
}

void TrackPage::setSongColumns()
{
    const AppState &state = m_context.state;
    const auto px = &EditPageContext::px;
    m_lvwSongs->setColumnCount(4);
    m_lvwSongs->setHeaderLabels(
        {QString(), QStringLiteral("No."), QStringLiteral("Track Title"), QStringLiteral("Time ")});
    m_lvwSongs->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_lvwSongs->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Stored widths replace the defaults of 450, 2700 and 600 for the number, title and time
    // columns.
    const double number = m_context.storedWidth(QStringLiteral("EditSongView2"), 450);
    double title = m_context.storedWidth(QStringLiteral("EditSongView3"), 2700);
    const double time = m_context.storedWidth(QStringLiteral("EditSongView4"), 600);
    const double height = (m_lvwSongs->height()) * TextFit::twipsPerPixel(QApplication::font());
    const double width = (m_lvwSongs->width()) * TextFit::twipsPerPixel(QApplication::font());
    // Decides whether a vertical scroll bar will take space. (height - 330) / 210 rows fit; for
    // example, a height of 3350 gives 14. When fewer rows fit than SongCount and fewer than 6 are
    // left over after the three columns plus 1190, the title column gives up ScrollBarWidth.
    if (int((height - 330) / 210) < state.SongCount && width - (number + title + time + 1190) < 6)
        title -= state.ScrollBarWidth;
    // Column 0 holds a copy of the title and stays hidden at zero width. The visible columns are
    // No., title and time, at 1 to 3.
    m_lvwSongs->header()->resizeSection(0, 0);
    m_lvwSongs->setColumnHidden(0, true);
    m_lvwSongs->header()->resizeSection(1, px(number));
    m_lvwSongs->header()->resizeSection(2, px(title));
    m_lvwSongs->header()->resizeSection(3, px(time));
}

void TrackPage::resetSongList()
{
    // SongCount is zeroed before setSongColumns, because that method compares it with the number
    // of rows that fit.
    m_context.state.SongCount = 0;
    m_lvwSongs->clear();
    setSongColumns();
    m_lvwSongs->setEnabled(false);
    enableMoves(false);
}

void TrackPage::listFilled()
{
    // A refilled Edit list empties and disables the song list and its move buttons.
    resetSongList();
}

void TrackPage::clearFields()
{
    for (const QString &name : std::as_const(m_fieldNames))
        m_context.box(name)->clear();
    m_context.label(QStringLiteral("fraEditTrackCaption"))->setText(QStringLiteral("Track"));
}

QString TrackPage::timeText(const QVariant &minutes, const QVariant &seconds)
{
    // A missing minutes or seconds value gives an empty time. Otherwise seconds are padded to two
    // digits and a space is added; for example, 3 and 5 give "3:05 ".
    if (minutes.isNull() || seconds.isNull())
        return QString();
    return minutes.toString() + QLatin1Char(':') + QStringLiteral("%1").arg(seconds.toInt(), 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ');
}

void TrackPage::showSongs(const QString &disc)
{
    AppState &state = m_context.state;
    m_lvwSongs->clear();
    state.SongCount = 0;
    m_lvwSongs->setEnabled(false);
    enableMoves(false);
    clearFields();
    // A failure while reading tracks is held back until the columns are set and the move buttons
    // updated, so the rows read so far stay shown. The failure is then rethrown.
    std::exception_ptr failure;
    try {
        for (const StoredTrack &track : m_context.store.tracksOf(disc)) {
            auto *row = new QTreeWidgetItem(QStringList{track.title, QString::number(track.number), track.title,
                                                        timeText(track.minutes, track.seconds)});
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            m_lvwSongs->addTopLevelItem(row);
            ++state.SongCount;
            // The list is enabled only once a row has been added, so a disc without tracks leaves
            // it disabled.
            m_lvwSongs->setEnabled(true);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    setSongColumns();
    // Moving needs at least two songs.
    enableMoves(state.SongCount > 1);
    if (failure)
        std::rethrow_exception(failure);
}

void TrackPage::forgetTrack()
{
    m_trackCd.clear();
    m_trackNumber = 0;
}

void TrackPage::startNewOn(const QString &disc)
{
    m_trackCd = disc;
    m_trackNumber = 0;
    // A new track is captioned one past the songs shown; for example, "Track 8" after 7 songs. A
    // track number of 0 marks it as new.
    m_context.label(QStringLiteral("fraEditTrackCaption"))
        ->setText(QStringLiteral("Track ") + QString::number(m_context.state.SongCount + 1));
}

bool TrackPage::startModify(const QString &disc, QString &editedKey)
{
    const QList<QTreeWidgetItem *> selected = m_lvwSongs->selectedItems();
    if (!m_lvwSongs->isEnabled() || selected.isEmpty())
        return false;
    // The row's No. column is looked up again in the store, so a track that has gone since the
    // list was filled returns false.
    const std::optional<StoredTrack> track = m_context.store.track(disc, selected.constFirst()->text(1).toInt());
    if (!track)
        return false;
    m_trackCd = disc;
    m_trackNumber = track->number;
    editedKey = track->title;
    m_context.label(QStringLiteral("fraEditTrackCaption"))
        ->setText(QStringLiteral("Track ") + QString::number(m_trackNumber));
    m_context.box(QStringLiteral("txtTrack"))->setText(track->title);
    // Seconds are shown only when minutes are present, padded to two digits.
    const bool timed = !track->minutes.isNull();
    m_context.box(QStringLiteral("txtTime(0)"))->setText(timed ? track->minutes.toString() : QString());
    m_context.box(QStringLiteral("txtTime(1)"))
        ->setText(timed && !track->seconds.isNull()
                      ? QStringLiteral("%1").arg(track->seconds.toInt(), 2, 10, QLatin1Char('0'))
                      : QString());
    return true;
}

CatalogueEditor::Outcome TrackPage::save(const QString &, bool adding)
{
    CatalogueEditor::TrackFields track;
    track.cdTitle = m_trackCd;
    // Adding always sends number 0. After the save, the editor's minutes and seconds texts replace
    // what the user typed.
    track.number = adding ? 0 : m_trackNumber;
    track.caption = m_context.label(QStringLiteral("fraEditTrackCaption"))->text();
    track.title = m_context.box(QStringLiteral("txtTrack"))->text();
    track.minutes = m_context.box(QStringLiteral("txtTime(0)"))->text();
    track.seconds = m_context.box(QStringLiteral("txtTime(1)"))->text();
    const CatalogueEditor::Outcome out = m_context.editor.saveTrack(track);
    m_context.box(QStringLiteral("txtTime(0)"))->setText(out.minutesText);
    m_context.box(QStringLiteral("txtTime(1)"))->setText(out.secondsText);
    return out;
}

namespace {

QTreeWidgetItem *songNumbered(QTreeWidget *list, const QString &number)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Rows are matched on the text of the No. column, ignoring letter case.
        if (list->topLevelItem(i)->text(1).compare(number, Qt::CaseInsensitive) == 0)
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

void TrackPage::scrollToStored(bool added)
{
    // After an add, the song numbered SongCount is sought; after a modify, the song with the
    // edited track's own number.
    const int number = added ? m_context.state.SongCount : m_trackNumber;
    if (QTreeWidgetItem *song = songNumbered(m_lvwSongs, QString::number(number)))
        m_lvwSongs->scrollToItem(song);
}

void TrackPage::selectSong(const QString &number)
{
    if (QTreeWidgetItem *song = songNumbered(m_lvwSongs, number)) {
        m_lvwSongs->setCurrentItem(song, 0, QItemSelectionModel::ClearAndSelect);
        m_lvwSongs->scrollToItem(song);
    }
}

void TrackPage::lvwSongs_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    // A right-button press shows the help and still selects the row under the pointer. A press on
    // empty space clears the selection.
    if (button == Qt::RightButton)
        m_context.help.showWhatsThis(m_lvwSongs, HelpTopic::SongList);
    QTreeWidgetItem *item = m_lvwSongs->itemAt(pos);
    if (item)
        m_lvwSongs->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    else
        m_lvwSongs->clearSelection();
}
