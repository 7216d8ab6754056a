// How the Drives menu names a drive.
#include "player/DriveMenu.h"

#include <gtest/gtest.h>

TEST(DriveMenuCaption, namesTheDeviceOrImagePlainly)
{
    const struct
    {
        const char *path;
        const char *caption;
    } cases[] = {
        {"/dev/sr0", "sr0"},
        {"/home/ann/Music/rips/Abbey Road.cue", "Abbey Road.cue"},
        {"/srv/discs/tones-cdrdao.toc", "tones-cdrdao.toc"},
        {"tones.cue", "tones.cue"},
        {"cd1", "cd1"},
    };
    // The caption is the last path part for device nodes and image files; a bare name stays
    // unchanged.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DriveMenu::caption(QString::fromUtf8(c.path)), QLatin1String(c.caption));
    }
}
