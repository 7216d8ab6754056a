/*
 * Converts prices and dates between stored values and the text the CD fields show, using the
 * current locale, with a fallback at each step so that shown text parses back.
 */
#include "editing/store/EditValues.h"

#include <QLocale>
#include <QRegularExpression>

namespace EditValues {

QString currencySymbol()
{
    const QString symbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    // A locale with no sign, or with only the generic currency sign U+00A4, shows "$" instead.
    return symbol.isEmpty() || symbol == QStringLiteral("\u00a4") ? QStringLiteral("$") : symbol;
}

QString priceText(const QVariant &amount)
{
    if (amount.isNull() || !amount.isValid())
        return QString();
    bool ok = false;
    const double value = amount.toDouble(&ok);
    if (!ok)
        return amount.toString();
    return QLocale().toCurrencyString(value, currencySymbol(), 2);
}

std::optional<double> parseNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parsePrice(const QString &text)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    bool negative = false;
    // Parentheses mark a negative amount: in a comma-grouping locale, "($1,234.50)" loses them,
    // then its signs and separators, leaving "1234.50", which parses to 1234.5 and is negated.
    if (plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'))) {
        negative = true;
        plain = plain.mid(1, plain.size() - 2);
    }
    plain.remove(currencySymbol());
    const QString localSymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    if (!localSymbol.isEmpty())
        plain.remove(localSymbol);
    plain.remove(QLocale().groupSeparator());
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    std::optional<double> value = parseNumber(plain);
    if (value && negative)
        *value = -*value;
    return value;
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // For a format such as "M/d/yy" this gives "M/d/yyyy"; a format that already holds "yyyy" is
    // left alone.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString dateText(const QVariant &date)
{
    if (date.isNull() || !date.isValid())
        return QString();
    QDate d = date.toDate();
    if (!d.isValid())
        d = QDate::fromString(date.toString().left(10), Qt::ISODate);
    return d.isValid() ? QLocale().toString(d, shortDateFormat()) : date.toString();
}

std::optional<QDate> parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString longYear = shortDateFormat();
    QDate d = QLocale().toDate(trimmed, longYear);
    // A year below 100 means the four-digit format read a two-digit year ("05" as year 5), so the
    // two-digit form is tried next.
    if (d.isValid() && d.year() >= 100)
        return d;
    QString shortYear = longYear;
    shortYear.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    d = QLocale().toDate(trimmed, shortYear);
    if (d.isValid()) {
        // A two-digit year reads as the nearest century, not the 1900s only.
        if (d.year() < 1930)
            d = d.addYears(100);
        return d;
    }
    d = QDate::fromString(trimmed, Qt::ISODate);
    if (d.isValid())
        return d;
    return std::nullopt;
}

} // namespace EditValues
