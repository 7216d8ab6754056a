#include "core/MessageBoxes.h"

#include "core/AppState.h"
#include "core/MessageBoxScript.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool haveGui()
{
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
    switch (style & 0x0F) {
    case MsgStyleFlag::OkCancel:
        return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyleFlag::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes},
                {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyleFlag::YesNo:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    default:
        return {{QMessageBox::Ok, MsgAnswer::Ok}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0xF0) {
    case MsgStyleFlag::Critical: return QMessageBox::Critical;
    case MsgStyleFlag::Question: return QMessageBox::Question;
    case MsgStyleFlag::Exclamation: return QMessageBox::Warning;
    case MsgStyleFlag::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer of a box closed without a button (window close, or Escape where the
// box has no Cancel button): No for a Yes/No box, OK for an OK box, else Cancel.
int closedAnswer(int style)
{
    switch (style & 0x0F) {
    case MsgStyleFlag::YesNo: return MsgAnswer::No;
    case MsgStyleFlag::OkOnly: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

int runRealBox(const QString &title, const QString &text, int style)
{
    const QList<ButtonSpec> buttons = buttonsFor(style);
    QMessageBox box(iconFor(style), title, QString(text).replace(QStringLiteral("\r\n"),
                                                                 QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Names and titles from the catalogue are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton *> made;
    for (const ButtonSpec &entry : buttons)
        made.append(box.addButton(entry.button));
    box.setDefaultButton(qobject_cast<QPushButton *>(made.constFirst()));
    box.exec();
    const qsizetype index = made.indexOf(box.clickedButton());
    if (index >= 0)
        return buttons.at(index).answer;
    return closedAnswer(style);
}

} // namespace

void showMessageBox(AppState &state, int style)
{
    showHourglass();
    state.MsgStyle = QString::number(style);

    const QString title = state.MsgTitle;
    const QString text = state.MsgText;
    int answer = 0;
    MessageBoxScript *script = MessageBoxScript::active();
    MessageBoxScript::Answer scripted;
    if (script) {
        script->record({title, text, state.MsgStyle});
        if (script->takeAnswer(scripted)) {
            if (scripted.whileOpen)
                scripted.whileOpen();
            answer = scripted.answer;
        }
    }
    if (answer == 0)
        answer = haveGui() ? runRealBox(title, text, style) : closedAnswer(style);

    state.MsgResult = QString::number(answer);
    QCoreApplication::processEvents();
    showArrow();
}

void Ask_Yes_No(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::YesNo | MsgStyleFlag::Question);
}

void Warn_Yes_No(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::YesNo | MsgStyleFlag::Exclamation);
}

void Ask_Yes_No_Cancel(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::YesNoCancel | MsgStyleFlag::Question);
}

void Warn_OK_Cancel(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::OkCancel | MsgStyleFlag::Exclamation);
}

void Show_Error(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::OkOnly | MsgStyleFlag::Critical);
}

void Show_Information(AppState &state)
{
    showMessageBox(state, MsgStyleFlag::OkOnly | MsgStyleFlag::Information);
}
