#pragma once

#include "editing/store/CatalogueDelete.h"

#include <QString>

#include <functional>
#include <memory>

class AppState;
class QTreeWidget;
namespace dao {
class Database;
}

// mnuEditDelete.Click for the five Edit screens: asks, refuses the placeholders,
// deletes through the catalogue store and fills the list again, selecting the row
// at the deleted one's place. The entry is read from the selected rows before the
// question is asked, so whatever moves while the box is up, the entry asked about is
// the one deleted.
class EditDelete
{
public:
    // What the delete needs of the Edit screen it acts on.
    struct Screen
    {
        std::function<QTreeWidget *()> editList;         // lvwEdit
        std::function<QTreeWidget *()> songList;         // lvwSongs (the Track Title screen)
        std::function<void()> cancel;                    // cmdCancel.Click
        std::function<void()> loadEdit;                  // Load_Edit: fills the list, sets ListCount
        std::function<void()> displaySongs;              // Display_Edit_Songs: fills the song list, sets SongCount
        std::function<void(const QString &)> setMessage; // the "Message" panel of sbrEdit
    };

    EditDelete(AppState &state, Screen screen, std::function<std::shared_ptr<dao::Database>()> database);

    void mnuEditDelete_Click();

private:
    void deleteTrack(CatalogueDelete::Entry entry);
    // Fills the list again and selects the row at this 1-based position (or the new last).
    void relist(int position);
    void showFailure(const std::exception &error);

    AppState &m_state;
    Screen m_screen;
    CatalogueDelete m_deletes;
};
