/*
 * Tests the numeric boxes of the Properties screen and turns their text into the number that is
 * stored. readNumber takes only a plain decimal with a finite value. problem builds the message
 * for empty, non-numeric or out-of-range text. storedValue rounds a text that has passed to a
 * whole number.
 */
#include "mainwindow/options/NumberBoxRules.h"

#include "platform/desktop/Rounding.h"

#include <QRegularExpression>

#include <cmath>

namespace NumberBoxRules {

const QList<NumberBoxRule> &all()
{
    static const QList<NumberBoxRule> rules = {
        {QStringLiteral("txtIntroSecs"), QStringLiteral("Intro"), QStringLiteral("Intro Seconds"), 1, 30},
        {QStringLiteral("txtSkipSecs"), QStringLiteral("Skip"), QStringLiteral("Skip Seconds"), 2, 15},
        {QStringLiteral("txtDefaultSlots"), QStringLiteral("Default Slots"), QStringLiteral("Default Slots"), 5, 999},
    };
    return rules;
}

std::optional<double> readNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberBoxRules

QString NumberBoxRule::problem(const QString &text) const
{
    if (text.isEmpty())
        return name + QStringLiteral(" is required.");
    const std::optional<double> value = NumberBoxRules::readNumber(text);
    // The range test uses the unrounded value: for Intro (1 to 30), "30.4" passes and is stored as
    // 30, while "0.6" fails even though it would round to 1.
    if (!value || *value < minimum || *value > maximum)
        return name + QStringLiteral(" must be a number between ") + QString::number(minimum) +
               QStringLiteral(" and ") + QString::number(maximum) + QStringLiteral(".");
    return QString();
}

int NumberBoxRule::storedValue(const QString &text) const
{
    // Text that cannot be read stores 0. With half-to-even rounding, "2.5" stores 2 and "3.5"
    // stores 4.
    return int(roundHalfEven(NumberBoxRules::readNumber(text).value_or(0)));
}
