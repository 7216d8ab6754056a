/*
 * Applies TitleText's functions to the shared AppState fields. Both options are read from
 * TextRuleOptions at each call, so a changed setting takes effect on the next call.
 */
#include "core/TextRules.h"

#include "core/AppState.h"
#include "core/TextRuleOptions.h"
#include "core/TitleText.h"

TextRules::TextRules(AppState &state, const TextRuleOptions &options)
    : m_state(state)
    , m_options(options)
{
}

QString TextRules::Apply_FirstCap(QString &text) const
{
    text = TitleText::firstCap(text, m_options.firstCap());
    return text;
}

void TextRules::Apply_SmartTitle() const
{
    // EntryText itself is rewritten, and not only the stored form, so anything that reads it
    // afterwards sees apostrophes too.
    m_state.EntryText = TitleText::replaceQuotes(m_state.EntryText);
    m_state.StoredTitle = TitleText::smartTitle(m_state.EntryText, m_options.sortDisplay(), m_options.firstCap());
}

void TextRules::Build_Artist_Display(const QString &txtFirst, const QString &txtLast) const
{
    m_state.EntryText = TitleText::replaceQuotes(m_state.EntryText);
    m_state.StoredTitle = TitleText::artistDisplay(txtFirst, txtLast, m_options.sortDisplay(), m_options.firstCap());
}
