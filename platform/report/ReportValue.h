#pragma once

#include <QString>
#include <QVariant>

#include <QtGlobal>

// The kinds of value a report column holds, and their one text form.
enum class FieldType
{
    Text,
    Integer,
    Number,
    Currency,
    Date,
    Boolean
};

namespace ReportValue {

// Exact currency: the stored amount in ten-thousandths (the engine keeps four places).
qint64 currencyUnits(const QVariant &value);
// "1234.50": two decimals, "." as separator, halves rounded away from zero; no grouping.
QString currencyText(qint64 tenThousandths);
// "YYYY-MM-DD" of a date stored as ISO text (a time part is dropped) or a QDate/QDateTime.
QString dateText(const QVariant &value);
// The value as a report or an export shows it; Null gives "".
QString text(FieldType type, const QVariant &value);

} // namespace ReportValue
