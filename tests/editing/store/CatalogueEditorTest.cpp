/*
 * Drives CatalogueEditor's save methods against a fresh fixture catalogue in each test, and checks
 * both what they answer and what ends up stored. Each test calls a save, compares the returned
 * Outcome and AppState's SaveOK flag, and then queries the database directly through value(). The
 * editor, its TextRules and the test share one AppState and one Options object, so a test can
 * switch the text options before it saves. Table-driven cases run in order on the same catalogue,
 * so a row that one case stores is still there for the cases after it.
 */
#include "core/AppState.h"
#include "core/TextRuleOptions.h"
#include "core/TextRules.h"
#include "editing/store/CatalogueEditor.h"
#include "editing/store/EditValues.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// Both answers are read straight from the fields, so setting cap or smart changes them at once;
// both start false.
struct Options : TextRuleOptions
{
    bool cap = false;
    bool smart = false;
    bool firstCap() const override { return cap; }
    bool sortDisplay() const override { return smart; }
};

// Members are built in declaration order, and this order relies on it: rules needs state and
// options, and editor needs state and rules. The editor's lambda captures this and calls
// fx.database(), so the editor writes to the same database that value() reads.
struct EditorFixture : ::testing::Test
{
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    AppState state;
    Options options;
    TextRules rules{state, options};
    CatalogueEditor editor{state, rules, [this] { return fx.database(); }};

    // The cases below rely on these rows: the existing titles Help and Help!, the CD The Wall with
    // its tracks, the artist Pink Floyd and the style Rock.
    void SetUp() override
    {
        fx.addFaultRows();
        fx.addMagazine(QStringLiteral("Living Room"), 12);
    }
    // Returns the first column of the first row, or a null QVariant when the query finds no row;
    // the recordset is closed before the return.
    QVariant value(const QString &sql, const QVariantList &args = {}) const
    {
        auto rs = fx.database()->openRecordset(sql, args);
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->close();
        return v;
    }
    // SQLite's total_changes() counts the rows changed on this connection so far, so subtracting
    // an earlier count gives the rows a call changed; for example, 40 before and 40 after gives 0.
    int changesSince(qint64 before) const
    {
        return int(value(QStringLiteral("SELECT total_changes()")).toLongLong() - before);
    }
    qint64 totalChanges() const { return value(QStringLiteral("SELECT total_changes()")).toLongLong(); }
};

// CdFields is filled by position: title, artist, music style, player display text, price, date.
// Artist and style are fixed to rows the catalogue already holds, so only the field under test
// varies.
CatalogueEditor::CdFields cd(const QString &title, const QString &price = {}, const QString &date = {})
{
    return {title, QStringLiteral("Pink Floyd"), QStringLiteral("Rock"), QString(), price, date};
}

} // namespace

// Each case is either refused with its message or stored, and both ok and SaveOK must agree with
// whether the message is empty. Duplicate checks ignore letter case: "help" clashes with the
// stored Help, and renaming Help to Help! clashes with the CD that holds Help!, yet renaming Help
// to HELP is allowed. Price is capped at 999.99 but has no lower bound.
TEST_F(EditorFixture, saveCd_refusesWhatTheScreenRefuses)
{
    // Both dates come from the current day, so the future-date case is in the future whenever the
    // test runs.
    const QString tomorrow = EditValues::dateText(QDate::currentDate().addDays(1));
    const QString today = EditValues::dateText(QDate::currentDate());
    struct Case
    {
        CatalogueEditor::CdFields fields;
        QString originalKey;
        QString message; // "" when stored
    } cases[] = {
        {cd(QString()), {}, QStringLiteral("CD Title is required.")},
        {cd(QStringLiteral("help")), {}, QStringLiteral("The title \"help\" already exists.")},
        {cd(QStringLiteral("Help!")), QStringLiteral("Help"), QStringLiteral("The title \"Help!\" already exists.")},
        {{QStringLiteral("New One"), QString(), QStringLiteral("Rock"), {}, {}, {}},
         {},
         QStringLiteral("Artist is required.")},
        {cd(QStringLiteral("New One"), QStringLiteral("abc")), {}, QStringLiteral("Price must be numeric.")},
        {cd(QStringLiteral("New One"), QStringLiteral("1000")),
         {},
         QStringLiteral("Price cannot be greater than $999.99.")},
        {cd(QStringLiteral("New One"), {}, QStringLiteral("31/31/99")),
         {},
         QStringLiteral("Date must be a valid date.")},
        {cd(QStringLiteral("New One"), {}, tomorrow),
         {},
         QStringLiteral("Purchase Date cannot be greater than today's date.")},
        {cd(QStringLiteral("Price Top"), QStringLiteral("999.99"), today), {}, QString()},
        {cd(QStringLiteral("Negative"), QStringLiteral("-5")), {}, QString()},
        // A change of letter case only is no duplicate.
        {cd(QStringLiteral("HELP")), QStringLiteral("Help"), QString()},
    };
    for (const Case &c : cases) {
        // The count is taken for each case, so a refusal is checked against the count just before
        // it.
        const int discs = fx.count(QStringLiteral("Discs"));
        const CatalogueEditor::Outcome out = editor.saveCd(c.fields, c.originalKey);
        EXPECT_EQ(out.message, c.message) << c.fields.title.toStdString();
        EXPECT_EQ(out.ok, c.message.isEmpty());
        // SaveOK on the shared AppState must match each save's outcome, not just the first one.
        EXPECT_EQ(state.SaveOK, c.message.isEmpty());
        if (!out.ok) {
            EXPECT_EQ(fx.count(QStringLiteral("Discs")), discs) << "a refusal stores nothing";
        }
    }
    // The last case saved HELP under the original key Help; a query for 'help' now reads back
    // HELP.
    EXPECT_EQ(value(QStringLiteral("SELECT [CD Title] FROM [Discs] WHERE [CD Title] = 'help'")).toString(), "HELP");
    // A price of -5 passed every price check and was stored as a number.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT [Purchase Price] FROM [Discs] WHERE [CD Title] = 'Negative'")).toDouble(), -5);
}

// Sets a stored price, date and display text, then saves exactly the texts the formatters produce
// for those values. The save must succeed and write nothing, so a round trip of unchanged fields
// does not count as an edit.
TEST_F(EditorFixture, saveCd_shownPriceAndDateReadBackUnchanged_andNothingIsWritten)
{
    fx.database()->execute(QStringLiteral("UPDATE [Discs] SET [Purchase Price] = 12.5, [Purchase Date] = '2001-02-03',"
                                          " [CD Player Display] = 'HELP' WHERE [CD Title] = 'Help'"));
    // These texts come from the same EditValues helpers that produce the outcome's echoed texts,
    // so the comparisons below are text for text.
    const QString price = EditValues::priceText(12.5);
    const QString date = EditValues::dateText(QDate(2001, 2, 3));
    // With a two-digit year, reading the text back as 2001 would depend on century guessing.
    EXPECT_TRUE(date.contains(QStringLiteral("2001"))) << "four-digit years: " << date.toStdString();
    // Taken just before the save, so changesSince counts only what the save did.
    const qint64 before = totalChanges();
    const CatalogueEditor::Outcome out = editor.saveCd({QStringLiteral("Help"), QStringLiteral("Beatles, The"),
                                                        QStringLiteral("Rock"), QStringLiteral("HELP"), price, date},
                                                       QStringLiteral("Help"));
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    // written must be false here, in line with the zero changed rows counted next.
    EXPECT_FALSE(out.written);
    EXPECT_EQ(changesSince(before), 0);
    EXPECT_EQ(out.priceText, price);
    EXPECT_EQ(out.dateText, date);
    // The stored value still converts to 2001-02-03 after the save.
    EXPECT_EQ(value(QStringLiteral("SELECT [Purchase Date] FROM [Discs] WHERE [CD Title] = 'Help'")).toDate(),
              QDate(2001, 2, 3));
}

// Swaps the four-digit year in the locale's short date format for two digits and types dates in
// that form: 05 must read as 2005 and 99 as 1999, the nearer century in each case.
TEST_F(EditorFixture, twoDigitYearsReadAsTheNearestCentury)
{
    QString shortForm = EditValues::shortDateFormat();
    shortForm.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    const QString typed = QLocale().toString(QDate(2005, 3, 4), shortForm);
    EXPECT_EQ(EditValues::parseDate(typed), QDate(2005, 3, 4)) << typed.toStdString();
    const QString older = QLocale().toString(QDate(1999, 3, 4), shortForm);
    EXPECT_EQ(EditValues::parseDate(older), QDate(1999, 3, 4)) << older.toStdString();
    // A price above 999.99 still formats and parses back, so the cap is enforced by the save
    // checks and not by the text conversion.
    EXPECT_EQ(EditValues::parsePrice(EditValues::priceText(1234.5)), 1234.5);
}

// With sort display on, a group named The Beatles is keyed as Beatles, The and so clashes with the
// existing artist. A person is keyed last name first (Barrett, Syd), while the status shows the
// name in the order it was typed. Saving under a key that another artist holds, with a different
// original key, merges: the original row goes and its discs move to the existing key.
TEST_F(EditorFixture, saveArtist_keysDuplicatesAndMerge)
{
    // smart is what sortDisplay returns; here it moves a leading article to the end of the key.
    options.smart = true;
    CatalogueEditor::Outcome out = editor.saveArtist({}, {}, QStringLiteral("The Beatles"), {});
    EXPECT_EQ(out.message, QStringLiteral("The artist \"The Beatles\" already exists."));
    out = editor.saveArtist(QStringLiteral("Ann"), {}, QStringLiteral("Group"), {});
    EXPECT_EQ(out.message, QStringLiteral("First or Last Name and Group cannot both be filled in."));
    out = editor.saveArtist({}, {}, {}, {});
    EXPECT_EQ(out.message, QStringLiteral("First Name, Last Name or Group is required."));

    out = editor.saveArtist(QStringLiteral("Syd"), QStringLiteral("Barrett"), {}, {});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.storedKey, QStringLiteral("Barrett, Syd"));
    EXPECT_EQ(out.status, QStringLiteral("\"Syd Barrett\" added successfully."));

    // Renaming Pink Floyd to the Beatles' key merges: its discs pass to the Beatles.
    out = editor.saveArtist({}, {}, QStringLiteral("The Beatles"), QStringLiteral("Pink Floyd"));
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(out.merged);
    // The two spaces on each side of the new key are part of the status text.
    EXPECT_EQ(out.status, QStringLiteral("\"Pink Floyd\" updated to  \"Beatles, The\"  successfully."));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Artists] WHERE [Artist] = 'Pink Floyd'")).toInt(), 0);
    // Six is the count of Beatles discs after the merge, with Pink Floyd's discs included.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Discs] WHERE [Artist] = 'Beatles, The'")).toInt(), 6);
    // The surviving artist row keeps its own display name.
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Display Artist] FROM [Artists] WHERE [Artist] = 'Beatles, The'")).toString(),
        QStringLiteral("The Beatles"));
}

// Cases run in order on one catalogue. A magazine needs a name and a slot count from 5 to 999, and
// -5 gets the same range message as 4. With sort display on, The Blues is stored as Blues, The, so
// saving it a second time is refused and the message quotes the stored key. Renaming Living Room
// to LIVING ROOM under its original key is a change of letter case, not a duplicate.
TEST_F(EditorFixture, saveMusicStyleAndMagazine_refusals)
{
    options.smart = true;
    struct Case
    {
        // Only saveMagazine takes the slot count; for music styles the case's slotCount is not
        // used.
        bool magazine;
        QString name, slotCount, originalKey, message;
    } cases[] = {
        {false, QStringLiteral("rock"), {}, {}, QStringLiteral("The music style \"rock\" already exists.")},
        {false, QString(), {}, {}, QStringLiteral("Music Style is required.")},
        {true,
         QStringLiteral("living room"),
         QStringLiteral("10"),
         {},
         QStringLiteral("The new magazine title \"living room\" already exists.")},
        {true, QString(), QStringLiteral("x"), {}, QStringLiteral("Magazine is required.")},
        {true, QStringLiteral("Box"), QString(), {}, QStringLiteral("Number of Slots is required.")},
        {true, QStringLiteral("Box"), QStringLiteral("x"), {}, QStringLiteral("Number of Slots must be numeric.")},
        {true,
         QStringLiteral("Box"),
         QStringLiteral("4"),
         {},
         QStringLiteral("Number of Slots must be between 5 and 999.")},
        {true,
         QStringLiteral("Box"),
         QStringLiteral("-5"),
         {},
         QStringLiteral("Number of Slots must be between 5 and 999.")},
        {true, QStringLiteral("Box"), QStringLiteral("999"), {}, QString()},
        {false, QStringLiteral("The Blues"), {}, {}, QString()},
        {false, QStringLiteral("The Blues"), {}, {}, QStringLiteral("The music style \"Blues, The\" already exists.")},
        {true, QStringLiteral("LIVING ROOM"), QStringLiteral("5"), QStringLiteral("Living Room"), QString()},
    };
    for (const Case &c : cases) {
        const CatalogueEditor::Outcome out = c.magazine ? editor.saveMagazine(c.name, c.slotCount, c.originalKey)
                                                        : editor.saveMusicStyle(c.name, c.originalKey);
        EXPECT_EQ(out.message, c.message) << c.name.toStdString() << " " << c.slotCount.toStdString();
    }
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Music Style] FROM [Music Styles] WHERE [Music Style] = 'Blues, The'")).toString(),
        QStringLiteral("Blues, The"));
    // The lower-case query finds the magazine carrying the casing from the last case.
    EXPECT_EQ(value(QStringLiteral("SELECT [Magazine] FROM [Magazines] WHERE [Magazine] = 'living room'")).toString(),
              QStringLiteral("LIVING ROOM"));
    // The slot count went from the fixture's 12 to 5 with that rename.
    EXPECT_EQ(value(QStringLiteral("SELECT [Slots] FROM [Magazines] WHERE [Magazine] = 'living room'")).toInt(), 5);
}

// Each case adds a track to The Wall, which has three tracks. Refused cases echo the typed minutes
// and seconds back unchanged; stored ones echo them normalised, so 007 and 5 become 7 and 05, and
// empty minutes become 0. Empty seconds are refused, but empty minutes are accepted.
TEST_F(EditorFixture, saveTrack_lengthRulesAndNumbering)
{
    struct Case
    {
        QString title, minutes, seconds, message, minutesAfter, secondsAfter;
    } cases[] = {
        {QString(), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("Track 4 is required."),
         QStringLiteral("3"), QStringLiteral("5")},
        {QStringLiteral("A"), QStringLiteral("3"), QString(), QStringLiteral("Length Seconds must be numeric."),
         QStringLiteral("3"), QString()},
        {QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("5"),
         QStringLiteral("Length Minutes must be numeric."), QStringLiteral("x"), QStringLiteral("5")},
        {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("60"),
         QStringLiteral("Length Seconds must be less than 60."), QStringLiteral("3"), QStringLiteral("60")},
        {QStringLiteral("A"), QStringLiteral("007"), QStringLiteral("5"), QString(), QStringLiteral("7"),
         QStringLiteral("05")},
        {QStringLiteral("B"), QString(), QStringLiteral("45"), QString(), QStringLiteral("0"), QStringLiteral("45")},
    };
    for (const Case &c : cases) {
        // With number 0 the track is added: the stored cases get 4 and 5, the next numbers after
        // the CD's three, and the label is the name the required-title message uses.
        CatalogueEditor::TrackFields f{
            QStringLiteral("The Wall"), 0, QStringLiteral("Track 4"), c.title, c.minutes, c.seconds};
        const CatalogueEditor::Outcome out = editor.saveTrack(f);
        EXPECT_EQ(out.message, c.message) << c.title.toStdString();
        EXPECT_EQ(out.minutesText, c.minutesAfter);
        EXPECT_EQ(out.secondsText, c.secondsAfter);
    }
    // A, the first stored case, took number 4.
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Track Title] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 4"))
            .toString(),
        "A");
    // The seconds are stored as the number 5, not as the padded text 05.
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Seconds] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 4"))
            .toInt(),
        5);
    // B took the next number, 5.
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Track Title] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 5"))
            .toString(),
        "B");
    // A modified track keeps its number and is found by CD and number, not by title.
    const CatalogueEditor::Outcome out = editor.saveTrack(
        {QStringLiteral("the wall"), 2, QStringLiteral("Track 2"), QStringLiteral("Thin Ice"), QString(), QString()});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Track Title] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 2"))
            .toString(),
        "Thin Ice");
    // Empty minutes on this modified track leave Minutes NULL in the row.
    EXPECT_TRUE(
        value(QStringLiteral("SELECT [Minutes] FROM [Tracks] WHERE [CD Title] = 'The Wall' AND [Track Number] = 2"))
            .isNull());
}

// A save with an original key that no row holds throws instead of inserting the new name, and
// SaveOK is false afterwards.
TEST_F(EditorFixture, modifiedEntryThatVanishedIsReportedNotCreated)
{
    EXPECT_THROW(editor.saveMusicStyle(QStringLiteral("Blues"), QStringLiteral("Gone")), std::exception);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM [Music Styles] WHERE [Music Style] = 'Blues'")).toInt(), 0);
    EXPECT_FALSE(state.SaveOK);
}
