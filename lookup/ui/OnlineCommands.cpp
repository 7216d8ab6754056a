/*
 * Carries out the File menu's online commands and acts as the window and question source of the
 * online lookup. The constructor builds a properties row, text options and text rules, and then
 * the lookup on top of them. The lookup gets a snapshot of the disc the player reads. Link and
 * View/Submit both go through retrieve, which drops a request while a run is on and records the
 * run's title for later questions. While a run is on, setLookupRunning disables the online
 * commands and navigation and pauses the poll, saving each control's earlier state so it can be
 * restored. Errors and questions pass their text through the shared AppState message fields, and
 * answers come back through MsgResult.
 */
#include "lookup/ui/OnlineCommands.h"

#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/MessageBoxes.h"
#include "core/PropertiesTextOptions.h"
#include "core/TextRules.h"
#include "core/host/ControlNames.h"
#include "core/host/HostCommands.h"
#include "core/host/HostOperations.h"
#include "core/host/HostPlayer.h"
#include "core/host/HostScreens.h"
#include "core/host/HostStatus.h"
#include "core/host/OperationNames.h"
#include "lookup/LookupAccount.h"
#include "lookup/ui/CddbLinkScreen.h"
#include "player/PlayerState.h"
#include "player/ui/CDPlayerScreen.h"
#include "player/ui/PlayerFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>

namespace {

// Every status message in this file is written to this bar.
const QString CddbBar = Control::sbrCDDB;
const QString NotRegistered = QStringLiteral("You cannot access CDDB information until you register with CDDB.");
const QString RegistrationTitle = QStringLiteral("CDDB Registration");

// Accepts only a valid http or https address that has a host, so a relative address, a bare path
// or any other scheme is refused before the desktop opener is asked.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

OnlineCommands::OnlineCommands(HostScreens &screens, HostCommands &commands, HostStatus &status,
                               HostOperations &operations, HostPlayer &drives, AppState &state, CDPlayerScreen &player,
                               CddbLinkScreen &linkScreen, LookupAccount &account, QString webSite,
                               QString musicBrowser, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
    , m_commands(commands)
    , m_status(status)
    , m_operations(operations)
    , m_drives(drives)
    , m_state(state)
    , m_player(&player)
    , m_linkScreen(&linkScreen)
    , m_account(account)
    , m_webSite(webSite.trimmed())
    , m_musicBrowser(musicBrowser.trimmed())
    , m_properties(std::make_unique<DataControlRow>(screens.dataControl(Control::datProperties)))
    , m_textOptions(std::make_unique<PropertiesTextOptions>(*m_properties))
    , m_rules(std::make_unique<TextRules>(state, *m_textOptions))
{
    // The lambda reads the Bypass Question and Tracks Only properties each time the lookup calls
    // it, not once at construction.
    m_lookup = std::make_unique<OnlineLookup>(m_state, *m_rules, m_account.client(), *this, [this] {
        OnlineMerge::Options options;
        options.bypassQuestion = m_properties->value(QStringLiteral("Bypass Question")).toBool();
        options.tracksOnly = m_properties->value(QStringLiteral("Tracks Only")).toBool();
        return options;
    });
}

// The lookup is released first, while the rules, text options, properties and account it refers to
// still exist.
OnlineCommands::~OnlineCommands()
{
    m_lookup.reset();
}

// The handlers capture this, so these operations must not be run after this object is destroyed.
void OnlineCommands::registerWith()
{
    m_operations.setOperation(Control::mnuFileLink, [this] { mnuFileLink_Click(); });
    m_operations.setOperation(Control::mnuFileSubmit, [this] { mnuFileSubmit_Click(); });
    m_operations.setOperation(Control::mnuFileReg, [this] { mnuFileReg_Click(); });
    m_operations.setOperation(Control::mnuFileWebSite, [this] { mnuFileWebSite_Click(); });
    m_operations.setOperation(Control::mnuFileBrowser, [this] { mnuFileBrowser_Click(); });
}

QWidget *OnlineCommands::window() const
{
    return m_screens.mainWindow();
}

// ---------------------------------------------------------------------------
// The commands

void OnlineCommands::mnuFileLink_Click()
{
    // Outside the CDDB Link screen, Link runs the Offline Link screen's Toggle_CD_Link operation
    // instead of an online lookup.
    if (m_state.CurrentScreen != Screen::CDDBLink) {
        // The Offline Link screen links the disc by hand.
        m_operations.runOperation(Operation::Toggle_CD_Link);
        return;
    }
    retrieve(OnlineLookup::Command::Link);
}

void OnlineCommands::mnuFileSubmit_Click()
{
    retrieve(OnlineLookup::Command::ViewSubmit);
}

void OnlineCommands::retrieve(OnlineLookup::Command command)
{
    // A second Link or View/Submit during a run is dropped, not queued.
    if (m_lookup->isRunning())
        return;
    // The title is kept for the whole run, so warnYesNo, askYesNo and askYesNoCancel label their
    // messages with it.
    m_runTitle = command == OnlineLookup::Command::Link ? OnlineLookup::linkTitle() : OnlineLookup::viewSubmitTitle();
    m_lookup->Retrieve_CDDB_Link(command, snapshot());
}

DiscSnapshot OnlineCommands::snapshot() const
{
    DiscSnapshot disc;
    // The snapshot stays at its defaults in three cases: the player screen is gone, no disc is
    // loaded, or the disc is not an audio disc.
    if (!m_player || !m_drives.playerState().DiscLoaded || !m_player->session().AudioDisc)
        return disc; // no audio disc read: nothing to look up
    disc.cdId = m_state.CurrentCdId;
    disc.toc = m_state.DiscToc;
    disc.trackCount = m_state.DiscTrackCount;
    // Title, artist and style are copied only when the session holds a linked disc; otherwise they
    // keep their defaults.
    if (const std::optional<DiscRecord> &linked = m_player->session().linkedDisc) {
        disc.linkedTitle = linked->title;
        disc.artist = linked->artist;
        disc.style = linked->style;
    }
    return disc;
}

bool OnlineCommands::Check_CDDB_Registration()
{
    // The account is asked first, and registration starts only when it reports no registration.
    // CddbRegistered keeps the result for mnuFileBrowser_Click.
    CddbRegistered = m_account.isRegistered();
    if (!CddbRegistered)
        CddbRegistered = m_account.registerUser(window());
    return CddbRegistered;
}

void OnlineCommands::mnuFileReg_Click()
{
    // Unlike Check_CDDB_Registration, this always starts registration, even for an account that is
    // already registered.
    CddbRegistered = m_account.registerUser(window());
    if (!CddbRegistered)
        showError(RegistrationTitle, NotRegistered);
}

void OnlineCommands::mnuFileWebSite_Click()
{
    const QUrl url(m_webSite);
    // A configured address that is not an http(s) web address is reported with the address as
    // given, and no opener is started.
    if (!isWebAddress(url)) {
        showError(QStringLiteral("CDDB Web Site"), QStringLiteral("The CDDB web site's address \"") + m_webSite +
                                                       QStringLiteral("\" is not a web address."));
        return;
    }
    if (!openUrl(url))
        showError(QStringLiteral("CDDB Web Site"),
                  QStringLiteral("No web browser could be started for ") + url.toDisplayString() + QStringLiteral("."));
}

QString OnlineCommands::articleInFront(const QString &text)
{
    // The match is case-sensitive and the separator must be exact: "Beatles, The" has its last
    // five characters cut to give "The Beatles", while "Beatles, the" stays as it is.
    if (text.endsWith(QLatin1String(", The")))
        return QStringLiteral("The ") + text.chopped(5);
    if (text.endsWith(QLatin1String(", A")))
        return QStringLiteral("A ") + text.chopped(3);
    return text;
}

QUrl OnlineCommands::musicBrowserUrl(const QString &title, const QString &artist) const
{
    QString address = m_musicBrowser;
    // Artist and title are percent-encoded before being put into the address, so for example
    // "AC/DC" becomes "AC%2FDC" and cannot add a path level. Every occurrence of a placeholder is
    // replaced.
    address.replace(QLatin1String("{artist}"), QString::fromLatin1(QUrl::toPercentEncoding(artist)));
    address.replace(QLatin1String("{title}"), QString::fromLatin1(QUrl::toPercentEncoding(title)));
    // In strict mode a malformed result yields an invalid QUrl, which isWebAddress then refuses.
    return QUrl(address, QUrl::StrictMode);
}

void OnlineCommands::mnuFileBrowser_Click()
{
    QString title, artist;
    // Title and artist are filled only while the CDDB Link screen's artist box is visible;
    // otherwise both stay empty and the placeholders become empty text.
    QComboBox *combo = m_linkScreen ? m_linkScreen->artistBox() : nullptr;
    if (combo && combo->isVisible()) {
        // A linked disc is shown: its catalogue title and artist, articles in front.
        if (m_player)
            title = articleInFront(m_player->frame().discTitle());
        artist = articleInFront(combo->currentText());
    }
    // The registration check runs whether or not a title and artist were found.
    Check_CDDB_Registration();
    if (CddbRegistered) {
        const QUrl url = musicBrowserUrl(title, artist);
        // A failed open is reported twice: in the CDDB status bar and in an error box.
        if (!isWebAddress(url) || !openUrl(url)) {
            const QString text = QStringLiteral("The Music Browser could not be opened at ") + url.toDisplayString() +
                                 QStringLiteral(".");
            m_status.setPanelText(CddbBar, Panel::Message, text);
            showError(QStringLiteral("Music Browser"), text);
        }
    } else {
        showError(RegistrationTitle, NotRegistered);
    }
    // The poll timer is turned on at the end of every path here: browser opened, open failed, or
    // registration refused.
    if (m_player)
        m_player->poll().setTimerEnabled(true);
}

bool OnlineCommands::openUrl(const QUrl &url)
{
    // The desktop's own opener; never a shell.
    return QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------------------
// The window of a lookup

void OnlineCommands::status(const QString &text)
{
    m_status.setPanelText(CddbBar, Panel::Message, text);
    // Pending events run except user input, so the status text is painted during a long lookup
    // while clicks and keys wait in the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void OnlineCommands::showError(const QString &title, const QString &text)
{
    // Show_Error reads the title and text from these shared AppState fields, so they must be set
    // before the call.
    m_state.MsgTitle = title;
    m_state.MsgText = text;
    Show_Error(m_state);
}

std::optional<CddbMatch> OnlineCommands::chooseMatch(const QList<CddbMatch> &matches, bool exact)
{
    return m_account.chooseMatch(matches, exact, window());
}

std::optional<CddbDisc> OnlineCommands::viewAndSubmit(const CddbDisc &disc)
{
    return m_account.viewAndSubmit(disc, window());
}

void OnlineCommands::setLookupRunning(bool running)
{
    // The Escape action is created on the first call that finds a main window. It stays attached
    // afterwards and is only enabled or disabled.
    if (!m_cancelKey && window()) {
        m_cancelKey = new QAction(this);
        m_cancelKey->setObjectName(QStringLiteral("actCancelLookup"));
        m_cancelKey->setShortcut(Qt::Key_Escape);
        m_cancelKey->setShortcutContext(Qt::WindowShortcut);
        connect(m_cancelKey, &QAction::triggered, this, [this] { m_lookup->cancel(); });
        window()->addAction(m_cancelKey);
    }
    if (m_cancelKey)
        m_cancelKey->setEnabled(running);
    if (running) {
        if (m_player)
            m_player->poll().setTimerEnabled(false);
        // Each target's state is saved before it is disabled, so a control that was already
        // disabled is still disabled after the run.
        m_disabled.clear();
        QList<QObject *> targets;
        for (QLatin1StringView item :
             {Control::mnuFileLink, Control::mnuFileSubmit, Control::mnuFileBrowser, Control::mnuFileReg,
              Control::mnuFileWebSite, Control::mnuEditRefresh, Control::mnuDrives})
            targets.append(m_commands.menuItem(item));
        for (QLatin1StringView key :
             {ToolbarButton::CDDBLink, ToolbarButton::Browser, ToolbarButton::Registration, ToolbarButton::Refresh})
            targets.append(m_commands.toolbarButton(Control::tbrCDDB, key));
        targets.append(m_screens.navigationBar());
        // A null target, or one that is neither an action nor a widget, is skipped.
        for (QObject *target : targets) {
            if (auto *action = qobject_cast<QAction *>(target)) {
                m_disabled.append({action, action->isEnabled()});
                action->setEnabled(false);
            } else if (auto *widget = qobject_cast<QWidget *>(target)) {
                m_disabled.append({widget, widget->isEnabled()});
                widget->setEnabled(false);
            }
        }
        return;
    }
    // The QPointer turns a target destroyed during the run into null, and qobject_cast then skips
    // it.
    for (const auto &[target, enabled] : std::as_const(m_disabled)) {
        if (auto *action = qobject_cast<QAction *>(target.data()))
            action->setEnabled(enabled);
        else if (auto *widget = qobject_cast<QWidget *>(target.data()))
            widget->setEnabled(enabled);
    }
    m_disabled.clear();
}

void OnlineCommands::enableRefresh()
{
    // Refresh is enabled now, and its saved state is set to true below, so the restore at the end
    // of the run does not disable it again.
    if (QAction *refresh = m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
        refresh->setEnabled(true);
    if (QAction *refresh = m_commands.menuItem(Control::mnuEditRefresh))
        refresh->setEnabled(true);
    // Given back enabled when the run ends.
    for (auto &[target, enabled] : m_disabled) {
        if (target == m_commands.menuItem(Control::mnuEditRefresh) ||
            target == m_commands.toolbarButton(Control::tbrCDDB, ToolbarButton::Refresh))
            enabled = true;
    }
}

void OnlineCommands::discChanged()
{
    if (m_player)
        m_player->Clear_CDPlayer();
}

void OnlineCommands::pollOnce()
{
    if (m_player)
        m_player->CD_Refresh();
}

void OnlineCommands::beep()
{
    QApplication::beep();
}

// "6" means Yes and "7" means No; any other value, including an empty one, counts as Cancel.
MergeQuestions::Answer OnlineCommands::answer() const
{
    if (m_state.MsgResult == QLatin1String("6"))
        return Answer::Yes;
    if (m_state.MsgResult == QLatin1String("7"))
        return Answer::No;
    return Answer::Cancel;
}

MergeQuestions::Answer OnlineCommands::warnYesNo(const QString &text)
{
    // The questions carry the title of the current run; before any run the title is empty.
    m_state.MsgTitle = m_runTitle;
    m_state.MsgText = text;
    Warn_Yes_No(m_state);
    return answer();
}

MergeQuestions::Answer OnlineCommands::askYesNo(const QString &text)
{
    m_state.MsgTitle = m_runTitle;
    m_state.MsgText = text;
    Ask_Yes_No(m_state);
    return answer();
}

MergeQuestions::Answer OnlineCommands::askYesNoCancel(const QString &text)
{
    m_state.MsgTitle = m_runTitle;
    m_state.MsgText = text;
    Ask_Yes_No_Cancel(m_state);
    return answer();
}
