#pragma once

#include "core/AppState.h"
#include "mainwindow/commands/CommandRegistry.h"
#include "mainwindow/commands/MainCommands.h"
#include "mainwindow/commands/MainMenuBar.h"
#include "mainwindow/commands/MainToolbars.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A main window with the commands installed the way the real one installs them:
// the menu bar on the window, the toolbars in a column above a central area that
// takes test controls. Every operation run is recorded in order.
class CommandsWindow
{
public:
    CommandsWindow()
        : commands(new MainCommands(&window, state))
    {
        window.setObjectName("frmMain");
        window.setMenuBar(commands->menuBar());
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        for (const QString &name : QStringList{"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"})
            layout->addWidget(commands->toolbar(name));
        area = new QWidget(central);
        new QVBoxLayout(area);
        layout->addWidget(area);
        window.setCentralWidget(central);
        QObject::connect(commands, &MainCommands::operationRequested,
                         [this](const QString &operation) { ran.append(operation); });
    }

    // Shows and activates the window, so that its shortcuts and focus work.
    void showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Puts a control into the window and gives it the focus.
    template<typename W>
    W *addFocused(const QString &name)
    {
        auto *widget = new W(area);
        widget->setObjectName(name);
        area->layout()->addWidget(widget);
        widget->show();
        widget->setFocus();
        return widget;
    }

    // Clicks the real tool button of a toolbar button.
    void clickButton(const QString &toolbar, const QString &key)
    {
        QAction *action = commands->button(toolbar, key);
        ASSERT_NE(action, nullptr) << toolbar.toStdString() << " / " << key.toStdString();
        QWidget *widget = commands->toolbar(toolbar)->widgetForAction(action);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Every menu item, toolbar button and menu visible and enabled.
    void allOn() { setAll(true, true); }

    void setAll(bool visible, bool enabled)
    {
        for (QAction *action : commands->menuBar()->findChildren<QAction *>()) {
            if (action->objectName().startsWith("mnu")) {
                action->setVisible(visible);
                action->setEnabled(enabled);
            }
        }
        for (const QString &name : QStringList{"tbrEdit", "tbrCDDB", "tbrPlayer", "tbrView", "tbrOptions"}) {
            for (QAction *action : commands->toolbar(name)->actions()) {
                action->setVisible(visible);
                action->setEnabled(enabled);
            }
        }
    }

    QMainWindow window;
    AppState state;
    MainCommands *commands;
    QWidget *area = nullptr;
    QStringList ran;
};
