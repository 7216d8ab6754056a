/*
 * Shows the page's warning boxes, or passes them to a test handler when one is set. The handler
 * lives in a function-local static.
 */
#include "BtnBar/PropertyPage/PageMessageBox.h"

#include <QMessageBox>

namespace {
PageMessageBox::Handler &testHandler()
{
    static PageMessageBox::Handler handler;
    return handler;
}
} // namespace

void PageMessageBox::setTestHandler(Handler handler)
{
    testHandler() = std::move(handler);
}

int PageMessageBox::show(QWidget *parent, const QString &text, const QString &title, int style)
{
    // A set handler answers in place of any dialog.
    if (testHandler())
        return testHandler()(text, title, style);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    // A caption or key from the bar's stored data is shown as typed.
    box.setTextFormat(Qt::PlainText);
    // Any style other than 308 shows just OK.
    if (style == YesNoExclamationDefaultNo) {
        box.addButton(QMessageBox::Yes);
        box.setDefaultButton(box.addButton(QMessageBox::No));
        return box.exec() == QMessageBox::Yes ? Yes : No;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return Ok;
}
