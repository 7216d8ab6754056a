#pragma once

#include "core/ScreenServices.h"
#include "player/PlayerScreen.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AppState;
class CDPlayerScreen;
class CustomerPanel;
class HostCommands;
class HostHelp;
class HostPlayer;
class HostScreens;
class HostStatus;
class QComboBox;
class QLineEdit;
class QTreeWidget;

// The CDDB Link screen of the main window (item key "1CDDB Link"): the player's
// frame with the online track list in place of the player list, a title box and
// artist and style combos over the disc labels, and the customer panel in place
// of the transport panel, where a linked disc's own data is corrected.
class CddbLinkScreen : public QObject, public ScreenLoader, public LinkPanels
{
    Q_OBJECT

public:
    // The screen lies on the player's frame and shows the disc the player reads.
    CddbLinkScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostHelp &help, HostPlayer &drives,
                   AppState &state, CDPlayerScreen &player, QObject *parent = nullptr);
    ~CddbLinkScreen() override;

    // Registers the loader of the item "1CDDB Link" and the panels the player's disc reading fills.
    void registerWith();

    // ScreenLoader: Load_CDDBLink.
    void loadScreen(Screen screen) override;
    void Load_CDDBLink();

    // LinkPanels: what the disc reading shows here.
    void Show_Unlinked_Disc() override;
    void Show_Linked_Disc_Data(const QString &title) override;
    void showCddbEditFields(const QString &title, const QString &artist, const QString &style) override;
    void hideCddbEditFields() override;

    // Whether the Music Browser is offered (its address is set): the loader hides it when not.
    void setMusicBrowserOffered(bool offered) { m_musicBrowserOffered = offered; }

    // cmdUpdate.Click.
    void cmdUpdate_Click();

    // txtCDDBTitle.LostFocus: the title cleaned by the FirstCap rule.
    void txtCDDBTitle_LostFocus();

    QLineEdit *titleBox() const { return m_txtCDDBTitle; }
    QComboBox *artistBox() const { return m_cboCDDBArtist; }
    QComboBox *styleBox() const { return m_cboCDDBStyle; }
    CustomerPanel &panel() { return *m_panel; }

private:
    void build();
    void fillCombo(QComboBox *combo, const std::function<QStringList()> &keys);
    void setColumns();
    // Hides the player's title, artist and style labels while the boxes lie over them.
    void setLabelsCovered(bool covered);
    bool eventFilter(QObject *watched, QEvent *event) override;

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostHelp &m_help;
    HostPlayer &m_drives;
    AppState &m_state;
    QPointer<CDPlayerScreen> m_player;
    QLineEdit *m_txtCDDBTitle = nullptr;
    QComboBox *m_cboCDDBArtist = nullptr;
    QComboBox *m_cboCDDBStyle = nullptr;
    std::unique_ptr<CustomerPanel> m_panel;
    bool m_musicBrowserOffered = true;
};
