// The look and placement every window shares: the font helper and the centring on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "dialogs/appearance.h"

// Catches a font helper that drops the size, the weight or the slant it was asked for.
TEST(Appearance, PixelFontKeepsWhatItWasAskedFor)
{
    const struct {
        int size;
        bool bold, italic;
    } cases[] = {{11, false, false}, {13, true, false}, {11, true, true}, {24, true, false}};
    for (const auto& c : cases) {
        const QFont font = pixelFont(QStringLiteral("Arial"), c.size, c.bold, c.italic);
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(font.pixelSize(), c.size);
        EXPECT_EQ(font.bold(), c.bold) << c.size;
        EXPECT_EQ(font.italic(), c.italic) << c.size;
    }
}

// Catches a window left where it was, or centred off the screen's middle, before and after it is
// shown (the offscreen platform draws no frame, so there frame and client area coincide).
TEST(Appearance, CentresTheFrameOnTheScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    for (const QSize size : {QSize(449, 449), QSize(400, 417), QSize(633, 493)}) {
        QWidget window;
        window.resize(size);
        window.move(3, 5);
        centreOnScreen(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        centreOnScreen(window);
        const QPoint offset = window.frameGeometry().center() - screen->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 1) << size.width() << " x " << size.height();
    }
}
