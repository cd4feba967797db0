// Test main for everything with a window: the real application object on the offscreen platform.
#include <gtest/gtest.h>


#include "app/application.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    KugelwirrApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
