/*
 * A line edit for numbers whose key presses are filtered to digits, backspace and the decimal
 * point, while a PageLineValidator enforces its length limit. setText first raises that limit to
 * the length of the text it shows, and the next user edit brings the limit back down to the larger
 * of m_limit and the current length. numberOf parses the number at the start of a text.
 */
#include "BtnBar/PropertyPage/NumericBox.h"

#include "BtnBar/BarRounding.h"
#include "BtnBar/PropertyPage/PageLineValidator.h"

#include <QApplication>
#include <QKeyEvent>
#include <limits>

namespace {

// Keys that move the focus or answer the dialog rather than type into the box.
bool isDialogKey(const QKeyEvent &event)
{
    // These keys go on to QLineEdit unfiltered, so the dialog still receives them.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

} // namespace

NumericBox::NumericBox(int lengthLimit, QWidget *parent)
    : QLineEdit(parent)
    , m_limit(lengthLimit)
    , m_line(PageLineValidator::install(this, lengthLimit))
{
    // Once the user edits a longer text the program showed, the limit closes in on it.
    connect(this, &QLineEdit::textEdited, this, [this] { m_line->setLimit(qMax(m_limit, int(text().size()))); });
}

// With limit 3, the text "12345" raises the limit to 5 before the text is set, so the validator
// does not cut it.
void NumericBox::setText(const QString &text)
{
    m_line->setLimit(qMax(m_limit, int(text.size())));
    QLineEdit::setText(text);
}

int NumericBox::FilterNumericKey(int code)
{
    if ((code >= '0' && code <= '9') || code == 8 || code == '.')
        return code;
    return 0;
}

// For "  -12.5x", leading blanks are skipped, the minus sign is noted and "12.5" is collected up
// to the x, giving -12.5 before rounding. A leading plus sign, "." alone or an empty text gives 0.
short NumericBox::numberOf(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    QString number;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok)
        return 0;
    if (negative)
        value = -value;
    const double lo = std::numeric_limits<short>::min();
    const double hi = std::numeric_limits<short>::max();
    // Clamping to the short range before rounding keeps the conversion from overflowing; "40000"
    // gives 32767.
    return short(BarRounding::roundEven(qBound(lo, value, hi)));
}

void NumericBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Ctrl and Meta combinations pass unfiltered, so editing shortcuts still work.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !shortcut && !isDialogKey(*event)) {
        // Only the first character of the key's text is checked. A refused key beeps and is
        // accepted, so QLineEdit never inserts it.
        if (FilterNumericKey(typed.at(0).unicode()) == 0) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
