#pragma once

#include <QString>
#include <QVariant>

namespace dao {

// Field type numbers, as the old engine numbered them.
enum FieldType : int
{
    dbBoolean = 1,
    dbInteger = 3,  // 16-bit whole number
    dbLong = 4,     // 32-bit whole number
    dbCurrency = 5, // exact to ten-thousandths
    dbDouble = 7,
    dbDate = 8,
    dbText = 10, // sized text
    dbMemo = 12, // unsized text
};

// One field of a table or of a recordset. The type and size come from the column's declared
// type in the schema (TEXT(50), LONG, SHORT, BOOLEAN, CURRENCY, DATE, DOUBLE, LONGTEXT for Memo).
struct Field
{
    QString name;
    int type = dbText;
    int size = 0;          // characters for Text, bytes otherwise, 0 for Memo
    bool required = false; // NOT NULL; a required Text field also refuses the empty text
    bool inKey = false;    // part of the primary key
    int ordinal = 0;
    QVariant defaultValue; // what a new row gets when the field is not set

    // The declared column type for this field's type and size.
    QString declaredType() const;

    // Type and size from a declared column type.
    static Field fromDeclaredType(const QString &name, const QString &declared);
    static int defaultSize(int type, int textSize = 255);
    static bool isText(int type) { return type == dbText || type == dbMemo; }
};

} // namespace dao
