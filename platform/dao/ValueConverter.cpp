/*
 * Converts values between the program's QVariants and the form each field type stores in SQLite.
 * toStorage checks and converts a value before it is written, throwing conversion, overflow or
 * field-too-small errors that name the field. fromStorage and fromColumn turn a stored value, or a
 * column of a stepped statement, into the read form for a field type. Shared helpers parse numbers
 * and dates and round currency, so writes and reads agree on the same forms.
 */
#include "platform/dao/ValueConverter.h"

#include "platform/dao/Error.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace dao {

namespace {

bool toNumber(const QVariant &v, double &out)
{
    switch (v.typeId()) {
    case QMetaType::Bool: out = v.toBool() ? -1.0 : 0.0; return true; // the old engine's True is -1
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    // Numeric types convert directly; NaN and infinities are refused.
    case QMetaType::UChar: out = v.toDouble(); return std::isfinite(out);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Strings are trimmed and parsed in the C locale, so " 3.5 " is accepted but "3,5" is not.
        out = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        return ok && std::isfinite(out);
    }
    default: return false;
    }
}

QVariant wholeNumber(const Field &f, const QVariant &v, qint64 lo, qint64 hi)
{
    // Integer variants are range-checked exactly, without passing through double.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        const qint64 n = v.toLongLong();
        if (n < lo || n > hi)
            throw Error::make(ErrorCode::NumericOverflow, f.name);
        return QVariant(n);
    }
    double d = 0;
    if (!toNumber(v, d))
        throw Error::make(ErrorCode::ConversionError, f.name);
    const double r = std::nearbyint(d); // current rounding mode: to nearest, halves to even
    // Example: for an Integer field, 32767.4 rounds to 32767 and fits, while 32767.6 rounds to
    // 32768 and throws NumericOverflow.
    if (r < double(lo) || r > double(hi))
        throw Error::make(ErrorCode::NumericOverflow, f.name);
    return QVariant(qint64(r));
}

QVariant dateText(const Field &f, const QVariant &v)
{
    QDateTime dt;
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            throw Error::make(ErrorCode::ConversionError, f.name);
        // A valid date is stored as yyyy-MM-dd text; an invalid QDate is a conversion error.
        return d.toString(Qt::ISODate);
    }
    case QMetaType::QDateTime: dt = v.toDateTime(); break;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // Date-only text is tried first, then an ISO date-time, then the space-separated form.
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d.toString(Qt::ISODate);
        dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    default: break;
    }
    if (!dt.isValid())
        throw Error::make(ErrorCode::ConversionError, f.name);
    // A date-time at exactly midnight is stored as a date only, so it stores the same text as the
    // plain QDate.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double roundCurrency(double d)
{
    // Example: 1.23456 times 10000 is 12345.6, which rounds to 12346, giving 1.2346.
    return std::nearbyint(d * 10000.0) / 10000.0;
}

QVariant dateFromText(const QString &s)
{
    // Only ten-character text is tried as a plain date; text that parses as neither a date nor a
    // date-time is returned unchanged.
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d;
    }
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt.isValid() ? QVariant(dt) : QVariant(s);
}

} // namespace

QVariant ValueConverter::toStorage(const Field &f, const QVariant &value)
{
    if (f.type == dbBoolean) {
        // A Null Boolean stores 0, so a Boolean field never holds Null.
        if (value.isNull())
            return QVariant(qint64(0));
        // After trimming and lowering, true, yes and on map to 1, while false, no, off and empty
        // text map to 0. Other text falls through to number parsing, where "2" is true and "abc"
        // is a conversion error.
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == u"true" || s == u"yes" || s == u"on")
                return QVariant(qint64(1));
            if (s == u"false" || s == u"no" || s == u"off" || s.isEmpty())
                return QVariant(qint64(0));
        }
        double d = 0;
        if (!toNumber(value, d))
            throw Error::make(ErrorCode::ConversionError, f.name);
        // Any nonzero number stores 1, including the -1 that toNumber gives for true.
        return QVariant(qint64(d != 0.0 ? 1 : 0));
    }
    if (value.isNull())
        return QVariant();
    switch (f.type) {
    // Integer keeps the 16-bit signed range and Long the 32-bit signed range.
    case dbInteger: return wholeNumber(f, value, -32768, 32767);
    case dbLong: return wholeNumber(f, value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case dbCurrency:
    case dbDouble: {
        double d = 0;
        if (!toNumber(value, d))
            throw Error::make(ErrorCode::ConversionError, f.name);
        if (f.type == dbCurrency) {
            // A currency value beyond this magnitude overflows; within it, the value is rounded to
            // ten-thousandths.
            if (std::fabs(d) > 922337203685477.0)
                throw Error::make(ErrorCode::NumericOverflow, f.name);
            d = roundCurrency(d);
        }
        return QVariant(d);
    }
    case dbDate: return dateText(f, value);
    default: {
        QString s;
        // A Boolean becomes "True" or "False", and dates take the same text form a Date field
        // stores.
        if (value.typeId() == QMetaType::Bool)
            s = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            s = dateText(f, value).toString();
        else if (value.canConvert<QString>())
            s = value.toString();
        else
            throw Error::make(ErrorCode::ConversionError, f.name);
        // The limit counts QString characters and applies only to Text; Memo and any other type
        // reaching this branch have no limit.
        if (f.type == dbText && s.size() > f.size)
            throw Error::make(ErrorCode::FieldTooSmall, f.name);
        return s;
    }
    }
}

QVariant ValueConverter::fromStorage(const QVariant &stored, int type)
{
    if (stored.isNull())
        return type == dbBoolean ? QVariant(false) : QVariant();
    switch (type) {
    case dbBoolean: return QVariant(stored.toLongLong() != 0);
    case dbInteger:
    case dbLong:
        // Stored integers read back as int; any other stored type is returned as it is.
        if (stored.typeId() == QMetaType::LongLong)
            return QVariant(int(stored.toLongLong()));
        return stored;
    case dbCurrency:
        // Text stored in a numeric column is returned unchanged rather than converted.
        if (stored.typeId() == QMetaType::QString)
            return stored;
        return QVariant(roundCurrency(stored.toDouble()));
    case dbDouble:
        if (stored.typeId() == QMetaType::QString)
            return stored;
        return QVariant(stored.toDouble());
    case dbDate: return dateFromText(stored.toString());
    default: return stored.toString();
    }
}

QVariant ValueConverter::fromColumn(sqlite3_stmt *stmt, int column, int type)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return type == dbBoolean ? QVariant(false) : QVariant();
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(stmt, column);
        switch (type) {
        case dbBoolean: return QVariant(n != 0);
        case dbInteger:
        case dbLong: return QVariant(int(n));
        case dbCurrency:
        case dbDouble: return QVariant(double(n));
        case dbText:
        // Numbers in a Text or Memo column read back as text; floats use 15 significant digits.
        case dbMemo: return QVariant(QString::number(n));
        default: return QVariant(n);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, column);
        if (type == dbCurrency)
            return QVariant(roundCurrency(d));
        if (type == dbText || type == dbMemo)
            return QVariant(QString::number(d, 'g', 15));
        return QVariant(d);
    }
    default: {
        // Text and blob columns are read as UTF-8 text, and a Date field's text is parsed back
        // into a QDate or QDateTime where it matches.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const QString s = QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
        if (type == dbDate)
            return dateFromText(s);
        return QVariant(s);
    }
    }
}

} // namespace dao
