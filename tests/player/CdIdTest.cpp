#include "player/CdId.h"

#include <gtest/gtest.h>

namespace {

TEST(CdId, MatchesKnownDiscIds)
{
    struct Case
    {
        QList<int> starts;
        int leadOut;
        const char *id;
    };
    const Case cases[] = {
        // 00:02:00 and 03:02:10, lead-out 07:02:30.
        {{150, 13660}, 31680, "0D01A402"},
        {{150, 15000, 33525}, 60000, "13031E03"},
        {{150, 106965, 127220, 151925, 176085}, 234500, "3E0C3405"},
        // One track: the id ends in 01.
        {{150}, 4500, "02003A01"},
        // A track starting in second 0 adds nothing to the checksum.
        {{0, 150}, 4500, "02003C02"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Compute_CD_ID(c.starts, c.leadOut), QLatin1String(c.id)) << c.id;
}

TEST(CdId, ChecksumIsTakenModulo255)
{
    // Start seconds 2, 99, 199 ... 999, 1999: their digits add up to exactly 255.
    QList<int> starts{2 * 75};
    for (int s : {99, 199, 299, 399, 499, 599, 699, 799, 899, 999, 1999})
        starts.append(s * 75);
    EXPECT_EQ(Compute_CD_ID(starts, 2100 * 75), QLatin1String("0008320C"));
}

TEST(CdId, ZeroPadFillsButNeverCuts)
{
    EXPECT_EQ(Zero_Pad(QStringLiteral("A"), 2), QLatin1String("0A"));
    EXPECT_EQ(Zero_Pad(QStringLiteral("1A4"), 4), QLatin1String("01A4"));
    EXPECT_EQ(Zero_Pad(QStringLiteral("12345"), 4), QLatin1String("12345"));
    EXPECT_EQ(Zero_Pad(QString(), 2), QLatin1String("00"));
}

} // namespace
