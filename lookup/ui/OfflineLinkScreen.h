#pragma once

#include "core/ScreenServices.h"
#include "player/PlayerScreen.h"

#include <QObject>
#include <QPointer>

class AppState;
class CDPlayerScreen;
class HostCommands;
class HostHelp;
class HostOperations;
class HostPlayer;
class HostScreens;
class HostStatus;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The Offline Link screen of the main window (item key "1Offline Link"): the list
// of every catalogued CD, from which the user links the disc in the drive to a
// title by hand, or unlinks it, without the online service. The disc reading of
// the player writes the disc's link state into lblTitleLink, and Toggle_CD_Link
// starts from it.
class OfflineLinkScreen : public QObject, public ScreenLoader, public LinkPanels
{
    Q_OBJECT

public:
    // The screen links the disc the player reads.
    OfflineLinkScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                      HostHelp &help, HostPlayer &drives, AppState &state, CDPlayerScreen &player,
                      QObject *parent = nullptr);
    ~OfflineLinkScreen() override;

    // Registers the loader of the item "1Offline Link", the panels the player's disc
    // reading fills and the operation Toggle_CD_Link.
    void registerWith();

    // ScreenLoader
    void loadScreen(Screen screen) override;
    void Load_OfflineLink();
    // Links the selected title to the disc in the drive, or unlinks it when it is
    // the title linked now.
    void Toggle_CD_Link();

    // LinkPanels: the disc reading's link state.
    void Show_Unlinked_Disc() override;
    void showOfflineLink(const QString &title) override;

    // The handlers of the screen's controls.
    void lvwOffline_ColumnClick(int column);
    void lvwOffline_ItemClick();
    void chkUnlink_Click();
    void txtOfflineSearch_Change();

    QLineEdit *txtOfflineSearch() const { return m_txtOfflineSearch; }
    QCheckBox *chkUnlink() const { return m_chkUnlink; }
    QLabel *lblTitleLink() const { return m_lblTitleLink; }
    QTreeWidget *lvwOffline() const;

private:
    void build();
    void place();
    void setColumns(int rowCount);
    void fillRows();
    void selectTitle(const QString &title);
    void clearSearchQuietly();
    bool refuseWithoutDisc();
    void report(const QString &message);
    bool eventFilter(QObject *watched, QEvent *event) override;

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostHelp &m_help;
    HostPlayer &m_drives;
    AppState &m_state;
    QPointer<CDPlayerScreen> m_player;
    QLabel *m_lblOfflineSearch = nullptr;
    QLineEdit *m_txtOfflineSearch = nullptr;
    QCheckBox *m_chkUnlink = nullptr;
    QLabel *m_lblIDTitle = nullptr;
    QLabel *m_lblTitleLink = nullptr;

    // The list's own sort: the column of the last heading click and its order.
    int m_sortKey = -1;
    bool m_sortDescending = false;
    ScreenMode m_sortMode = ScreenMode::None;
    Screen m_sortScreen = Screen::None;
};
