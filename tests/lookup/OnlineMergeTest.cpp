// The online merge over a catalogue fixture with scripted answers: what each
// path writes, which questions it asks, and that a failure writes nothing.
#include "lookup/OnlineMerge.h"

#include "core/AppState.h"
#include "core/TextRuleOptions.h"
#include "core/TextRules.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/RowView.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Answer = MergeQuestions::Answer;
using Outcome = OnlineMerge::Outcome;

// The CD ID that every snapshot from tones() carries; a case links a catalogue disc to the drive's
// disc by writing this value into that disc's "CD ID" column.
const char *TonesId = "11000D03";

// Only these two options are overridden, and both return true; expected texts such as "Test Tones,
// The" and the capitalised words below are checked with these settings.
struct Options : TextRuleOptions
{
    bool firstCap() const override { return true; }
    bool sortDisplay() const override { return true; }
};

// Answers from a script; a question beyond it is a fault of the test's case.
struct ScriptedQuestions : MergeQuestions
{
    // Consumed front to back, one answer per question, whatever kind of question it is.
    QList<Answer> answers;
    // Every question text in asking order, including any beyond the script, so a case can compare
    // its size with the number of questions it expects.
    QStringList asked;
    // Status texts are kept apart from questions and never use up a scripted answer.
    QStringList statuses;
    // Runs while a question is open, before it is answered.
    std::function<void(const QString &)> whileAsking;

    // Records the text and runs the hook before taking an answer, so the hook sees the catalogue
    // while the question is still open. An unscripted question adds a non-fatal failure and
    // answers No, so the merge goes on and the later expectations still report.
    Answer next(const QString &text)
    {
        asked.append(text);
        if (whileAsking)
            whileAsking(text);
        if (answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return Answer::No;
        }
        return answers.takeFirst();
    }
    // All three kinds of question draw on the same script, so a case lists its answers in the
    // order the questions come, whatever their kind.
    Answer warnYesNo(const QString &text) override { return next(text); }
    Answer askYesNo(const QString &text) override { return next(text); }
    Answer askYesNoCancel(const QString &text) override { return next(text); }
    void status(const QString &text) override { statuses.append(text); }
};

// The service's answer used by most tests; its artist "The Test Tones" is expected in the
// catalogue as "Test Tones, The".
OnlineDisc demoDisc()
{
    OnlineDisc disc;
    disc.title = "Three Tones For A Demo";
    disc.artist = "The Test Tones";
    disc.genre = "Electronic";
    disc.trackTitles = {"A Above Middle C (440 Hz)", "A Fifth Higher (660 Hz)", "One Octave Up (880 Hz)"};
    return disc;
}

// The disc in the drive. The third field of each table-of-contents entry, divided by 75 frames a
// second, gives 300/75 = 4, 225/75 = 3 and 4875/75 = 65 seconds, shown as "1:5" in Tracks. The
// closing entry, numbered 0, starts where the third track ends.
DiscSnapshot tones(const QString &linkedTitle = QString(), const QString &artist = QString(),
                   const QString &style = QString())
{
    DiscSnapshot snapshot;
    snapshot.cdId = TonesId;
    snapshot.trackCount = 3;
    // 4, 3 and 65 seconds.
    snapshot.toc = {{1, 150, 300}, {2, 450, 225}, {3, 675, 75 * 65}, {0, 675 + 75 * 65, 0}};
    // With these given, the snapshot describes a disc already linked under that title; left null,
    // it describes an unlinked disc.
    snapshot.linkedTitle = linkedTitle;
    snapshot.artist = artist;
    snapshot.style = style;
    return snapshot;
}

// A fresh catalogue and question script for each case. rules is built from state and options, so
// those two members must stay declared before it.
struct MergeRun
{
    CatalogueFixture catalogue;
    AppState state;
    Options options;
    TextRules rules{state, options};
    ScriptedQuestions questions;
    OnlineMerge::Options mergeOptions;

    // Each call builds a new OnlineMerge over the same state, questions and database, so a second
    // merge sees the first one's rows and whatever answers are left in the script.
    OnlineMerge::Result merge(const OnlineDisc &disc = demoDisc(), const DiscSnapshot &snapshot = tones())
    {
        return OnlineMerge(state, rules, questions, catalogue.database()).merge(disc, snapshot, mergeOptions);
    }
    // Every row of the four tables the merge writes, as text.
    QStringList dump()
    {
        QStringList rows;
        // Each table is read in a fixed order, so two dumps are equal only when their contents
        // are.
        for (const char *sql : {"SELECT * FROM Discs ORDER BY \"CD Title\"", "SELECT * FROM Artists ORDER BY Artist",
                                "SELECT * FROM \"Music Styles\" ORDER BY 1",
                                "SELECT * FROM Tracks ORDER BY \"CD Title\", \"Track Number\""}) {
            catalogue.database()->readRows(sql, {}, [&](const dao::RowView &row) {
                QStringList values;
                // Null columns print as "<null>" so they stay distinct from empty text.
                for (int c = 0; c < row.columnCount(); ++c)
                    values << (row.value(c).isNull() ? "<null>" : row.value(c).toString());
                rows << values.join('|');
            });
        }
        return rows;
    }
    // One field of the disc with that title: "<gone>" when no row matches and "<null>" for a null
    // value. The field name is pasted into the SQL, so only column names written by the tests
    // belong here.
    QString disc(const QString &title, const char *field)
    {
        QString value = "<gone>";
        catalogue.database()->readRows(
            QString("SELECT \"%1\" FROM Discs WHERE \"CD Title\" = ?").arg(field), {title},
            [&](const dao::RowView &row) { value = row.value(0).isNull() ? "<null>" : row.value(0).toString(); });
        return value;
    }
    // Each track reads as "number title minutes:seconds mark", with the seconds not padded: 65
    // seconds becomes "1:5", and the mark is "bypass" or "-".
    QStringList tracks(const QString &title)
    {
        QStringList rows;
        catalogue.database()->readRows("SELECT \"Track Number\", \"Track Title\", Minutes, Seconds, Bypass FROM "
                                       "Tracks WHERE \"CD Title\" = ? ORDER BY \"Track Number\"",
                                       {title}, [&](const dao::RowView &row) {
                                           rows << QString("%1 %2 %3:%4 %5")
                                                       .arg(row.value(0).toInt())
                                                       .arg(row.value(1).toString())
                                                       .arg(row.value(2).toInt())
                                                       .arg(row.value(3).toInt())
                                                       .arg(row.value(4).toBool() ? "bypass" : "-");
                                       });
        return rows;
    }
};

// Track titles follow the title rules (SmartTitle on here: a leading "A " moves behind).
const QStringList MergedTracks{"1 Above Middle C (440 Hz), A 0:4 -", "2 Fifth Higher (660 Hz), A 0:3 -",
                               "3 One Octave Up (880 Hz) 1:5 -"};

} // namespace

// Linked or not, Bypass Question and Tracks Only on or off, and the user's
// answers: which questions come, what the disc's row holds after, and its tracks.
TEST(OnlineMerge, mergeTable)
{
    // Each case is one path through the merge, from the catalogue's starting state and the user's
    // answers to what the disc's row holds afterwards.
    struct Case
    {
        const char *name;
        bool linked;      // the disc is linked to "Old Title" (artist "Old Band", style "Noise")
        bool titleExists; // "Three Tones For A Demo" is already a disc in the catalogue
        bool bypass, tracksOnly;
        // The scripted answers, in the order the questions come.
        QList<Answer> answers;
        // The number of questions expected; an unscripted question also fails through ADD_FAILURE.
        int questions;
        Outcome outcome;
        const char *title; // the disc's title after; its artist and style
        const char *artist, *style;
        // Whether the disc's tracks must afterwards equal MergedTracks and the result must carry
        // three rows.
        bool tracksMerged;
    } cases[] = {
        {"new disc",
         false,
         false,
         false,
         false,
         {},
         0,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Electronic",
         true},
        {"title in use, keep it",
         false,
         true,
         false,
         false,
         {Answer::No},
         1,
         Outcome::LinkedOnly,
         "Three Tones For A Demo",
         "Old Band",
         "Noise",
         false},
        {"title in use, overlay",
         false,
         true,
         false,
         false,
         {Answer::Yes},
         1,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Electronic",
         true},
        {"title in use, bypass",
         false,
         true,
         true,
         false,
         {},
         0,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Electronic",
         true},
        {"linked, declined",
         true,
         false,
         false,
         false,
         {Answer::No},
         1,
         Outcome::Declined,
         "Old Title",
         "Old Band",
         "Noise",
         false},
        {"linked, overlay and keep the style",
         true,
         false,
         false,
         false,
         {Answer::Yes, Answer::No},
         2,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Noise",
         true},
        {"linked, overlay all",
         true,
         false,
         false,
         false,
         {Answer::Yes, Answer::Yes},
         2,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Electronic",
         true},
        {"linked, bypass",
         true,
         false,
         true,
         false,
         {},
         0,
         Outcome::Merged,
         "Three Tones For A Demo",
         "Test Tones, The",
         "Electronic",
         true},
        {"linked, tracks only",
         true,
         false,
         false,
         true,
         {},
         0,
         Outcome::Merged,
         "Old Title",
         "Old Band",
         "Noise",
         true},
        {"linked, online title is another disc's",
         true,
         true,
         false,
         false,
         {Answer::Yes, Answer::Yes, Answer::Yes},
         3,
         Outcome::Merged,
         "Old Title",
         "Test Tones, The",
         "Electronic",
         true},
    };
    // For example, "linked, online title is another disc's" answers Yes three times and ends with
    // the online artist and style under "Old Title", while the other disc keeps its title.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run;
        // Every case starts with "Old Title" and a typed track, so a case that must not touch it
        // can show that its fields stay as they were.
        run.catalogue.addDisc("Old Title", "Old Band", "Noise");
        run.catalogue.addTrack("Old Title", 1, "Typed One", 9, 9);
        if (c.linked)
            run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = ? WHERE \"CD Title\" = 'Old Title'",
                                              {TonesId});
        if (c.titleExists)
            run.catalogue.addDisc("Three Tones For A Demo", "Old Band", "Noise");
        run.mergeOptions.bypassQuestion = c.bypass;
        run.mergeOptions.tracksOnly = c.tracksOnly;
        run.questions.answers = c.answers;
        // Linked cases pass a snapshot naming "Old Title" with its artist and style; the others
        // pass an unlinked one.
        const OnlineMerge::Result result =
            run.merge(demoDisc(), c.linked ? tones("Old Title", "Old Band", "Noise") : tones());

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(run.questions.asked.size(), c.questions);
        EXPECT_EQ(run.disc(c.title, "Artist"), c.artist);
        EXPECT_EQ(run.disc(c.title, "Music Style"), c.style);
        const bool stored = c.outcome == Outcome::Merged || c.outcome == Outcome::LinkedOnly;
        // The disc keeps or gains TonesId when the merge stored it or when the disc was already
        // linked, as in "linked, declined", where the existing link stays.
        EXPECT_EQ(run.disc(c.title, "CD ID"), stored ? TonesId : c.linked ? TonesId : "<null>");
        if (c.tracksMerged) {
            EXPECT_EQ(run.tracks(c.title), MergedTracks);
            EXPECT_EQ(result.rows.size(), 3);
            // The result rows pad the seconds to two digits with a trailing blank ("1:05 "),
            // unlike the Tracks table ("1:5").
            EXPECT_EQ(result.rows.value(2).time, "1:05 ");
        }
        // One CD ID, one title.
        int holders = 0;
        // Whatever the path, including an online title that belongs to another disc, at most one
        // disc may hold the drive's CD ID afterwards.
        run.catalogue.database()->readRows("SELECT 1 FROM Discs WHERE \"CD ID\" = ?", {TonesId},
                                           [&](const dao::RowView &) { ++holders; });
        EXPECT_LE(holders, 1);
        // Declining must say on the status line that the linked disc was left as it was.
        if (c.outcome == Outcome::Declined)
            EXPECT_EQ(run.questions.statuses.value(0), "CDDB Link information not used to update \"Old Title\".");
    }
}

// A new artist: a group or a person as the user says, split at its blanks.
TEST(OnlineMerge, artistQuestionTable)
{
    // Yes makes the artist a group, No takes the last word as the last name, and Cancel takes the
    // last two words. For example, "Mary Jo Smith" with No gives "Smith, Mary Jo", and with Cancel
    // gives "Jo Smith, Mary". Names that start with an article ("the band", "A Tribe") become
    // groups without a question.
    struct Case
    {
        const char *online;
        QList<Answer> answers;
        const char *artist, *first, *last, *group, *display;
    } cases[] = {
        {"Prince", {Answer::Yes}, "Prince", "<null>", "<null>", "Prince", "Prince"},
        {"Prince", {Answer::No}, "Prince", "Prince", "<null>", "<null>", "Prince"},
        {"PRINCE", {Answer::Cancel}, "Prince", "<null>", "Prince", "<null>", "Prince"},
        {"the band", {}, "Band, The", "<null>", "<null>", "Band, The", "The Band"},
        {"A Tribe", {}, "Tribe, A", "<null>", "<null>", "Tribe, A", "A Tribe"},
        {"John Smith", {Answer::Yes}, "John Smith", "<null>", "<null>", "John Smith", "John Smith"},
        {"john  \t smith", {Answer::No}, "Smith, John", "John", "Smith", "<null>", "John Smith"},
        {"Mary Jo Smith", {Answer::No}, "Smith, Mary Jo", "Mary Jo", "Smith", "<null>", "Mary Jo Smith"},
        {"Mary Jo Smith", {Answer::Cancel}, "Jo Smith, Mary", "Mary", "Jo Smith", "<null>", "Mary Jo Smith"},
    };
    for (const Case &c : cases) {
        // The online name repeats across cases, so the number of answers is added to tell them
        // apart.
        SCOPED_TRACE(std::string(c.online) + " " + std::to_string(c.answers.size()));
        MergeRun run;
        run.questions.answers = c.answers;
        OnlineDisc disc = demoDisc();
        disc.artist = c.online;
        ASSERT_EQ(run.merge(disc).outcome, Outcome::Merged);
        EXPECT_EQ(run.questions.asked.size(), c.answers.size());
        EXPECT_EQ(run.disc("Three Tones For A Demo", "Artist"), c.artist);
        QStringList row;
        // The Artists row is read by the expected key; if none exists, row stays empty and each
        // value() is an empty string, so the checks fail without crashing.
        run.catalogue.database()->readRows(
            "SELECT \"First Name\", \"Last Name\", \"Group\", \"Display Artist\" FROM Artists WHERE Artist = ?",
            {c.artist}, [&](const dao::RowView &r) {
                for (int i = 0; i < 4; ++i)
                    row << (r.value(i).isNull() ? "<null>" : r.value(i).toString());
            });
        EXPECT_EQ(row.value(0), c.first);
        EXPECT_EQ(row.value(1), c.last);
        EXPECT_EQ(row.value(2), c.group);
        EXPECT_EQ(row.value(3), c.display);
    }
}

// The question names the artist as it will be shown, in words capitalised.
TEST(OnlineMerge, artistQuestionNamesTheChoices)
{
    MergeRun run;
    // Only one question is expected; answering it Cancel ends the script there.
    run.questions.answers = {Answer::Cancel};
    OnlineDisc disc = demoDisc();
    disc.artist = "mary jo smith";
    run.merge(disc);
    ASSERT_EQ(run.questions.asked.size(), 1);
    // The question shows the name already capitalised and names the exact last-name candidate for
    // each button.
    EXPECT_EQ(run.questions.asked.first(),
              "Orvak 2 cannot determine if the artist \"Mary Jo Smith\" is a group or an individual.\r\n\r\n"
              "Press 'Yes' if \"Mary Jo Smith\" is a group.\r\n"
              "Press 'No' if \"Smith\" is the artist's last name.  \r\n"
              "Press 'Cancel' if \"Jo Smith\" is the artist's last name.");
}

// An artist found by its display name is used under the key its row holds.
TEST(OnlineMerge, foundArtistIsUsedByItsStoredKey)
{
    MergeRun run;
    // The stored key differs from the display name that matches the online artist, so the disc
    // must end up with the key, not with the online text.
    run.catalogue.addArtist("Tones Collective", "The Test Tones");
    run.merge();
    EXPECT_EQ(run.disc("Three Tones For A Demo", "Artist"), "Tones Collective");
    // A count of two shows that the merge added no artist row of its own.
    EXPECT_EQ(run.catalogue.count("Artists"), 2); // *Unknown Artist* and the one found
}

// A second merge updates the tracks in place: a bypass mark and a title typed by
// hand where the service has none stay; no track is doubled.
TEST(OnlineMerge, secondMergeKeepsMarksAndTypedTitles)
{
    MergeRun run;
    run.merge();
    // A bypass mark and a typed title are set by hand between the two merges to see whether they
    // survive the second one.
    run.catalogue.database()->execute("UPDATE Tracks SET Bypass = 1 WHERE \"Track Number\" = 2");
    run.catalogue.database()->execute("UPDATE Tracks SET \"Track Title\" = 'Typed By Hand' WHERE \"Track Number\" = 3");
    // Track 7 is not in the expected list, so the second merge removes a track numbered beyond the
    // disc.
    run.catalogue.addTrack("Three Tones For A Demo", 7, "Not On This Disc");
    OnlineDisc again = demoDisc();
    // The service now has no title for track 3, which leaves the typed one in place.
    again.trackTitles[2].clear();
    // With the question bypassed, the linked disc is overlaid without asking, and the empty script
    // stays unused.
    run.mergeOptions.bypassQuestion = true;
    const OnlineMerge::Result result =
        run.merge(again, tones("Three Tones For A Demo", "Test Tones, The", "Electronic"));
    ASSERT_EQ(result.outcome, Outcome::Merged);
    EXPECT_EQ(run.tracks("Three Tones For A Demo"),
              (QStringList{"1 Above Middle C (440 Hz), A 0:4 -", "2 Fifth Higher (660 Hz), A 0:3 bypass",
                           "3 Typed By Hand 1:5 -"}));
    EXPECT_EQ(result.rows.value(2).title, "Typed By Hand");
}

// A failure in the middle of the writes (the third track refused) leaves the
// catalogue exactly as it was: no artist, no style, no disc row, no track.
TEST(OnlineMerge, failureMidMergeChangesNothing)
{
    // Both the new-disc path and the overlay of a linked disc must undo their writes.
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        MergeRun run;
        run.catalogue.addDisc("Old Title", "Old Band", "Noise");
        run.catalogue.addTrack("Old Title", 1, "Typed One", 9, 9);
        // The trigger aborts only the insert of track 3, after the artist, style, disc row and the
        // first tracks have already been written.
        run.catalogue.database()->execute("CREATE TRIGGER refuse_third BEFORE INSERT ON Tracks "
                                          "WHEN NEW.\"Track Number\" = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        run.mergeOptions.bypassQuestion = true;
        // Bypassing the question keeps the script empty, so the only way out is the refused
        // insert.
        const QStringList before = run.dump();
        EXPECT_THROW(run.merge(demoDisc(), linked ? tones("Old Title", "Old Band", "Noise") : tones()), dao::Error);
        // An equal dump shows that every write made before the refused insert was undone.
        EXPECT_EQ(run.dump(), before);
    }
}

TEST(OnlineMerge, emptyOnlineTitleIsRefusedAndEmptyGenreKeepsTheShownStyle)
{
    MergeRun run;
    OnlineDisc disc = demoDisc();
    // A title made only of blanks counts as empty and is refused before anything is written.
    disc.title = "  ";
    const QStringList before = run.dump();
    const OnlineMerge::Result refused = run.merge(disc);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(run.dump(), before);

    // The second half overlays a disc shown as "Old Title" in style "Noise" with an online answer
    // that has no genre.
    run.catalogue.addDisc("Old Title", "Old Band", "Noise");
    disc = demoDisc();
    disc.genre.clear();
    run.mergeOptions.bypassQuestion = true;
    ASSERT_EQ(run.merge(disc, tones("Old Title", "Old Band", "Noise")).outcome, Outcome::Merged);
    // With no genre from the service, the merged disc keeps the style shown in the snapshot.
    EXPECT_EQ(run.disc("Three Tones For A Demo", "Music Style"), "Noise");
}

// A music style the catalogue does not know yet is stored only once the user
// has chosen it over the style shown: nothing while the question is open, and
// nothing at all on No.
TEST(OnlineMerge, aNewMusicStyleIsStoredOnlyWhenTheUserTakesIt)
{
    // No is run before Yes, each on a fresh catalogue where "Electronic" is not yet a style.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const bool taken = answer == Answer::Yes;
        SCOPED_TRACE(taken ? "Yes" : "No");
        MergeRun run;
        run.catalogue.addDisc("Old Title", "Old Band", "Noise");
        // Linking "Old Title" makes the merge ask first whether to overlay it, and only then about
        // the style.
        run.catalogue.database()->execute("UPDATE Discs SET \"CD ID\" = ? WHERE \"CD Title\" = 'Old Title'", {TonesId});
        const auto electronic = [&run] {
            int rows = 0;
            run.catalogue.database()->readRows("SELECT 1 FROM \"Music Styles\" WHERE \"Music Style\" = ?",
                                               {QStringLiteral("Electronic")}, [&](const dao::RowView &) { ++rows; });
            return rows;
        };
        ASSERT_EQ(electronic(), 0);
        int styleQuestions = 0;
        // Only the style question is checked; the style must not yet exist while that question is
        // open.
        run.questions.whileAsking = [&](const QString &text) {
            if (!text.contains(QLatin1String("music style")))
                return;
            ++styleQuestions;
            EXPECT_EQ(electronic(), 0) << "stored before the answer";
        };
        // The first Yes overlays the linked disc, and the second answer decides the style.
        run.questions.answers = {Answer::Yes, answer};
        const OnlineMerge::Result result = run.merge(demoDisc(), tones("Old Title", "Old Band", "Noise"));
        ASSERT_EQ(result.outcome, Outcome::Merged);
        EXPECT_EQ(styleQuestions, 1);
        EXPECT_EQ(electronic(), taken ? 1 : 0);
        // newStyle reports whether a new style row was added, which happens only on Yes.
        EXPECT_EQ(result.newStyle, taken);
        EXPECT_EQ(run.disc("Three Tones For A Demo", "Music Style"), taken ? "Electronic" : "Noise");
        // On No the status bar says the style from the server was not used.
        EXPECT_EQ(run.questions.statuses.contains("CDDB Link information not used to update \"Electronic\"."), !taken)
            << run.questions.statuses.join(" | ").toStdString();
    }
}

// Online texts longer than their fields are cut between whole characters: a letter
// keeps its combining mark or goes with it, an emoji is never split.
TEST(OnlineMerge, longOnlineTextsAreCutBetweenWholeCharacters)
{
    MergeRun run;
    // These are enough answers for any question the long texts raise; answers left over are not
    // checked.
    run.questions.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
    OnlineDisc disc = demoDisc();
    // The disc is looked up as the 49 Q's alone, so the "e" must have been cut together with its
    // combining mark.
    const QString title = QString(49, QLatin1Char('Q'));
    disc.title = title + QStringLiteral("e\u0301z");
    // The emoji is a surrogate pair right after 49 letters; the stored artist key must hold no
    // lone half of it.
    disc.artist = QString(49, QLatin1Char('R')) + QStringLiteral("\U0001F3B5 Band");
    ASSERT_EQ(run.merge(disc).outcome, Outcome::Merged);
    EXPECT_NE(run.disc(title, "CD Title"), "<gone>");
    const QString artist = run.disc(title, "Artist");
    ASSERT_NE(artist, "<gone>");
    for (const QChar c : artist)
        EXPECT_FALSE(c.isSurrogate()) << "half an emoji stored in " << artist.toStdString();
}

// A music style from the server longer than its 25 places is cut between whole
// characters: the disc and the list of styles hold no half of a pair (stored as "?")
// and no letter without its mark.
TEST(OnlineMerge, aLongMusicStyleIsCutBetweenWholeCharacters)
{
    const QString z23(23, QLatin1Char('Z'));
    const QString z24(24, QLatin1Char('Z'));
    const struct
    {
        const char *name;
        QString genre;
        QString stored;
    } cases[] = {
        {"emoji across the cut", z24 + QStringLiteral("\U0001F3B5"), z24},
        {"letter outside the BMP across the cut", z24 + QStringLiteral("\U0001D504X"), z24},
        {"combining mark behind the cut", z24 + QStringLiteral("E\u0301"), z24},
        {"letter outside the BMP inside the cut", z23 + QStringLiteral("\U0001D504X"),
         z23 + QStringLiteral("\U0001D504")},
        {"plain letters", QString(30, QLatin1Char('Y')), QString(25, QLatin1Char('Y'))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run;
        OnlineDisc disc = demoDisc();
        disc.genre = c.genre;
        ASSERT_EQ(run.merge(disc).outcome, Outcome::Merged);
        EXPECT_EQ(run.disc("Three Tones For A Demo", "Music Style"), c.stored);
        QStringList styles;
        run.catalogue.database()->readRows("SELECT \"Music Style\" FROM \"Music Styles\"", {},
                                           [&](const dao::RowView &row) { styles << row.value(0).toString(); });
        // The list of styles must hold the same cut text as the disc, not the full one.
        EXPECT_TRUE(styles.contains(c.stored)) << styles.join(" | ").toStdString();
    }
}

// Each word of an artist's name from the server starts with a capital, a letter outside
// the BMP as well as any other.
TEST(OnlineMerge, anArtistsWordsAreCapitalisedByWholeCharacters)
{
    MergeRun run;
    OnlineDisc disc = demoDisc();
    // Each word is given a capital first character and the rest of the word is lowered ("ILLY"
    // becomes "illy"); the first word, lowercase outside the BMP, must become its capital pair,
    // and "é" must become "É".
    disc.artist = QStringLiteral("the \U00010428ILLY \u00E9cho band");
    ASSERT_EQ(run.merge(disc).outcome, Outcome::Merged);
    QStringList shown;
    // The artist is found by its display name starting "The ", since the stored key may be
    // arranged differently.
    run.catalogue.database()->readRows("SELECT \"Display Artist\" FROM Artists WHERE \"Display Artist\" LIKE 'The %'",
                                       {}, [&](const dao::RowView &row) { shown << row.value(0).toString(); });
    EXPECT_EQ(shown, QStringList{QStringLiteral("The \U00010400illy \u00C9cho Band")});
}
