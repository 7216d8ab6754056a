#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;

// What keeps a one-line text box to one line. Whatever reaches the box (typed,
// pasted, dropped or set by the program) has each line break and tab turned into a
// blank, a CR LF pair into one blank. The length limit counts UTF-16 units, as
// QLineEdit::maxLength does, but never cuts a character in two: of a text put in,
// only the whole characters that fit are kept (a surrogate pair, a letter with its
// combining marks and an emoji sequence are each one character). Typing or pasting
// into a full box changes nothing, as with maxLength.
//
// install() lifts the box's own maxLength (Qt would cut there first, by units) and
// keeps a validator the box already had, running it on the flattened text.
class OneLineValidator : public QValidator
{
    Q_OBJECT

public:
    // As many units as QLineEdit holds.
    static constexpr int NoLimit = 32767;

    explicit OneLineValidator(int limit = NoLimit, QObject *parent = nullptr);

    // Makes the box a one-line box holding at most limit units, and returns its validator.
    static OneLineValidator *install(QLineEdit *box, int limit = NoLimit);
    // The same for the line edit of an editable combo box.
    static OneLineValidator *install(QComboBox *combo, int limit = NoLimit);
    // The box's one-line validator, or nullptr.
    static OneLineValidator *of(const QLineEdit *box);

    int limit() const { return m_limit; }
    // A new limit cuts the box's text when it is longer.
    void setLimit(int limit);

    State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;

    // The text with every line break and tab as a blank; pos, when given, keeps
    // standing after the same character.
    static QString flattened(const QString &text, int *pos = nullptr);
    // The end of the whole characters of text that start at from and end at most at
    // to (from when not even the first one fits).
    static qsizetype wholeCharactersEnd(const QString &text, qsizetype from, qsizetype to);

private:
    // Whether the box is being edited (typing, paste, drop) rather than set.
    bool boxEditing() const;
    void attach(QLineEdit *box);

    int m_limit;
    QPointer<QLineEdit> m_box;
    QPointer<const QValidator> m_inner;
    QString m_shown; // the box's text as it stands before a change
};
