#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QString>
#include <QVariantMap>
#include <exception>

// A numbered automation error of the bar. Raised inside the library as a C++
// exception; public entry points catch it and record it (AutomationErrorSlot) so
// that it never crosses the plugin boundary or a Qt event handler.
class TAVRINE_EXPORT AutomationError : public std::exception
{
public:
    enum Number
    {
        InvalidArgument = 5, // key not present
        Overflow = 6,
        SubscriptOutOfRange = 9, // position outside a collection
        TypeMismatch = 13,
        NoSuchMember = 438,
        DuplicateKey = 457,
        InvalidPicture = 481,
    };

    explicit AutomationError(int number, QString description = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    // The standard text of an error number used by the bar.
    static QString standardText(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// The error recorded by the last public entry point of one automation object.
class TAVRINE_EXPORT AutomationErrorSlot
{
public:
    void clear()
    {
        m_number = 0;
        m_description.clear();
    }
    void record(const AutomationError &error);
    // {"number": int, "description": QString}; number 0 when the last call succeeded.
    QVariantMap take();

    // Runs body, recording an automation error it raises; returns false then.
    template<typename F>
    bool guard(F &&body)
    {
        clear();
        try {
            body();
            return true;
        } catch (const AutomationError &error) {
            record(error);
            return false;
        }
    }

private:
    int m_number = 0;
    QString m_description;
};
