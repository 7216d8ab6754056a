#include "editing/FrameKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

FrameKeys::FrameKeys(QWidget *frame, Handler enter, Handler escape, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_enter(std::move(enter))
    , m_escape(std::move(escape))
{
    frame->installEventFilter(this);
    // Sees each key's override first, while a popup that takes the key is still open.
    qApp->installEventFilter(this);
}

bool FrameKeys::isAnswered(const QKeyEvent &key)
{
    // The keypad's Enter comes with the keypad modifier; any other modifier makes another key.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
}

bool FrameKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The override goes up through the parents too, and a list closes on its way.
        const bool sameKey = m_popupKey == key->key() && m_popupKeyTime == key->timestamp();
        if (isAnswered(*key) && QApplication::activePopupWidget()) {
            m_popupKey = key->key();
            m_popupKeyTime = key->timestamp();
        } else if (!sameKey) {
            m_popupKey = 0;
        }
        return false;
    }
    if (watched != m_frame || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isAnswered(*key))
        return false;
    key->accept();
    if (m_popupKey == key->key() && m_popupKeyTime == key->timestamp()) {
        m_popupKey = 0;
        return true;
    }
    const Handler &handler = key->key() == Qt::Key_Escape ? m_escape : m_enter;
    if (handler)
        handler();
    return true;
}
