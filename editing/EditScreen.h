#pragma once

#include "core/ScreenServices.h"
#include "editing/EditPage.h"
#include "editing/store/CatalogueStore.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AppState;
class CatalogueEditor;
class CdPage;
class DataControlRow;
class EditDelete;
class HostCommands;
class HostHelp;
class HostOperations;
class HostScreens;
class HostStatus;
class PropertiesTextOptions;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TextRules;
class TrackMoves;
class TrackPage;
namespace dao {
class Database;
}

// The shell of the five Edit screens ("CD Title", "Artist", "Music Style",
// "Magazine", "Track Title") on the main window's frame fraEdit: the Edit list
// lvwEdit with its search box, the command buttons, the popups and the mode
// (Idle, Adding, Modifying). Each kind's fields are a page (CdPage, ArtistPage,
// MusicStylePage, MagazinePage, TrackPage); the shell shows the page of the
// current screen and hands it what the commands need. The trips from a CD to
// its tracks or to a new artist or music style and back run here.
//
// Nothing here relies on where a shared data control stands: entries are read
// and written through the catalogue store, by key. EditScreen.cpp builds and
// shows the screens, EditScreenCommands.cpp holds the commands and the mode, and
// EditScreenInput.cpp the input (mouse, popups, drag, trips, opening a View row).
class EditScreen : public QObject, public ScreenLoader
{
    Q_OBJECT

public:
    enum class Mode
    {
        Idle,
        Adding,
        Modifying
    };

    EditScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
               HostHelp &help, AppState &state, QObject *parent = nullptr);
    ~EditScreen() override;

    // Registers the five Edit items ("3CD Title" ...) and the operations
    // Load_Edit, Edit_Selected_Item, mnuFileNew, mnuEditModify and the Edit popup's.
    void registerWith();

    void loadScreen(Screen screen) override;

    void Load_Edit();
    void Edit_Selected_Item();
    void Display_Edit_Item();
    void Display_Edit_Songs();
    void Sync_Edit_Labels();

    void mnuFileNew_Click();
    void mnuEditModify_Click();
    void cmdCancel_Click();
    // False when the save refused what was typed (the fields keep it).
    bool cmdOK_Click();
    void cmdNext_Click();

    // The Track button: "&Track" takes the CD being edited to its tracks, "&Back"
    // returns from a trip to that CD in Modify mode.
    void cmdTrack_Click();
    // New Artist and New Music Style: store the CD, then add its artist or music style.
    void mnuPopupEditCDArtist_Click();
    void mnuPopupEditCDStyle_Click();
    // The CD of the trip in progress ("" when none): kept by title when the trip starts.
    QString tripCd() const { return m_tripCd; }

    // Receives the stored name of a saved entry opened from a View row, so that
    // Back reselects it (the View screen's ReturnItem).
    void setReturnItemSink(std::function<void(const QString &)> sink) { m_returnItemSink = std::move(sink); }
    // Shows a popup menu and returns the action chosen (QMenu::exec by default).
    void setPopupRunner(std::function<QAction *(QMenu *)> runner) { m_popupRunner = std::move(runner); }

    // The editing state.
    Mode mode() const { return m_mode; }
    QString editedKey() const { return m_editedKey; }
    QString editedTrackCd() const;
    int editedTrackNumber() const;

    QTreeWidget *lvwEdit() const { return m_lvwEdit; }
    // The CD page, whose title, magazine and slot follow a disc's assignment.
    CdPage *cdPage() const { return m_cdPage; }
    QTreeWidget *lvwSongs() const;
    QLineEdit *txtEditSearch() const { return m_txtEditSearch; }
    QComboBox *cboArtist() const;
    QComboBox *cboStyle() const;
    QPushButton *button(const QString &name) const;
    QLineEdit *box(const QString &name) const;
    QLabel *label(const QString &name) const;
    // The frame a screen enables while an entry is edited (fraEditTrack on the
    // Track Title screen); null for a screen that is no Edit screen.
    QFrame *fieldFrame(Screen screen) const;
    QMenu *popupEdit() const { return m_popupEdit; }
    QMenu *popupEditCD() const { return m_popupEditCD; }
    QMenu *popupFrame() const { return m_popup; }
    // The Edit list's pressed row (the row of the last press that no display has consumed).
    QTreeWidgetItem *pressedRow() const;

    // Handlers of the lists' mouse presses (the event filter calls them).
    void lvwEdit_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void lvwEdit_DblClick();
    void lvwEdit_ColumnClick(int column);
    void lvwSongs_MouseDown(Qt::MouseButton button, const QPoint &pos);
    // The right-click popups of the Edit frame and of the CD frame.
    void fraEdit_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void fraEditCD_MouseDown(Qt::MouseButton button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildButtons();
    void buildPopup();
    void layoutButtons();

    // The page of the current screen; nullptr when it is no Edit screen.
    EditPage *page() const;
    bool onTrackPage() const;
    bool onCdPage() const;
    QString heading() const;
    QString findFieldOf(const QString &whereClause) const;
    std::shared_ptr<dao::Database> catalogue();
    void fillList();
    bool readList(CatalogueStore::Kind kind, const QString &whereClause);
    // A row of the Edit list: a key cut short by a narrow list shows whole in its tool tip.
    static QTreeWidgetItem *listRow(const QString &key);
    static void setRowKey(QTreeWidgetItem *row, const QString &key);
    void showCount(int count);
    void enableFieldFrame(bool enabled);
    void focusFirstField();
    void setTabOrderAfterLast();
    void fieldEdited();
    void selectItem(QTreeWidgetItem *item);
    QTreeWidgetItem *findExact(QTreeWidget *list, const QString &key, int column = 0) const;
    QTreeWidgetItem *selectedItem(QTreeWidget *list) const;
    void clearSearchQuietly();
    void txtEditSearch_Change();
    void showPopup();
    void setEditPopupCaptions(const QString &rowText);
    void runEditPopupChoice(QAction *chosen);
    void newEntryTrip(Screen screen);
    bool switchTo(Screen screen);
    void showBackButton();
    void locateCd(const QString &title);
    bool handOverToCd(const QString &field, const QString &value);
    void setMessage(const QString &text);
    void reportDatabaseError(const std::exception &error);

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostHelp &m_help;
    AppState &m_state;
    std::unique_ptr<DataControlRow> m_propertiesRow;
    std::unique_ptr<PropertiesTextOptions> m_textOptions;
    std::unique_ptr<TextRules> m_rules;
    std::unique_ptr<CatalogueEditor> m_editor;
    std::unique_ptr<CatalogueStore> m_store;
    std::unique_ptr<EditDelete> m_delete;
    std::unique_ptr<TrackMoves> m_moves;
    EditControls m_controls;
    std::unique_ptr<EditPageContext> m_context;

    QFrame *m_fraEdit = nullptr;
    QTreeWidget *m_lvwEdit = nullptr;
    // The lists' viewports as their filter compares them: a list being destroyed
    // still sends its viewport's last events, and may no longer be asked for it.
    QPointer<QWidget> m_lvwEditViewport;
    QPointer<QWidget> m_lvwSongsViewport;
    QLineEdit *m_txtEditSearch = nullptr;
    QFrame *m_fraButtons = nullptr;
    QMenu *m_popupEdit = nullptr;
    QAction *m_popupNew = nullptr;
    QAction *m_popupModify = nullptr;
    QAction *m_popupDelete = nullptr;
    QAction *m_popupHelp = nullptr;
    QMenu *m_popupEditCD = nullptr;
    QAction *m_popupCDArtist = nullptr;
    QAction *m_popupCDStyle = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_popupWhatsThis = nullptr;

    // The pages by their screen's name, in the design's order.
    QList<QPair<Screen, EditPage *>> m_pages;
    CdPage *m_cdPage = nullptr;
    TrackPage *m_trackPage = nullptr;

    Mode m_mode = Mode::Idle;
    QString m_editedKey;
    bool m_openedFromView = false;
    QTreeWidgetItem *m_pressedRow = nullptr;
    QString m_tripCd;
    // The Edit list's header sort: the last column clicked, its screen and direction.
    int m_sortColumn = -1;
    Screen m_sortScreen = Screen::None;
    bool m_sortDescending = false;

    std::function<void(const QString &)> m_returnItemSink;
    std::function<QAction *(QMenu *)> m_popupRunner;
};
