/*
 * Finds fields by name without regard to letter case, and quotes identifiers in double quotes for
 * generated SQL.
 */
#include "platform/dao/TableInfo.h"

namespace dao::detail {

int TableInfo::indexOf(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString quoteId(const QString &name)
{
    QString s = name;
    // Example: my"col becomes "my""col".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace dao::detail
