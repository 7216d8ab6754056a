#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QLineEdit>

class PageLineValidator;

// A text box for a whole number of twips. Typed characters pass through
// FilterNumericKey; typing and pasting stop at the box's length limit, while a
// value the page writes is shown in full. A pasted line break or tab becomes a blank.
class TAVRINE_EXPORT NumericBox : public QLineEdit
{
    Q_OBJECT

public:
    NumericBox(int lengthLimit, QWidget *parent = nullptr);

    int lengthLimit() const { return m_limit; }
    // Shows the text in full, also beyond the limit.
    void setText(const QString &text);

    // The code to keep for a typed character: digits, backspace (8) and the
    // decimal point (46) pass; anything else gives 0 and is dropped.
    static int FilterNumericKey(int code);
    // The decimal number the text begins with (an optional minus sign, digits
    // with at most one decimal point; no number gives 0), rounded to the nearest
    // whole number with halves to the even neighbour, and kept within 16 bits.
    static short numberOf(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_limit;
    PageLineValidator *m_line;
};
