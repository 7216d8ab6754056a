#pragma once

#include "core/SplashView.h"
#include "core/StartupSequence.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The start-up window: the picture, the progress label the conversion writes to,
// Timer1 (one second, running from creation) and the hidden continue button. Its load
// runs the start-up sequence; the first timer tick runs the continue step.
class frmSplash : public QWidget, public SplashView
{
    Q_OBJECT

public:
    explicit frmSplash(StartupSequence &startup, QWidget *parent = nullptr);

    // frmSplash.Load: runs the sequence's load; when it does not continue the timer is
    // stopped and the window stays hidden. Shows the window when it continues.
    StartupSequence::LoadResult Form_Load();

    QLabel *imgSplash() const { return m_imgSplash; }
    QLabel *lblSplash() const { return m_lblSplash; }
    QTimer *Timer1() const { return m_timer1; }
    QPushButton *cmdStart() const { return m_cmdStart; }

    void showConversionRunning(const QString &text) override;
    void closeSplash() override;

private:
    void Timer1_Timer();
    void cmdStart_Click();

    StartupSequence &m_startup;
    QLabel *m_imgSplash;
    QLabel *m_lblSplash;
    QTimer *m_timer1;
    QPushButton *m_cmdStart;
};
