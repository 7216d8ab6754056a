/*
 * Adapts a Properties row to the text-rule options interface.
 */
#include "core/PropertiesTextOptions.h"

#include "core/RowAccess.h"

namespace {
bool isOn(const QVariant &value)
{
    // A missing field (invalid variant) and Null both count as off; otherwise toBool decides, so a
    // stored 0 or false is off.
    return !value.isNull() && value.isValid() && value.toBool();
}
} // namespace

PropertiesTextOptions::PropertiesTextOptions(const RowAccess &properties)
    : m_properties(properties)
{
}

bool PropertiesTextOptions::firstCap() const
{
    return isOn(m_properties.value(QStringLiteral("FirstCap")));
}

bool PropertiesTextOptions::sortDisplay() const
{
    return isOn(m_properties.value(QStringLiteral("Sort Display")));
}
