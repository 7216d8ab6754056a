#pragma once

#include <QString>
#include <QVariant>

// One row of a table as the shared routines need it: read a field by name, and
// edit, assign and store the row. The main window wires it to its data control on
// the row (Properties, Appearance). A Null field reads as a null QVariant.
// Writers return false on failure and leave the reason in errorText().
class RowAccess
{
public:
    virtual ~RowAccess() = default;

    virtual QVariant value(const QString &field) const = 0;

    virtual bool edit() = 0;
    virtual bool setValue(const QString &field, const QVariant &value) = 0;
    virtual bool update() = 0;
    virtual void cancelUpdate() = 0;

    virtual QString errorText() const = 0;
};
