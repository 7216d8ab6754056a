/*
 * Builds the bar's numbered errors and keeps the last one. The constructor supplies the standard
 * text for an empty description, and AutomationErrorSlot stores the error so a caller reads it
 * once through take.
 */
#include "BtnBar/AutomationError.h"

AutomationError::AutomationError(int number, QString description)
    : m_number(number)
    , m_description(description.isEmpty() ? standardText(number) : std::move(description))
    , m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

QString AutomationError::standardText(int number)
{
    switch (number) {
    case InvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case NoSuchMember: return QStringLiteral("Object doesn't support this property or method");
    case DuplicateKey: return QStringLiteral("This key is already associated with an element of this collection");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void AutomationErrorSlot::record(const AutomationError &error)
{
    m_number = error.number();
    m_description = error.description();
}

QVariantMap AutomationErrorSlot::take()
{
    QVariantMap result{{QStringLiteral("number"), m_number}, {QStringLiteral("description"), m_description}};
    // Cleared after copying, so a second take without a new error reports number 0 and an empty
    // description.
    clear();
    return result;
}
