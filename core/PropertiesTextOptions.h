#pragma once

#include "core/TextRuleOptions.h"

class RowAccess;

// The text-rule options read from the Properties row at each call
// (fields "FirstCap" and "Sort Display"; a Null field counts as off).
class PropertiesTextOptions : public TextRuleOptions
{
public:
    explicit PropertiesTextOptions(const RowAccess &properties);

    bool firstCap() const override;
    bool sortDisplay() const override;

private:
    const RowAccess &m_properties;
};
