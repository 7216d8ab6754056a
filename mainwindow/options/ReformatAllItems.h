#pragma once

#include <functional>
#include <memory>

class AppState;
class HostOperations;
class HostScreens;
class QProgressBar;
namespace dao {
class Database;
}

// Reformat_All_Items: re-normalises every stored name after FirstCap or SmartTitle
// was switched on the Properties screen. The option the screen left in AppState
// (ReformatOption, ReformatValue) is stored in the same transaction as the names, so
// a failure stores neither. While it runs the main window is disabled, the pointer is
// the hourglass and the progress bar pbrOptions moves row by row; the outcome is shown
// in an information box (or the failure in an error box) titled with the screen.
class ReformatAllItems
{
public:
    ReformatAllItems(HostOperations &operations, HostScreens &screens, AppState &state,
                     std::function<QProgressBar *()> progressBar,
                     std::function<std::shared_ptr<dao::Database>()> database);

    // Registers the operation Reformat_All_Items.
    void registerWith();
    void Reformat_All_Items();

private:
    HostOperations &m_operations;
    HostScreens &m_screens;
    AppState &m_state;
    std::function<QProgressBar *()> m_progressBar;
    std::function<std::shared_ptr<dao::Database>()> m_database;
};
