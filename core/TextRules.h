#pragma once

#include <QString>

class AppState;
class TextRuleOptions;

// The text rules as the windows call them, over the shared EntryText and
// StoredTitle, with the options read at each call.
//   state.EntryText = typed;  rules.Apply_SmartTitle();  key = state.StoredTitle;
class TextRules
{
public:
    TextRules(AppState &state, const TextRuleOptions &options);

    // Clean-up and FirstCap: the text is changed in place and returned.
    QString Apply_FirstCap(QString &text) const;
    // EntryText -> EntryText with apostrophes for double quotes, StoredTitle.
    void Apply_SmartTitle() const;
    // txtFirst, txtLast -> StoredTitle; EntryText gets apostrophes for double quotes.
    void Build_Artist_Display(const QString &txtFirst, const QString &txtLast) const;

private:
    AppState &m_state;
    const TextRuleOptions &m_options;
};
