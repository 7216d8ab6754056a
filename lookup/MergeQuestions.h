#pragma once

#include <QString>

// The questions and status texts of the online merge, as the user answers and
// reads them: the main window puts them in its message boxes and its CDDB Link
// status bar; tests answer them from a script.
class MergeQuestions
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel,
    };

    virtual ~MergeQuestions() = default;

    // Warn_Yes_No: the overlay questions (exclamation icon).
    virtual Answer warnYesNo(const QString &text) = 0;
    // Ask_Yes_No and Ask_Yes_No_Cancel: whether a new artist is a group or a person.
    virtual Answer askYesNo(const QString &text) = 0;
    virtual Answer askYesNoCancel(const QString &text) = 0;
    // The "Message" panel of the CDDB Link status bar; pending window events run after it.
    virtual void status(const QString &text) = 0;
};
