/*
 * Keeps a stack of scripts through g_active: each new object becomes the active one and remembers
 * the one it hides, which its destructor restores, so scripts must end in reverse order of
 * creation.
 */
#include "core/MessageBoxScript.h"

namespace {
MessageBoxScript *g_active = nullptr;
}

MessageBoxScript::MessageBoxScript()
    : m_previous(g_active)
{
    g_active = this;
}

MessageBoxScript::~MessageBoxScript()
{
    g_active = m_previous;
}

MessageBoxScript *MessageBoxScript::active()
{
    return g_active;
}

void MessageBoxScript::queueAnswer(int answer, std::function<void()> whileOpen)
{
    m_queue.append({answer, std::move(whileOpen)});
}

// Answers are handed out first in, first out.
bool MessageBoxScript::takeAnswer(Answer &next)
{
    if (m_queue.isEmpty())
        return false;
    Queued queued = m_queue.takeFirst();
    next.answer = queued.answer;
    next.whileOpen = std::move(queued.whileOpen);
    return true;
}
