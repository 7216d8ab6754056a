#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QPointer>
#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;

// What keeps the property page's text boxes to one line (the library's own, as it
// depends on Qt alone). Whatever reaches a box (typed, pasted, dropped or set) has
// each line break and tab turned into a blank, a CR LF pair into one blank. The
// length limit counts UTF-16 units, as QLineEdit::maxLength does, but never cuts a
// character in two: of a text put in, only the whole characters that fit are kept.
// Typing into a full box changes nothing.
class TAVRINE_EXPORT PageLineValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int NoLimit = 32767;

    // Makes the box a one-line box holding at most limit units (its own maxLength
    // lifted), and returns its validator.
    static PageLineValidator *install(QLineEdit *box, int limit = NoLimit);
    static PageLineValidator *install(QComboBox *editableCombo, int limit = NoLimit);

    int limit() const { return m_limit; }
    // A new limit cuts the box's text when it is longer.
    void setLimit(int limit);

    State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;

private:
    PageLineValidator(int limit, QLineEdit *box);

    int m_limit;
    QPointer<QLineEdit> m_box;
    QString m_shown; // the box's text as it stands before a change
};
