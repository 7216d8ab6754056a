#pragma once

#include "editing/store/TrackOrder.h"

#include <functional>
#include <memory>

class AppState;
class QTreeWidget;
namespace dao {
class Database;
}

// cmdUp and cmdDown of the Track Title screen: the selected track exchanges its
// number with its neighbour's in the catalogue (one transaction), then the song list
// is filled again from the catalogue and the moved track selected by its number.
class TrackMoves
{
public:
    struct Screen
    {
        std::function<QTreeWidget *()> editList; // lvwEdit: the CD
        std::function<QTreeWidget *()> songList; // lvwSongs: the track
        std::function<void()> displaySongs;      // Display_Edit_Songs
    };

    TrackMoves(AppState &state, Screen screen, std::function<std::shared_ptr<dao::Database>()> database);

    void cmdUp_Click();
    void cmdDown_Click();

private:
    void move(bool up);

    AppState &m_state;
    Screen m_screen;
    TrackOrder m_order;
};
