#include "mainwindow/CommandLine.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One row of the table: the arguments, with the drive and track expected from them; a null string
// means none. In this table, only the case with no arguments expects isEmpty().
struct Case
{
    const char *name;
    QStringList arguments;
    QString drive;
    QString track;
    bool empty;
};

class CommandLineCases : public ::testing::TestWithParam<Case>
{};

// Each row is parsed on its own, with no state shared between rows.
TEST_P(CommandLineCases, TakesDriveAndTrack)
{
    const Case &c = GetParam();
    const CommandLineRequest r = CommandLine::parse(c.arguments);
    EXPECT_EQ(r.drive, c.drive);
    EXPECT_EQ(r.track, c.track);
    EXPECT_EQ(r.isEmpty(), c.empty);
}

// The null string used in the table for "no drive" and "no track".
const QString S = QString();

INSTANTIATE_TEST_SUITE_P(Table, CommandLineCases,
                         ::testing::Values(
                             // The design's forms.
                             Case{"Empty", {}, S, S, true}, Case{"RootOfDriveD", {"/play", "D:\\"}, "D:", S, false},
                             Case{"TrackTwelve", {"/play", "E:\\Track12.cda"}, "E:", "12", false},
                             Case{"TrackFiveThenPoint", {"/play", "D:\\Track5.cda"}, "D:", "5", false},
                             Case{"TrackOhThree", {"/play", "D:\\TRACK03.CDA"}, "D:", "3", false},
                             Case{"NoPlayWord", {"D:\\Track03.cda"}, S, S, false},
                             Case{"BackslashAtPositionSix", {"/PLAY\\"}, S, S, false},
                             Case{"JunkTrackZero", {"/play", "D:\\Track00.cda"}, "D:", S, false},
                             Case{"TrackWithoutDigits", {"/play", "D:\\TrackXY.cda"}, "D:", S, false},
                             // The forms a Linux desktop passes.
                             Case{"DevicePath", {"/play", "/dev/sr0"}, "/dev/sr0", S, false},
                             Case{"DevicePathAlone", {"/dev/sr1"}, "/dev/sr1", S, false},
                             Case{"DevicePathWithTrack", {"/play", "/dev/sr0/Track07.cda"}, "/dev/sr0", "7", false},
                             Case{"CddaRoot", {"/play", "cdda://sr0/"}, "/dev/sr0", S, false},
                             Case{"CddaAlone", {"cdda://sr0"}, "/dev/sr0", S, false},
                             Case{"CddaTrackFile", {"/play", "cdda://sr0/Track%203.wav"}, "/dev/sr0", "3", false},
                             Case{"CddaTrackNumber", {"cdda://sr1/12"}, "/dev/sr1", "12", false},
                             Case{"CddaTrackTooHigh", {"cdda://sr0/Track%20100.wav"}, "/dev/sr0", S, false},
                             Case{"CddaTrackNinetyNine", {"cdda://sr0/Track%2099.wav"}, "/dev/sr0", "99", false},
                             Case{"TrackNinetyNine", {"/play", "D:\\Track99.cda"}, "D:", "99", false},
                             Case{"DeviceTrackNinetyNine", {"/play", "/dev/sr0/Track99.cda"}, "/dev/sr0", "99", false},
                             Case{"CddaTrackWithLineBreak", {"cdda://sr1/12%0A"}, "/dev/sr1", S, false},
                             Case{"CddaJunkTrack", {"cdda://sr0/Track%200.wav"}, "/dev/sr0", S, false},
                             Case{"CddaTrackNotANumber", {"cdda://sr0/notes.txt"}, "/dev/sr0", S, false},
                             Case{"CddaHostWithPath", {"cdda://..%2Fetc/"}, S, S, false},
                             Case{"DevicePathClimbing", {"/play", "/dev/../etc/passwd"}, S, S, false},
                             Case{"OtherArgument", {"--verbose"}, S, S, false}),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(CommandLine, KeepsTheCommandLineUpperCasedAndTrimmed)
{
    // Each argument is trimmed, the arguments are joined with one blank, and the result is
    // upper-cased.
    EXPECT_EQ(CommandLine::parse({" /play", "d:\\track03.cda "}).commandLine, "/PLAY D:\\TRACK03.CDA");
}

TEST(CommandLine, UsesADriveOnlyWhenTheScanFoundIt)
{
    // Names and paths are parallel lists from the drive scan; a request matches only when it is
    // one of them.
    const QStringList names = {"/dev/sr0", "/images/tones.cue"};
    const QStringList paths = {"/dev/sr0", "/images/tones.cue"};
    EXPECT_EQ(CommandLine::matchDrive("/dev/sr0", names, paths), "/dev/sr0");
    EXPECT_EQ(CommandLine::matchDrive("/images/tones.cue", names, paths), "/images/tones.cue");
    EXPECT_EQ(CommandLine::matchDrive("/dev/sr1", names, paths), "");
    EXPECT_EQ(CommandLine::matchDrive("D:", names, paths), "");
    EXPECT_EQ(CommandLine::matchDrive("", names, paths), "");
}

TEST(CommandLine, MatchesADriveThroughASymbolicLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("sr0");
    // The target file must exist so that the link can be resolved to it.
    QFile(target).open(QIODevice::WriteOnly);
    const QString link = dir.filePath("cdrom");
    ASSERT_TRUE(QFile::link(target, link));
    // Asked by the link's path, matchDrive answers with the scanned target path it resolves to.
    EXPECT_EQ(CommandLine::matchDrive(link, {target}, {target}), target);
}

} // namespace
