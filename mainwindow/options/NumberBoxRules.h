#pragma once

#include <QList>
#include <QString>

#include <optional>

// The three numeric settings of the Properties screen and how a typed value is
// tested: the box's name, the field it is stored in and its range, both ends
// included. A value is a plain decimal number (blanks around it, an optional sign,
// digits with an optional fraction); it is stored rounded to a whole number, a
// half to the even neighbour.
struct NumberBoxRule
{
    QString box;   // "txtIntroSecs"
    QString field; // "Intro"
    QString name;  // "Intro Seconds", as the messages call it
    int minimum;
    int maximum;

    // The message for a text that fails this box's test; empty when it passes.
    QString problem(const QString &text) const;
    // The whole number stored for a text that passed.
    int storedValue(const QString &text) const;
};

namespace NumberBoxRules {

// Intro, Skip and Default Slots, in the order they are tested.
const QList<NumberBoxRule> &all();

// The numeric value of a typed text, or nothing when it is not a number.
std::optional<double> readNumber(const QString &text);

} // namespace NumberBoxRules
