/*
 * Adapts a data control's current recordset row to RowAccess. Every operation goes through
 * attempt, which turns a thrown dao::Error into a false result with a stored number and text, and
 * clears both on success.
 */
#include "core/DataControlRow.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

DataControlRow::DataControlRow(dao::DataControl &control)
    : m_control(control)
{
}

// Const with mutable error fields, so the const value() read can still record a failure.
template<typename Action>
bool DataControlRow::attempt(Action action) const
{
    try {
        action(*m_control.recordset());
        m_errorNumber = 0;
        m_errorText.clear();
        return true;
    } catch (const dao::Error &error) {
        m_errorNumber = error.number();
        m_errorText = error.description();
        return false;
    }
}

QVariant DataControlRow::value(const QString &field) const
{
    QVariant result;
    attempt([&](dao::Recordset &rs) { result = rs.value(field); });
    return result;
}

bool DataControlRow::edit()
{
    return attempt([](dao::Recordset &rs) { rs.edit(); });
}

bool DataControlRow::setValue(const QString &field, const QVariant &value)
{
    return attempt([&](dao::Recordset &rs) { rs.setValue(field, value); });
}

bool DataControlRow::update()
{
    return attempt([](dao::Recordset &rs) { rs.update(); });
}

void DataControlRow::cancelUpdate()
{
    attempt([](dao::Recordset &rs) {
        // Cancelling is skipped when no edit is pending, so calling it after a failed edit() does
        // nothing.
        if (rs.editMode() != dao::Recordset::dbEditNone)
            rs.cancelUpdate();
    });
}
