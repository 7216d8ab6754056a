#pragma once

#include "core/ScreenIdentity.h"
#include "core/TocEntry.h"

#include <QList>
#include <QString>

#include <memory>

namespace dao {
class Database;
}

// The state the windows share, one object per run (tests create their own).
// The members keep the names the windows know them by.
class AppState
{
public:
    // Screen state.
    Screen CurrentScreen = Screen::None;
    ScreenGroup CurrentGroupKey = ScreenGroup::None;
    ScreenMode CurrentMode = ScreenMode::None;
    QString LoadState; // event suppression: "Init", "Load" or ""

    bool SaveOK = false;

    // Find filter and sort, shared by the Find dialog and the lists.
    QString WhereClause;
    QString OrderByClause;
    bool FindOpen = false;
    QString SearchText;

    // Message boxes: the caller sets title and text, the routine sets style and answer.
    QString MsgTitle;
    QString MsgText;
    QString MsgStyle;
    QString MsgResult;

    // Catalogue.
    QString DatabasePath;
    bool FirstTime = false;
    // The catalogue connection opened with the password; open for the whole run.
    std::shared_ptr<dao::Database> CatalogueDb;

    // Player state.
    QString CurrentDrive;
    QList<TocEntry> DiscToc;
    int DiscTrackCount = 0;
    QString CurrentCdId;
    int PlayIndex = 0;  // 1-based position in the player list
    QString CurrentKey; // key being edited, or the title of the disc in the drive

    Drag DragKind = Drag::None;
    QString ReportAction; // "Preview", "Export", "Dialog", "Toolbar", "Finished"

    // Text rules: input and output of the title rules.
    QString EntryText;
    QString StoredTitle;
    // The text option ("FirstCap" or "Sort Display") and its new value that
    // Reformat_All_Items stores in one transaction with the names; set by the
    // Properties screen right before it runs it, cleared by the run.
    QString ReformatOption;
    bool ReformatValue = false;

    // Dial-up: the default entry chosen for hanging up.
    QString DialupEntry;

    // Layout metrics and list counts of the main window (twips, rows).
    int ScrollBarWidth = 195;
    int ListCount = 0;
    int SongCount = 0;
    int PlayerListCount = 0;
    int StatusBarTop = 0;
    int EditFrameLeft = 0;

    // The report printer.
    QString PrinterName;
    QString PrinterPort;
    QString PrinterDriver;
};
