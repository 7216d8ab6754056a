/*
 * Names are looked up by a linear, case-insensitive scan that returns the first match.
 * WriteProperty writes through append, which replaces in place, so writing the same name twice
 * keeps one entry.
 */
#include "platform/control/ControlPropertyBag.h"

int ControlPropertyBag::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant ControlPropertyBag::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_entries[size_t(i)].value;
}

QVariant ControlPropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const int i = indexOf(name);
    return i < 0 ? defaultValue : m_entries[size_t(i)].value;
}

void ControlPropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    const int i = indexOf(name);
    // A value equal to a valid default removes any stored entry: writing 0 with default 0 stores
    // nothing, and ReadProperty with default 0 gives 0.
    if (defaultValue.isValid() && value == defaultValue) {
        if (i >= 0)
            m_entries.erase(m_entries.begin() + i);
        return;
    }
    append(name, value);
}

void ControlPropertyBag::append(const QString &name, const QVariant &value)
{
    const int i = indexOf(name);
    // An existing name keeps its place in the order; only its value changes.
    if (i >= 0)
        m_entries[size_t(i)].value = value;
    else
        m_entries.push_back({name, value});
}
