#pragma once

#include "lookup/LookupWindow.h"
#include "lookup/OnlineLookup.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class AppState;
class CDPlayerScreen;
class QAction;
class CddbLinkScreen;
class HostCommands;
class HostOperations;
class HostPlayer;
class HostScreens;
class HostStatus;
class LookupAccount;
class PropertiesTextOptions;
class RowAccess;
class TextRules;

// The File menu's online items and their CDDB toolbar buttons: Link and
// View/Submit (the online lookup on the CDDB Link screen, the manual link on the
// Offline Link screen), Music Browser, Web Site and Registration, with the
// registration check they share. While a lookup runs the poll is paused, the
// navigation and the online commands are disabled, and Escape in the main
// window cancels the lookup.
class OnlineCommands : public QObject, public LookupWindow, public MergeQuestions
{
    Q_OBJECT

public:
    // The commands look up the disc the player reads and show it on the CDDB Link
    // screen (linkScreen). webSite: the CDDB service's home page; musicBrowser: a
    // URL with "{artist}" and "{title}" standing for the disc's ("" offers no Music Browser).
    OnlineCommands(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                   HostPlayer &drives, AppState &state, CDPlayerScreen &player, CddbLinkScreen &linkScreen,
                   LookupAccount &account, QString webSite, QString musicBrowser, QObject *parent = nullptr);
    ~OnlineCommands() override;

    void registerWith();

    void mnuFileLink_Click();
    void mnuFileSubmit_Click();
    void mnuFileReg_Click();
    void mnuFileWebSite_Click();
    void mnuFileBrowser_Click();
    bool Check_CDDB_Registration();

    // The answer of the last registration check.
    bool CddbRegistered = false;

    bool hasMusicBrowser() const { return !m_musicBrowser.isEmpty(); }
    // The Music Browser's address for a title and an artist as stored.
    QUrl musicBrowserUrl(const QString &title, const QString &artist) const;
    // "Wall, The" gives "The Wall", "Tribe, A" gives "A Tribe"; other texts as they stand.
    static QString articleInFront(const QString &text);

    OnlineLookup &lookup() { return *m_lookup; }
    // The disc in the drive as the lookup takes it when it starts.
    DiscSnapshot snapshot() const;

    // LookupWindow
    void status(const QString &text) override;
    void showError(const QString &title, const QString &text) override;
    bool checkRegistration() override { return Check_CDDB_Registration(); }
    std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool exact) override;
    std::optional<CddbDisc> viewAndSubmit(const CddbDisc &disc) override;
    void setLookupRunning(bool running) override;
    void enableRefresh() override;
    MergeQuestions &questions() override { return *this; }
    void discChanged() override;
    void pollOnce() override;
    void beep() override;

    // MergeQuestions, under the run's title.
    Answer warnYesNo(const QString &text) override;
    Answer askYesNo(const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;

private:
    void retrieve(OnlineLookup::Command command);
    bool openUrl(const QUrl &url);
    Answer answer() const;
    QWidget *window() const;

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostPlayer &m_drives;
    AppState &m_state;
    QPointer<CDPlayerScreen> m_player;
    QPointer<CddbLinkScreen> m_linkScreen;
    LookupAccount &m_account;
    QString m_webSite;
    QString m_musicBrowser;
    std::unique_ptr<RowAccess> m_properties;
    std::unique_ptr<PropertiesTextOptions> m_textOptions;
    std::unique_ptr<TextRules> m_rules;
    std::unique_ptr<OnlineLookup> m_lookup;
    QString m_runTitle;
    // Escape in the main window while a lookup runs.
    QPointer<QAction> m_cancelKey;
    // What the lookup disabled, to be given back as it was.
    QList<QPair<QPointer<QObject>, bool>> m_disabled;
};
