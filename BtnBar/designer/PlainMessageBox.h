#pragma once

#include <QMessageBox>

// The designer's message boxes. Their texts name files and controls and quote what
// a file holds, so they show as typed, never as formatted text. Otherwise they are
// QMessageBox's own critical() and question() boxes.
namespace PlainMessageBox {

void critical(QWidget *parent, const QString &title, const QString &text);
// The button chosen; Cancel when the box was closed otherwise.
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons);

} // namespace PlainMessageBox
