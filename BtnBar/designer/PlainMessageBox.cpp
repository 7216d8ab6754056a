/*
 * Every box goes through one helper. It forces plain text, adds only the requested standard
 * buttons and maps the result back to a StandardButton.
 */
#include "BtnBar/designer/PlainMessageBox.h"

#include <QPushButton>

namespace {

QMessageBox::StandardButton ask(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // The buttons in their usual order; the first that accepts is the default.
    for (uint mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        // The mask steps through each single-bit StandardButton value, lowest first. For
        // Save|Discard|Cancel, Save comes first and, having AcceptRole, becomes the default.
        if (!(buttons & mask))
            continue;
        QPushButton *button = box.addButton(QMessageBox::StandardButton(mask));
        if (!box.defaultButton() && box.buttonRole(button) == QMessageBox::AcceptRole)
            box.setDefaultButton(button);
    }
    // An exec result of -1 is reported as Cancel rather than looked up from clickedButton.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

} // namespace

void PlainMessageBox::critical(QWidget *parent, const QString &title, const QString &text)
{
    // The answer is dropped, since the box has only OK.
    ask(QMessageBox::Critical, parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton PlainMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                      QMessageBox::StandardButtons buttons)
{
    return ask(QMessageBox::Question, parent, title, text, buttons);
}
