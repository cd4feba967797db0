// Tests of the start-up screen check: the size limit, the error box and the end of the process.
#include <gtest/gtest.h>

#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/screencheck.h"
#include "support/scripteddialogs.h"

namespace {

const QString ScreenError = QStringLiteral(
    "error: Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von mindestens 800 x 600 Pixel. "
    "Bitte ändern Sie zuvor die entsprechenden Einstellungen in der Systemsteuerung.");

// Thrown by the test's exit seam, so that a check that ends the process leaves the test instead.
struct ProcessEnded {
    int status;
};

struct ScreenCase {
    QSize size;
    bool passes;
};

void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.size.width() << " x " << screen.size.height();
}

class ScreenCheck : public ::testing::TestWithParam<ScreenCase> {};

} // namespace

// Catches an off-by-one or swapped comparison at the 800 x 600 limit, a wrong error text, an
// exit status other than 0, and a check that goes on after the error box.
TEST_P(ScreenCheck, PassesOrShowsTheErrorAndEndsWithStatusZero)
{
    const ScreenCase screen = GetParam();
    ScriptedDialogs dialogs;

    bool returned = false;
    int status = -1;
    try {
        checkscreen(dialogs, screen.size, [](int status) { throw ProcessEnded{status}; });
        returned = true;
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }

    if (screen.passes) {
        EXPECT_TRUE(returned);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    } else {
        EXPECT_FALSE(returned);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dialogs.shown, QStringList{ScreenError});
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenCheck,
                         ::testing::Values(ScreenCase{{800, 600}, true}, ScreenCase{{1920, 1080}, true},
                                           ScreenCase{{799, 600}, false}, ScreenCase{{800, 599}, false},
                                           ScreenCase{{600, 800}, false}, ScreenCase{{0, 0}, false}));

// Catches a real end of the process that fails, returns, or ends with a status other than 0,
// including when a replaced exit seam returns instead of ending the process.
TEST(ScreenCheckDeathTest, RealEndOfProcessExitsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool seamReturns : {false, true}) {
        EXPECT_EXIT(
            {
                ScriptedDialogs dialogs;
                if (seamReturns)
                    checkscreen(dialogs, QSize(640, 480), [](int) {});
                else
                    checkscreen(dialogs, QSize(640, 480));
                std::fputs("checkscreen returned\n", stderr);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "")
            << (seamReturns ? "with a seam that returns" : "with the real end of the process");
    }
}

// Catches the real screen source reading anything but the primary screen of the platform.
TEST(ScreenCheckDeathTest, RealSourceReadsThePrimaryScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray previous = qgetenv("QT_QPA_PLATFORM");
    struct Screen {
        int width, height, status;
    };
    // 7 means checkscreen returned; 0 is the end of the process after the error box.
    for (const Screen screen : {Screen{800, 600, 7}, Screen{799, 600, 0}}) {
        const QString config = folder.filePath(QStringLiteral("screen%1.json").arg(screen.width));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                       .arg(screen.width).arg(screen.height).toUtf8());
        file.close();
        // The death test runs in a fresh copy of this program, whose application object opens
        // the platform named here.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
        EXPECT_EXIT(
            {
                ScriptedDialogs dialogs;
                checkscreen(dialogs, primaryScreenSize());
                std::exit(7);
            },
            ::testing::ExitedWithCode(screen.status), "")
            << screen.width << " x " << screen.height;
    }
    qputenv("QT_QPA_PLATFORM", previous);
}

// Catches an error box shown on a screen where it cannot be seen (the process would then wait for
// ever without a window), or such a screen let through to the game.
TEST(ScreenCheck, UnusableScreenEndsWithTheMessageOnStandardError)
{
    ScriptedDialogs dialogs;
    int status = -1;
    testing::internal::CaptureStderr();
    try {
        checkscreen(dialogs, QSize(), [](int status) { throw ProcessEnded{status}; });
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    EXPECT_NE(written.find("mindestens 800 x 600 Pixel"), std::string::npos) << written;
}

// Catches a scale factor of 0, below 0 or absurdly large that passes for a usable screen, whose
// sizes then come out negative or zero.
TEST(ScreenCheckDeathTest, ScaleFactorWithoutUsablePixelsIsAnUnusableScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray previous = qgetenv("QT_SCALE_FACTOR");
    struct Scale {
        const char* factor;
        int status; // 7: an unusable screen, 5: a usable one
    };
    for (const Scale scale : {Scale{"0", 7}, Scale{"-1", 7}, Scale{"-0.5", 7}, Scale{"1e9", 7}, Scale{"1", 5}}) {
        // The death test runs in a fresh copy of this program, whose application object reads it.
        qputenv("QT_SCALE_FACTOR", scale.factor);
        EXPECT_EXIT(std::exit(primaryScreenSize().isValid() ? 5 : 7), ::testing::ExitedWithCode(scale.status), "")
            << "QT_SCALE_FACTOR=" << scale.factor;
    }
    if (previous.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", previous);
}
