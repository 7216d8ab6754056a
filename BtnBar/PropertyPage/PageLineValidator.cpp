#include "BtnBar/PropertyPage/PageLineValidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool breaksTheLine(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029': return true;
    default: return false;
    }
}

// Line breaks and tabs as blanks (a CR LF pair as one); pos keeps standing after the same character.
QString flattened(const QString &text, int &pos)
{
    QString out;
    out.reserve(text.size());
    int newPos = pos;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            if (i < pos)
                --newPos;
        }
        out += breaksTheLine(text[i]) ? QChar(u' ') : text[i];
    }
    pos = newPos;
    return out;
}

// The end of the whole characters that start at from and end at most at to.
qsizetype wholeCharactersEnd(const QString &text, qsizetype from, qsizetype to)
{
    if (to >= text.size())
        return text.size();
    if (to <= from)
        return from;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(to);
    if (finder.isAtBoundary())
        return to;
    return std::max(from, finder.toPreviousBoundary());
}

// The start of the character of text that holds the unit at at (at itself when a
// character starts there): a surrogate pair, a letter with its combining marks and an
// emoji sequence are each one character.
qsizetype wholeCharacterStart(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return at;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    if (finder.isAtBoundary())
        return at;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

} // namespace

PageLineValidator::PageLineValidator(int limit, QLineEdit *box)
    : QValidator(box)
    , m_limit(std::clamp(limit, 0, NoLimit))
    , m_box(box)
    , m_shown(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text; });
}

PageLineValidator *PageLineValidator::install(QLineEdit *box, int limit)
{
    auto *validator = new PageLineValidator(limit, box);
    box->setMaxLength(NoLimit);
    box->setValidator(validator);
    validator->setLimit(limit);
    return validator;
}

PageLineValidator *PageLineValidator::install(QComboBox *editableCombo, int limit)
{
    return editableCombo->lineEdit() ? install(editableCombo->lineEdit(), limit) : nullptr;
}

void PageLineValidator::setLimit(int limit)
{
    m_limit = std::clamp(limit, 0, NoLimit);
    QString text = m_box ? m_box->text() : QString();
    fixup(text);
    if (m_box && text != m_box->text())
        m_box->setText(text);
}

QValidator::State PageLineValidator::validate(QString &text, int &pos) const
{
    QString fitted = flattened(text, pos);
    if (fitted.size() > m_limit) {
        // What was just put in ends at the cursor; the text after it and the start
        // that is the same as before stood there already.
        const qsizetype after = fitted.size() - pos;
        qsizetype same = 0;
        while (same < fitted.size() && same < m_shown.size() && fitted[same] == m_shown[same])
            ++same;
        // The same units can end inside a character (half a surrogate pair, a letter
        // whose mark was replaced): the change starts where that character starts.
        const qsizetype start = wholeCharacterStart(
            fitted, std::min({same, qsizetype(pos), std::max<qsizetype>(0, m_shown.size() - after)}));
        const qsizetype room = m_limit - (fitted.size() - (pos - start));
        const qsizetype end = room > 0 ? wholeCharactersEnd(fitted, start, start + room) : start;
        fitted.remove(end, pos - end);
        pos = int(end);
        if (fitted.size() > m_limit) {
            fitted.truncate(wholeCharactersEnd(fitted, 0, m_limit));
            pos = std::min(pos, int(fitted.size()));
        }
        // A change typed, pasted or dropped is on the undo list while it is checked;
        // in a full box it is refused and nothing changes.
        if (fitted == m_shown && m_box && m_box->isUndoAvailable())
            return Invalid;
    }
    text = fitted;
    return Acceptable;
}

void PageLineValidator::fixup(QString &text) const
{
    int pos = 0;
    text = flattened(text, pos);
    if (text.size() > m_limit)
        text.truncate(wholeCharactersEnd(text, 0, m_limit));
}
