/*
 * Checks how CD frames (75 a second) convert to and from the MCI time formats (milliseconds, MSF
 * and TMSF), in both directions, and which track tables DiscLayout::validate refuses. The fixture
 * disc has three audio tracks starting at frames 150, 13660 and 20000, with its lead-out at 31680.
 * A TMSF position counts from the start of the track that holds the frame. MSF and milliseconds
 * count from frame 0, so frame 150 reads as 00:02:00 and 2000.
 */
#include "platform/mci/MciTime.h"

#include <gtest/gtest.h>

namespace {

// Track 1 is 13660 - 150 = 13510 frames long, track 2 is 6340 frames and track 3 is 11680 frames
// up to the lead-out.
DiscLayout threeTracks()
{
    DiscLayout disc;
    disc.tracks = {{150, true}, {13660, true}, {20000, true}};
    disc.leadOut = 31680;
    return disc;
}

TEST(MciTime, EveryFrameAddressSurvivesTheTripThroughMilliseconds)
{
    // 75 * 80 * 60 = 360000 frames covers every frame of an 80-minute disc. Milliseconds round
    // down and frames round up, and the rounding loses less than one frame, so each frame comes
    // back unchanged.
    for (int frame = 0; frame < 75 * 80 * 60; ++frame)
        ASSERT_EQ(MciTime::msToFrames(MciTime::framesToMs(frame)), frame) << frame;
}

TEST(MciTime, MillisecondsRoundDownAndFramesRoundUp)
{
    EXPECT_EQ(MciTime::framesToMs(1), 13); // 13.33
    EXPECT_EQ(MciTime::framesToMs(2), 26); // 26.67
    EXPECT_EQ(MciTime::msToFrames(14), 2); // 1.05 frames
    // 2000 ms is exactly 150 frames, so rounding up adds nothing when there is no fraction left.
    EXPECT_EQ(MciTime::msToFrames(2000), 150);
}

TEST(MciTime, PositionsAndLengthsAnswerInEachFormat)
{
    const DiscLayout disc = threeTracks();
    struct Case
    {
        MciTimeFormat format;
        int frame;
        const char *position;
    };
    // Frame 13659 is the last frame of track 1: 13659 - 150 = 13509 frames = 180 s + 9, so
    // 01:03:00:09. The lead-out lies 31680 - 20000 = 11680 frames into track 3, which is 155 s +
    // 55. 13660 frames * 1000 / 75 = 182133.3 ms, rounded down.
    const Case cases[] = {
        {MciTimeFormat::Msf, 150, "00:02:00"},       {MciTimeFormat::Msf, 13660, "03:02:10"},
        {MciTimeFormat::Tmsf, 13660, "02:00:00:00"}, {MciTimeFormat::Tmsf, 13659, "01:03:00:09"},
        {MciTimeFormat::Tmsf, 100, "01:00:00:00"},   // before the first track
        {MciTimeFormat::Tmsf, 31680, "03:02:35:55"}, // the lead-out counts to the last track
        {MciTimeFormat::Milliseconds, 150, "2000"},  {MciTimeFormat::Milliseconds, 13660, "182133"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MciTime::position(c.format, c.frame, disc), QLatin1String(c.position)) << c.frame;
    // 13510 frames is 180 s + 10 frames. A length carries no track field even in TMSF, so it reads
    // as minutes:seconds:frames.
    EXPECT_EQ(MciTime::length(MciTimeFormat::Tmsf, disc.trackLength(1)), QLatin1String("03:00:10"));
    EXPECT_EQ(MciTime::length(MciTimeFormat::Milliseconds, 75), QLatin1String("1000"));
    // A track's start in TMSF is that track at zero offset.
    EXPECT_EQ(MciTime::trackStart(MciTimeFormat::Tmsf, 3, disc), QLatin1String("03:00:00:00"));
}

TEST(MciTime, ParsesPositionsOfEachFormat)
{
    const DiscLayout disc = threeTracks();
    struct Case
    {
        MciTimeFormat format;
        const char *text;
        MciError error;
        int frame;
    };
    // A bare number is a track in TMSF and minutes in MSF, so "3" gives 3 * 60 * 75 = 13500.
    // Milliseconds round up: 182133 * 75 / 1000 = 13659.975, which gives 13660. Tracks run from 1
    // to the track count, so 0 and 4 fail. A seconds field of 60 and a frames field of 75 are out
    // of range.
    const Case cases[] = {
        {MciTimeFormat::Tmsf, "2", MciError::None, 13660},
        {MciTimeFormat::Tmsf, "02:00:01:05", MciError::None, 13660 + 80},
        {MciTimeFormat::Tmsf, "4", MciError::BadTrack, 0},
        {MciTimeFormat::Tmsf, "0", MciError::BadTrack, 0},
        {MciTimeFormat::Tmsf, "01:00:60:00", MciError::BadPosition, 0},
        {MciTimeFormat::Msf, "03:02:10", MciError::None, 13660},
        {MciTimeFormat::Msf, "3", MciError::None, 13500},
        {MciTimeFormat::Msf, "00:02:75", MciError::BadPosition, 0},
        {MciTimeFormat::Milliseconds, "182133", MciError::None, 13660},
        {MciTimeFormat::Milliseconds, "-5", MciError::BadPosition, 0},
        {MciTimeFormat::Milliseconds, "12abc", MciError::BadPosition, 0},
        {MciTimeFormat::Milliseconds, "", MciError::BadPosition, 0},
    };
    for (const Case &c : cases) {
        int frame = 0;
        EXPECT_EQ(MciTime::parse(c.format, QLatin1String(c.text), disc, &frame), c.error) << c.text;
        // The frame is compared only when parsing succeeds. After an error its value is not
        // checked.
        if (c.error == MciError::None) {
            EXPECT_EQ(frame, c.frame) << c.text;
        }
    }
}

TEST(DiscLayout, RejectsTablesNoDiscCanHave)
{
    auto make = [](QList<int> starts, int leadOut) {
        DiscLayout disc;
        for (int s : starts)
            disc.tracks.append({s, true});
        disc.leadOut = leadOut;
        return disc;
    };
    QList<int> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(150 + i * 100);
    QString why;
    // Two tracks before a later lead-out pass. The refused tables are, in order: no tracks; 100
    // otherwise well-ordered tracks; two equal starts; a lead-out no later than the last start;
    // and a first start at frame 0.
    EXPECT_TRUE(make({150, 300}, 400).validate(&why));
    EXPECT_FALSE(make({}, 400).validate(&why));
    EXPECT_FALSE(make(hundred, 20000).validate(&why));
    EXPECT_FALSE(make({150, 150}, 400).validate(&why));
    EXPECT_FALSE(make({150, 300}, 300).validate(&why));
    EXPECT_FALSE(make({0, 300}, 400).validate(&why));
}

} // namespace
