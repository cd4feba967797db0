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

// Catches a help window put over the main window where the screen has room beside it, one put
// off the screen, and one that covers the board where another place would leave it in sight.
TEST(Appearance, BesideTheWindowWhereThereIsRoomElseOffWhatMustStayInSight)
{
    const QSize help(562, 625);
    const struct {
        const char* name;
        QRect screen, anchor, sight;
        QPoint expected;
    } cases[] = {
        // 2560 wide: room on the right, top edges level.
        {"room right", QRect(0, 0, 2560, 1600), QRect(966, 556, 627, 487), QRect(967, 664, 380, 378), QPoint(1593, 556)},
        // The window near the right edge: room only on the left.
        {"room left", QRect(0, 0, 1920, 1080), QRect(1200, 100, 627, 487), QRect(1201, 208, 380, 378), QPoint(638, 100)},
        // A tall window low on the screen: pushed up so that the whole frame is on it.
        {"kept on screen", QRect(0, 0, 2560, 1080), QRect(900, 800, 627, 487), QRect(901, 908, 380, 378), QPoint(1527, 455)},
        // No room on either side, the board on the window's left: against the right edge,
        // over the window's right part only.
        {"board left", QRect(0, 0, 1280, 1024), QRect(326, 268, 627, 487), QRect(327, 376, 380, 378), QPoint(718, 268)},
        // The same with what must stay in sight on the right: against the left edge.
        {"sight right", QRect(0, 0, 1280, 1024), QRect(326, 268, 627, 487), QRect(700, 376, 250, 378), QPoint(0, 268)},
    };
    for (const auto& c : cases) {
        const QRect placed = besidePlacement(help, c.anchor, c.screen, c.sight);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.name;
        EXPECT_EQ(placed.size(), help) << c.name;
        EXPECT_TRUE(c.screen.contains(placed)) << c.name;
    }
}

// Catches a box left where Qt would put it, or centred by a stale size, instead of on the frame
// of the window it belongs to, before and after it sizes itself on showing.
TEST(Appearance, CentresABoxOnItsWindow)
{
    QWidget main;
    main.setGeometry(100, 120, 625, 466);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QWidget box(&main, Qt::Dialog);
    box.resize(150, 60);
    centreOnWindow(box, main);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A box that grows as it shows is centred again.
    box.resize(198, 84);
    // Within a pixel: an odd difference of sizes cannot be split evenly.
    const auto offset = [&] { return (box.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(); };
    static_cast<void>(QTest::qWaitFor([&] { return offset() <= 1; }, 2000));
    EXPECT_LE(offset(), 1);
}
