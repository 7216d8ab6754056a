#pragma once

#include "core/ScreenServices.h"
#include "editing/store/CatalogueStore.h"
#include "core/ui/DiscDrag.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AppState;
class CatalogueEditor;
class DataControlRow;
class EditDelete;
class MainHost;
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
namespace dao {
class Database;
}

// The five Edit screens ("CD Title", "Artist", "Music Style", "Magazine", "Track
// Title") on the main window's frame fraEdit: the Edit list lvwEdit with its
// search box, one field frame per entity, the command buttons, and on the Track
// Title screen the song list lvwSongs with the track fields.
//
// Each screen keeps its own editing state: the mode, the key of the entry being
// modified and, for a track, its CD and number. Nothing here relies on where a
// shared data control stands: records are read and written by key.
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

    EditScreen(MainHost &host, AppState &state, QObject *parent = nullptr);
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
    // The magazine chosen in the Magazine Assignment window ("" when none).
    void setMagazineChoice(std::function<QString()> choice) { m_magazineChoice = std::move(choice); }
    // Starts the drag of a CD from the Edit list (a QDrag by default); DragKind is set.
    void setDragStarter(DiscDrag::Starter starter) { m_dragStarter = std::move(starter); }

    // The editing state.
    Mode mode() const { return m_mode; }
    QString editedKey() const { return m_editedKey; }
    QString editedTrackCd() const { return m_trackCd; }
    int editedTrackNumber() const { return m_trackNumber; }

    QTreeWidget *lvwEdit() const { return m_lvwEdit; }
    QTreeWidget *lvwSongs() const { return m_lvwSongs; }
    QLineEdit *txtEditSearch() const { return m_txtEditSearch; }
    QComboBox *cboArtist() const { return m_cboArtist; }
    QComboBox *cboStyle() const { return m_cboStyle; }
    QPushButton *button(const QString &name) const;
    QLineEdit *box(const QString &name) const;
    QLabel *label(const QString &name) const;
    QFrame *fieldFrame(const QString &screen) const;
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
    struct Fields;

    void buildControls();
    void buildCdFrame();
    void buildArtistFrame();
    void buildStyleFrame();
    void buildMagazineFrame();
    void buildSongsFrame();
    void buildButtons();
    void buildPopup();
    void layoutButtons();
    void placeMoveSongs();
    void alignFields(QFrame *frame, const QList<QLabel *> &captions);
    QFrame *subFrame(const QString &name, QWidget *parent);
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                     int helpId = 0);
    QLineEdit *addBox(QWidget *parent, const QString &name, int maxLength, int left, int top, int width, int helpId,
                      bool firstCap, bool centred = false);

    QString screenFrameName() const;
    QString fieldFrameName() const;
    QString heading() const;
    QString findFieldOf(const QString &whereClause) const;
    std::shared_ptr<dao::Database> catalogue();
    void fillList();
    bool readList(CatalogueStore::Kind kind, const QString &whereClause);
    void fillCombos();
    void resetSongList();
    void setSongColumns();
    double storedWidth(const QString &field, double fallback);
    void showCount(int count);
    void clearFields();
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
    bool cdDragAllowed() const;
    void startCdDrag();
    void newEntryTrip(Screen screen);
    bool switchTo(Screen screen);
    void showBackButton();
    void locateCd(const QString &title);
    bool handOverToCd(const QString &field, const QString &value);
    void cboArtist_Click(int index);
    void cboStyle_Click(int index);
    QString timeText(const QVariant &minutes, const QVariant &seconds) const;
    bool isScreen(Screen screen) const;
    void setMessage(const QString &text);
    void reportDatabaseError(const std::exception &error);

    MainHost &m_host;
    AppState &m_state;
    std::unique_ptr<DataControlRow> m_propertiesRow;
    std::unique_ptr<PropertiesTextOptions> m_textOptions;
    std::unique_ptr<TextRules> m_rules;
    std::unique_ptr<CatalogueEditor> m_editor;
    std::unique_ptr<CatalogueStore> m_store;
    std::unique_ptr<EditDelete> m_delete;
    std::unique_ptr<TrackMoves> m_moves;

    QFrame *m_fraEdit = nullptr;
    QTreeWidget *m_lvwEdit = nullptr;
    QTreeWidget *m_lvwSongs = nullptr;
    // The lists' viewports as their filter compares them: a list being destroyed
    // still sends its viewport's last events, and may no longer be asked for it.
    QPointer<QWidget> m_lvwEditViewport;
    QPointer<QWidget> m_lvwSongsViewport;
    QLineEdit *m_txtEditSearch = nullptr;
    QComboBox *m_cboArtist = nullptr;
    QComboBox *m_cboStyle = nullptr;
    QFrame *m_fraButtons = nullptr;
    QFrame *m_fraEditTrack = nullptr;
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
    std::unique_ptr<Fields> m_fields;

    Mode m_mode = Mode::Idle;
    QString m_editedKey;
    QString m_trackCd;
    int m_trackNumber = 0;
    bool m_openedFromView = false;
    QTreeWidgetItem *m_pressedRow = nullptr;
    // A left press that may become the CD's drag towards the Magazine Assignment window.
    bool m_dragArmed = false;
    QPoint m_dragFrom;
    QString m_tripCd;
    // The Edit list's header sort: the last column clicked, its screen and direction.
    int m_sortColumn = -1;
    Screen m_sortScreen = Screen::None;
    bool m_sortDescending = false;

    std::function<void(const QString &)> m_returnItemSink;
    std::function<QAction *(QMenu *)> m_popupRunner;
    std::function<QString()> m_magazineChoice;
    DiscDrag::Starter m_dragStarter;
};
