// Shared main for the test programs: a QApplication on the offscreen platform,
// so widget tests use real widgets and real events.
#include "core/ui/MessageBoxWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVAK_SHARE_DIR"))
        qputenv("ORVAK_SHARE_DIR", ORVAK_TEST_SHARE_DIR);
    QApplication app(argc, argv);
    installMessageBoxWindow();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
