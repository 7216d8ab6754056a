/*
 * Every box routine funnels into showMessageBox, which stores the style, records the box with any
 * active MessageBoxScript, takes a queued answer or else asks the installed presenter, and stores
 * the answer as decimal text in MsgResult. The presenter is one global pointer set by
 * setMessageBoxPresenter; without it, an unscripted box gets the answer of a box closed without a
 * button.
 */
#include "core/MessageBoxes.h"

#include "core/AppState.h"
#include "core/MessageBoxScript.h"

#include <QCoreApplication>

namespace {

MessageBoxPresenter *g_presenter = nullptr;

} // namespace

int closedMessageBoxAnswer(int style)
{
    // Only the low four bits hold the button set, so the icon bits are masked off: 36 & 0x0F = 4,
    // a Yes/No box, which gives No.
    switch (style & 0x0F) {
    case MsgStyleFlag::YesNo: return MsgAnswer::No;
    case MsgStyleFlag::OkOnly: return MsgAnswer::Ok;
    default: return MsgAnswer::Cancel;
    }
}

void setMessageBoxPresenter(MessageBoxPresenter *presenter)
{
    g_presenter = presenter;
}

MessageBoxPresenter *messageBoxPresenter()
{
    return g_presenter;
}

void showMessageBox(AppState &state, int style)
{
    if (g_presenter)
        g_presenter->boxOpening();
    // MsgStyle is stored before the script records the box, so a recorded style is this decimal
    // text, for example "52".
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
    // Zero means no scripted answer, so a queued answer of 0 also falls through to the presenter.
    if (answer == 0)
        answer = g_presenter ? g_presenter->ask(title, text, style) : closedMessageBoxAnswer(style);

    state.MsgResult = QString::number(answer);
    // Pending events are handled after the answer is stored and before the presenter puts the
    // arrow back.
    QCoreApplication::processEvents();
    if (g_presenter)
        g_presenter->boxClosed();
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
