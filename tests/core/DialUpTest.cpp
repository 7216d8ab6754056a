/*
 * Tests the offer to hang up a dial-up connection, and EventWait, against a stepped clock and a
 * fake backend. SteppedClock advances only when a wait passes a slice, and runs a hook on each
 * slice. This lets a test control both the elapsed time and the events handled in the meantime.
 * The fixture wires DialUp to the app state, backend and wait, so clock.now after Offer_Hang_Up
 * shows how long the offer waited.
 */
#include "core/AppState.h"
#include "core/DialUp.h"
#include "core/EventWait.h"
#include "core/MessageBoxScript.h"
#include "core/MessageBoxes.h"
#include "platform/desktop/DialupBackend.h"
#include "platform/desktop/WaitClock.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A clock that only moves when a wait lets time pass; each slice runs a hook,
// standing in for the events handled meanwhile.
class SteppedClock : public WaitClock
{
public:
    // Milliseconds; the clock starts at zero in every fixture.
    qint64 now = 0;
    std::function<void()> onSlice;

    qint64 nowMs() const override { return now; }
    void passWhileHandlingEvents(qint64 sliceMs) override
    {
        now += sliceMs;
        if (onSlice)
            onSlice();
    }
};

// A dial-up connection that drops a while after it was hung up.
class FakeDialup : public DialupBackend
{
public:
    explicit FakeDialup(const SteppedClock &clock)
        : m_clock(clock)
    {
    }

    bool up = false;
    QString defaultName;
    QList<DialupConnection> connections;
    QStringList hungUp;
    qint64 dropAfterMs = 4500;
    int questionsAboutState = 0;

    bool isConnected() override
    {
        ++questionsAboutState;
        // The drop is checked only when the state is asked for. dropAt stays -1 until hangUp, so a
        // line that was never hung up never drops.
        if (up && dropAt >= 0 && m_clock.now >= dropAt)
            up = false;
        return up;
    }
    QString defaultEntry() override { return defaultName; }
    std::optional<QList<DialupConnection>> activeConnections() override { return connections; }
    bool hangUp(const QString &handle) override
    {
        hungUp.append(handle);
        // Each hang-up restarts the drop delay from the current clock time.
        dropAt = m_clock.now + dropAfterMs;
        return true;
    }

private:
    const SteppedClock &m_clock;
    qint64 dropAt = -1;
};

struct DialUpFixture : ::testing::Test
{
    AppState state;
    SteppedClock clock;
    FakeDialup backend{clock};
    EventWait wait{clock};
    DialUp dialUp{state, backend, wait};
    MessageBoxScript script;

    void connectAs(const QString &entry, const QString &defaultEntry)
    {
        backend.up = true;
        // A single active connection under a fixed handle, named by the given entry.
        backend.connections = {{QStringLiteral("/active/7"), entry}};
        backend.defaultName = defaultEntry;
    }
};

TEST_F(DialUpFixture, notConnected_asksNothingAndDoesNotWait)
{
    dialUp.Offer_Hang_Up();
    EXPECT_TRUE(script.shown().isEmpty());
    // The clock still reads zero, so the offer did not wait at all.
    EXPECT_EQ(clock.now, 0);
}

TEST_F(DialUpFixture, answerNo_hangsUpNothingAndDoesNotWait)
{
    connectAs(QStringLiteral("Home ISP"), QStringLiteral("Home ISP"));
    state.MsgTitle = QStringLiteral("Orvak 2");
    script.queueAnswer(MsgAnswer::No);

    dialUp.Offer_Hang_Up();

    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Orvak 2"));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Would you like to disconnect from the Internet now?"));
    EXPECT_EQ(script.shown().at(0).style, QStringLiteral("36"));
    EXPECT_TRUE(backend.hungUp.isEmpty());
    EXPECT_EQ(clock.now, 0);
}

struct EntryCase
{
    const char *connected;
    const char *defaultEntry;
    bool hangsUp;
    qint64 waitMs;
};

TEST_F(DialUpFixture, answerYes_hangsUpMatchingEntryOnly)
{
    // Dropped 4.5 s after the hang-up: the 3 s wait, then two one-second polls.
    // No match: the line stays up, so the wait ends at its bound (3 s + 10 polls).
    const EntryCase cases[] = {
        {"Home ISP", "Home ISP", true, 5000},   {"  Home ISP ", "Home ISP  ", true, 5000},
        {"home isp", "Home ISP", false, 13000}, {"Work", "Home ISP", false, 13000},
        {"Home ISP", "", false, 13000},
    };
    // Each case builds its own clock, backend and wait so that times start at zero. The state and
    // script are shared across cases, which is why the end checks that every queued answer was
    // used.
    for (const EntryCase &c : cases) {
        SteppedClock clock;
        FakeDialup backend(clock);
        EventWait wait(clock);
        DialUp dialUp(state, backend, wait);
        // The cases show that matching ignores surrounding spaces but not case, and that an empty
        // default matches nothing.
        backend.up = true;
        backend.connections = {{QStringLiteral("/active/7"), QString::fromLatin1(c.connected)}};
        backend.defaultName = QString::fromLatin1(c.defaultEntry);
        script.queueAnswer(MsgAnswer::Yes);

        dialUp.Offer_Hang_Up();

        EXPECT_EQ(backend.hungUp.size(), c.hangsUp ? 1 : 0) << c.connected;
        EXPECT_EQ(clock.now, c.waitMs) << c.connected;
        // DialupEntry takes the default name even when nothing was hung up.
        EXPECT_EQ(state.DialupEntry, QString::fromLatin1(c.defaultEntry));
    }
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(DialUpFixture, failedEnumeration_hangsUpNothingButStillWaits)
{
    class NoList : public FakeDialup
    {
    public:
        using FakeDialup::FakeDialup;
        // Returns no list at all rather than an empty one, so nothing can match; the wait still
        // runs to its bound of 13 s.
        std::optional<QList<DialupConnection>> activeConnections() override { return std::nullopt; }
    } failing(clock);
    failing.up = true;
    failing.defaultName = QStringLiteral("Home ISP");
    DialUp offer(state, failing, wait);
    script.queueAnswer(MsgAnswer::Yes);

    offer.Offer_Hang_Up();

    EXPECT_TRUE(failing.hungUp.isEmpty());
    EXPECT_EQ(clock.now, 13000);
}

// A second close or a timer tick handled during the wait must not start the
// offer, or another wait, inside the running one.
TEST_F(DialUpFixture, eventsDuringWait_doNotReenter)
{
    connectAs(QStringLiteral("Home ISP"), QStringLiteral("Home ISP"));
    script.queueAnswer(MsgAnswer::Yes);
    int nestedWaitsThatRan = 0;
    int slices = 0;
    // Each slice re-enters the way a second close and a poll tick would. The offer must stay busy
    // throughout, ignore the repeated call, and refuse the nested wait, which then returns false.
    clock.onSlice = [&]() {
        ++slices;
        EXPECT_TRUE(dialUp.isBusy());
        dialUp.Offer_Hang_Up();   // the window's close, again
        if (wait.Wait_Seconds(1)) // a poll tick that waits
            ++nestedWaitsThatRan;
    };

    dialUp.Offer_Hang_Up();

    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(nestedWaitsThatRan, 0);
    // Same 5000 ms as a plain matching hang-up, so the calls made during the wait added no time.
    EXPECT_EQ(clock.now, 5000);
    EXPECT_GT(slices, 0);
    EXPECT_FALSE(dialUp.isBusy());
    EXPECT_FALSE(wait.isWaiting());
}

TEST(EventWait, waitsOnTheMonotonicClockInSlices)
{
    SteppedClock clock;
    clock.now = 86'399'000; // any starting point: the clock has no midnight
    EventWait wait(clock);
    QList<qint64> times;
    clock.onSlice = [&]() { times.append(clock.now); };

    // A quarter second passes in 100 ms slices, and the last slice is cut to the remaining 50 ms.
    EXPECT_TRUE(wait.Wait_Seconds(0.25));

    EXPECT_EQ(clock.now, 86'399'250);
    EXPECT_EQ(times, QList<qint64>({86'399'100, 86'399'200, 86'399'250}));
}

} // namespace
