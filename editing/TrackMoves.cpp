/*
 * Moves the selected song of the selected CD one place up or down. Both click handlers call move.
 * move checks that a CD and a song are selected and that the song is not already at the end it
 * moves toward, then asks TrackOrder for the move. Any failure is reported through the shared
 * message state. Afterwards the song list is refilled and the moved track is selected again by its
 * number.
 */
#include "editing/TrackMoves.h"

#include "core/AppState.h"
#include "core/MessageBoxes.h"
#include "platform/dao/Error.h"

#include <QTreeWidget>

namespace {

constexpr int numberColumn = 1; // "No." of the song list

QTreeWidgetItem *selectedRow(QTreeWidget *list)
{
    if (!list)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

} // namespace

TrackMoves::TrackMoves(AppState &state, Screen screen, std::function<std::shared_ptr<dao::Database>()> database)
    : m_state(state)
    , m_screen(std::move(screen))
    , m_order(std::move(database))
{
}

void TrackMoves::cmdUp_Click()
{
    move(true);
}

void TrackMoves::cmdDown_Click()
{
    move(false);
}

void TrackMoves::move(bool up)
{
    QTreeWidget *songs = m_screen.songList();
    QTreeWidgetItem *cd = selectedRow(m_screen.editList());
    QTreeWidgetItem *song = selectedRow(songs);
    if (!cd || !song)
        return;
    // The position is 1-based, so the first row gives 1. Up is refused at position 1, and down at
    // the row count.
    const int position = songs->indexOfTopLevelItem(song) + 1;
    if ((up && position <= 1) || (!up && position >= songs->topLevelItemCount()))
        return;
    const int number = song->text(numberColumn).toInt();
    int selectNumber = number;
    try {
        const int moved = up ? m_order.moveUp(cd->text(0), number) : m_order.moveDown(cd->text(0), number);
        // A result of 0 keeps the song's old number as the one to reselect; any other result is
        // the number to select.
        if (moved != 0)
            selectNumber = moved;
    } catch (const std::exception &error) {
        // The title is the current screen's name. A dao::Error shows its number and description;
        // any other exception shows its what() text.
        m_state.MsgTitle = ScreenNames::name(m_state.CurrentScreen);
        if (const auto *numbered = dynamic_cast<const dao::Error *>(&error))
            m_state.MsgText = QStringLiteral("Error %1: %2").arg(numbered->number()).arg(numbered->description());
        else
            m_state.MsgText = QString::fromUtf8(error.what());
        Show_Error(m_state);
    }
    // The list shows what the catalogue holds, moved or not.
    m_screen.displaySongs();
    // This runs even after a failure. If no refilled row carries selectNumber, nothing is
    // selected.
    for (int i = 0; i < songs->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = songs->topLevelItem(i);
        if (row->text(numberColumn).toInt() == selectNumber) {
            songs->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            songs->scrollToItem(row);
            break;
        }
    }
}
