#pragma once

#include <QString>

class AppState;

// The six message-box routines. The caller sets MsgTitle and MsgText, calls the
// routine for the kind of box it needs and reads the answer from MsgResult, as
// decimal text: "1" OK, "2" Cancel, "6" Yes, "7" No. MsgStyle receives the box's
// style number ("36", "52", "35", "49", "16", "64"). MsgTitle and MsgText are
// left as they were. While a box is up the mouse pointer is the hourglass;
// afterwards it is the normal arrow, whatever pointer the caller had set.
//
// Tests script the boxes with MessageBoxScript. The boxes are put on screen by the
// presenter installed at start-up (core/ui/MessageBoxWindow); without one, a box
// not scripted is taken as closed without a button.

namespace MsgAnswer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgAnswer

namespace MsgStyleFlag {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MsgStyleFlag

void Ask_Yes_No(AppState &state);        // "36": Yes, No; question
void Warn_Yes_No(AppState &state);       // "52": Yes, No; exclamation
void Ask_Yes_No_Cancel(AppState &state); // "35": Yes, No, Cancel; question
void Warn_OK_Cancel(AppState &state);    // "49": OK, Cancel; exclamation
void Show_Error(AppState &state);        // "16": OK; critical
void Show_Information(AppState &state);  // "64": OK; information

// Shows one box of the given style (buttons + icon) the same way and stores the answer.
void showMessageBox(AppState &state, int style);

// The answer of a box closed without a button (window close, or Escape where the
// box has no Cancel button): No for a Yes/No box, OK for an OK box, else Cancel.
int closedMessageBoxAnswer(int style);

// What puts a box on screen.
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Before the box: the hourglass.
    virtual void boxOpening() = 0;
    // Shows the box and returns the answer (MsgAnswer::...).
    virtual int ask(const QString &title, const QString &text, int style) = 0;
    // After the answer is stored: the arrow.
    virtual void boxClosed() = 0;
};

void setMessageBoxPresenter(MessageBoxPresenter *presenter);
MessageBoxPresenter *messageBoxPresenter();
