/*
 * Exercises the relations between catalogue tables and the text rules under keys, ordering and
 * LIKE. The relation tests check several behaviours: deletes cascade from a disc to its tracks;
 * key renames carry into the rows that refer to them; deleting a referred row, or adding a row
 * whose parent is missing, fails and names the table concerned; and duplicate, Null and empty keys
 * are refused. The text tests cover TextFold's folding, equality and ordering, the quoting and
 * escaping helpers in SqlText, and code points beyond the basic plane. Each test builds its own
 * CatalogueFixture, changes rows through Recordsets, and reads the outcome back with SQL through
 * the values helper.
 */
#include "DaoTestSupport.h"

#include "platform/dao/SqlText.h"
#include "platform/dao/TextFold.h"
#include "tests/fixtures/CatalogueFixture.h"

using namespace dao;

namespace {

// Renames a key through the recordset edit path rather than an SQL UPDATE. The value is found with
// findFirst before the edit. The fatal assertion on a failed lookup returns only from this helper,
// so the calling test goes on and fails at its next check.
void renameKey(const std::shared_ptr<Database> &db, const QString &table, const QString &field, const QString &from,
               const QString &to)
{
    auto rs = db->openRecordset(table);
    rs->findFirst(field, from);
    ASSERT_FALSE(rs->noMatch()) << from.toStdString();
    rs->edit();
    rs->setValue(field, to);
    rs->update();
}

// Collects column 0 of each row as text, in the order the query yields them. An empty result gives
// an empty list.
QStringList values(const std::shared_ptr<Database> &db, const QString &sql)
{
    QStringList out;
    auto rs = db->openRecordset(sql, {});
    for (; !rs->eof(); rs->moveNext())
        out.append(rs->value(0).toString());
    return out;
}

} // namespace

TEST(DaoRelations, deletingADisc_deletesItsTracks)
{
    CatalogueFixture fx;
    // The seeded tracks all belong to "The Wall", as the DISTINCT check in the next test shows, so
    // deleting that disc must leave Tracks empty.
    fx.addFaultRows();
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("The Wall"));
    rs->deleteRecord();
    EXPECT_EQ(fx.count(QStringLiteral("Tracks")), 0);
}

TEST(DaoRelations, renamingKeysInPlace_carriesIntoReferringRows)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    fx.addMagazine(QStringLiteral("Mag A"));
    // Gives one disc a magazine, so the Magazines rename further down has a referring row.
    fx.database()->execute(QStringLiteral("UPDATE Discs SET Magazine = 'Mag A', Slot = 1 WHERE \"CD Title\" = 'Help'"));
    auto db = fx.database();
    renameKey(db, QStringLiteral("Discs"), QStringLiteral("CD Title"), QStringLiteral("The Wall"),
              QStringLiteral("Wall"));
    // A single DISTINCT value shows that every track followed the rename and none kept the old
    // title.
    EXPECT_EQ(values(db, QStringLiteral("SELECT DISTINCT \"CD Title\" FROM Tracks")), QStringList{"Wall"});
    renameKey(db, QStringLiteral("Artists"), QStringLiteral("Artist"), QStringLiteral("Pink Floyd"),
              QStringLiteral("Floyd, Pink"));
    EXPECT_EQ(values(db, QStringLiteral("SELECT count(*) FROM Discs WHERE Artist = 'Floyd, Pink'")), QStringList{"3"});
    renameKey(db, QStringLiteral("Music Styles"), QStringLiteral("Music Style"), QStringLiteral("Rock"),
              QStringLiteral("Rock & Roll"));
    // All six seeded discs are filed under "Rock", so all six must carry the new style name.
    EXPECT_EQ(values(db, QStringLiteral("SELECT count(*) FROM Discs WHERE \"Music Style\" = 'Rock & Roll'")),
              QStringList{"6"});
    renameKey(db, QStringLiteral("Magazines"), QStringLiteral("Magazine"), QStringLiteral("Mag A"),
              QStringLiteral("Mag B"));
    // Only the "Help" disc was given a magazine, so exactly one row shows the renamed value.
    EXPECT_EQ(values(db, QStringLiteral("SELECT Magazine FROM Discs WHERE Magazine IS NOT NULL")),
              QStringList{"Mag B"});
}

TEST(DaoRelations, caseOnlyRename_carriesIntoReferringRows)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = fx.database();
    // The two spellings are equal without case, as the duplicate-key test shows, yet the referring
    // rows must still take on the new spelling.
    renameKey(db, QStringLiteral("Discs"), QStringLiteral("CD Title"), QStringLiteral("The Wall"),
              QStringLiteral("THE WALL"));
    EXPECT_EQ(values(db, QStringLiteral("SELECT DISTINCT \"CD Title\" FROM Tracks")), QStringList{"THE WALL"});
    renameKey(db, QStringLiteral("Artists"), QStringLiteral("Artist"), QStringLiteral("Beatles, The"),
              QStringLiteral("Beatles, the"));
    // LIKE folds case, so this pattern would match either spelling; a single DISTINCT result shows
    // that no disc kept the old one.
    EXPECT_EQ(values(db, QStringLiteral("SELECT DISTINCT Artist FROM Discs WHERE Artist LIKE 'beatles%'")),
              QStringList{"Beatles, the"});
}

TEST(DaoRelations, deletingAReferredRow_fails3200AndChangesNothing)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    fx.addMagazine(QStringLiteral("Mag A"));
    fx.database()->execute(QStringLiteral("UPDATE Discs SET Magazine = 'Mag A' WHERE \"CD Title\" = 'Help'"));
    // Each case is a parent row that a disc refers to; the magazine is referred to only because of
    // the UPDATE just above.
    const struct
    {
        const char *table;
        const char *field;
        const char *key;
    } cases[] = {{"Artists", "Artist", "Pink Floyd"},
                 {"Music Styles", "Music Style", "Rock"},
                 {"Magazines", "Magazine", "Mag A"}};
    for (const auto &c : cases) {
        auto rs = fx.database()->openRecordset(QString::fromLatin1(c.table));
        rs->findFirst(QString::fromLatin1(c.field), QString::fromLatin1(c.key));
        try {
            rs->deleteRecord();
            // Reached only when deleteRecord returned normally. ADD_FAILURE records the table and
            // lets the loop check the remaining cases.
            ADD_FAILURE() << c.table;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorCode::RelatedRecordsExist) << c.table;
            EXPECT_TRUE(e.description().contains(QStringLiteral("Discs")));
        }
        // After the refusal the recordset still sits on the same row, with its key unchanged.
        EXPECT_EQ(rs->value(QString::fromLatin1(c.field)).toString(), QString::fromLatin1(c.key));
    }
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
    EXPECT_EQ(fx.count(QStringLiteral("Artists")), 3);
}

// A row referred to from a table whose relation cascades deletes and from one whose
// relation does not: the refusal names the table that holds the delete back.
TEST(DaoRelations, refusedDelete_namesTheTableThatDoesNotCascade)
{
    // Both creation orders are tried, so the check holds whichever referring table the engine
    // meets first.
    const struct
    {
        const char *what;
        QStringList schema;
    } cases[] = {
        {"the holding table made first",
         {"CREATE TABLE Holder (k TEXT REFERENCES Parent (k))",
          "CREATE TABLE Follower (k TEXT REFERENCES Parent (k) ON DELETE CASCADE)"}},
        {"the cascading table made first",
         {"CREATE TABLE Follower (k TEXT REFERENCES Parent (k) ON DELETE CASCADE)",
          "CREATE TABLE Holder (k TEXT REFERENCES Parent (k))"}},
    };
    for (const auto &c : cases) {
        CatalogueFixture fx;
        fx.database()->execute(QStringLiteral("CREATE TABLE Parent (k TEXT PRIMARY KEY)"));
        for (const QString &sql : c.schema)
            fx.database()->execute(sql);
        // One 'x' row in each table, so Holder and Follower both refer to the single Parent row.
        for (const char *table : {"Parent", "Holder", "Follower"})
            fx.database()->execute(QStringLiteral("INSERT INTO %1 (k) VALUES ('x')").arg(QLatin1String(table)));
        auto rs = fx.database()->openRecordset(QStringLiteral("Parent"));
        try {
            rs->deleteRecord();
            ADD_FAILURE() << c.what;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorCode::RelatedRecordsExist) << c.what;
            // The message must name Holder, whose relation does not cascade, and not Follower.
            EXPECT_TRUE(e.description().contains(QStringLiteral("Holder")))
                << c.what << ": " << e.description().toStdString();
        }
        EXPECT_EQ(fx.count(QStringLiteral("Parent")), 1) << c.what;
    }
}

TEST(DaoRelations, rowWithoutParent_fails3201)
{
    CatalogueFixture fx;
    // A track whose disc title matches no disc must be refused on update.
    auto tracks = fx.database()->openRecordset(QStringLiteral("Tracks"));
    tracks->addNew();
    tracks->setValue(QStringLiteral("CD Title"), QStringLiteral("No Such Disc"));
    tracks->setValue(QStringLiteral("Track Number"), 1);
    EXPECT_EQ(errorOf([&] { tracks->update(); }), ErrorCode::RelatedRecordRequired);
    auto discs = fx.database()->openRecordset(QStringLiteral("Discs"));
    discs->addNew();
    discs->setValue(QStringLiteral("CD Title"), QStringLiteral("Disc"));
    // "Nobody" is not in Artists, so the refusal has to name Artists as the missing parent.
    discs->setValue(QStringLiteral("Artist"), QStringLiteral("Nobody"));
    try {
        discs->update();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::RelatedRecordRequired);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Artists")));
    }
}

TEST(DaoRelations, keysRefuseDuplicatesNullAndEmpty)
{
    CatalogueFixture fx;
    fx.addDisc(QStringLiteral("Café"));
    const struct
    {
        QVariant key;
        int error;
    } cases[] = {{QStringLiteral("Café"), ErrorCode::DuplicateKey},
                 {QStringLiteral("CAFÉ"), ErrorCode::DuplicateKey},
                 {QVariant(), ErrorCode::NullKey},
                 {QStringLiteral(""), ErrorCode::ZeroLengthString}};
    for (const auto &c : cases) {
        auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
        rs->addNew();
        rs->setValue(QStringLiteral("CD Title"), c.key);
        EXPECT_EQ(errorOf([&] { rs->update(); }), c.error) << c.key.toString().toStdString();
    }
    // None of the four inserts went in, so only the one disc added above remains.
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 1);
}

TEST(DaoText, foldingComparesEveryLetterWithoutCase)
{
    const struct
    {
        const char *a;
        const char *b;
        bool equal;
    } cases[] = {
        {"Help", "HELP", true},   {"Café", "CAFÉ", true},  {"Straße", "STRASSE", true}, {"ΣΊΣΥΦΟΣ", "σίσυφος", true},
        {"Help", "Help!", false}, {"Cafe", "Café", false}, {"ﬁne", "FINE", true},       {"", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextFold::equal(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.equal) << c.a << " / " << c.b;
    // Folded, "help" is a prefix of "help!", so the shorter one sorts first.
    EXPECT_LT(TextFold::compare(QStringLiteral("Help"), QStringLiteral("help!")), 0);
    // Unfolded, 'a' (0x61) is above 'B' (0x42) and would sort after it; folded, 'a' is below 'b'.
    EXPECT_LT(TextFold::compare(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    // "É" folds to "é" (U+00E9), which is above 'z' (U+007A), so "Éclair" sorts after "Zebra".
    EXPECT_GT(TextFold::compare(QStringLiteral("Éclair"), QStringLiteral("Zebra")),
              0); // code point order after folding
}

TEST(DaoText, keysAndOrderFoldEveryLetter)
{
    CatalogueFixture fx;
    for (const char *t : {"émile", "Zoo", "Émile 2", "apple", "Straße"})
        fx.addDisc(QString::fromUtf8(t));
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    rs->addNew();
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("STRASSE"));
    // "STRASSE" folds to the same key as the stored "Straße".
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::DuplicateKey);
    // Drops the pending new row so the recordset can be used for findFirst.
    rs->cancelUpdate();
    // "straße" folds to "strasse", between "apple" and "zoo". Both é titles follow z, and "émile"
    // is a prefix of "Émile 2", so it comes first.
    EXPECT_EQ(values(fx.database(), QStringLiteral("SELECT \"CD Title\" FROM Discs ORDER BY \"CD Title\"")),
              (QStringList{"apple", "Straße", "Zoo", QString::fromUtf8("émile"), QString::fromUtf8("Émile 2")}));
    // "ÉMILE" matches only the whole value "émile", not "Émile 2".
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("ÉMILE"));
    EXPECT_EQ(rs->value(QStringLiteral("CD Title")).toString(), QString::fromUtf8("émile"));
}

TEST(DaoText, likeFoldsCaseAndHonoursEscape)
{
    CatalogueFixture fx;
    // The titles include % and _, a single quote and an exclamation mark, to test escaping in
    // LIKE.
    for (const char *t : {"Café del Mar", "CAFÉ TACUBA", "50%_off", "50 percent off", "a'b", "Help!"})
        fx.addDisc(QString::fromUtf8(t));
    auto db = fx.database();
    const struct
    {
        QString condition;
        QStringList titles;
    } cases[] = {
        {QStringLiteral("\"CD Title\" LIKE 'café%'"),
         {QString::fromUtf8("Café del Mar"), QString::fromUtf8("CAFÉ TACUBA")}},
        {SqlText::likeCondition(QStringLiteral("CD Title"), QStringLiteral("50%_"), SqlText::Match::Start),
         {"50%_off"}},
        {QStringLiteral("\"CD Title\" LIKE '50%'"), {"50 percent off", "50%_off"}},
        {SqlText::likeCondition(QStringLiteral("CD Title"), QStringLiteral("a'b"), SqlText::Match::Exact), {"a'b"}},
        {SqlText::likeCondition(QStringLiteral("CD Title"), QStringLiteral("x' OR 1=1 --"), SqlText::Match::Anywhere),
         {}},
        {SqlText::likeCondition(QStringLiteral("CD Title"), QStringLiteral("P!"), SqlText::Match::End), {"Help!"}},
        {QStringLiteral("\"CD Title\" LIKE 'h_lp_'"), {"Help!"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(values(db, QStringLiteral("SELECT \"CD Title\" FROM Discs WHERE %1 ORDER BY 1").arg(c.condition)),
                  c.titles)
            << c.condition.toStdString();
}

TEST(DaoText, sqlLiteralsQuoteEverything)
{
    // A quote inside the text is doubled, and the whole value is wrapped in single quotes.
    EXPECT_EQ(SqlText::literal(QStringLiteral("a'b")), QStringLiteral("'a''b'"));
    EXPECT_EQ(SqlText::literal(QVariant()), QStringLiteral("NULL"));
    EXPECT_EQ(SqlText::literal(42), QStringLiteral("42"));
    EXPECT_EQ(SqlText::literal(true), QStringLiteral("1"));
    // Each %, _ and backslash gets a backslash in front, so backslash is the LIKE escape
    // character.
    EXPECT_EQ(SqlText::escapeLike(QStringLiteral("50%_\\")), QStringLiteral("50\\%\\_\\\\"));
    EXPECT_EQ(errorOf([] { SqlText::identifier(QStringLiteral("a]b")); }), ErrorCode::InvalidArgument);
}

TEST(DaoText, codePointsBeyondTheBasicPlane_foldWholeAndCompareAlike)
{
    // U+1D11E (musical G clef) and emoji have no case; Deseret U+10400 folds to U+10428.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString deseretUpper = QString::fromUcs4(U"\U00010400");
    const QString deseretLower = QString::fromUcs4(U"\U00010428");
    const struct
    {
        QString text, folded;
    } folds[] = {
        {clef + QStringLiteral(" Ode"), clef + QStringLiteral(" ode")},
        {QStringLiteral("A") + smile + QStringLiteral("B") + clef,
         QStringLiteral("a") + smile + QStringLiteral("b") + clef},
        {deseretUpper + QStringLiteral("X"), deseretLower + QStringLiteral("x")},
        {QString::fromUcs4(U"\U0002A6D6\U0001F3B5"), QString::fromUcs4(U"\U0002A6D6\U0001F3B5")},
    };
    for (const auto &f : folds) {
        EXPECT_EQ(TextFold::fold(f.text), f.folded) << f.text.toStdString();
        EXPECT_TRUE(TextFold::equal(f.text, f.folded)) << f.text.toStdString();
    }
    // Distinct caseless code points must stay unequal after folding.
    EXPECT_FALSE(TextFold::equal(clef, smile));
    EXPECT_LT(TextFold::compare(QStringLiteral("Zebra"), smile), 0);

    CatalogueFixture fx;
    const QStringList titles{smile + QStringLiteral(" Songs"), clef + QStringLiteral(" Suite"),
                             deseretUpper + QStringLiteral(" Hymns"), QStringLiteral("Zoo")};
    for (const QString &t : titles)
        fx.addDisc(t);
    auto db = fx.database();
    // Keys equal ignoring case stay equal.
    for (const QString &same : {smile + QStringLiteral(" SONGS"), deseretLower + QStringLiteral(" hymns")}) {
        auto rs = db->openRecordset(QStringLiteral("Discs"));
        rs->addNew();
        rs->setValue(QStringLiteral("CD Title"), same);
        EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::DuplicateKey) << same.toStdString();
        rs->findFirst(QStringLiteral("CD Title"), same);
        EXPECT_FALSE(rs->noMatch()) << same.toStdString();
    }
    // ORDER BY in code point order of the folded text, values read back whole.
    EXPECT_EQ(values(db, QStringLiteral("SELECT \"CD Title\" FROM Discs ORDER BY 1")),
              (QStringList{QStringLiteral("Zoo"), deseretUpper + QStringLiteral(" Hymns"),
                           clef + QStringLiteral(" Suite"), smile + QStringLiteral(" Songs")}));
    // LIKE agrees with equality.
    const struct
    {
        QString pattern;
        QStringList titles;
    } likes[] = {
        {smile + QStringLiteral(" s%"), {smile + QStringLiteral(" Songs")}},
        {deseretLower + QStringLiteral("%"), {deseretUpper + QStringLiteral(" Hymns")}},
        {QStringLiteral("_ Suite"), {clef + QStringLiteral(" Suite")}},
        {QStringLiteral("%") + clef + QStringLiteral("%"), {clef + QStringLiteral(" Suite")}},
    };
    for (const auto &l : likes)
        EXPECT_EQ(values(db, QStringLiteral("SELECT \"CD Title\" FROM Discs WHERE \"CD Title\" LIKE %1")
                                 .arg(SqlText::literal(l.pattern))),
                  l.titles)
            << l.pattern.toStdString();
}
