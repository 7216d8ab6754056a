#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see its keys before the focused control does: key presses and
// releases aimed at a control of the window (or at the window itself while no
// control has the focus) are handed to the window's handlers first. The handlers
// return true to swallow the key. Other windows' keys are left alone.
// A key that the window's menus take as a shortcut goes to the menus even where
// the focused control has a use for it (a text box's Ctrl+E under the X11 key
// scheme), as a menu's keys come first on the design's platform.
class KeyPreviewFilter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent *)>;

    KeyPreviewFilter(QWidget *window, Handler keyDown, Handler keyUp, Handler menuShortcut = {},
                     QObject *parent = nullptr);

    // Installs the filter on the application.
    void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_keyDown;
    Handler m_keyUp;
    Handler m_menuShortcut;
};
