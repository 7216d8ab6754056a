/*
 * Gives the window tests one main window, started on a catalogue fixture, and a named list of
 * openers for every screen and dialog the program shows. Each opener brings one window up on that
 * main window, for example by switching the navigation bar, running a menu operation or building a
 * dialog. open finds an entry by name, runs it and waits until the window is exposed. faults adds
 * cut navigation-bar captions to TextFit's own check. Objects an opener needs beyond its return
 * are handed to keep and are released only in the destructor, after the main window is gone.
 */
#include "tests/mainwindow/WindowWalk.h"

#include "BtnBar/BtnBar.h"
#include "BtnBar/designer/PropertyPageFrame.h"
#include "core/ui/AboutBox.h"
#include "core/ui/HelpDialog.h"
#include "core/StartupSequence.h"
#include "core/ui/TechSupportBox.h"
#include "core/ui/frmSplash.h"
#include "editing/EditScreen.h"
#include "lookup/ui/CddbDiscDialog.h"
#include "lookup/ui/CddbIdentityDialog.h"
#include "lookup/ui/CddbMatchChooser.h"
#include "platform/cddb/CddbClient.h"
#include "mainwindow/NavigationItems.h"
#include "player/ui/CDPlayerScreen.h"
#include "player/ui/frmRemote.h"
#include "platform/desktop/HelpWindow.h"

#include "views/reportwindows/frmExport.h"
#include "views/reportwindows/frmPrintSetup.h"

#include <stdexcept>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <tuple>

namespace {

// Returns the first visible top-level widget with this object name, or nullptr. A hidden window of
// the same name is passed over.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

// Switches the bar to the item's group first, so that its ItemClick finds the item on the shown
// group. Always returns the main window, since every screen lives inside it.
QWidget *showScreen(WindowWalk &walk, const NavItem &item)
{
    frmMain &main = walk.mainWindow();
    main.obrMain().call(QStringLiteral("ChangeGroup"), {ScreenNames::name(item.group())});
    main.ItemClick(item.key);
    // The player's screens as the user sees them a moment later: the poll has read
    // the sample disc and shows it, with the seek buttons that go with a disc.
    if (item.group() == ScreenGroup::Player) {
        if (auto *player = main.findChild<CDPlayerScreen *>())
            player->CD_Refresh();
    }
    return &main;
}

// Opens a window through the main window's operation, on the screen given.
WindowWalk::Opener throughOperation(const char *screen, const char *operation, const char *window)
{
    // Captures the three C-string pointers by value. The callers pass string literals, so they
    // stay valid for the life of the lambda.
    return [=](WindowWalk &walk) -> QWidget * {
        // An unknown screen key skips the switch, and the operation then runs on whatever screen
        // is showing.
        if (const NavItem *item = NavigationItems::find(QString::fromLatin1(screen)))
            showScreen(walk, *item);
        walk.mainWindow().runOperation(QString::fromLatin1(operation));
        // Returns nullptr when the operation opened no visible window of that name, and open then
        // passes that on.
        return topLevel(QString::fromLatin1(window));
    };
}

// The start-up window with no catalogue to convert, and while a conversion runs.
struct Splash
{
    // The members are built in declaration order, so state must come before startup and startup
    // before window, each being built from the one above.
    AppState state;
    StartupSequence startup{state};
    frmSplash window{startup};
};

WindowWalk::Opener splash(bool converting)
{
    return [converting](WindowWalk &walk) -> QWidget * {
        // The splash is not parented to the main window, so the walk keeps it to keep it alive
        // until the walk ends.
        auto held = std::make_shared<Splash>();
        walk.keep(held);
        if (converting)
            held->window.showConversionRunning(QStringLiteral("Conversion is running, please wait..."));
        // Timer1 is stopped before the window is shown.
        held->window.Timer1()->stop();
        held->window.show();
        return &held->window;
    };
}

} // namespace

// Fills the catalogue and starts the main window shown. It throws if the window is never exposed,
// so no test walks a window that is not on the screen.
WindowWalk::WindowWalk(Screens screens)
{
    // With Screens::Platform the run's own screen list is emptied.
    if (screens == Screens::Platform)
        m_run.options.screens.clear();
    CatalogueFixture &catalogue = m_run.catalogue;
    catalogue.addFaultRows();
    // Discs in a magazine and magazines in use, so that every list has its widest headings.
    catalogue.addMagazine(QStringLiteral("Living Room"), 20);
    // Puts two discs into slots 1 and 2 of the new magazine through a direct SQL update. The
    // titles are bound parameters.
    for (const auto &[title, slot] : {std::pair{"Abbey Road", 1}, std::pair{"The Wall", 2}})
        catalogue.database()->execute(
            QStringLiteral("UPDATE \"Discs\" SET \"Magazine\" = ?, \"Slot\" = ? WHERE \"CD Title\" = ?"),
            {QStringLiteral("Living Room"), slot, QString::fromLatin1(title)});
    m_run.set(QStringLiteral("Properties"), QStringLiteral("Magazine Assign"), true);
    // Queued before start, so the answer is there for the first message box the start-up asks.
    m_run.boxes.queueAnswer(MsgAnswer::No); // no drive found: do not look again
    frmMain &main = m_run.start();
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        throw std::runtime_error("the main window was never shown on the screen");
}

// Hides every other top-level window first, then destroys the main window. Its children with
// WA_DeleteOnClose are flushed by the DeferredDelete pass.
WindowWalk::~WindowWalk()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != m_run.window.get())
            w->hide();
    }
    m_run.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Released last, so the kept splash and lookup client outlive the main window and the dialogs
    // that were built on them.
    m_kept.clear();
}

// Builds the list afresh on each call. names and entry both call it, so the order here is the
// order the tests are instantiated in.
QList<WindowWalk::Entry> WindowWalk::windows()
{
    QList<Entry> entries;
    // One entry per navigation item, named "frmMain " plus the item's key, for example "frmMain
    // 2CD Title".
    for (const NavItem &item : NavigationItems::items()) {
        entries.append(
            {QStringLiteral("frmMain ") + item.key, [item](WindowWalk &walk) { return showScreen(walk, item); }});
    }
    // The CDDB Link screen on a linked disc: its title box, combos and customer panel filled.
    entries.append({QStringLiteral("frmMain 1CDDB Link, linked disc"), [](WindowWalk &walk) -> QWidget * {
                        // Fills the linked fields of The Wall before the screen is shown, so the
                        // screen loads them.
                        walk.run().catalogue.database()->execute(
                            QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = '11000D03', \"Purchase Price\" = "
                                           "1234.5, \"Purchase Date\" = '2024-12-31', \"CD Player Display\" = "
                                           "'WWWWWWWWWWWWWWWWWWWW' WHERE \"CD Title\" = 'The Wall'"));
                        return showScreen(walk, *NavigationItems::find(QStringLiteral("1CDDB Link")));
                    }});
    // The smallest window the user can make, on every screen: its lists and fields
    // still show their texts, and its controls stay inside their frames.
    for (const NavItem &item : NavigationItems::items()) {
        entries.append({QStringLiteral("frmMain at its smallest ") + item.key, [item](WindowWalk &walk) -> QWidget * {
                            frmMain &main = walk.mainWindow();
                            // Qt clamps a resize to the window's minimum size, so 1x1 gives the
                            // smallest allowed window. The processed events lay it out at that
                            // size before the screen is switched.
                            main.resize(1, 1);
                            QCoreApplication::processEvents();
                            return showScreen(walk, item);
                        }});
    }
    // The Edit screen laid over the View screen by a double click on a View row.
    entries.append({QStringLiteral("frmMain Edit CD opened from a View row"), [](WindowWalk &walk) -> QWidget * {
                        showScreen(walk, *NavigationItems::find(QStringLiteral("2CD Title")));
                        frmMain &main = walk.mainWindow();
                        QTreeView *lvwView = main.list(QStringLiteral("lvwView"));
                        const QRect row = lvwView->visualRect(lvwView->model()->index(0, 0));
                        // The single click selects the first row, and the double click on the same
                        // point then opens it for editing.
                        QTest::mouseClick(lvwView->viewport(), Qt::LeftButton, {}, row.center());
                        QTest::mouseDClick(lvwView->viewport(), Qt::LeftButton, {}, row.center());
                        return &main;
                    }});
    // The tracks of a new CD reached with its Track button (back and forth a few times,
    // each leaving stores the list's widths), two of them typed in.
    entries.append({QStringLiteral("frmMain Track Title of a new CD"), [](WindowWalk &walk) -> QWidget * {
                        showScreen(walk, *NavigationItems::find(QStringLiteral("3CD Title")));
                        frmMain &main = walk.mainWindow();
                        auto *edit = main.findChild<EditScreen *>();
                        main.runOperation(QStringLiteral("mnuFileNew"));
                        QTest::keyClicks(edit->box(QStringLiteral("txtCDTitle")), QStringLiteral("Revolver"));
                        QTest::mouseClick(edit->button(QStringLiteral("cmdTrack")), Qt::LeftButton);
                        // Nine Track clicks in all: one here and eight more, each going back and
                        // forth between the disc and its tracks.
                        for (int i = 0; i < 8; ++i)
                            QTest::mouseClick(edit->button(QStringLiteral("cmdTrack")), Qt::LeftButton);
                        for (const auto &[title, minutes, seconds] :
                             {std::tuple{"Taxman", "12", "38"}, std::tuple{"Eleanor Rigby", "3", "45"}}) {
                            // A track is only typed in Adding mode, so a new one is started
                            // whenever the previous OK has left that mode.
                            if (edit->mode() != EditScreen::Mode::Adding)
                                main.runOperation(QStringLiteral("mnuFileNew"));
                            QTest::keyClicks(edit->box(QStringLiteral("txtTrack")), QString::fromLatin1(title));
                            QTest::keyClicks(edit->box(QStringLiteral("txtTime(0)")), QString::fromLatin1(minutes));
                            QTest::keyClicks(edit->box(QStringLiteral("txtTime(1)")), QString::fromLatin1(seconds));
                            QTest::mouseClick(edit->button(QStringLiteral("cmdOK")), Qt::LeftButton);
                        }
                        return &main;
                    }});
    entries.append({QStringLiteral("frmSplash"), splash(false)});
    entries.append({QStringLiteral("frmSplash converting"), splash(true)});
    entries.append({QStringLiteral("frmAbout"), throughOperation("2CD Title", "mnuHelpAbout", "frmAbout")});
    entries.append(
        {QStringLiteral("frmTechSupport"), throughOperation("2CD Title", "mnuHelpSupport", "frmTechSupport")});
    entries.append({QStringLiteral("frmFind on View Artist"), throughOperation("2Artist", "mnuEditFind", "frmFind")});
    entries.append(
        {QStringLiteral("frmMags on View CD Title"), throughOperation("2CD Title", "mnuViewMagAssign", "frmMags")});
    entries.append({QStringLiteral("frmPlayList on the demo disc"), [](WindowWalk &walk) -> QWidget * {
                        // The sample disc linked to a title with its tracks and a custom play list.
                        CatalogueFixture &catalogue = walk.run().catalogue;
                        catalogue.addDisc(QStringLiteral("Test Tones"));
                        catalogue.addTrack(QStringLiteral("Test Tones"), 1, QStringLiteral("First Tone"), 0, 3);
                        catalogue.addTrack(QStringLiteral("Test Tones"), 2, QStringLiteral("Second Tone"), 0, 4);
                        catalogue.addTrack(QStringLiteral("Test Tones"), 3, QStringLiteral("Third Tone"), 0, 5);
                        catalogue.database()->execute(
                            QStringLiteral("UPDATE \"Discs\" SET \"CD ID\" = '11000D03', \"Play List\" = '3,1,2,' "
                                           "WHERE \"CD Title\" = 'Test Tones'"));
                        // The opener is built here and called at once, after the disc and its play
                        // list are in the catalogue.
                        return throughOperation("1CD Player", "mnuViewListAssign", "frmPlayList")(walk);
                    }});
    entries.append(
        {QStringLiteral("frmPreview of CD Titles"), throughOperation("2CD Title", "mnuFilePreview", "frmPreview")});
    entries.append({QStringLiteral("frmExport character delimited"), [](WindowWalk &walk) -> QWidget * {
                        showScreen(walk, *NavigationItems::find(QStringLiteral("2Artist")));
                        walk.mainWindow().runOperation(QStringLiteral("mnuFileExport"));
                        auto *dialog = qobject_cast<frmExport *>(topLevel(QStringLiteral("frmExport")));
                        if (dialog) {
                            // setCurrentIndex alone does not emit activated, so the signal is sent
                            // by hand to run the dialog's reaction to a chosen format.
                            dialog->cboFormat()->setCurrentIndex(2);
                            emit dialog->cboFormat()->activated(2);
                        }
                        return dialog;
                    }});
    entries.append({QStringLiteral("frmPrintSetup"), [](WindowWalk &walk) -> QWidget * {
                        // The report printer is one of the list, with a long name and place.
                        const PrinterEntry printer{QStringLiteral("Office Laser Printer"),
                                                   QStringLiteral("Second floor, room 214"), QStringLiteral("Laser 9")};
                        // The state's printer is the one in the dialog's list, so the dialog shows
                        // it as the current printer.
                        AppState &state = walk.run().state;
                        state.PrinterName = printer.name;
                        state.PrinterPort = printer.port;
                        state.PrinterDriver = printer.driver;
                        auto *dialog = new frmPrintSetup(state, walk.mainWindow(), {printer});
                        // With WA_DeleteOnClose, close queues the deletion, and close's
                        // DeferredDelete pass then destroys the dialog.
                        dialog->setAttribute(Qt::WA_DeleteOnClose);
                        dialog->show();
                        return dialog;
                    }});
    // The remote player with a long track and the seek buttons a loaded disc shows.
    entries.append({QStringLiteral("frmRemote"), [](WindowWalk &walk) -> QWidget * {
                        auto *player = walk.mainWindow().findChild<CDPlayerScreen *>();
                        // Returns nullptr when there is no player screen or its remote window is
                        // not a frmRemote, and open then reports nothing opened.
                        auto *remote = player ? dynamic_cast<frmRemote *>(player->remotePlayer().window()) : nullptr;
                        if (!remote)
                            return nullptr;
                        remote->showTrack({QStringLiteral("12 "), QStringLiteral(" Shine On You Crazy Diamond"), 12,
                                           QStringLiteral("13:32 "), QStringLiteral("12:59 ")});
                        // Marks the transport ready, so the remote shows the seek buttons of a
                        // loaded disc.
                        remote->setTransportReady(true);
                        player->showRemotePlayer();
                        return remote;
                    }});
    entries.append({QStringLiteral("help window"), [](WindowWalk &walk) -> QWidget * {
                        walk.mainWindow().runOperation(QStringLiteral("mnuHelpContents"));
                        // The help contents open in the common dialog's window, which is returned
                        // as the window to check.
                        return walk.mainWindow().dlgCommon().window();
                    }});
    // The online lookup's windows, with long texts in every field.
    entries.append({QStringLiteral("CDDB Registration with a refusal"), [](WindowWalk &walk) -> QWidget * {
                        CddbIdentity identity;
                        identity.installationServer = QStringLiteral("gnudb.gnudb.org");
                        identity.email = QStringLiteral("someone.with.a.long.name@mail.example.org");
                        auto *dialog = new CddbIdentityDialog(identity, &walk.mainWindow());
                        dialog->setAttribute(Qt::WA_DeleteOnClose);
                        dialog->show();
                        // Clicking OK right after showing leaves the dialog open with its answer
                        // to that click.
                        dialog->buttons()->button(QDialogButtonBox::Ok)->click();
                        return dialog;
                    }});
    entries.append({QStringLiteral("CDDB Matches, close ones"), [](WindowWalk &walk) -> QWidget * {
                        const QList<CddbMatch> matches = {
                            {QStringLiteral("soundtrack"), QStringLiteral("0d01a402"),
                             QStringLiteral("Original Cast Recording / The Longest Musical Title Ever Written")},
                            {QStringLiteral("classical"), QStringLiteral("0d01a402"),
                             QStringLiteral("Berliner Philharmoniker / Symphonie Nr. 9")},
                        };
                        auto *dialog = new CddbMatchChooser(matches, false, &walk.mainWindow());
                        dialog->setAttribute(Qt::WA_DeleteOnClose);
                        dialog->show();
                        return dialog;
                    }});
    entries.append({QStringLiteral("CDDB Disc Data"), [](WindowWalk &walk) -> QWidget * {
                        // The dialog is built on a reference to the client, so the walk keeps the
                        // client alive beyond this lambda.
                        auto client = std::make_shared<CddbClient>();
                        walk.keep(client);
                        CddbDisc disc;
                        disc.category = QStringLiteral("soundtrack");
                        disc.discId = QStringLiteral("11000d03");
                        disc.artist = QStringLiteral("Original Cast Recording");
                        disc.title = QStringLiteral("The Longest Musical Title Ever Written");
                        disc.year = QStringLiteral("1999");
                        disc.genre = QStringLiteral("Musical");
                        disc.trackTitles = {QStringLiteral("Overture"), QStringLiteral("Act One, Scene Two: Reprise"),
                                            QStringLiteral("Finale")};
                        disc.frameOffsets = {150, 490, 715};
                        disc.discSeconds = 15;
                        auto *dialog =
                            new CddbDiscDialog(disc, *client, CddbIdentity(), {}, walk.run().state, &walk.mainWindow());
                        dialog->setAttribute(Qt::WA_DeleteOnClose);
                        dialog->show();
                        return dialog;
                    }});
    entries.append({QStringLiteral("bar property page"), [](WindowWalk &walk) -> QWidget * {
                        auto *bar = qobject_cast<BtnBar *>(walk.mainWindow().obrMain().object());
                        // Opens nothing unless the bar's object is a BtnBar.
                        if (!bar)
                            return nullptr;
                        auto *frame = new PropertyPageFrame({bar});
                        frame->setAttribute(Qt::WA_DeleteOnClose);
                        frame->show();
                        return frame;
                    }});
    return entries;
}

QStringList WindowWalk::names()
{
    QStringList list;
    for (const Entry &e : windows())
        list.append(e.name);
    return list;
}

// Returns a default Entry, whose open is empty, when no entry has this name.
WindowWalk::Entry WindowWalk::entry(const QString &name)
{
    for (const Entry &e : windows()) {
        if (e.name == name)
            return e;
    }
    return {};
}

QWidget *WindowWalk::open(const QString &name)
{
    const Entry e = entry(name);
    // An unknown name gives nullptr rather than an exception.
    if (!e.open)
        return nullptr;
    QWidget *window = e.open(*this);
    if (window) {
        // Throws rather than checking a window that was never exposed. The 50 ms wait then lets
        // the events queued by showing run before the checks.
        if (!QTest::qWaitForWindowExposed(window))
            throw std::runtime_error("window " + window->objectName().toStdString() + " was never shown on the screen");
        QTest::qWait(50);
    }
    return window;
}

void WindowWalk::close(QWidget *window)
{
    // Does nothing for nullptr and for the main window, which lives until the destructor.
    if (!window || window == m_run.window.get())
        return;
    window->close();
    // Flushes deletions queued by the close, so a WA_DeleteOnClose window is gone before the next
    // test opens another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<TextFit::Fault> WindowWalk::faults(const QWidget *window)
{
    QList<TextFit::Fault> found = TextFit::check(window);
    for (const BtnBar *bar : window->findChildren<BtnBar *>()) {
        // Hidden bars are skipped, so only captions the user could see are reported.
        if (!bar->isVisible())
            continue;
        // Each cut caption becomes one fault, with the window's name, the bar as the widget and
        // the caption as the text.
        for (const QString &caption : bar->cutCaptions())
            found.append(
                {window->objectName(), bar->objectName(), caption, QStringLiteral("bar caption cut"), QString()});
    }
    return found;
}
