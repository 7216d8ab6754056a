#pragma once

#include <QList>
#include <QString>

#include <functional>

// One message box as it was shown.
struct ShownMessageBox
{
    QString title;
    QString text;
    QString style;
};

// Test seam of the message-box routines. While an object of this class exists,
// every box shown is recorded (title, text, style), and a box whose answer was
// queued is not put on the screen: the routine behaves as if the user had given
// that answer, running the queued code first, while the box is "open" (hourglass
// set, answer not yet stored). A box with nothing queued is shown for real.
class MessageBoxScript
{
public:
    MessageBoxScript();
    ~MessageBoxScript();

    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    // The answer (MsgAnswer::Yes, ...) of the next box without an answer yet.
    void queueAnswer(int answer, std::function<void()> whileOpen = {});
    int pendingAnswers() const { return m_queue.size(); }

    const QList<ShownMessageBox> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

    // Used by the routines.
    static MessageBoxScript *active();
    void record(const ShownMessageBox &box) { m_shown.append(box); }
    struct Answer
    {
        int answer = 0;
        std::function<void()> whileOpen;
    };
    bool takeAnswer(Answer &next);

private:
    struct Queued
    {
        int answer;
        std::function<void()> whileOpen;
    };
    QList<Queued> m_queue;
    QList<ShownMessageBox> m_shown;
    MessageBoxScript *m_previous = nullptr;
};
