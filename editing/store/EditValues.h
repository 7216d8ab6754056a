#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Prices and purchase dates as the CD fields show and read them. What is shown
// reads back as the same value: a price in the locale's currency form, a date in
// the locale's short form with a four-digit year.
namespace EditValues {

// The currency sign shown before prices ("$" where the locale names none).
QString currencySymbol();
// "$12.50"; "" for Null.
QString priceText(const QVariant &amount);
// The amount of a typed or shown price: plain numbers, the currency form with its
// sign and group separators; nothing when the text is not a number.
std::optional<double> parsePrice(const QString &text);

// The locale's short date format with the year in four digits.
QString shortDateFormat();
QString dateText(const QVariant &date);
// A date in the short form shown, the same with a two-digit year (years below 30
// are this century), or ISO; nothing when the text is no valid date.
std::optional<QDate> parseDate(const QString &text);

// A whole or decimal number as typed ("7", "-5", "7.5"); nothing otherwise.
std::optional<double> parseNumber(const QString &text);

} // namespace EditValues
