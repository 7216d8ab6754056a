#pragma once

#include "core/MessageBoxes.h"

// The message box on screen: a modal box with the style's buttons and icon over
// the active window, the hourglass while it is up and the arrow afterwards.
class MessageBoxWindow : public MessageBoxPresenter
{
public:
    void boxOpening() override;
    int ask(const QString &title, const QString &text, int style) override;
    void boxClosed() override;
};

// Makes the message-box routines show their boxes on screen (once, at start-up).
void installMessageBoxWindow();
