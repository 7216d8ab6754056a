#pragma once

// The two options the text rules follow, read afresh at every call:
// FirstCap ("Capitalize words with FirstCap") and Sort Display
// ("Display items with SmartTitle").
class TextRuleOptions
{
public:
    virtual ~TextRuleOptions() = default;

    virtual bool firstCap() const = 0;
    virtual bool sortDisplay() const = 0;
};
