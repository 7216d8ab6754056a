#pragma once

#include <QString>

// What the start-up sequence asks of its window. The window (frmSplash) implements it;
// tests use a fake.
class SplashView
{
public:
    virtual ~SplashView() = default;

    // The conversion's progress: lblSplash in 10 point with the text, the window
    // disabled until it closes, pending events handled once.
    virtual void showConversionRunning(const QString &text) = 0;
    // The start-up window goes (Unload frmSplash).
    virtual void closeSplash() = 0;
};
