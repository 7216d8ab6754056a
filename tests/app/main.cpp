// The program's own application object, so that events reach the failure boundary
// as they do in the program.
#include "app/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVAK_SHARE_DIR"))
        qputenv("ORVAK_SHARE_DIR", ORVAK_TEST_SHARE_DIR);
    GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
