#include "core/ui/OneLineValidator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Characters that end a line or jump to a tab stop.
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

OneLineValidator::OneLineValidator(int limit, QObject *parent)
    : QValidator(parent)
    , m_limit(std::clamp(limit, 0, NoLimit))
{
}

OneLineValidator *OneLineValidator::install(QLineEdit *box, int limit)
{
    if (OneLineValidator *existing = of(box)) {
        existing->setLimit(limit);
        return existing;
    }
    auto *validator = new OneLineValidator(limit, box);
    validator->m_inner = box->validator();
    box->setMaxLength(NoLimit);
    box->setValidator(validator);
    validator->attach(box);
    return validator;
}

OneLineValidator *OneLineValidator::install(QComboBox *combo, int limit)
{
    Q_ASSERT(combo->lineEdit());
    return combo->lineEdit() ? install(combo->lineEdit(), limit) : nullptr;
}

OneLineValidator *OneLineValidator::of(const QLineEdit *box)
{
    return box ? qobject_cast<OneLineValidator *>(const_cast<QValidator *>(box->validator())) : nullptr;
}

void OneLineValidator::attach(QLineEdit *box)
{
    m_box = box;
    m_shown = box->text();
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text; });
    setLimit(m_limit); // a text the box held already
}

void OneLineValidator::setLimit(int limit)
{
    m_limit = std::clamp(limit, 0, NoLimit);
    if (!m_box)
        return;
    QString text = m_box->text();
    fixup(text);
    if (text != m_box->text())
        m_box->setText(text);
}

bool OneLineValidator::boxEditing() const
{
    // A change typed, pasted or dropped is on the box's undo list while it is
    // checked; a text the program sets has cleared that list.
    return m_box && m_box->isUndoAvailable();
}

QValidator::State OneLineValidator::validate(QString &text, int &pos) const
{
    QString fitted = flattened(text, &pos);
    if (fitted.size() > m_limit) {
        // What was just put in ends at the cursor; the text after the cursor and the
        // start that is the same as before were there already.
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
        if (fitted.size() > m_limit) { // too long before the change: its start stays
            fitted.truncate(wholeCharactersEnd(fitted, 0, m_limit));
            pos = std::min(pos, int(fitted.size()));
        }
        if (fitted == m_shown && boxEditing())
            return Invalid; // the box is full: the typing is refused and nothing changes
    }
    text = fitted;
    return m_inner ? m_inner->validate(text, pos) : Acceptable;
}

void OneLineValidator::fixup(QString &text) const
{
    text = flattened(text);
    if (text.size() > m_limit)
        text.truncate(wholeCharactersEnd(text, 0, m_limit));
    if (m_inner)
        m_inner->fixup(text);
}

QString OneLineValidator::flattened(const QString &text, int *pos)
{
    QString out;
    out.reserve(text.size());
    int newPos = pos ? *pos : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i; // the pair is one blank
            if (pos && i < *pos)
                --newPos;
        }
        out += breaksTheLine(text[i]) ? QChar(u' ') : text[i];
    }
    if (pos)
        *pos = newPos;
    return out;
}

qsizetype OneLineValidator::wholeCharactersEnd(const QString &text, qsizetype from, qsizetype to)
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
