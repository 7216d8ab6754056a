/*
 * Keeps a row in memory behind RowAccess. edit() opens a write, setValue stages a value and
 * records its field, update() copies the staged values into fields, and cancelUpdate() drops them.
 * Flags make the edit, the update or one named field fail, so callers' failure paths can be
 * exercised.
 */
#pragma once

#include "core/RowAccess.h"

#include <QHash>
#include <QStringList>

// A row in memory: field values, the order of writes, and failures on demand.
class FakeRow : public RowAccess
{
public:
    QHash<QString, QVariant> fields;
    QStringList writeOrder;
    bool failEdit = false;
    bool failUpdate = false;
    QString failField;
    bool editing = false;
    int updates = 0;
    int cancels = 0;

    QVariant value(const QString &field) const override { return fields.value(field); }
    bool edit() override
    {
        if (failEdit)
            return false;
        editing = true;
        m_pending.clear();
        return true;
    }
    bool setValue(const QString &field, const QVariant &value) override
    {
        // Outside an edit, or for failField, the value is neither staged nor added to writeOrder.
        if (!editing || field == failField)
            return false;
        m_pending.insert(field, value);
        writeOrder.append(field);
        return true;
    }
    bool update() override
    {
        // A failed update leaves fields untouched and keeps the staged values, with editing still
        // true.
        if (failUpdate)
            return false;
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            fields.insert(it.key(), it.value());
        editing = false;
        ++updates;
        return true;
    }
    void cancelUpdate() override
    {
        m_pending.clear();
        editing = false;
        ++cancels;
    }
    // The same text is returned whatever failed.
    QString errorText() const override { return QStringLiteral("database is locked"); }

private:
    QHash<QString, QVariant> m_pending;
};
