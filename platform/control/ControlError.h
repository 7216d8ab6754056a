#pragma once

#include <QString>
#include <stdexcept>

// A numbered automation error raised on the host's side of a control: either
// recorded by the control and handed over by LateBoundObject, or found by the
// wrapper itself (no such member 438, type mismatch 13, overflow 6, control
// cannot be created 429).
class ControlError : public std::runtime_error
{
public:
    enum Number
    {
        Overflow = 6,
        TypeMismatch = 13,
        CannotCreateControl = 429,
        NoSuchMember = 438,
        ArgumentNotOptional = 449,
        ObjectRequired = 424,
        InvalidArgumentCount = 450,
    };

    ControlError(int number, const QString &description)
        : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString())
        , m_number(number)
        , m_description(description)
    {
    }

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};
