/*
 * Runs the Edit menu's Delete for the current Edit screen. It maps AppState::CurrentScreen to a
 * catalogue kind, reads the selected row, and asks CatalogueDelete to check the entry before
 * removing it. A refused check shows an error and cancels; an asking check shows a Yes/No box and
 * removes only on Yes. Tracks take their number and title from the song list and end with the
 * songs redisplayed. Other kinds refill the edit list and select the row at the old position, and
 * store exceptions are shown in an error box by showFailure.
 */
#include "editing/EditDelete.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "core/Names.h"
#include "platform/dao/Error.h"

#include <QTreeWidget>

namespace {

using Kind = CatalogueDelete::Kind;

// Any other screen gives nullopt, so Delete does nothing there.
std::optional<Kind> kindOf(::Screen screen)
{
    switch (screen) {
    case ::Screen::CDTitle: return Kind::Disc;
    case ::Screen::Artist: return Kind::Artist;
    case ::Screen::MusicStyle: return Kind::MusicStyle;
    case ::Screen::Magazine: return Kind::Magazine;
    case ::Screen::TrackTitle: return Kind::Track;
    default: return std::nullopt;
    }
}

QTreeWidgetItem *selectedRow(QTreeWidget *list)
{
    if (!list)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void selectRow(QTreeWidget *list, int position)
{
    // position is 1-based; topLevelItem gives null when out of range, such as 0 for an empty list,
    // and nothing is selected.
    QTreeWidgetItem *item = list ? list->topLevelItem(position - 1) : nullptr;
    if (!item)
        return;
    // ClearAndSelect with Rows replaces any selection by the whole row.
    list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollToItem(item);
}

// Song list columns: the row's own text, "No.", "Track Title", "Time".
constexpr int numberColumn = 1;
constexpr int titleColumn = 2;

} // namespace

// CatalogueDelete gets the database factory and opens nothing here.
EditDelete::EditDelete(AppState &state, Screen screen, std::function<std::shared_ptr<dao::Database>()> database)
    : m_state(state)
    , m_screen(std::move(screen))
    , m_deletes(std::move(database))
{
}

void EditDelete::mnuEditDelete_Click()
{
    // Set first so every message box this call shows carries the title.
    m_state.MsgTitle = CatalogueDelete::boxTitle();
    const std::optional<Kind> kind = kindOf(m_state.CurrentScreen);
    QTreeWidget *list = m_screen.editList();
    QTreeWidgetItem *row = selectedRow(list);
    if (!kind || !row)
        return; // Delete is offered only while an entry is selected.
    // The entry's key is column 0 of the edit list's selected row; for a track this is the disc
    // that deleteTrack extends.
    CatalogueDelete::Entry entry(*kind, row->text(0));
    // Taken before any refill; selecting the third row gives 3.
    const int position = list->indexOfTopLevelItem(row) + 1;
    if (*kind == Kind::Track) {
        deleteTrack(entry);
        return;
    }
    try {
        const CatalogueDelete::Check check = m_deletes.check(entry);
        // A refusal cancels and returns before relist.
        if (check.step == CatalogueDelete::Step::Refused) {
            m_state.MsgText = check.text;
            Show_Error(m_state);
            m_screen.cancel();
            return;
        }
        // A step that is neither Refused nor Ask removes nothing and falls through to relist.
        if (check.step == CatalogueDelete::Step::Ask) {
            m_state.MsgText = check.text;
            Warn_Yes_No(m_state);
            if (m_state.MsgResult == MsgResults::No) {
                m_screen.cancel();
                return;
            }
            const CatalogueDelete::Outcome out = m_deletes.remove(entry);
            if (out.result == CatalogueDelete::Result::Deleted) {
                m_screen.setMessage(out.status);
            } else if (!out.message.isEmpty()) {
                m_state.MsgTitle = CatalogueDelete::boxTitle();
                m_state.MsgText = out.message;
                Show_Error(m_state);
            }
        }
    } catch (const std::exception &error) {
        showFailure(error);
    }
    // Reached after Ask, after any other check step and after an exception.
    relist(position);
}

void EditDelete::deleteTrack(CatalogueDelete::Entry entry)
{
    QTreeWidget *songs = m_screen.songList();
    QTreeWidgetItem *song = selectedRow(songs);
    if (!song)
        return;
    entry.trackNumber = song->text(numberColumn).toInt();
    entry.trackTitle = song->text(titleColumn);
    const int position = songs->indexOfTopLevelItem(song) + 1;
    try {
        const CatalogueDelete::Check check = m_deletes.check(entry);
        // Any step but Ask returns silently, with no cancel or refresh.
        if (check.step != CatalogueDelete::Step::Ask)
            return;
        m_state.MsgText = check.text;
        Warn_Yes_No(m_state);
        if (m_state.MsgResult == MsgResults::No) {
            m_screen.cancel();
            return;
        }
        const CatalogueDelete::Outcome out = m_deletes.remove(entry);
        // A failed removal returns without cancelling or redisplaying.
        if (out.result != CatalogueDelete::Result::Deleted)
            return;
        m_screen.setMessage(out.status);
    } catch (const std::exception &error) {
        showFailure(error);
        m_screen.cancel();
        return;
    }
    // displaySongs refreshes SongCount, which the clamp below relies on: deleting row 5 of 5
    // leaves 4 songs and selects row 4.
    m_screen.displaySongs();
    // After the last track, the new last one.
    selectRow(songs, std::min(position, m_state.SongCount));
    m_screen.cancel();
}

void EditDelete::relist(int position)
{
    m_screen.loadEdit();
    // An empty list leaves nothing to select.
    if (m_state.ListCount < 1)
        return;
    selectRow(m_screen.editList(), std::min(position, m_state.ListCount));
}

// A failure the store could not handle: nothing was changed (it rolled back).
void EditDelete::showFailure(const std::exception &error)
{
    m_state.MsgTitle = CatalogueDelete::boxTitle();
    // A dao::Error is shown as "Error <number>: <description>"; any other exception as its what()
    // text.
    if (const auto *numbered = dynamic_cast<const dao::Error *>(&error))
        m_state.MsgText = QStringLiteral("Error %1: %2").arg(numbered->number()).arg(numbered->description());
    else
        m_state.MsgText = QString::fromUtf8(error.what());
    Show_Error(m_state);
}
