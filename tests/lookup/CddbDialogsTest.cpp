// The online lookup's windows: the identity, the choice among matches and the
// disc data dialog with its submission against the loopback server.
#include "core/AppState.h"
#include "core/VersionText.h"
#include "lookup/CddbAccount.h"
#include "platform/desktop/InstallSettings.h"
#include "platform/desktop/SettingsStore.h"
#include "tests/mainwindow/MainWindowRun.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "lookup/ui/CddbDiscDialog.h"
#include "lookup/ui/CddbIdentityDialog.h"
#include "lookup/ui/CddbMatchChooser.h"
#include "platform/cddb/CddbClient.h"
#include "platform/cddb/CddbProtocol.h"
#include "tests/fixtures/cddb/CddbTestServer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A complete identity with a name, an e-mail address and an installation server, with no server of
// its own and no consent; tests copy it and change single fields.
CddbIdentity someone()
{
    CddbIdentity id;
    id.userName = QStringLiteral("Ann");
    id.email = QStringLiteral("ann@example.org");
    id.installationServer = QStringLiteral("cddb.example.org");
    return id;
}

TEST(CddbIdentityDialog, okIsRefusedWhileAValueIsUnusable)
{
    // Each case overwrites the name, e-mail, server and consent of someone(). An empty server is
    // accepted. A name of only blanks counts as none. Consent needs an e-mail address, and a
    // server given as a scheme other than http is refused.
    const struct
    {
        const char *what;
        QString name, email, server;
        bool consent;
        bool accepted;
        const char *problem; // what the dialog says when it refuses OK
    } cases[] = {
        {"complete", "Ann", "ann@example.org", "", true, true, ""},
        {"no e-mail, no consent", "Ann", "", "127.0.0.1:8880", false, true, ""},
        {"no name", "  ", "ann@example.org", "", false, false, "Enter a user name."},
        {"e-mail without domain", "Ann", "ann@", "", false, false, "The e-mail address is not complete."},
        {"consent without e-mail", "Ann", "", "", true, false, "Enter the e-mail address to send with submissions."},
        {"server not http", "Ann", "", "ftp://x.example.org", false, false,
         "Enter a CDDB server as a host name, host:port or an http address."},
    };
    for (const auto &c : cases) {
        // A new dialog for each case, so a problem label shown by an earlier refusal cannot carry
        // over.
        CddbIdentityDialog dialog(someone());
        dialog.txtUserName()->setText(c.name);
        dialog.txtEmail()->setText(c.email);
        dialog.txtServer()->setText(c.server);
        dialog.chkConsent()->setChecked(c.consent);
        dialog.show();
        // Clicking the real OK button runs the dialog's own check. A refusal leaves result() at
        // its initial Rejected value.
        QTest::mouseClick(dialog.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.what;
        // A refused OK always says why.
        EXPECT_EQ(dialog.lblProblem()->isVisible(), !c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(dialog.lblProblem()->text().toStdString(), c.problem) << c.what;
        }
        if (c.accepted) {
            EXPECT_EQ(dialog.identity().userName, c.name) << c.what;
            EXPECT_EQ(dialog.identity().submitConsent, c.consent) << c.what;
        }
    }
}

// What the user accepts is kept and handed to the client; a cancelled dialog keeps nothing.
// The dialog opens on what is stored, so OK without a change stores it unchanged.
TEST(CddbIdentityDialog, opensOnTheStoredIdentityAndOkUnchangedKeepsIt)
{
    const struct
    {
        bool consent;
        CddbSubmitMode mode;
    } cases[] = {
        {false, CddbSubmitMode::Test},
        {true, CddbSubmitMode::Test},
        {false, CddbSubmitMode::Submit},
        {true, CddbSubmitMode::Submit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "consent " << c.consent << ", submit "
                                        << (c.mode == CddbSubmitMode::Submit));
        CddbIdentity stored = someone();
        stored.server = QStringLiteral("127.0.0.1:8880");
        stored.submitConsent = c.consent;
        stored.submitMode = c.mode;
        CddbIdentityDialog dialog(stored);
        // Checked before show, so the constructor alone must fill the consent box and the submit
        // option from the stored identity.
        EXPECT_EQ(dialog.chkConsent()->isChecked(), c.consent);
        EXPECT_EQ(dialog.optSubmit()->isChecked(), c.mode == CddbSubmitMode::Submit);
        dialog.show();
        QTest::mouseClick(dialog.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const CddbIdentity kept = dialog.identity();
        EXPECT_EQ(kept.userName.toStdString(), "Ann");
        EXPECT_EQ(kept.email.toStdString(), "ann@example.org");
        EXPECT_EQ(kept.server.toStdString(), "127.0.0.1:8880");
        EXPECT_EQ(kept.submitConsent, c.consent);
        EXPECT_EQ(kept.submitMode, c.mode);
    }
}

TEST(CddbIdentityDialog, editKeepsWhatTheUserAccepts)
{
    QList<CddbIdentity> stored;
    // The first callable supplies the stored identity. The second records each identity it is
    // given in stored and reports success. The client version is "2.4".
    CddbAccount account([] { return someone(); },
                        [&stored](const CddbIdentity &id) {
                            stored.append(id);
                            return true;
                        },
                        QStringLiteral("2.4"));
    account.loadIdentity();
    AppState state;
    const auto answer = [](bool accept) {
        // A zero-time shot runs once edit's modal loop is going, so it finds the dialog as the
        // active modal widget, types a new name and server, then accepts or rejects.
        QTimer::singleShot(0, [accept] {
            auto *open = qobject_cast<CddbIdentityDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr);
            open->txtUserName()->setText(QStringLiteral("Bea"));
            open->txtServer()->setText(QStringLiteral("127.0.0.1:8880"));
            accept ? open->accept() : open->reject();
        });
    };
    answer(false);
    // edit returns true for a cancelled dialog too. The cancel is seen only in that nothing was
    // stored and the name is still Ann.
    EXPECT_TRUE(CddbIdentityDialog::edit(account, state));
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_EQ(account.identity().userName.toStdString(), "Ann");

    answer(true);
    EXPECT_TRUE(CddbIdentityDialog::edit(account, state));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().userName.toStdString(), "Bea");
    // After an accepted edit, the client's settings carry the new server, so the account hands
    // what it stores to the client.
    EXPECT_EQ(account.client().settings().server.toStdString(), "127.0.0.1:8880");
}

TEST(CddbMatchChooser, closeMatchesAreConfirmedEvenWhenOnlyOneIsOffered)
{
    const QList<CddbMatch> one = {{QStringLiteral("folk"), QStringLiteral("0d01a402"), QStringLiteral("A / B")}};
    // With false, nothing is preselected and OK stays disabled, so even a single offered match
    // needs the user's pick.
    CddbMatchChooser close(one, false);
    EXPECT_EQ(close.lvwMatches()->currentItem(), nullptr);
    EXPECT_FALSE(close.buttons()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(close.chosen().has_value());

    const QList<CddbMatch> two =
        one + QList<CddbMatch>{{QStringLiteral("rock"), QStringLiteral("0d01a402"), QStringLiteral("C / D")}};
    // With true, the first match is chosen at once, and moving the current item changes the
    // choice.
    CddbMatchChooser exact(two, true);
    EXPECT_EQ(exact.chosen(), two[0]);
    exact.lvwMatches()->setCurrentItem(exact.lvwMatches()->topLevelItem(1));
    EXPECT_EQ(exact.chosen(), two[1]);

    // Rejects the chooser that choose opens modally on the next event loop turn; choose then
    // returns no value.
    QTimer::singleShot(0, [] {
        if (auto *open = qobject_cast<CddbMatchChooser *>(QApplication::activeModalWidget()))
            open->reject();
    });
    EXPECT_FALSE(CddbMatchChooser::choose(two, true).has_value()) << "cancel chooses none";
}

// A loopback test server, a client pointed at it, a message-box script to answer the consent
// question, and a three-track disc at revision 1.
struct SubmitRig
{
    CddbTestServer server;
    CddbClient client;
    AppState state;
    MessageBoxScript boxes;
    QList<CddbIdentity> stored;
    CddbDisc disc;

    SubmitRig()
    {
        // The server must listen before serverSetting is read, so the client gets the address it
        // actually bound.
        EXPECT_TRUE(server.listen());
        CddbClientSettings s;
        s.server = server.serverSetting();
        s.clientVersion = QStringLiteral("2.4");
        client.setSettings(s);
        disc.category = QStringLiteral("misc");
        disc.discId = QStringLiteral("11000d03");
        disc.artist = QStringLiteral("The Test Tones");
        disc.title = QStringLiteral("Three Tones");
        disc.trackTitles = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
        disc.frameOffsets = {150, 490, 715};
        disc.discSeconds = 15;
        disc.revision = 1;
    }

    // Each dialog stores identities into stored and reports success, so tests can see whether, and
    // with what consent, an identity was kept.
    std::unique_ptr<CddbDiscDialog> dialog(const CddbIdentity &identity)
    {
        return std::make_unique<CddbDiscDialog>(
            disc, client, identity,
            [this](const CddbIdentity &id) {
                stored.append(id);
                return true;
            },
            state);
    }
};

TEST(CddbDiscDialog, changedDataIsSubmittedAfterConsentIsGivenOnce)
{
    SubmitRig rig;
    auto dialog = rig.dialog(someone());
    dialog->show();
    dialog->tblTracks()->item(1, 1)->setText(QStringLiteral("Two (corrected)"));
    // someone() has no consent, so the submission asks for it; the queued Yes gives it.
    rig.boxes.queueAnswer(MsgAnswer::Yes);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(dialog->cmdSubmit(), Qt::LeftButton);
    // The submission runs asynchronously; finished arrives only after the server's reply closes
    // the dialog. On a timeout, the status text is printed.
    ASSERT_TRUE(finished.wait(10000)) << dialog->lblStatus()->text().toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->wasSubmitted());
    // The consent question sets the shared state's message title.
    EXPECT_EQ(rig.state.MsgTitle.toStdString(), "CDDB Submit");
    ASSERT_EQ(rig.stored.size(), 1);
    EXPECT_TRUE(rig.stored.first().submitConsent);

    ASSERT_EQ(rig.server.requests().size(), 1);
    const CddbTestServer::Request &r = rig.server.requests().first();
    EXPECT_EQ(r.headers.value("submit-mode").toStdString(), "test") << "test is the default mode";
    EXPECT_EQ(r.headers.value("user-email").toStdString(), "ann@example.org");
    CddbDisc sent;
    ASSERT_TRUE(CddbProtocol::parseXmcd(r.body.split('\n'), &sent));
    EXPECT_EQ(sent.trackTitles.value(1).toStdString(), "Two (corrected)");
    // The entry went out at revision 2 for a disc held at revision 1.
    EXPECT_EQ(sent.revision, 2);

    // Consent once given is not asked again.
    auto again = rig.dialog(rig.stored.first());
    again->txtTitle()->setText(QStringLiteral("Three Tones, Remastered"));
    QSignalSpy second(again.get(), &QDialog::finished);
    again->submit();
    ASSERT_TRUE(second.wait(10000));
    // No answer was queued for this dialog. It reached the server as a second request with the
    // stored consent, without asking again.
    EXPECT_EQ(rig.boxes.pendingAnswers(), 0);
    EXPECT_EQ(rig.server.requests().size(), 2);
}

// An entry that names fewer tracks than the disc has: the rows of the missing
// tracks are there to fill in, and what the user types in them is sent.
TEST(CddbDiscDialog, aTrackTheEntryLackedIsSentOnceTyped)
{
    SubmitRig rig;
    // Two titles for a disc with three frame offsets; the table still has three rows, so its row
    // count follows the offsets.
    rig.disc.trackTitles = {QStringLiteral("One"), QStringLiteral("Two")};
    CddbIdentity consented = someone();
    consented.submitConsent = true;
    auto dialog = rig.dialog(consented);
    ASSERT_EQ(dialog->tblTracks()->rowCount(), 3);
    dialog->tblTracks()->item(2, 1)->setText(QStringLiteral("Three"));
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->submit();
    ASSERT_TRUE(finished.wait(10000)) << dialog->lblStatus()->text().toStdString();
    ASSERT_EQ(rig.server.requests().size(), 1);
    CddbDisc sent;
    ASSERT_TRUE(CddbProtocol::parseXmcd(rig.server.requests().first().body.split('\n'), &sent));
    EXPECT_EQ(sent.trackTitles, (QStringList{"One", "Two", "Three"}));
}

TEST(CddbDiscDialog, nothingIsSentWithoutAChangeConsentOrAnAcceptingServer)
{
    SubmitRig rig;
    {
        auto unchanged = rig.dialog(someone());
        // With nothing changed, submit only reports in the status line; no request is made.
        unchanged->submit();
        EXPECT_FALSE(unchanged->lblStatus()->text().isEmpty());
    }
    {
        auto declined = rig.dialog(someone());
        declined->txtArtist()->setText(QStringLiteral("Other"));
        // Declining consent gives "Not submitted." and stores nothing, so a refusal is not
        // remembered.
        rig.boxes.queueAnswer(MsgAnswer::No);
        declined->submit();
        EXPECT_EQ(declined->lblStatus()->text().toStdString(), "Not submitted.");
        EXPECT_TRUE(rig.stored.isEmpty());
    }
    {
        CddbIdentity noEmail = someone();
        noEmail.email.clear();
        auto dialog = rig.dialog(noEmail);
        dialog->txtArtist()->setText(QStringLiteral("Other"));
        // Without an e-mail address no consent question is asked, as the empty answer queue shows.
        dialog->submit();
        EXPECT_EQ(rig.boxes.pendingAnswers(), 0);
    }
    // The short wait lets any request that had started reach the server before checking that none
    // arrived.
    QTest::qWait(50);
    EXPECT_TRUE(rig.server.requests().isEmpty());

    // The server now refuses submissions; the dialog's status is expected to carry the 503 it
    // answers with.
    rig.server.setBehaviour(CddbTestServer::Behaviour::HttpError);
    CddbIdentity consented = someone();
    consented.submitConsent = true;
    auto refused = rig.dialog(consented);
    refused->show();
    refused->txtArtist()->setText(QStringLiteral("Other"));
    // The spy watches the client, not the dialog, because a refused submission never closes the
    // dialog.
    QSignalSpy answered(&rig.client, &CddbClient::submitFinished);
    refused->submit();
    EXPECT_FALSE(refused->cmdSubmit()->isEnabled()) << "no second submission while one runs";
    ASSERT_TRUE(answered.wait(10000));
    EXPECT_TRUE(refused->cmdSubmit()->isEnabled());
    EXPECT_TRUE(refused->isVisible()) << "a refused submission leaves the dialog open";
    EXPECT_FALSE(refused->wasSubmitted());
    EXPECT_TRUE(refused->lblStatus()->text().contains(QLatin1String("503")));
}

// What a server says is shown as it came: markup in its reply is text, never formatting.
TEST(CddbDiscDialog, theServersReplyIsShownAsPlainText)
{
    const QByteArray markup = "<b>Refused</b> <font size=7 color=red>BIG</font>";
    // Both a refusing 500 and an accepting 200 reply carry markup, so both status paths are
    // checked.
    for (const QByteArray &reply : {"500 " + markup + "\r\n", "200 " + markup + "\r\n"}) {
        SCOPED_TRACE(reply.toStdString());
        SubmitRig rig;
        rig.server.setCannedSubmitReply(reply);
        CddbIdentity consented = someone();
        consented.submitConsent = true;
        auto dialog = rig.dialog(consented);
        dialog->show();
        dialog->txtArtist()->setText(QStringLiteral("Other"));
        QSignalSpy answered(&rig.client, &CddbClient::submitFinished);
        dialog->submit();
        ASSERT_TRUE(answered.wait(10000));
        const QLabel *status = dialog->lblStatus();
        ASSERT_TRUE(status->text().contains(QString::fromLatin1(markup))) << status->text().toStdString();
        // A label shows rich text when its format is RichText, or when it is AutoText and the text
        // looks like markup; either counts as formatted here.
        const bool formatted = status->textFormat() == Qt::RichText ||
                               (status->textFormat() == Qt::AutoText && Qt::mightBeRichText(status->text()));
        EXPECT_FALSE(formatted);
    }
}

// The start-up step that identified the client loads the user's identity into the
// one client the screens share; nothing is asked of the network.
TEST(CddbAccount, theMainWindowsLoadGivesTheClientTheUsersIdentity)
{
    QTemporaryDir settings;
    // User-scope ini settings are redirected to the temporary folder before the store is made, so
    // the test reads and writes only there.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    SettingsStore store(SettingsStore::applicationName(applicationMajorVersion()));
    // Only the user name is stored. The server is expected to come from the installation settings.
    ASSERT_TRUE(store.saveSetting(QStringLiteral("CDDB"), QStringLiteral("User Name"), QStringLiteral("Ann")));

    MainWindowRun run;
    frmMain &window = run.start();
    // The account must be a direct child of the main window; a deeper one would not be found.
    auto *account = window.findChild<CddbAccount *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->isRegistered());
    EXPECT_EQ(account->client().settings().userName.toStdString(), "Ann");
    const QString installed =
        InstallSettings::fromShareFolder().value(QStringLiteral("CDDB"), QStringLiteral("Server"));
    EXPECT_FALSE(installed.isEmpty());
    EXPECT_EQ(account->client().settings().server, installed);

    // A changed identity is kept and handed to the client at once.
    CddbIdentity changed = account->identity();
    changed.server = QStringLiteral("127.0.0.1:8880");
    EXPECT_TRUE(account->storeIdentity(changed));
    EXPECT_EQ(account->client().settings().server.toStdString(), "127.0.0.1:8880");
    // storeIdentity both updates the client and writes the server to the settings store, as the
    // reread value shows.
    EXPECT_EQ(store.getSetting(QStringLiteral("CDDB"), QStringLiteral("Server")).toStdString(), "127.0.0.1:8880");
}

} // namespace
