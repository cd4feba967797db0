// Test main for everything with a window: a QApplication on the offscreen platform, with the
// program's German Qt texts and font substitutes.
#include <gtest/gtest.h>

#include <QApplication>

#include "dialogs/appearance.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests read the program's German texts whatever language the machine's user reads; the
    // start-up under other languages is tested by starting the program with its own environment.
    qputenv("LANGUAGE", "de");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    installGermanTexts(app);
    installFontSubstitutes();
    return RUN_ALL_TESTS();
}
