/*
 * Tests SchemaUpgrade::Upgrade_Database_Schema on catalogues made by CatalogueFixture. An earlier
 * layout gains the current fields of Properties and Appearance with their defaults, and a current
 * layout is left unwritten unless its defaults were cleared. A write that fails throws dao::Error
 * and leaves the failing table in its earlier layout. Failures are forced by triggers that abort
 * updates on a table, and values are read back from each table's first row.
 */
#include "core/SchemaUpgrade.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "tests/fixtures/CatalogueFixture.h"

#include <QDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Reads the field of the first row only, since Properties and Appearance are read here as one-row
// tables. The recordset is closed before the value is returned, so none stays open while the test
// goes on to inspect the layout.
QVariant valueOf(dao::Database &db, const QString &table, const QString &field)
{
    auto rs = db.openRecordset(table);
    rs->moveFirst();
    const QVariant value = rs->value(field);
    rs->close();
    return value;
}

void setPlayerApp(dao::Database &db, const QVariant &value)
{
    // There is no WHERE clause, so every row of Properties gets the value, whether it is text,
    // empty text or null.
    db.execute(QStringLiteral("UPDATE \"Properties\" SET \"Player App\" = ?"), {value});
}

// Any write to the table fails from now on.
void refuseWritesTo(dao::Database &db, const QString &table)
{
    // Only UPDATE statements fire this trigger. Its name carries the table's name, so both tables
    // can be refused in the same database.
    db.execute(QStringLiteral("CREATE TRIGGER \"refuse %1\" BEFORE UPDATE ON \"%1\" "
                              "BEGIN SELECT RAISE(ABORT, 'write refused'); END")
                   .arg(table));
}

// One Player App value before the upgrade and the value it must read afterwards. A null after
// means the field must read as null.
struct PlayerAppCase
{
    const char *name;
    QVariant before;
    QVariant after;
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const PlayerAppCase &c, std::ostream *out)
{
    *out << c.name;
}

class SchemaUpgradePlayerApp : public ::testing::TestWithParam<PlayerAppCase>
{};

// Starts from the fixture's default, earlier layout and runs the upgrade once. It then checks that
// Player App has become the last of 18 fields with a width of 150, and that the new defaults are
// in place.
TEST_P(SchemaUpgradePlayerApp, earlierLayout_gainsCurrentFieldsDefaultsAndWidePlayerApp)
{
    const PlayerAppCase c = GetParam();
    CatalogueFixture fx;
    dao::Database &db = *fx.database();
    setPlayerApp(db, c.before);

    SchemaUpgrade(db, fx.folder()).Upgrade_Database_Schema();

    dao::TableDef properties = db.tableDef(QStringLiteral("Properties"));
    // 18 fields after the upgrade, against the 13 the failure test below counts for the earlier
    // layout.
    ASSERT_EQ(properties.fieldCount(), 18);
    const dao::Field last = properties.fields().last();
    EXPECT_EQ(last.name, QStringLiteral("Player App"));
    EXPECT_EQ(last.size, 150);
    EXPECT_EQ(properties.field(QStringLiteral("Export Path")).size, 255);
    const QVariant playerApp = valueOf(db, QStringLiteral("Properties"), QStringLiteral("Player App"));
    // Nullness is compared on its own because an empty string and a null variant give the same
    // toString() result.
    EXPECT_EQ(playerApp.isNull(), c.after.isNull());
    if (!c.after.isNull()) {
        EXPECT_EQ(playerApp.toString(), c.after.toString());
    }

    const auto props = [&](const char *field) {
        return valueOf(db, QStringLiteral("Properties"), QString::fromLatin1(field));
    };
    EXPECT_EQ(props("Volume").toInt(), 30000);
    EXPECT_EQ(props("Export Char").toString(), QStringLiteral(","));
    EXPECT_EQ(props("Export String").toString(), QStringLiteral("\""));
    // The export folder default is built from the folder passed to SchemaUpgrade, with Export
    // joined to it.
    EXPECT_EQ(props("Export Path").toString(), QDir(fx.folder()).filePath(QStringLiteral("Export")));
    EXPECT_TRUE(props("Remote Player").toBool());
    // The earlier options are kept.
    EXPECT_EQ(props("ItemKey").toString(), QStringLiteral("1CD Player"));

    dao::TableDef appearance = db.tableDef(QStringLiteral("Appearance"));
    // Appearance goes from the 46 fields the failure tests count to 50.
    EXPECT_EQ(appearance.fieldCount(), 50);
    const auto look = [&](const char *field) {
        return valueOf(db, QStringLiteral("Appearance"), QString::fromLatin1(field)).toInt();
    };
    EXPECT_EQ(look("Main Top"), -1);
    EXPECT_EQ(look("Main Left"), 0);
    EXPECT_EQ(look("Remote Top"), -1);
    EXPECT_EQ(look("Remote Left"), 0);
    EXPECT_EQ(look("Main Width"), 11400);
}

// A command survives unchanged, while empty text and null both read as null afterwards. The name
// lambda turns each case's name into the test's suffix, so a name must be a valid gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(PlayerAppValues, SchemaUpgradePlayerApp,
                         ::testing::Values(PlayerAppCase{"command", QStringLiteral("cdplayer --play %1"),
                                                         QStringLiteral("cdplayer --play %1")},
                                           PlayerAppCase{"emptyText", QStringLiteral(""), QVariant()},
                                           PlayerAppCase{"null", QVariant(), QVariant()}),
                         [](const ::testing::TestParamInfo<PlayerAppCase> &info) {
                             return std::string(info.param.name);
                         });

// Triggers refuse updates on both tables of an upgraded layout. Any UPDATE by the upgrade would
// throw, so the absence of a throw shows it wrote to neither table.
TEST(SchemaUpgrade, currentLayout_writesNothing)
{
    CatalogueFixture fx(CatalogueFixture::Layout::Upgraded);
    dao::Database &db = *fx.database();
    refuseWritesTo(db, QStringLiteral("Properties"));
    refuseWritesTo(db, QStringLiteral("Appearance"));

    EXPECT_NO_THROW(SchemaUpgrade(db, fx.folder()).Upgrade_Database_Schema());
    EXPECT_EQ(db.tableDef(QStringLiteral("Properties")).fieldCount(), 18);
    EXPECT_EQ(db.tableDef(QStringLiteral("Appearance")).fieldCount(), 50);
}

// Clearing Volume makes the upgrade write its defaults again. That write also restores the changed
// Export Char and Remote Player. Export Path is then built from the fixed folder given here,
// giving folder plus /Export.
TEST(SchemaUpgrade, currentLayoutWithVolumeCleared_writesTheDefaultsAgain)
{
    CatalogueFixture fx(CatalogueFixture::Layout::Upgraded);
    dao::Database &db = *fx.database();
    db.execute(QStringLiteral("UPDATE \"Properties\" SET \"Volume\" = NULL, \"Export Char\" = ';', "
                              "\"Remote Player\" = 0"));

    SchemaUpgrade(db, QStringLiteral("/home/someone/Orvak")).Upgrade_Database_Schema();

    EXPECT_EQ(valueOf(db, QStringLiteral("Properties"), QStringLiteral("Volume")).toInt(), 30000);
    EXPECT_EQ(valueOf(db, QStringLiteral("Properties"), QStringLiteral("Export Char")).toString(), QStringLiteral(","));
    EXPECT_TRUE(valueOf(db, QStringLiteral("Properties"), QStringLiteral("Remote Player")).toBool());
    EXPECT_EQ(valueOf(db, QStringLiteral("Properties"), QStringLiteral("Export Path")).toString(),
              QStringLiteral("/home/someone/Orvak/Export"));
}

// The upgrade fails on Properties. That table keeps 13 fields, and Player App keeps both its width
// of 50 and its value. Appearance keeps its 46 fields.
TEST(SchemaUpgrade, failureWhileUpgradingProperties_leavesEarlierLayoutAndPlayerApp)
{
    CatalogueFixture fx;
    dao::Database &db = *fx.database();
    setPlayerApp(db, QStringLiteral("cmd"));
    refuseWritesTo(db, QStringLiteral("Properties"));

    EXPECT_THROW(SchemaUpgrade(db, fx.folder()).Upgrade_Database_Schema(), dao::Error);

    dao::TableDef properties = db.tableDef(QStringLiteral("Properties"));
    EXPECT_EQ(properties.fieldCount(), 13);
    EXPECT_FALSE(properties.hasField(QStringLiteral("Volume")));
    EXPECT_EQ(properties.field(QStringLiteral("Player App")).size, 50);
    EXPECT_EQ(valueOf(db, QStringLiteral("Properties"), QStringLiteral("Player App")).toString(),
              QStringLiteral("cmd"));
    EXPECT_EQ(db.tableDef(QStringLiteral("Appearance")).fieldCount(), 46);
}

// Only Appearance refuses updates, and the exception still propagates. Properties keeps the 18
// fields its own step gave it, so the first step is not undone by the second step's failure.
TEST(SchemaUpgrade, failureWhileUpgradingAppearance_leavesItsEarlierLayout)
{
    CatalogueFixture fx;
    dao::Database &db = *fx.database();
    refuseWritesTo(db, QStringLiteral("Appearance"));

    EXPECT_THROW(SchemaUpgrade(db, fx.folder()).Upgrade_Database_Schema(), dao::Error);

    EXPECT_EQ(db.tableDef(QStringLiteral("Appearance")).fieldCount(), 46);
    EXPECT_FALSE(db.tableDef(QStringLiteral("Appearance")).hasField(QStringLiteral("Main Top")));
    // The Properties step before it stands.
    EXPECT_EQ(db.tableDef(QStringLiteral("Properties")).fieldCount(), 18);
}

// Adding only Main Top by hand gives a layout that is neither earlier nor current. The upgrade
// then adds nothing to Appearance (46 + 1 = 47), while Properties still goes to 18.
TEST(SchemaUpgrade, appearanceBetweenLayouts_getsNoFields)
{
    CatalogueFixture fx;
    dao::Database &db = *fx.database();
    dao::TableDef appearance = db.tableDef(QStringLiteral("Appearance"));
    appearance.append(appearance.createField(QStringLiteral("Main Top"), dao::dbLong));

    SchemaUpgrade(db, fx.folder()).Upgrade_Database_Schema();

    EXPECT_EQ(db.tableDef(QStringLiteral("Appearance")).fieldCount(), 47);
    EXPECT_EQ(db.tableDef(QStringLiteral("Properties")).fieldCount(), 18);
}

} // namespace
