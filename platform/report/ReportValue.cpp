/*
 * Turns stored values into report text: currency through exact ten-thousandth units, dates as ISO
 * day text, numbers without a needless fraction, booleans as True or False.
 */
#include "platform/report/ReportValue.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace ReportValue {

qint64 currencyUnits(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    // Whole numbers are whole amounts: 12 becomes 120000.
    case QMetaType::UInt: return value.toLongLong() * 10000;
    // Other values go through double and round to the nearest unit: 12.345 gives 123450.
    default: return std::llround(value.toDouble() * 10000.0);
    }
}

QString currencyText(qint64 units)
{
    const bool negative = units < 0;
    // Adding one before and after negating keeps the most negative qint64 from overflowing.
    quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    // Two decimals from four: halves away from zero.
    quint64 cents = magnitude / 100 + ((magnitude % 100) >= 50 ? 1 : 0);
    QString out = QString::number(cents / 100) + QLatin1Char('.') +
                  QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // Amounts that round to 0.00 get no minus sign.
    if (negative && cents != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString dateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    return value.toString().left(10);
}

QString text(FieldType type, const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Text: return value.toString();
    case FieldType::Integer: return QString::number(value.toLongLong());
    case FieldType::Number: {
        const double d = value.toDouble();
        // Whole values below 1e15 print without exponent or fraction: 3.0 gives "3".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case FieldType::Currency: return currencyText(currencyUnits(value));
    case FieldType::Date: return dateText(value);
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return value.toString();
}

} // namespace ReportValue
