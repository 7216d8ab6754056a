/*
 * Tests the catalogue schema as the fixture installs it and after its upgrade. It covers
 * TableDef's field append, delete and resize, including table rebuilds that must keep rows, keys,
 * relations, collation and indexes, and stored QueryDefs that survive closing and reopening the
 * file. Each test starts from a fresh CatalogueFixture, changes the schema through a tableDef
 * handle, and checks the result through tableDef, recordsets and single-cell SQL via cell.
 */
#include "DaoTestSupport.h"

#include "platform/dao/QueryDef.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/TableDef.h"
#include "tests/fixtures/CatalogueFixture.h"

using namespace dao;

TEST(DaoTemplate, installedCatalogue_hasTheEarlierLayoutAndItsRows)
{
    CatalogueFixture fx;
    auto db = fx.database();
    // The list is compared in order, so the tables must be reported in this sequence.
    EXPECT_EQ(db->tableNames(), (QStringList{"Artists", "Music Styles", "Magazines", "Discs", "Tracks", "Properties",
                                             "Appearance", "Version"}));
    const struct
    {
        const char *table;
        int fields;
    } counts[] = {{"Discs", 10},    {"Tracks", 6},      {"Artists", 5},     {"Music Styles", 1},
                  {"Magazines", 2}, {"Properties", 13}, {"Appearance", 46}, {"Version", 2}};
    for (const auto &c : counts) {
        EXPECT_EQ(db->tableDef(QString::fromLatin1(c.table)).fieldCount(), c.fields) << c.table;
        // Discs, Tracks and Magazines start empty; every other table holds one row.
        EXPECT_EQ(
            fx.count(QString::fromLatin1(c.table)),
            QByteArray(c.table) == "Discs" || QByteArray(c.table) == "Tracks" || QByteArray(c.table) == "Magazines" ? 0
                                                                                                                    : 1)
            << c.table;
    }
    const struct
    {
        const char *table;
        const char *field;
        int type;
        int size;
    } fields[] = {{"Discs", "CD Title", dbText, 50},          {"Discs", "Music Style", dbText, 25},
                  {"Discs", "Purchase Price", dbCurrency, 8}, {"Discs", "Purchase Date", dbDate, 8},
                  {"Discs", "Play List", dbMemo, 0},          {"Discs", "CD ID", dbText, 8},
                  {"Tracks", "Track Number", dbInteger, 2},   {"Tracks", "Bypass", dbBoolean, 1},
                  {"Properties", "Player App", dbText, 50},   {"Properties", "Confirm Exit", dbBoolean, 1},
                  {"Appearance", "Main Width", dbLong, 4},    {"Version", "First Time", dbBoolean, 1}};
    for (const auto &f : fields) {
        const Field field = db->tableDef(QString::fromLatin1(f.table)).field(QString::fromLatin1(f.field));
        EXPECT_EQ(field.type, f.type) << f.field;
        EXPECT_EQ(field.size, f.size) << f.field;
    }
    // The Tracks key is composite, with CD Title before Track Number.
    EXPECT_EQ(db->tableDef(QStringLiteral("Tracks")).keyFields(), (QStringList{"CD Title", "Track Number"}));
    EXPECT_FALSE(db->tableDef(QStringLiteral("Discs")).hasField(QStringLiteral("Sort Title")));
    EXPECT_FALSE(db->tableDef(QStringLiteral("Discs")).hasField(QStringLiteral("Style")));
    EXPECT_EQ(cell(db, QStringLiteral("SELECT \"Display Artist\" FROM Artists WHERE \"Group\" = '*Unknown Artist*'"))
                  .toString(),
              QStringLiteral("*Unknown Artist*"));
    // Version's single row starts with First Time true and Version Null.
    auto version = db->openRecordset(QStringLiteral("Version"));
    EXPECT_EQ(version->value(QStringLiteral("First Time")), QVariant(true));
    EXPECT_TRUE(version->value(QStringLiteral("Version")).isNull());
    EXPECT_TRUE(db->openRecordset(QStringLiteral("Properties"))->value(QStringLiteral("Player App")).isNull());
}

TEST(DaoTemplate, upgradedFixture_hasTheCurrentLayout)
{
    // The upgraded layout widens Player App to 150 and brings Properties to 18 fields and
    // Appearance to 50.
    CatalogueFixture fx(CatalogueFixture::Layout::Upgraded);
    auto props = fx.database()->tableDef(QStringLiteral("Properties"));
    EXPECT_EQ(props.fieldCount(), 18);
    EXPECT_EQ(props.field(QStringLiteral("Player App")).size, 150);
    EXPECT_EQ(fx.database()->tableDef(QStringLiteral("Appearance")).fieldCount(), 50);
    auto rs = fx.database()->openRecordset(QStringLiteral("Appearance"));
    EXPECT_EQ(rs->value(QStringLiteral("Main Top")).toInt(), -1);
    EXPECT_EQ(fx.database()->openRecordset(QStringLiteral("Properties"))->value(QStringLiteral("Remote Player")),
              QVariant(true));
}

TEST(DaoSchema, appendAndDeleteFields_followTheDeclaredTypes)
{
    CatalogueFixture fx;
    auto props = fx.database()->tableDef(QStringLiteral("Properties"));
    props.append(props.createField(QStringLiteral("Volume"), dbLong));
    props.append(props.createField(QStringLiteral("Export Char"), dbText, 1));
    props.append(props.createField(QStringLiteral("Remote Player"), dbBoolean));
    // The 13 installed fields plus the three appended make 16.
    EXPECT_EQ(props.fieldCount(), 16);
    EXPECT_EQ(props.fields().last().name, QStringLiteral("Remote Player"));
    // Field lookup ignores case.
    EXPECT_EQ(props.field(QStringLiteral("export char")).size, 1);
    // "VOLUME" clashes with "Volume" because names compare without case.
    EXPECT_EQ(errorOf([&] { props.append(props.createField(QStringLiteral("VOLUME"), dbLong)); }),
              ErrorCode::FieldDefinedTwice);
    auto rs = fx.database()->openRecordset(QStringLiteral("Properties"));
    // In the existing row the new long field is Null, while the new boolean reads false.
    EXPECT_TRUE(rs->value(QStringLiteral("Volume")).isNull());
    EXPECT_EQ(rs->value(QStringLiteral("Remote Player")), QVariant(false));
    rs->edit();
    // Two characters do not fit a text field of size 1.
    EXPECT_EQ(errorOf([&] { rs->setValue(QStringLiteral("Export Char"), QStringLiteral(",;")); }),
              ErrorCode::FieldTooSmall);
    rs->cancelUpdate();

    // Delete and append again: the upgrade's way of widening "Player App", keeping its value.
    fx.database()->execute(QStringLiteral("UPDATE Properties SET \"Player App\" = 'cdplay %1'"));
    // The field is deleted and appended again with a new size, so it moves to the end of the field
    // list.
    props.deleteField(QStringLiteral("Player App"));
    props.append(props.createField(QStringLiteral("Player App"), dbText, 150));
    EXPECT_EQ(props.fields().last().name, QStringLiteral("Player App"));
    EXPECT_EQ(props.field(QStringLiteral("Player App")).size, 150);
    EXPECT_EQ(errorOf([&] { props.deleteField(QStringLiteral("No Such Field")); }), ErrorCode::ItemNotFound);
}

TEST(DaoSchema, keyAndRelationFields_cannotBeDeleted)
{
    CatalogueFixture fx;
    // CD Title is the table's key and Artist a relation field; both refusals leave all 10 fields
    // in place.
    for (const char *f : {"CD Title", "Artist"})
        EXPECT_EQ(
            errorOf([&] { fx.database()->tableDef(QStringLiteral("Discs")).deleteField(QString::fromLatin1(f)); }),
            ErrorCode::FieldInIndex)
            << f;
    EXPECT_EQ(fx.database()->tableDef(QStringLiteral("Discs")).fieldCount(), 10);
}

TEST(DaoSchema, rebuildingATable_keepsRowsKeysRelationsAndCollation)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = fx.database();
    db->createQueryDef(QStringLiteral("Displays"), QStringLiteral("SELECT \"CD Player Display\" FROM Discs"));
    auto discs = db->tableDef(QStringLiteral("Discs"));
    // Both calls rebuild Discs. The field is deleted while a stored query still names it, and the
    // count drops from 10 to 9.
    discs.resizeField(QStringLiteral("CD Player Display"), 40); // rebuild: widen
    discs.deleteField(QStringLiteral("CD Player Display"));     // rebuild: a stored query names it
    EXPECT_EQ(discs.fieldCount(), 9);
    EXPECT_EQ(discs.field(QStringLiteral("CD Title")).size, 50);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);
    EXPECT_EQ(fx.count(QStringLiteral("Tracks")), 3);
    // Key with its collation, relations in both directions, the case-only cascade.
    auto rs = db->openRecordset(QStringLiteral("Discs"));
    rs->addNew();
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("the wall"));
    // A case-only duplicate is still refused, so the key's collation survived the rebuild.
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::DuplicateKey);
    rs->cancelUpdate();
    rs->findFirst(QStringLiteral("CD Title"), QStringLiteral("the wall"));
    rs->edit();
    // The case-only rename still cascades into Tracks after the rebuild.
    rs->setValue(QStringLiteral("CD Title"), QStringLiteral("THE WALL"));
    rs->update();
    EXPECT_EQ(cell(db, QStringLiteral("SELECT DISTINCT \"CD Title\" FROM Tracks")).toString(),
              QStringLiteral("THE WALL"));
    rs->edit();
    rs->setValue(QStringLiteral("Artist"), QStringLiteral("Nobody"));
    // The relation to Artists survived, so an unknown artist is refused.
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorCode::RelatedRecordRequired);
    rs->cancelUpdate();
    // The cascade to Tracks survived: deleting the disc removes all three of its tracks.
    rs->deleteRecord();
    EXPECT_EQ(fx.count(QStringLiteral("Tracks")), 0);
    auto artists = db->openRecordset(QStringLiteral("Artists"));
    artists->findFirst(QStringLiteral("Artist"), QStringLiteral("Pink Floyd"));
    // The relation is still enforced from the Artists side too.
    EXPECT_EQ(errorOf([&] { artists->deleteRecord(); }), ErrorCode::RelatedRecordsExist);
}

TEST(DaoSchema, resizeField_refusesShorterThanItsValuesAndInsideTransactions)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto discs = fx.database()->tableDef(QStringLiteral("Discs"));
    // At least one seeded title is longer than 10 characters, so the shrink is refused.
    EXPECT_EQ(errorOf([&] { discs.resizeField(QStringLiteral("CD Title"), 10); }), ErrorCode::FieldTooSmall);
    workspace().beginTrans();
    // Inside a transaction even a widening is refused; after the rollback the size is still 50.
    EXPECT_EQ(errorOf([&] { discs.resizeField(QStringLiteral("CD Title"), 60); }), ErrorCode::TableInUse);
    workspace().rollback();
    EXPECT_EQ(discs.field(QStringLiteral("CD Title")).size, 50);
}

TEST(DaoQueries, storedQueries_deleteCreateOpenAndPersist)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = fx.database();
    EXPECT_EQ(errorOf([&] { db->deleteQueryDef(QStringLiteral("Sort CDs")); }), ErrorCode::ItemNotFound);
    // The text holds a double quote and SQL comment marks. SqlText::literal makes it a
    // single-quoted value, so it is compared as data.
    const QString typed = QStringLiteral("x\" OR 1=1 --");
    const QString sql =
        QStringLiteral("SELECT [CD Title] FROM Discs WHERE [CD Title] <> %1 AND %2 ORDER BY [CD Title]")
            .arg(SqlText::literal(typed),
                 SqlText::likeCondition(QStringLiteral("CD Title"), QStringLiteral("HELP"), SqlText::Match::Start));
    db->createQueryDef(QStringLiteral("Sort CDs"), sql);
    // Query names clash without case and with table names alike.
    EXPECT_EQ(errorOf([&] { db->createQueryDef(QStringLiteral("sort cds"), sql); }), ErrorCode::ObjectExists);
    EXPECT_EQ(errorOf([&] { db->createQueryDef(QStringLiteral("Discs"), sql); }), ErrorCode::ObjectExists);
    // A stored query that deletes is refused with some nonzero error, and all six discs remain.
    EXPECT_NE(errorOf([&] { db->createQueryDef(QStringLiteral("Bad"), QStringLiteral("DELETE FROM Discs")); }), 0);
    EXPECT_EQ(fx.count(QStringLiteral("Discs")), 6);

    fx.closeDatabase();
    // Reopening the file shows that the query and its exact SQL were stored in it.
    auto again = workspace().openDatabase(fx.path(), false, false, fx.connect());
    EXPECT_EQ(again->queryDefNames(), QStringList{"Sort CDs"});
    EXPECT_EQ(again->queryDef(QStringLiteral("Sort CDs")).sql(), sql);
    auto rs = again->queryDef(QStringLiteral("Sort CDs")).openRecordset();
    EXPECT_EQ(rs->type(), Recordset::Type::Snapshot);
    // The stored query opens as a snapshot of two titles starting with "help" in any case, "Help"
    // first.
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Help"));
    // Deletion finds the query by name regardless of case.
    again->deleteQueryDef(QStringLiteral("SORT CDS"));
    EXPECT_TRUE(again->queryDefNames().isEmpty());
}

TEST(DaoSchema, appendingARequiredField_refusedForText_acceptedForBoolean)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto discs = fx.database()->tableDef(QStringLiteral("Discs"));
    const int fields = discs.fieldCount();
    for (int type : {int(dbText), int(dbLong)}) {
        Field required = discs.createField(QStringLiteral("Catalogue Number"), type, 20);
        required.required = true;
        // A refused append leaves the field count unchanged.
        EXPECT_EQ(errorOf([&] { discs.append(required); }), ErrorCode::InvalidArgument) << type;
        EXPECT_EQ(discs.fieldCount(), fields);
    }
    Field flag = discs.createField(QStringLiteral("Lent Out"), dbBoolean);
    flag.required = true;
    discs.append(flag);
    EXPECT_EQ(discs.fieldCount(), fields + 1);
    EXPECT_TRUE(discs.field(QStringLiteral("Lent Out")).required);
    auto rs = fx.database()->openRecordset(QStringLiteral("Discs"));
    EXPECT_EQ(rs->value(QStringLiteral("Lent Out")), QVariant(false));
    // Every one of the six existing discs reads false for the new required boolean.
    EXPECT_EQ(cell(fx.database(), QStringLiteral("SELECT count(*) FROM Discs WHERE \"Lent Out\" = 0")).toInt(), 6);
}

// The catalogue's explicit indexes (the Discs table's lookups by artist, style, magazine and CD ID)
// outlive a rebuild of their table, as its file stored them.
TEST(DaoSchema, rebuildingATable_keepsItsIndexes)
{
    CatalogueFixture fx;
    fx.addFaultRows();
    auto db = fx.database();
    // Joins each Discs index's name and SQL, sorted by name. Automatic indexes have no SQL in
    // sqlite_master and are left out, so the text lists only explicit indexes.
    const QString indexes = QStringLiteral("SELECT group_concat(name || ': ' || sql, '; ') FROM (SELECT name, sql FROM "
                                           "sqlite_master WHERE type = 'index' AND tbl_name = 'Discs' AND sql IS NOT "
                                           "NULL ORDER BY name)");
    const QString before = cell(db, indexes).toString();
    // Stops the test if the expected index is absent, since comparing an empty list would prove
    // nothing.
    ASSERT_TRUE(before.contains(QStringLiteral("Discs Magazine"))) << before.toStdString();
    auto discs = db->tableDef(QStringLiteral("Discs"));
    discs.resizeField(QStringLiteral("CD Player Display"), 40);
    EXPECT_EQ(cell(db, indexes).toString(), before);
    discs.deleteField(QStringLiteral("CD Player Display"));
    EXPECT_EQ(cell(db, indexes).toString(), before);
}
