#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// A box nobody answers would wait for ever: while this object lives, a modal window
// still open after three seconds fails the running test and is closed.
class ModalWatchdog
{
public:
    ModalWatchdog()
    {
        m_timer.setInterval(3000);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "A box nobody answers: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The watchdog for every test of a program: register it with
// ::testing::AddGlobalTestEnvironment(new ModalWatchdogEnvironment).
class ModalWatchdogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_watchdog = std::make_unique<ModalWatchdog>(); }
    void TearDown() override { m_watchdog.reset(); }

private:
    std::unique_ptr<ModalWatchdog> m_watchdog;
};
