/*
 * Converts between field type numbers and declared column types, in both directions, and gives
 * each type its storage size. fromDeclaredType accepts many spellings of each type and falls back
 * to Memo. Feeding the text from declaredType back into fromDeclaredType returns the same type.
 */
#include "platform/dao/Field.h"

#include <QRegularExpression>

namespace dao {

QString Field::declaredType() const
{
    switch (type) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATE");
    case dbMemo: return QStringLiteral("LONGTEXT"); // TEXT affinity: digits stay text
    // Text and any unknown type number become sized text; a size of 0 or less is written as
    // TEXT(255).
    default: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    }
}

int Field::defaultSize(int type, int textSize)
{
    switch (type) {
    case dbBoolean: return 1;
    case dbInteger: return 2;
    case dbLong: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    case dbMemo: return 0;
    default: return textSize;
    }
}

Field Field::fromDeclaredType(const QString &name, const QString &declared)
{
    // Captures the leading word and an optional count in parentheses, and ignores the rest. For
    // example, "varchar ( 40 ) NOT NULL" gives base VARCHAR and n 40. An empty declaration does
    // not match, so base is empty.
    static const QRegularExpression sized(QStringLiteral("^\\s*(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    Field f;
    f.name = name;
    const auto m = sized.match(declared);
    const QString base = m.captured(1).toUpper();
    const int n = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    // A bare TEXT without a size means Memo, while VARCHAR, CHAR or CHARACTER without one is Text
    // of 255. Unknown or empty types fall back to Memo.
    if (base == u"BOOLEAN" || base == u"BIT" || base == u"YESNO" || base == u"LOGICAL")
        f.type = dbBoolean;
    else if (base == u"SHORT" || base == u"SMALLINT" || base == u"INTEGER2")
        f.type = dbInteger;
    else if (base == u"LONG" || base == u"INTEGER" || base == u"INT" || base == u"COUNTER" || base == u"BIGINT")
        f.type = dbLong;
    else if (base == u"CURRENCY" || base == u"MONEY")
        f.type = dbCurrency;
    else if (base == u"DOUBLE" || base == u"FLOAT" || base == u"REAL" || base == u"NUMERIC")
        f.type = dbDouble;
    else if (base == u"DATE" || base == u"DATETIME" || base == u"TIMESTAMP")
        f.type = dbDate;
    else if (base == u"MEMO" || base == u"LONGTEXT" || base == u"NOTE")
        f.type = dbMemo;
    else if (base == u"TEXT" || base == u"VARCHAR" || base == u"CHAR" || base == u"CHARACTER")
        f.type = n > 0 || base != u"TEXT" ? dbText : dbMemo;
    else
        f.type = dbMemo;
    // n only matters for Text, since every other type takes its fixed size. For example, TEXT(50)
    // gives 50 and LONG gives 4.
    f.size = defaultSize(f.type, n > 0 ? n : 255);
    return f;
}

} // namespace dao
