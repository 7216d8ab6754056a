// The stored custom play list and the track time texts.
#include "player/PlayListRow.h"
#include "player/PlayListText.h"

#include <gtest/gtest.h>

// The table pins the parse rules: a trailing comma is optional, empty or non-numeric parts are
// dropped, spaces around a number are allowed, duplicates stay in order ("3,1,3," gives 3, 1, 3),
// and zero or negative numbers are dropped ("0,-2,3," gives only 3).
TEST(PlayListText, splitsOnCommasAndSkipsEmptyOrNonNumericParts)
{
    const struct
    {
        const char *stored;
        QList<int> tracks;
    } cases[] = {
        {"3,1,3,", {3, 1, 3}},
        {"9,", {9}},
        {"3,1,7", {3, 1, 7}}, // no trailing comma
        {"", {}},
        {"x,", {}},
        {",,2,,x,5", {2, 5}},
        {" 4 , 6,", {4, 6}},
        {"0,-2,3,", {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(parsePlayList(QString::fromLatin1(c.stored)), c.tracks);
    }
}

// Each row is checked three ways. The text is unpadded minutes, a colon, two-digit seconds and a
// trailing space, and minutes may pass 59 (61:09 is 61 * 60 + 9 = 3669). Texts of any other shape
// read as -1, such as one-digit seconds or no minutes.
TEST(TrackTime, textAndSecondsReadEachOther)
{
    const struct
    {
        int minutes;
        int seconds;
        const char *text;
        int total;
    } cases[] = {
        {4, 7, "4:07 ", 247}, {12, 30, "12:30 ", 750}, {10, 5, "10:05 ", 605},
        {0, 9, "0:09 ", 9},   {61, 9, "61:09 ", 3669},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrackTime::text(c.minutes, c.seconds), QLatin1String(c.text));
        EXPECT_EQ(TrackTime::seconds(QLatin1String(c.text)), c.total);
        EXPECT_EQ(TrackTime::fromSeconds(c.total), QLatin1String(c.text));
    }
    for (const char *none : {"", " ", "4:7 ", "abc", ":07 "}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(TrackTime::seconds(QLatin1String(none)), -1);
    }
}
