#pragma once

#include <QString>

class AppState;
class DialupBackend;
class EventWait;

// Offers to hang up a dial-up Internet connection at exit: asks with Ask_Yes_No
// under the title the exit sequence set, hangs up the connection of the default
// entry and waits until the system reports it gone (3 seconds, then one-second
// polls, at most maxPolls of them).
class DialUp
{
public:
    DialUp(AppState &state, DialupBackend &backend, EventWait &wait);

    static constexpr int maxPolls = 10;

    void Offer_Hang_Up();
    bool Is_Dialup_Connected();
    QString Get_Default_Dialup_Entry();
    void Hang_Up_Default_Entry();

    // True while Offer_Hang_Up runs (its question or its waits are up).
    bool isBusy() const { return m_busy; }

private:
    AppState &m_state;
    DialupBackend &m_backend;
    EventWait &m_wait;
    bool m_busy = false;
};
