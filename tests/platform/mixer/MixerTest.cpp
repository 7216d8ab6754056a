#include "platform/mixer/AlsaMixer.h"
#include "platform/mixer/FakeMixer.h"
#include "platform/mixer/MixerScale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MixerScale, MapsTheProgramScaleOntoTheDeviceRangeAndBack)
{
    struct Case
    {
        int value;
        long min;
        long max;
        long device;
    };
    const Case cases[] = {
        {0, 0, 65536, 0},          {60000, 0, 65536, 65536},
        {30000, 0, 65536, 32768},  {30000, 0, 31, 16},       // 15.5 rounds to the nearest step
        {5000, 0, 31, 3},          {0, -10239, 400, -10239}, // ranges that start below zero
        {60000, -10239, 400, 400}, {70000, 0, 100, 100},     // beyond the scale: the nearest end
        {-5, 0, 100, 0},           {30000, 5, 5, 5},         // a range of one value
    };
    for (const Case &c : cases)
        EXPECT_EQ(MixerScale::toDevice(c.value, c.min, c.max), c.device) << c.value << " in " << c.min << ".." << c.max;

    for (int slider = 0; slider <= 12; ++slider) {
        const int value = slider * 5000;
        EXPECT_EQ(MixerScale::fromDevice(MixerScale::toDevice(value, 0, 65536), 0, 65536), value);
    }
    EXPECT_EQ(MixerScale::fromDevice(16, 0, 31), 30968);
}

TEST(FakeMixer, AbsentMixerCannotBeOpenedAndTakesNoVolume)
{
    FakeMixer mixer(false);
    QString why;
    EXPECT_FALSE(mixer.open(&why));
    EXPECT_TRUE(why.contains(QLatin1String("cannot open")));
    EXPECT_FALSE(mixer.setVolume(30000));
    EXPECT_EQ(mixer.volume(), -1);
}

TEST(FakeMixer, PresentMixerTakesValuesOnItsOwnRange)
{
    FakeMixer mixer(true, 0, 31);
    ASSERT_TRUE(mixer.open(nullptr));
    EXPECT_TRUE(mixer.setVolume(60000));
    EXPECT_TRUE(mixer.setVolume(30000));
    EXPECT_EQ(mixer.deviceValues(), (QList<long>{31, 16}));
}

TEST(AlsaMixer, AMissingCardReportsThatTheMixerCannotBeOpened)
{
    AlsaMixer mixer(QStringLiteral("hw:97"));
    QString why;
    EXPECT_FALSE(mixer.open(&why));
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_TRUE(why.contains(QLatin1String("cannot open"))) << why.toStdString();
    EXPECT_FALSE(mixer.setVolume(30000));
    EXPECT_EQ(mixer.volume(), -1);
}

// The ALSA mixer on the test card (an ALSA control plugin without hardware,
// range 0 to 87, its value kept in a file that every handle shares).
class TestMixerCard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QStringLiteral(ORVAK_TEST_MIXER_CONF))) << ORVAK_TEST_MIXER_CONF;
        ASSERT_TRUE(folder.isValid());
        qputenv("ALSA_CONFIG_PATH", ORVAK_TEST_MIXER_CONF);
        qputenv("ORVAK_TEST_MIXER", QFile::encodeName(folder.filePath(QStringLiteral("volume"))));
    }
    void TearDown() override
    {
        qunsetenv("ALSA_CONFIG_PATH");
        qunsetenv("ORVAK_TEST_MIXER");
    }
    QTemporaryDir folder;
};

TEST_F(TestMixerCard, volumeSetIsReadBackByEveryHandle)
{
    AlsaMixer mixer(QStringLiteral("orvak_test"));
    QString why;
    ASSERT_TRUE(mixer.open(&why)) << why.toStdString();
    EXPECT_EQ(mixer.elementName(), "Master");

    const struct
    {
        int value;
        int read; // the nearest of the card's 88 steps
    } cases[] = {{30000, 30345}, {0, 0}, {60000, 60000}, {5000, 4828}};
    for (const auto &c : cases) {
        ASSERT_TRUE(mixer.setVolume(c.value)) << c.value;
        EXPECT_EQ(mixer.volume(), c.read) << c.value;
        // Another program opening the card (amixer) reads the same; in this
        // configuration the card is the default one.
        AlsaMixer other;
        ASSERT_TRUE(other.open(&why)) << why.toStdString();
        EXPECT_EQ(other.volume(), c.read) << c.value;
    }
}

} // namespace
