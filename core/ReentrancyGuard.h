#pragma once

// Keeps a routine that yields to events from running again inside itself:
//   ReentrancyGuard guard(m_busy);
//   if (!guard.entered()) return;
// The flag is set for the guard's lifetime when it was clear on entry.
class ReentrancyGuard
{
public:
    explicit ReentrancyGuard(bool &busy)
        : m_busy(busy)
        , m_entered(!busy)
    {
        if (m_entered)
            m_busy = true;
    }
    ~ReentrancyGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    ReentrancyGuard(const ReentrancyGuard &) = delete;
    ReentrancyGuard &operator=(const ReentrancyGuard &) = delete;

    bool entered() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};
