/*
 * Builds the frameless splash window and serves as StartupSequence's SplashView. The constructor
 * sizes the children from design twips, starts Timer1 at once and registers itself with the
 * sequence. Form_Load runs the sequence's load and shows the window only when the load continues.
 * The first timer tick stops the timer and runs the continue step, and the sequence calls back
 * into showConversionRunning and closeSplash.
 */
#include "core/ui/frmSplash.h"

#include "core/Names.h"
#include "core/ui/CentreOnScreen.h"
#include "core/ui/SplashPicture.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/TextFit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {
// Twips of the design, scaled to the font in use.
int px(int twips)
{
    // A default QFont is the application font, so every size follows the font in use.
    return TextFit::toPixels(twips, QFont());
}
} // namespace

frmSplash::frmSplash(StartupSequence &startup, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_startup(startup)
    , m_imgSplash(new QLabel(this))
    , m_lblSplash(new QLabel(this))
    , m_timer1(new QTimer(this))
    , m_cmdStart(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(ApplicationTitle);
    ProgramIcon::apply(this);
    setFixedSize(px(6630), px(3450));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_imgSplash->setObjectName(QStringLiteral("imgSplash"));
    m_imgSplash->setGeometry(px(40), 0, px(6570), px(3405));
    // Painted at the label's size and the window's pixel ratio, so it is not rescaled.
    m_imgSplash->setPixmap(paintSplashPicture(m_imgSplash->size(), devicePixelRatioF()));

    m_lblSplash->setObjectName(QStringLiteral("lblSplash"));
    m_lblSplash->setGeometry(px(2640), px(2160), px(3615), px(975));
    m_lblSplash->setAutoFillBackground(true);
    QPalette white = m_lblSplash->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_lblSplash->setPalette(white);
    m_lblSplash->setWordWrap(true);
    m_lblSplash->setAlignment(Qt::AlignCenter);
    // Empty until the conversion writes its progress: no white box over the picture until then.
    m_lblSplash->hide();

    m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
    m_cmdStart->setDefault(true);
    // Disabled and hidden, so only the timer can reach the continue step.
    m_cmdStart->setEnabled(false);
    m_cmdStart->hide();

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    // Starts before Form_Load runs; Form_Load stops it when the load does not continue.
    m_timer1->start();

    m_startup.setView(this);
}

StartupSequence::LoadResult frmSplash::Form_Load()
{
    const StartupSequence::LoadResult result = m_startup.load();
    if (result != StartupSequence::LoadResult::Continue) {
        m_timer1->stop();
        return result;
    }
    centreOnScreen(this);
    show();
    return result;
}

void frmSplash::Timer1_Timer()
{
    // Stopped first, so the continue step runs only once.
    m_timer1->stop();
    cmdStart_Click();
}

void frmSplash::cmdStart_Click()
{
    m_startup.cmdStart_Click();
}

void frmSplash::showConversionRunning(const QString &text)
{
    QFont font = m_lblSplash->font();
    font.setPointSize(10);
    m_lblSplash->setFont(font);
    m_lblSplash->setText(text);
    // Empty text hides the label again.
    m_lblSplash->setVisible(!text.isEmpty());
    setEnabled(false);
    // The window ignores input while the work runs; processing events now paints the new text
    // before the caller goes on.
    QCoreApplication::processEvents();
}

void frmSplash::closeSplash()
{
    // Stopped so that no tick can run the continue step after the window has closed.
    m_timer1->stop();
    close();
}
