#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/Field.h"

#include <QTemporaryDir>

using namespace dao;

// A catalogue written by another program names its column types in any of the usual ways;
// each name reads back as the field type it stands for, and with the size it declares.
TEST(DaoStoredTypes, declaredColumnTypes_readAsTheirFieldTypes)
{
    const struct
    {
        const char *declared;
        int type;
        int size;
    } cases[] = {
        {"BOOLEAN", dbBoolean, 1},   {"bit", dbBoolean, 1},    {"YESNO", dbBoolean, 1},
        {"Logical", dbBoolean, 1},   {"SHORT", dbInteger, 2},  {"smallint", dbInteger, 2},
        {"INTEGER2", dbInteger, 2},  {"LONG", dbLong, 4},      {"integer", dbLong, 4},
        {"INT", dbLong, 4},          {"COUNTER", dbLong, 4},   {"BIGINT", dbLong, 4},
        {"CURRENCY", dbCurrency, 8}, {"money", dbCurrency, 8}, {"DOUBLE", dbDouble, 8},
        {"FLOAT", dbDouble, 8},      {"REAL", dbDouble, 8},    {"NUMERIC", dbDouble, 8},
        {"DATE", dbDate, 8},         {"DATETIME", dbDate, 8},  {"timestamp", dbDate, 8},
        {"MEMO", dbMemo, 0},         {"LONGTEXT", dbMemo, 0},  {"NOTE", dbMemo, 0},
        {"TEXT", dbMemo, 0},         {"TEXT(50)", dbText, 50}, {"text ( 7 )", dbText, 7},
        {"VARCHAR(30)", dbText, 30}, {"CHAR", dbText, 255},    {"CHARACTER(2)", dbText, 2},
        {"BLOB", dbMemo, 0},
    };
    QStringList columns;
    for (size_t i = 0; i < std::size(cases); ++i)
        columns.append(QStringLiteral("\"C%1\" %2").arg(i).arg(QLatin1String(cases[i].declared)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("types.mdb"));
    workspace().createDatabase(path, QStringLiteral("CREATE TABLE T (%1);").arg(columns.join(QStringLiteral(", "))),
                               QStringLiteral("pwd"));
    auto db = workspace().openDatabase(path, false, false, QStringLiteral(";PWD=pwd"));
    auto table = db->tableDef(QStringLiteral("T"));
    ASSERT_EQ(table.fieldCount(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].declared);
        const Field f = table.field(QStringLiteral("C%1").arg(i));
        EXPECT_EQ(f.type, cases[i].type);
        EXPECT_EQ(f.size, cases[i].size);
        // What the program writes for that type reads back as the same type.
        const Field again = Field::fromDeclaredType(f.name, f.declaredType());
        EXPECT_EQ(again.type, f.type);
        EXPECT_EQ(again.size, f.size);
    }
}
