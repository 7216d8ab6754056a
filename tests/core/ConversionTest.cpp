/*
 * Runs the conversion of an old catalogue file from start to finish against a fixture catalogue,
 * and checks what it shows, what it reports and what it writes. Each test first writes an old
 * database file next to the fixture's catalogue. convert() then wires a Properties data control,
 * text options and text rules into OldDatabaseConversion, queues one OK answer, runs the
 * conversion and returns its result. FakeSplash captures the progress texts, and rowsOf reads a
 * table back as rows keyed by one field. The fixture, state, splash and script stay as members so
 * the tests can inspect them after the run.
 */
#include "core/AppState.h"
#include "core/DataControlRow.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "core/OldDatabaseConversion.h"
#include "core/PropertiesTextOptions.h"
#include "core/SplashView.h"
#include "core/TextRules.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/core/OldCatalogue.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Records every progress text in the order shown and counts the closes, so a test can look for
// particular stage messages after the run.
class FakeSplash : public SplashView
{
public:
    QStringList progress;
    int closed = 0;
    void showConversionRunning(const QString &text) override { progress.append(text); }
    void closeSplash() override { ++closed; }
};

// Rows of a table by key: field -> value.
QMap<QString, QVariantMap> rowsOf(dao::Database &db, const QString &table, const QString &key)
{
    // Rows with the same key value overwrite each other, so the map holds one row per distinct
    // key. QMap keeps its keys sorted, which lets the tests compare keys() with an ordered list.
    QMap<QString, QVariantMap> rows;
    // Walks the recordset from its first row until eof and copies every field of each row under
    // the field's own name.
    auto rs = db.openRecordset(table);
    for (; !rs->eof(); rs->moveNext()) {
        QVariantMap row;
        for (const dao::Field &f : rs->fields())
            row.insert(f.name, rs->value(f.name));
        // A null key value becomes the empty string as a map key.
        rows.insert(row.value(key).toString(), row);
    }
    rs->close();
    return rows;
}

// The catalogue held open as CatalogueDb holds it, the old file beside it, and the
// conversion wired as the start-up window wires it.
class ConversionTest : public ::testing::Test
{
protected:
    // convert() reaches the Properties row through this control, so a value written to that table
    // before convert() runs (as the FirstCap test does) reaches the text rules.
    ConversionTest()
    {
        m_properties.setDatabaseName(fx.path());
        m_properties.setRecordSource(QStringLiteral("Properties"));
    }

    // The old file sits in the fixture's folder under a fixed name; createOldCatalogue writes it
    // there and convert() passes the same path.
    QString oldPath() const { return QDir(fx.folder()).filePath(QStringLiteral("OldOrvak.mdb")); }

    // Builds the whole chain again on each call: a row over the data control, text options over
    // that row, and rules over the app state and those options. The version string passed here is
    // the one the first test expects to see in the confirmation text.
    ConversionResult convert()
    {
        DataControlRow row(m_properties);
        PropertiesTextOptions options(row);
        TextRules rules(state, options);
        OldDatabaseConversion conversion(state, rules, &view, fx.path(), oldPath(), fx.password(),
                                         QStringLiteral("2.04"), QString());
        // One answer is queued before the run, and the first test checks that exactly one box was
        // shown.
        script.queueAnswer(MsgAnswer::Ok);
        conversion.Convert_Old_Database();
        return conversion.result();
    }

    CatalogueFixture fx;
    AppState state;
    FakeSplash view;
    MessageBoxScript script;

private:
    dao::DataControl m_properties;
};

// The old file holds the clean rows plus extra rows that exercise normalisation and refusal. They
// are a disc whose artist does not exist, that disc's track, an artist row with no names, a
// lowercase disc title with a leading article, and a track title over fifty characters.
TEST_F(ConversionTest, copiesAndNormalises_skipsRowsTheCatalogueRefuses_andCountsThem)
{
    createOldCatalogue(
        oldPath(), fx.password(),
        cleanOldRows() +
            QStringLiteral(
                "INSERT INTO \"Artists\" VALUES ('Doors, The', NULL, NULL, 'Doors, The');"
                "INSERT INTO \"Artists\" VALUES ('Madonna', 'madonna', NULL, NULL);"
                "INSERT INTO \"Artists\" VALUES ('Nameless', NULL, NULL, NULL);"
                "INSERT INTO \"Discs\" VALUES ('Lost Disc', 'Nobody', 'Rock', NULL, NULL, NULL, NULL, NULL);"
                "INSERT INTO \"Discs\" VALUES ('a kind of magic', 'Madonna', 'Rock', NULL, NULL, NULL, NULL, NULL);"
                "INSERT INTO \"Tracks\" VALUES ('Lost Disc', 1, 'Gone', 2, 0);"
                "INSERT INTO \"Tracks\" VALUES ('The Best Of', 2,"
                " 'my very long track title that runs well past fifty characters', 4, 2);"));

    const ConversionResult result = convert();

    // Exactly one message box appears, the confirmation; nothing else is asked or reported during
    // the run.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Conversion of Orvak Information"));
    // No version was recorded: no blank stands in for it.
    EXPECT_EQ(script.shown().at(0).text,
              QStringLiteral("You have installed Orvak 2 on top of a previous version.  Your existing "
                             "(Orvak 97) data will now be converted to work with the latest version "
                             "(2.04).  \r\n\r\nThe conversion will only be performed once.\r\n\r\n"
                             "Press OK to start conversion."));
    EXPECT_EQ(script.shown().at(0).style, QStringLiteral("64"));
    // The progress of the copy and of both passes, each stage from its start to its end.
    ASSERT_FALSE(view.progress.isEmpty());
    // Every progress text starts with the running line. A stage text is that line, a CRLF, then
    // the stage name and its percentage.
    EXPECT_EQ(view.progress.first(), QStringLiteral("Conversion is running, please wait..."));
    // Only the end points are checked: the first copy stage at 0%, the last copy stage at 100%,
    // the start of pass 1 and the end of pass 2. On failure, the whole list of progress texts is
    // printed.
    for (const char *stage :
         {"Copying Discs: 0%", "Copying Tracks: 100%", "Names and titles of Artists (pass 1 of 2): 0%",
          "Names and titles of Tracks (pass 2 of 2): 100%"})
        EXPECT_TRUE(
            view.progress.contains(QStringLiteral("Conversion is running, please wait...\r\n") + QLatin1String(stage)))
            << stage << "\n"
            << view.progress.join(QLatin1Char('\n')).toStdString();

    // The file opened and both passes finished, yet complete() is false because three rows were
    // not converted.
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.passesComplete);
    // "Lost Disc" (no such artist), its track, and the person without names.
    EXPECT_EQ(result.rowsNotConverted, 3);
    EXPECT_FALSE(result.complete());

    dao::Database &db = *fx.database();
    const auto artists = rowsOf(db, QStringLiteral("Artists"), QStringLiteral("Artist"));
    // Keys are compared in QMap's sorted order, where the placeholder that starts with an asterisk
    // comes first.
    EXPECT_EQ(artists.keys(),
              (QStringList{QStringLiteral("*Unknown Artist*"), QStringLiteral("Doors, The"), QStringLiteral("Madonna"),
                           QStringLiteral("Nameless"), QStringLiteral("Smith, John"), QStringLiteral("Who, The")}));
    // For a group, Group holds the sorted form with the article behind, and Display Artist holds
    // the reading form with the article in front.
    EXPECT_EQ(artists.value(QStringLiteral("Who, The")).value(QStringLiteral("Group")).toString(),
              QStringLiteral("Who, The"));
    EXPECT_EQ(artists.value(QStringLiteral("Who, The")).value(QStringLiteral("Display Artist")).toString(),
              QStringLiteral("The Who"));
    // Stored by the previous edition with the article behind: the same end state.
    EXPECT_EQ(artists.value(QStringLiteral("Doors, The")).value(QStringLiteral("Group")).toString(),
              QStringLiteral("Doors, The"));
    EXPECT_EQ(artists.value(QStringLiteral("Doors, The")).value(QStringLiteral("Display Artist")).toString(),
              QStringLiteral("The Doors"));
    // For a person, Display Artist puts the first name before the surname and capitalises both.
    // First Name keeps the lowercase it was stored with, and Group stays null.
    const QVariantMap smith = artists.value(QStringLiteral("Smith, John"));
    EXPECT_EQ(smith.value(QStringLiteral("Display Artist")).toString(), QStringLiteral("John Smith"));
    EXPECT_EQ(smith.value(QStringLiteral("First Name")).toString(), QStringLiteral("john"));
    EXPECT_TRUE(smith.value(QStringLiteral("Group")).isNull());
    // The lowercase display value from the old row comes through as it was, without being
    // capitalised.
    EXPECT_EQ(artists.value(QStringLiteral("Madonna")).value(QStringLiteral("Display Artist")).toString(),
              QStringLiteral("madonna"));
    EXPECT_EQ(artists.value(QStringLiteral("*Unknown Artist*")).value(QStringLiteral("Display Artist")).toString(),
              QStringLiteral("*Unknown Artist*"));

    // The lowercase title with a leading article becomes title case with the article moved behind.
    // The disc whose artist is missing does not appear.
    const auto discs = rowsOf(db, QStringLiteral("Discs"), QStringLiteral("CD Title"));
    EXPECT_EQ(discs.keys(), (QStringList{QStringLiteral("Best Of, The"), QStringLiteral("Kind Of Magic, A")}));
    const QVariantMap best = discs.value(QStringLiteral("Best Of, The"));
    EXPECT_EQ(best.value(QStringLiteral("Artist")).toString(), QStringLiteral("Who, The"));
    EXPECT_EQ(best.value(QStringLiteral("Music Style")).toString(), QStringLiteral("Rock"));
    // The player display form drops the article altogether.
    EXPECT_EQ(best.value(QStringLiteral("CD Player Display")).toString(), QStringLiteral("Who"));
    EXPECT_EQ(best.value(QStringLiteral("Magazine")).toString(), QStringLiteral("Box A"));
    EXPECT_EQ(best.value(QStringLiteral("Slot")).toInt(), 3);
    EXPECT_DOUBLE_EQ(best.value(QStringLiteral("Purchase Price")).toDouble(), 12.5);
    EXPECT_TRUE(best.value(QStringLiteral("Play List")).isNull());
    EXPECT_EQ(discs.value(QStringLiteral("Kind Of Magic, A")).value(QStringLiteral("Artist")).toString(),
              QStringLiteral("Madonna"));

    // The magazine that a disc refers to arrives with its slot count.
    EXPECT_EQ(rowsOf(db, QStringLiteral("Magazines"), QStringLiteral("Magazine"))
                  .value(QStringLiteral("Box A"))
                  .value(QStringLiteral("Slots"))
                  .toInt(),
              12);
    EXPECT_EQ(fx.count(QStringLiteral("Music Styles")), 2);

    // Two tracks survive, both on the converted disc. The orphan track is gone, and the long title
    // is kept whole and capitalised word by word rather than cut at fifty characters.
    const auto tracks = rowsOf(db, QStringLiteral("Tracks"), QStringLiteral("Track Title"));
    ASSERT_EQ(tracks.size(), 2);
    for (const QVariantMap &track : tracks) {
        EXPECT_EQ(track.value(QStringLiteral("CD Title")).toString(), QStringLiteral("Best Of, The"));
        // Bypass reads false on every converted track.
        EXPECT_FALSE(track.value(QStringLiteral("Bypass")).toBool());
    }
    EXPECT_TRUE(tracks.contains(QStringLiteral("My Generation")));
    EXPECT_TRUE(tracks.contains(QStringLiteral("My Very Long Track Title That Runs Well Past Fifty Characters")));
}

// With FirstCap cleared, names and titles keep the case they had in the old file. With only the
// clean rows, nothing is skipped, and the three artists show that the placeholder rows caused no
// loss.
TEST_F(ConversionTest, firstCapOff_keepsCapitalisation_andPlaceholderDuplicatesAreNoLoss)
{
    // Written straight to the catalogue before convert() builds the options that read it.
    fx.database()->execute(QStringLiteral("UPDATE \"Properties\" SET \"FirstCap\" = 0"));
    createOldCatalogue(oldPath(), fx.password(), cleanOldRows());

    const ConversionResult result = convert();

    EXPECT_TRUE(result.complete());
    EXPECT_EQ(result.rowsNotConverted, 0);
    dao::Database &db = *fx.database();
    const auto artists = rowsOf(db, QStringLiteral("Artists"), QStringLiteral("Artist"));
    EXPECT_TRUE(artists.contains(QStringLiteral("smith, john")));
    EXPECT_EQ(artists.value(QStringLiteral("smith, john")).value(QStringLiteral("Display Artist")).toString(),
              QStringLiteral("john smith"));
    EXPECT_EQ(fx.count(QStringLiteral("Artists")), 3);
    EXPECT_TRUE(
        rowsOf(db, QStringLiteral("Tracks"), QStringLiteral("Track Title")).contains(QStringLiteral("my generation")));
}

// Two old disc titles normalise to the same key. The pass stops there, so passesComplete is false,
// and the run counts as not complete even though the file opened.
TEST_F(ConversionTest, keysMeetingInAPass_endThatPass_andTheRunIsNotComplete)
{
    // "The Wall" and "Wall, The" both become "Wall, The" in the SmartTitle pass.
    createOldCatalogue(
        oldPath(), fx.password(),
        QStringLiteral("INSERT INTO \"Discs\" VALUES ('The Wall', '*Unknown Artist*', '*Unknown Style*',"
                       " NULL, NULL, NULL, NULL, NULL);"
                       "INSERT INTO \"Discs\" VALUES ('Wall, The', '*Unknown Artist*', '*Unknown Style*',"
                       " NULL, NULL, NULL, NULL, NULL);"));

    const ConversionResult result = convert();

    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.passesComplete);
    EXPECT_FALSE(result.complete());
    // Both discs remain, because the copy stage already wrote them and the pass that ended merged
    // and dropped neither.
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 2);
}

// An old file sealed with a different password is not opened. The result carries the
// invalid-password code, the catalogue keeps its single artist row, and the old file stays on
// disk.
TEST_F(ConversionTest, oldFileWithAnotherPassword_isNotOpened_andNothingIsCopied)
{
    createOldCatalogue(oldPath(), QStringLiteral("111_another"), cleanOldRows());

    const ConversionResult result = convert();

    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.errorNumber, dao::ErrorCode::NotValidPassword);
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(fx.count(QStringLiteral("Artists")), 1);
    EXPECT_TRUE(QFile::exists(oldPath()));
}

} // namespace
