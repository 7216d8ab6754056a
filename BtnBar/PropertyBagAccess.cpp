/*
 * Forwards property reads and writes by name to the host's bag object through Qt's late-bound
 * invokeMethod, and converts values into the stored types. The whole-number conversions share one
 * helper that turns Booleans, trimmed text and other numeric variants into a double, rounds it and
 * checks it against the target's range. Failures throw AutomationError: NoSuchMember when there is
 * no bag or the call cannot be made, TypeMismatch when a value yields no finite number, and
 * Overflow when the rounded number is out of range.
 */
#include "BtnBar/PropertyBagAccess.h"

#include "BtnBar/AutomationError.h"
#include "BtnBar/BarRounding.h"

#include <cmath>
#include <limits>

QVariant PropertyBagAccess::read(const QString &name, const QVariant &defaultValue) const
{
    QVariant result;
    // A null bag and a failed invocation (no such method, or a signature that does not match) both
    // throw NoSuchMember; result is only meaningful after a successful call.
    if (!m_bag ||
        !QMetaObject::invokeMethod(m_bag, "ReadProperty", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QString, name), Q_ARG(QVariant, defaultValue)))
        throw AutomationError(AutomationError::NoSuchMember);
    return result;
}

void PropertyBagAccess::write(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    if (!m_bag || !QMetaObject::invokeMethod(m_bag, "WriteProperty", Qt::DirectConnection, Q_ARG(QString, name),
                                             Q_ARG(QVariant, value), Q_ARG(QVariant, defaultValue)))
        throw AutomationError(AutomationError::NoSuchMember);
}

namespace {
qint64 toWhole(const QVariant &value, qint64 lo, qint64 hi)
{
    double number = 0;
    bool ok = false;
    if (value.typeId() == QMetaType::Bool) {
        // True becomes -1, the all-bits-set value, and false becomes 0.
        number = value.toBool() ? -1 : 0;
        ok = true;
    } else if (value.typeId() == QMetaType::QString) {
        // Text is trimmed first, so " 12 " converts to 12; text that is not a number leaves ok
        // false and throws TypeMismatch.
        number = value.toString().trimmed().toDouble(&ok);
    } else if (value.isValid() && !value.isNull()) {
        number = value.toDouble(&ok);
    }
    // An invalid or null variant never sets ok, so it throws TypeMismatch rather than becoming 0;
    // infinity and NaN are refused the same way.
    if (!ok || !std::isfinite(number))
        throw AutomationError(AutomationError::TypeMismatch);
    // nearbyint uses the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
    // 4. The range check runs on the rounded value, so 32767.6 becomes 32768 and overflows for
    // toInt16.
    const double rounded = std::nearbyint(number);
    if (rounded < double(lo) || rounded > double(hi))
        throw AutomationError(AutomationError::Overflow);
    return qint64(rounded);
}
} // namespace

short PropertyBagAccess::toInt16(const QVariant &value)
{
    return short(toWhole(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

qint32 PropertyBagAccess::toInt32(const QVariant &value)
{
    // A colour written as its unsigned bit pattern is taken as that pattern.
    if (value.typeId() == QMetaType::UInt)
        return qint32(value.toUInt());
    // Every other type goes through the range check, so 4294967295 held as a qint64 or a double
    // overflows, unlike the same value held as UInt.
    return qint32(toWhole(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

bool PropertyBagAccess::toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // "True" and "False" match in any case. Other text falls through to the numeric parse, so
        // "-1" is true and "yes" throws TypeMismatch.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // Numbers are rounded before the test, so 0.4 is false and 0.6 is true.
    return toWhole(value, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2) != 0;
}

QString PropertyBagAccess::toText(const QVariant &value)
{
    // Invalid or null values become an empty string, not an error.
    if (!value.isValid() || value.isNull())
        return QString();
    // Booleans are spelled "True" or "False", the same words toBoolean accepts.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (!value.canConvert<QString>())
        throw AutomationError(AutomationError::TypeMismatch);
    return value.toString();
}
