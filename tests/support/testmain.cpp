// Test main for everything with a window: the real application object on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/application.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    KugelwirrApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
