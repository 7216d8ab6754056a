#pragma once

#include "platform/dao/Field.h"

#include <QVariant>

struct sqlite3_stmt;

namespace dao {

// Converts values between the program's QVariants and what a field stores.
//   Boolean   stored 0/1; Null is stored as 0 (a Boolean is never Null); read as bool.
//   Integer,
//   Long      whole numbers; a fraction is rounded to the nearest whole number, halves to even
//             (2.5 -> 2, 3.5 -> 4), as the old engine's conversion did; out of range: 3349.
//   Currency  rounded to ten-thousandths (halves to even) and stored as that exact decimal's
//             nearest double; read back rounded to ten-thousandths, so it is exact to 4 places.
//   Date      ISO text "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" with a time; read as QDate or QDateTime.
//   Text      longer than the field's size: 3163. Memo has no limit.
// Text that is not a number or date for a numeric or date field: 3421.
class ValueConverter
{
public:
    static QVariant toStorage(const Field &field, const QVariant &value);
    static QVariant fromColumn(sqlite3_stmt *stmt, int column, int type);
    // Converts a value already in storage form (as toStorage returns) into the read form.
    static QVariant fromStorage(const QVariant &stored, int type);
};

} // namespace dao
