// One run of digital play on a test drive, the null output and a stepped clock.
#include "platform/mci/ManualClock.h"
#include "platform/mci/NullAudioOutput.h"
#include "platform/mci/Playback.h"
#include "platform/mci/TestDrive.h"

#include <gtest/gtest.h>

namespace {

// The null output, counting how often it was closed.
class CountingOutput : public NullAudioOutput
{
public:
    CountingOutput(PlaybackClock *clock, int *closes)
        : NullAudioOutput(clock)
        , m_closes(closes)
    {
    }
    void close() override { ++*m_closes; }

private:
    int *m_closes;
};

// A run that has played out is ended: its thread joined and its output closed,
// once; a run still playing is left alone by nobody but stop().
TEST(Playback, aRunThatPlayedOutClosesItsOutput)
{
    ManualClock clock;
    TestDrive drive(QStringLiteral("cd1"), &clock);
    DiscLayout disc;
    disc.tracks.append({150, true});
    disc.leadOut = 150 + 75 * 4; // four seconds
    drive.insert(disc);
    int closes = 0;
    Playback playback(
        &drive, [&] { return std::make_unique<CountingOutput>(&clock, &closes); }, &clock);

    playback.start(150, 150 + 75);
    EXPECT_TRUE(playback.running());
    EXPECT_FALSE(playback.finished());
    clock.advance(1000);
    ASSERT_TRUE(playback.finished());
    playback.complete();
    EXPECT_FALSE(playback.running());
    EXPECT_EQ(closes, 1);
    // Nothing left to end.
    playback.complete();
    playback.stop();
    EXPECT_EQ(closes, 1);

    // stop() ends a run in the middle.
    playback.start(150, disc.leadOut);
    clock.advance(500);
    playback.stop();
    EXPECT_FALSE(playback.running());
    EXPECT_EQ(closes, 2);
}

} // namespace
