/*
 * Shows the message-box routines' boxes on screen as a QMessageBox. Its buttons come from the low
 * four bits of the style and its icon from the next four. Without a QApplication no box is shown,
 * and the answer is the one a closed box gives. boxOpening sets the wait cursor; boxClosed removes
 * every override cursor.
 */
#include "core/ui/MessageBoxWindow.h"

#include "platform/desktop/ProgramIcon.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool haveGui()
{
    // A QCoreApplication alone has no widgets, so no box can be shown.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void showHourglass()
{
    if (haveGui())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// The arrow again, whatever pointer was set before the box.
void showArrow()
{
    if (!haveGui())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonSpec> buttonsFor(int style)
{
    // Any value not listed here gives a single OK button.
    switch (style & 0x0F) {
    case MsgStyleFlag::OkCancel: return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyleFlag::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes},
                {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyleFlag::YesNo: return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    default: return {{QMessageBox::Ok, MsgAnswer::Ok}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    // No icon bits, or a value not listed here, gives a box without an icon.
    switch (style & 0xF0) {
    case MsgStyleFlag::Critical: return QMessageBox::Critical;
    case MsgStyleFlag::Question: return QMessageBox::Question;
    case MsgStyleFlag::Exclamation: return QMessageBox::Warning;
    case MsgStyleFlag::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int runRealBox(const QString &title, const QString &text, int style)
{
    const QList<ButtonSpec> buttons = buttonsFor(style);
    // CR LF pairs become single line feeds.
    QMessageBox box(iconFor(style), title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // A box without a window to stand on (at start-up) has the program's icon too.
    ProgramIcon::apply(&box);
    // Names and titles from the catalogue are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton *> made;
    for (const ButtonSpec &entry : buttons)
        made.append(box.addButton(entry.button));
    // Every style lists at least one button, and the first one, OK or Yes, is the default.
    box.setDefaultButton(qobject_cast<QPushButton *>(made.constFirst()));
    box.exec();
    // The answer is the one paired with the clicked button by its place in the list. A box closed
    // without one of its buttons falls to closedMessageBoxAnswer.
    const qsizetype index = made.indexOf(box.clickedButton());
    if (index >= 0)
        return buttons.at(index).answer;
    return closedMessageBoxAnswer(style);
}

} // namespace

void MessageBoxWindow::boxOpening()
{
    showHourglass();
}

int MessageBoxWindow::ask(const QString &title, const QString &text, int style)
{
    return haveGui() ? runRealBox(title, text, style) : closedMessageBoxAnswer(style);
}

void MessageBoxWindow::boxClosed()
{
    showArrow();
}

void installMessageBoxWindow()
{
    // One static presenter lives for the whole run; calling again registers the same one again.
    static MessageBoxWindow window;
    setMessageBoxPresenter(&window);
}
