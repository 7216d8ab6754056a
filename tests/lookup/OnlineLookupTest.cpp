// The online lookup against the loopback CDDB server with a scripted window:
// every way a run ends, with its status texts, boxes and catalogue changes.
#include "lookup/OnlineLookup.h"

#include "core/AppState.h"
#include "core/TextRuleOptions.h"
#include "core/TextRules.h"
#include "lookup/LookupWindow.h"
#include "platform/cddb/CddbClient.h"
#include "platform/dao/Database.h"
#include "platform/dao/RowView.h"
#include "tests/fixtures/CatalogueFixture.h"
#include "tests/fixtures/cddb/CddbTestServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a QString in a failure message as quoted text, which it otherwise cannot show
// readably.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Answer = MergeQuestions::Answer;

// The demo disc's CD ID; the server entries carry the same ID in lower case as DISCID and in the
// query words.
const char *TonesId = "11000D03";

// Turns both text rules on, so the texts the tests compare do not depend on user settings; for
// example, the category misc is stored as the Music Style Misc.
struct Options : TextRuleOptions
{
    bool firstCap() const override { return true; }
    bool sortDisplay() const override { return true; }
};

// Stands in for both the lookup window and the merge questions. It records each call the lookup
// makes and answers from the fields a test sets beforehand.
struct ScriptedWindow : LookupWindow, MergeQuestions
{
    bool registered = true;
    // The index of the match the user picks; -1 picks none.
    int pick = 0;
    // What viewAndSubmit hands back; left empty, it acts as a user closing the dialog without
    // submitting.
    std::optional<CddbDisc> submitted;
    // Answers to merge questions, used in order; once they run out, every further question gets
    // No.
    QList<Answer> answers;

    QStringList statuses;
    QStringList boxes; // "title: text"
    // One entry per chooseMatch call, holding the list of matches offered that time.
    QList<QList<CddbMatch>> offered;
    QStringList asked;
    // Each setLookupRunning value in order; a completed run must leave exactly {true, false}.
    QList<bool> running;
    int polls = 0, discChanges = 0, beeps = 0, viewed = 0;
    // Runs inside chooseMatch while the lookup is waiting on the user, so a test can change the
    // shared state in the middle of a lookup.
    std::function<void()> whileChoosing;

    void status(const QString &text) override { statuses << text; }
    void showError(const QString &title, const QString &text) override { boxes << title + ": " + text; }
    bool checkRegistration() override { return registered; }
    // Returns the match at pick; for example, pick 1 with two matches returns the second. A pick
    // of -1 or one past the end returns nothing, as a user cancelling would.
    std::optional<CddbMatch> chooseMatch(const QList<CddbMatch> &matches, bool) override
    {
        offered << matches;
        if (whileChoosing)
            whileChoosing();
        if (pick < 0 || pick >= matches.size())
            return std::nullopt;
        return matches.at(pick);
    }
    std::optional<CddbDisc> viewAndSubmit(const CddbDisc &) override
    {
        ++viewed;
        return submitted;
    }
    void setLookupRunning(bool on) override { running << on; }
    void enableRefresh() override {}
    // Returns itself, so every merge question goes through next and is answered from answers.
    MergeQuestions &questions() override { return *this; }
    void discChanged() override { ++discChanges; }
    void pollOnce() override { ++polls; }
    void beep() override { ++beeps; }

    // With answers {Yes, Yes, Yes}, the first three questions get Yes and a fourth gets No; each
    // question's text is kept in asked.
    Answer next(const QString &text)
    {
        asked << text;
        return answers.isEmpty() ? Answer::No : answers.takeFirst();
    }
    Answer warnYesNo(const QString &text) override { return next(text); }
    Answer askYesNo(const QString &text) override { return next(text); }
    Answer askYesNoCancel(const QString &text) override { return next(text); }
};

// The demo disc as the drive reads it: three tracks at 150, 490 and 715, 15 seconds.
DiscSnapshot demoDisc(const QString &linkedTitle = QString())
{
    // Each entry holds a track, its start and its length in frames: 150+340=490, 490+225=715 and
    // 715+410=1125. The entry with track 0 is the lead-out at 1125 frames, which is 15 seconds at
    // 75 frames a second.
    DiscSnapshot disc;
    disc.cdId = TonesId;
    disc.trackCount = 3;
    disc.toc = {{1, 150, 340}, {2, 490, 225}, {3, 715, 410}, {0, 1125, 0}};
    // Left empty by default, the disc counts as not yet linked to a catalogue title.
    disc.linkedTitle = linkedTitle;
    return disc;
}

QByteArray entry(const char *dtitle, const char *genre)
{
    // A minimal xmcd entry for the demo disc, with three track titles; dtitle takes the form
    // "Artist / Title".
    return QByteArray("# xmcd\nDISCID=11000d03\nDTITLE=") + dtitle + "\nDGENRE=" + genre +
           "\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Three\nEXTD=\nPLAYORDER=\n";
}

// The members are constructed in the order they are declared, so lookup, declared last, is built
// only after the state, rules, client and window it refers to.
struct LookupRun
{
    CatalogueFixture catalogue;
    AppState state;
    Options options;
    TextRules rules{state, options};
    CddbTestServer server;
    CddbClient client;
    ScriptedWindow window;
    OnlineMerge::Options mergeOptions;
    // The lambda returns mergeOptions as it stands at each call, so a test can change the options
    // after construction.
    OnlineLookup lookup{state, rules, client, window, [this] { return mergeOptions; }};

    LookupRun()
    {
        // Points the lookup's merge at the fixture's database, which count and disc then read.
        state.CatalogueDb = catalogue.database();
        EXPECT_TRUE(server.listen());
        EXPECT_GT(server.loadEntries(ORVAK_CDDB_ENTRIES_DIR), 0);
        setServer(server.serverSetting());
    }
    // Replaces all client settings. It is called again by cases that point the client at a closed
    // port or at an https address.
    void setServer(const QString &setting)
    {
        CddbClientSettings settings;
        settings.server = setting;
        settings.userName = "Ann Lee";
        settings.clientVersion = "2.4";
        settings.timeoutMs = 3000;
        client.setSettings(settings);
    }
    // Runs a lookup to its end.
    void run(OnlineLookup::Command command = OnlineLookup::Command::Link, const DiscSnapshot &disc = demoDisc())
    {
        QSignalSpy ended(&lookup, &OnlineLookup::finished);
        // A false result means the lookup refused to start; the ASSERT then leaves run at once.
        ASSERT_TRUE(lookup.Retrieve_CDDB_Link(command, disc));
        // Some runs, such as an unregistered user or no disc, can end inside Retrieve_CDDB_Link
        // itself. The spy then already holds finished, and waiting for it again would only time
        // out.
        if (ended.isEmpty())
            ASSERT_TRUE(ended.wait(10000));
        EXPECT_FALSE(lookup.isRunning());
        // The poll always resumes, exactly once, and the window is given back.
        EXPECT_EQ(window.polls, 1);
        EXPECT_EQ(window.running, (QList<bool>{true, false}));
    }
    QString disc(const QString &title, const char *field)
    {
        QString value = "<gone>";
        // The field name is put into the SQL as a quoted column name, while the title is bound as
        // a parameter. value keeps "<gone>" when no row matches.
        catalogue.database()->readRows(QString("SELECT \"%1\" FROM Discs WHERE \"CD Title\" = ?").arg(field), {title},
                                       [&](const dao::RowView &row) { value = row.value(0).toString(); });
        return value;
    }
};

} // namespace

TEST(OnlineLookup, outcomeTable)
{
    // Takes a free local port and closes it again, so the "no connection" case has an address that
    // refuses connections.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();

    struct Case
    {
        const char *name;
        std::function<void(LookupRun &)> setUp;
        // Compared as a prefix, so entries ending in ": " accept any detail after it.
        const char *box;        // "" none
        const char *lastStatus; // the status the run ends with
        int discs;              // Discs rows after
        // "one found" expects two requests, a query then a read. A run ending with no read, such
        // as "none found" or no match chosen, expects one.
        int queries;            // requests the server saw; -1 any
    } cases[] = {
        {"not registered", [](LookupRun &r) { r.window.registered = false; },
         "CDDB Registration: You cannot access CDDB information until you register with CDDB.",
         "Cannot access CDDB services until you register with CDDB.", 0, 0},
        {"no disc", [](LookupRun &r) { Q_UNUSED(r); },
         "CDDB Link: CD-ROM has been opened.  Please close it to attempt CDDB Link again.",
         "Cannot access CDDB services without a CD.", 0, 0},
        {"none found", [](LookupRun &r) { r.server.setCannedReply("202 No match found\r\n"); }, "",
         "CDDB has no information on this CD.", 0, 1},
        {"one found", [](LookupRun &) {}, "", "\"Three Tones For A Demo\" added successfully.", 1, 2},
        {"several, one chosen",
         [](LookupRun &r) {
             // A second entry with the same disc ID gives the query two matches; pick 1 takes this
             // added one.
             r.server.addEntry({"rock", "11000d03", entry("Other Band / Other Title", "Rock")});
             r.window.pick = 1;
         },
         "", "\"Other Title\" added successfully.", 1, 2},
        {"several, none chosen",
         [](LookupRun &r) {
             r.server.addEntry({"rock", "11000d03", entry("Other Band / Other Title", "Rock")});
             r.window.pick = -1;
         },
         "", "None of the available matches were selected.", 0, 1},
        {"server error", [](LookupRun &r) { r.server.setBehaviour(CddbTestServer::Behaviour::HttpError); },
         "CDDB Link: ", "", 0, 1},
        {"no connection", [&](LookupRun &r) { r.setServer(closedPort); },
         "CDDB Link: Orvak cannot find your default Internet connection.",
         "Cannot access CDDB services, no default Internet connection.", 0, 0},
        // Failures once a connection was open are told in their own words.
        {"reply cut off", [](LookupRun &r) { r.server.setBehaviour(CddbTestServer::Behaviour::CutOff); },
         "CDDB Link: The CDDB server's reply was cut off before its end.", "", 0, 1},
        {"a CDDBP server", [](LookupRun &r) { r.server.setBehaviour(CddbTestServer::Behaviour::SpeakCddbp); },
         "CDDB Link: The CDDB server closed the connection without an HTTP reply.", "", 0, -1},
        {"redirect loop", [](LookupRun &r) { r.server.setBehaviour(CddbTestServer::Behaviour::RedirectLoop); },
         "CDDB Link: The CDDB server's redirections cannot be followed: ", "", 0, -1},
        {"TLS refused", [](LookupRun &r) { r.setServer("https://" + r.server.serverSetting()); },
         "CDDB Link: No secure connection to the CDDB server could be made: ", "", 0, 0},
        {"broken compressed body",
         [](LookupRun &r) { r.server.setBehaviour(CddbTestServer::Behaviour::BrokenCompression); },
         "CDDB Link: The CDDB server's compressed reply cannot be unpacked.", "", 0, 1},
    };
    // A fresh LookupRun for each case, so no server behaviour or window record carries over
    // between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LookupRun run;
        // Three Yes answers accept the merge questions a successful case may ask.
        run.window.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        c.setUp(run);
        // Only "no disc" passes an empty snapshot; every other case looks up the demo disc.
        run.run(OnlineLookup::Command::Link, QString(c.name) == "no disc" ? DiscSnapshot() : demoDisc());
        if (QString(c.box).isEmpty()) {
            EXPECT_TRUE(run.window.boxes.isEmpty()) << run.window.boxes.value(0).toStdString();
        } else {
            ASSERT_EQ(run.window.boxes.size(), 1);
            EXPECT_TRUE(run.window.boxes.first().startsWith(c.box)) << run.window.boxes.first().toStdString();
        }
        if (QString(c.lastStatus).isEmpty())
            EXPECT_EQ(run.window.statuses.constLast(), run.window.boxes.value(0).mid(11)); // the box's text
        else
            EXPECT_EQ(run.window.statuses.constLast(), c.lastStatus);
        EXPECT_EQ(run.window.statuses.constFirst(), "Retrieving CDDB Link information using the Internet...");
        EXPECT_EQ(run.catalogue.count("Discs"), c.discs);
        if (c.queries >= 0)
            EXPECT_EQ(run.server.requests().size(), c.queries);
    }
}

// The query sends the disc's own table of contents, and a single close match is
// still the user's to confirm.
TEST(OnlineLookup, queryNamesTheDiscAndACloseMatchIsConfirmed)
{
    LookupRun run;
    CddbTestServer closeOnly;
    ASSERT_TRUE(closeOnly.listen());
    // The only entry is added with its last field set to true, and it is still offered as a single
    // match for the user to pick.
    closeOnly.addEntry({"misc", "11000d03", entry("The Test Tones / Three Tones For A Demo", "Electronic"), true});
    run.setServer(closeOnly.serverSetting());
    // Declining the match means no read request follows the query and nothing is stored.
    run.window.pick = -1;
    run.run();
    ASSERT_EQ(run.window.offered.size(), 1);
    EXPECT_EQ(run.window.offered.first().size(), 1);
    ASSERT_EQ(closeOnly.requests().size(), 1);
    // The query words are the lower-case disc ID, 3 tracks, the three start frames, and 15
    // seconds, which is 1125 frames divided by 75.
    EXPECT_EQ(closeOnly.requests().first().commandWords,
              (QStringList{"cddb", "query", "11000d03", "3", "150", "490", "715", "15"}));
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
}

// One lookup at a time: a second start while one runs is refused and changes nothing.
TEST(OnlineLookup, aSecondLookupWhileOneRunsIsRefused)
{
    LookupRun run;
    // Stall keeps the first lookup waiting, so the second start arrives while it is still running.
    run.server.setBehaviour(CddbTestServer::Behaviour::Stall);
    ASSERT_TRUE(run.lookup.Retrieve_CDDB_Link(OnlineLookup::Command::Link, demoDisc()));
    EXPECT_FALSE(run.lookup.Retrieve_CDDB_Link(OnlineLookup::Command::ViewSubmit, demoDisc()));
    // The refused start does not touch the window: setLookupRunning was called only once.
    EXPECT_EQ(run.window.running, (QList<bool>{true}));
    // Cancelling gives the window back and resumes the poll straight away, without waiting for the
    // server.
    run.lookup.cancel();
    EXPECT_FALSE(run.lookup.isRunning());
    EXPECT_EQ(run.window.running, (QList<bool>{true, false}));
    EXPECT_EQ(run.window.polls, 1);
    EXPECT_TRUE(run.window.boxes.isEmpty());
    EXPECT_EQ(run.window.statuses.constLast(), "The CDDB lookup was cancelled.");
}

// The disc merged is the one the lookup started on: a disc swapped in the drive
// and the shared state moved meanwhile change neither its title nor its CD ID.
TEST(OnlineLookup, discSwappedDuringTheLookupIsNotMergedUnderTheNewTitle)
{
    LookupRun run;
    run.catalogue.addDisc("Old Title");
    run.catalogue.addDisc("Swapped In");
    // Old Title carries the demo disc's ID, so the merge renames that row.
    run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = ? WHERE \"CD Title\" = 'Old Title'", {TonesId});
    run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = '0D000803' WHERE \"CD Title\" = 'Swapped In'");
    run.server.addEntry({"rock", "11000d03", entry("Other Band / Other Title", "Rock")});
    run.window.pick = 0;
    run.window.answers = {Answer::Yes, Answer::Yes};
    // Moves the shared state to the other disc while the match is being chosen. The merge must
    // still use the snapshot it started with.
    run.window.whileChoosing = [&] {
        run.state.CurrentCdId = "0D000803";
        run.state.CurrentKey = "Swapped In";
        run.state.DiscTrackCount = 2;
    };
    run.run(OnlineLookup::Command::Link, demoDisc("Old Title"));
    EXPECT_EQ(run.disc("Three Tones For A Demo", "CD ID"), TonesId);
    EXPECT_EQ(run.disc("Old Title", "CD ID"), "<gone>"); // renamed to the online title
    EXPECT_EQ(run.disc("Swapped In", "CD ID"), "0D000803");
    // The swapped-in row keeps the artist it was added with, showing the merge did not write to
    // it.
    EXPECT_EQ(run.disc("Swapped In", "Artist"), "*Unknown Artist*");
    EXPECT_EQ(run.window.discChanges, 1);
    EXPECT_EQ(run.window.beeps, 1);
}

// View/Submit merges only what the user changed and submitted.
TEST(OnlineLookup, viewSubmitMergesOnlyASubmittedDisc)
{
    // Runs View/Submit twice, once with the dialog closed and once with a corrected disc
    // submitted.
    for (bool submits : {false, true}) {
        SCOPED_TRACE(submits ? "submitted" : "closed");
        LookupRun run;
        if (submits) {
            CddbDisc corrected;
            corrected.category = "misc";
            corrected.title = "Corrected Title";
            corrected.artist = "The Test Tones";
            corrected.trackTitles = {"One", "Two", "Three"};
            run.window.submitted = corrected;
        }
        run.run(OnlineLookup::Command::ViewSubmit);
        EXPECT_EQ(run.window.viewed, 1);
        EXPECT_EQ(run.state.MsgTitle, "CDDB View/Submit");
        EXPECT_EQ(run.catalogue.count("Discs"), submits ? 1 : 0);
        if (submits) {
            // The category misc reaches the catalogue as Misc through the firstCap rule.
            EXPECT_EQ(run.disc("Corrected Title", "Music Style"), "Misc");
            EXPECT_TRUE(run.window.statuses.contains(
                "CDDB data updated successfully.  Changes to be reviewed by CDDB personnel."));
        } else {
            // A closed dialog ends the run with no further status, so the opening status is also
            // the last one.
            EXPECT_EQ(run.window.statuses.constLast(), "Retrieving CDDB Link information using the Internet...");
        }
    }
}

// View/Submit of a disc the server does not know offers the disc dialog for a
// new entry; closing it ends the run with nothing stored.
TEST(OnlineLookup, viewSubmitOfAnUnknownDiscOffersANewEntry)
{
    LookupRun run;
    run.server.setCannedReply("202 No match found\r\n");
    run.run(OnlineLookup::Command::ViewSubmit);
    EXPECT_EQ(run.window.viewed, 1);
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
    EXPECT_TRUE(run.window.boxes.isEmpty());
}

// A failure in the merge writes nothing, is reported as the run's failure, and
// has the disc read again.
TEST(OnlineLookup, mergeFailureIsReportedAndTheDiscReadAgain)
{
    LookupRun run;
    // Aborts every insert into Tracks, so the merge fails partway through. The Discs count of 0
    // then shows that its earlier writes were not kept.
    run.catalogue.database()->execute("CREATE TRIGGER refuse BEFORE INSERT ON Tracks "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    run.run();
    ASSERT_EQ(run.window.boxes.size(), 1);
    EXPECT_TRUE(run.window.boxes.first().startsWith("CDDB Link: Error ")) << run.window.boxes.first().toStdString();
    EXPECT_EQ(run.catalogue.count("Discs"), 0);
    EXPECT_EQ(run.catalogue.count("Music Styles"), 1);
    // One disc change and no beep: the disc is read again after the failure.
    EXPECT_EQ(run.window.discChanges, 1);
    EXPECT_EQ(run.window.beeps, 0);
}
