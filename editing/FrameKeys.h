#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Enter and Escape for a frame that answers them as a dialog does: Enter for its
// default button, Escape for its cancel button. The frame sees only the keys its
// focused control left unused on their way up through the parents, so an open
// drop-down list or menu (a window of its own) keeps its Enter and Escape, and a
// control that acts on Enter itself goes first. A list closes on the override
// that comes before its key, and the key itself may then arrive at the window;
// a key that began while a list or menu was open is the list's and stays unanswered.
class FrameKeys : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    // Watches frame: enter runs for Return and keypad Enter, escape for Escape,
    // each without modifiers. The handlers live as long as parent does.
    FrameKeys(QWidget *frame, Handler enter, Handler escape, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isAnswered(const QKeyEvent &key);

    QWidget *m_frame;
    Handler m_enter;
    Handler m_escape;
    // The key (and its time) that began while a popup was open.
    int m_popupKey = 0;
    quint64 m_popupKeyTime = 0;
};
