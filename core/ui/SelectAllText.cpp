/*
 * Selects all the text of the focused widget when it is a line edit, a plain text edit or a rich
 * text edit. Any other widget, or no focus at all, is left as it is.
 */
#include "core/ui/SelectAllText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void selectAllText(QWidget *focused)
{
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(focused))
        rich->selectAll();
}

void Select_All_Text()
{
    selectAllText(QApplication::focusWidget());
}
