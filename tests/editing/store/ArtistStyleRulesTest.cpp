/*
 * Checks ArtistStyleRules, which turns typed first, last and group names into an artist key and
 * display text, and style text into a music style key, then finds or adds matching rows in the
 * Artists and Music Styles tables. The fixture wires the rules to a shared AppState, a TextRules
 * built with both option switches on, and a callable that returns the fixture's database. Database
 * failures come out as dao::Error, and errorOf turns them into a number so a test can assert the
 * code and then check that row counts did not change.
 */
#include "core/AppState.h"
#include "core/TextRuleOptions.h"
#include "core/TextRules.h"
#include "editing/store/ArtistStyleRules.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace {

// Turns on both rule switches; the expected keys below, such as "Lennon, John", are what TextRules
// gives with them on.
struct Options : TextRuleOptions
{
    bool firstCap() const override { return true; }
    bool sortDisplay() const override { return true; }
};

struct RulesFixture : ::testing::Test
{
    // Members are built in declaration order, so fx, state and options exist before textRules and
    // rules take references to them; moving these lines would hand over references to unbuilt
    // members.
    CatalogueFixture fx{CatalogueFixture::Layout::Upgraded};
    AppState state;
    Options options;
    TextRules textRules{state, options};
    // The rules get a callable that returns fx.database() rather than a database handle.
    ArtistStyleRules rules{state, textRules, [this] { return fx.database(); }};

    // The fault rows are what the finds below rely on, such as the stored keys "Beatles, The" and
    // "Pink Floyd".
    void SetUp() override { fx.addFaultRows(); }
    int count(const QString &table) const { return fx.count(table); }
    // Returns the number of a dao::Error thrown by run, or 0 when run completes; any other
    // exception passes through and fails the test.
    int errorOf(const std::function<void()> &run)
    {
        try {
            run();
        } catch (const dao::Error &error) {
            return error.number();
        }
        return 0;
    }
};

} // namespace

TEST_F(RulesFixture, artistName_followsTheDisplayRuleForPersonsAndTheTitleRuleForGroups)
{
    struct Case
    {
        QString first, last, group, key, display;
    };
    // Persons get the key "Last, First" while the display keeps the typed letters; the group's
    // double quotes become single quotes in both, and its article moves behind a comma in the key
    // only; all-empty input gives empty key and display.
    const Case cases[] = {
        // The display keeps the letters as typed (the boxes capitalise as they are left).
        {QStringLiteral("john"),
         QStringLiteral("lennon"),
         {},
         QStringLiteral("Lennon, John"),
         QStringLiteral("john lennon")},
        {{}, QStringLiteral("Sting"), {}, QStringLiteral("Sting"), QStringLiteral("Sting")},
        {{}, {}, QStringLiteral("the \"beatles\""), QStringLiteral("'beatles', The"), QStringLiteral("the 'beatles'")},
        {{}, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const ArtistStyleRules::ArtistName name = rules.artistName(c.first, c.last, c.group);
        EXPECT_EQ(name.key, c.key) << c.last.toStdString() << c.group.toStdString();
        EXPECT_EQ(name.display, c.display) << c.last.toStdString() << c.group.toStdString();
    }
}

TEST_F(RulesFixture, findOrAddArtist_findsByKeyAndAddsOnlyWhatIsMissing)
{
    const int before = count(QStringLiteral("Artists"));
    // A group typed in capitals still finds the stored key, and the unchanged count shows nothing
    // was written.
    const auto found = rules.findOrAddArtist({}, {}, QStringLiteral("THE BEATLES"));
    EXPECT_FALSE(found.added);
    EXPECT_EQ(found.row.key, QStringLiteral("Beatles, The"));
    EXPECT_EQ(count(QStringLiteral("Artists")), before);

    const auto added = rules.findOrAddArtist(QStringLiteral("john"), QStringLiteral("lennon"), {});
    EXPECT_TRUE(added.added);
    EXPECT_EQ(count(QStringLiteral("Artists")), before + 1);
    // The lowercase key finds the row just added, so the lookup ignores case; the display and
    // first name keep the typed letters, and the empty group is stored as Null.
    const std::optional<ArtistRow> stored = rules.findArtist(QStringLiteral("lennon, john"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->display, QStringLiteral("john lennon"));
    EXPECT_EQ(stored->first.toString(), QStringLiteral("john"));
    EXPECT_TRUE(stored->group.isNull());
    // Capitalised names give the same key, so no second row is added.
    EXPECT_FALSE(rules.findOrAddArtist(QStringLiteral("John"), QStringLiteral("Lennon"), {}).added);

    // With nothing typed there is no key: the call throws NoCurrentRecord and the count is still
    // one up, not two.
    EXPECT_EQ(errorOf([&] { rules.findOrAddArtist({}, {}, {}); }), dao::ErrorCode::NoCurrentRecord);
    EXPECT_EQ(count(QStringLiteral("Artists")), before + 1);
}

TEST_F(RulesFixture, findArtistByDisplay_matchesTheShownNameNotTheKey)
{
    // Lookup by display also ignores case, while the key text finds nothing.
    EXPECT_EQ(rules.findArtistByDisplay(QStringLiteral("the beatles"))->key, QStringLiteral("Beatles, The"));
    EXPECT_FALSE(rules.findArtistByDisplay(QStringLiteral("Beatles, The")));
}

TEST_F(RulesFixture, addArtist_refusesAKeyInUseWith3022AndStoresNothing)
{
    const int before = count(QStringLiteral("Artists"));
    // The row repeats the Pink Floyd name already stored, so adding it is refused with
    // DuplicateKey and the count stays.
    const ArtistRow duplicate{
        QStringLiteral("pink floyd"), QStringLiteral("Pink Floyd"), {}, {}, QStringLiteral("Pink Floyd")};
    EXPECT_EQ(errorOf([&] { rules.addArtist(duplicate); }), dao::ErrorCode::DuplicateKey);
    EXPECT_EQ(count(QStringLiteral("Artists")), before);
}

TEST_F(RulesFixture, findOrAddMusicStyle_keysByTheTitleRuleCutTo25)
{
    const int before = count(QStringLiteral("Music Styles"));
    // "ROCK" and "rock" both give the stored key "Rock" by the title rule, so neither adds a row.
    EXPECT_FALSE(rules.findOrAddMusicStyle(QStringLiteral("ROCK")).added);
    EXPECT_EQ(rules.findOrAddMusicStyle(QStringLiteral("rock")).row, QStringLiteral("Rock"));

    // 33 characters are cut to 25, and the key is also left in the shared state's StoredTitle.
    const auto added = rules.findOrAddMusicStyle(QStringLiteral("progressive rock and more besides"));
    EXPECT_TRUE(added.added);
    EXPECT_EQ(added.row.size(), 25);
    EXPECT_EQ(state.StoredTitle, added.row);
    EXPECT_EQ(count(QStringLiteral("Music Styles")), before + 1);
    // The same long text gives the same cut key, so the second call finds the row instead of
    // adding one.
    EXPECT_FALSE(rules.findOrAddMusicStyle(QStringLiteral("progressive rock and more besides")).added);

    // Whitespace only gives no key; the call throws and the table keeps its count.
    EXPECT_EQ(errorOf([&] { rules.findOrAddMusicStyle(QStringLiteral("   ")); }), dao::ErrorCode::NoCurrentRecord);
    EXPECT_EQ(count(QStringLiteral("Music Styles")), before + 1);
}

// A style longer than its 25 places loses whole characters only, so the key stored is
// the one kept: no half of a pair (stored as "?"), no letter without its mark.
TEST_F(RulesFixture, musicStyleKey_cutsTo25BetweenWholeCharacters)
{
    // z24 leaves one UTF-16 unit before the cut and z23 two, so a surrogate pair or a letter with
    // its mark either fits whole or is dropped whole.
    const QString z23(23, QLatin1Char('Z'));
    const QString z24(24, QLatin1Char('Z'));
    const struct
    {
        const char *name;
        QString style;
        QString key;
    } cases[] = {
        {"emoji across the cut", z24 + QStringLiteral("\U0001F3B5"), z24},
        {"letter outside the BMP across the cut", z24 + QStringLiteral("\U0001D504X"), z24},
        {"combining mark behind the cut", z24 + QStringLiteral("E\u0301"), z24},
        {"letter outside the BMP inside the cut", z23 + QStringLiteral("\U0001D504X"),
         z23 + QStringLiteral("\U0001D504")},
        {"letter and mark inside the cut", z23 + QStringLiteral("E\u0301X"), z23 + QStringLiteral("E\u0301")},
        {"plain letters", QString(30, QLatin1Char('Y')), QString(25, QLatin1Char('Y'))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rules.musicStyleKey(c.style), c.key) << c.name;
        // Beyond the key function, the key is stored through findOrAdd and read back from the
        // table to prove the stored text equals it.
        EXPECT_EQ(rules.findOrAddMusicStyle(c.style).row, c.key) << c.name;
        auto rs = fx.database()->openRecordset(QStringLiteral("Music Styles"));
        rs->findFirst(QStringLiteral("Music Style"), c.key);
        ASSERT_FALSE(rs->noMatch()) << c.name;
        EXPECT_EQ(rs->value(QStringLiteral("Music Style")).toString(), c.key) << c.name;
    }
}
