// The mouse routing on its own, over plain widgets: which handler each movement and release reaches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include "app/mouserouter.h"

namespace {

// A window with a bar outside the routed area and a client area holding a board, a control that
// resets the pointer and one that swallows movement.
struct RoutedWindow {
    QWidget window;
    QWidget* bar = new QWidget(&window);
    QWidget* surface = new QWidget(&window);
    QWidget* board = new QWidget(surface);
    QWidget* resetting = new QWidget(surface);
    QWidget* swallowing = new QWidget(surface);
    QStringList calls;
    MouseRouter* router = nullptr;

    RoutedWindow()
    {
        window.resize(300, 230);
        bar->setGeometry(0, 0, 300, 30);
        surface->setGeometry(0, 30, 300, 200);
        board->setGeometry(0, 0, 100, 100);
        resetting->setGeometry(150, 0, 50, 50);
        swallowing->setGeometry(150, 100, 50, 50);
        router = new MouseRouter(surface,
                                 {.formMove = [this] { calls << QStringLiteral("form"); },
                                  .boardMove = [this](QPoint at) { calls << QStringLiteral("board %1,%2").arg(at.x()).arg(at.y()); },
                                  .boardRelease = [this](Qt::MouseButton button) {
                                      calls << QStringLiteral("release %1").arg(int(button));
                                  }});
        router->setRoute(surface, MouseRoute::Form);
        router->setRoute(board, MouseRoute::Board);
        router->setRoute(resetting, MouseRoute::Form);
        router->setRoute(swallowing, MouseRoute::Swallow);
        router->watchOutside(bar);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

enum class Act { Move, Press, Release };

struct Step {
    Act act;
    Qt::MouseButton button;
    QPoint at; // in the window's coordinates
};

struct RouteCase {
    const char* what;
    std::vector<Step> steps;
    QStringList calls;
};

const QPoint onBoard(10, 50);         // board 10,20
const QPoint onResetting(160, 40);
const QPoint onSwallowing(160, 140);
const QPoint onBareSurface(250, 200);
const QPoint onBar(250, 10);
const QString releaseLeft = QStringLiteral("release %1").arg(int(Qt::LeftButton));
const QString releaseRight = QStringLiteral("release %1").arg(int(Qt::RightButton));
const QString releaseMiddle = QStringLiteral("release %1").arg(int(Qt::MiddleButton));

} // namespace

// Catches movement or a release that reaches the wrong handler (a press or release where the
// pointer is not yet first moves it there, as the platform does), a left button that does not hold
// the mouse for the control it was pressed on, a right or middle button that does, and a press
// outside the client area that keeps the board from the right button's release.
TEST(MouseRouter, EveryEventReachesItsHandler)
{
    const RouteCase cases[] = {
        {"move over the board", {{Act::Move, Qt::NoButton, onBoard}}, {"board 10,20"}},
        {"move over a resetting control", {{Act::Move, Qt::NoButton, onResetting}}, {"form"}},
        {"move over the bare client area", {{Act::Move, Qt::NoButton, onBareSurface}}, {"form"}},
        {"move over a swallowing control", {{Act::Move, Qt::NoButton, onSwallowing}}, {}},
        {"move over the bar", {{Act::Move, Qt::NoButton, onBar}}, {}},
        {"left pressed on the board, released elsewhere",
         {{Act::Press, Qt::LeftButton, onBoard}, {Act::Move, Qt::NoButton, onSwallowing},
          {Act::Release, Qt::LeftButton, onSwallowing}},
         {"board 10,20", "board 160,110", releaseLeft}},
        {"left pressed elsewhere, released on the board",
         {{Act::Press, Qt::LeftButton, onResetting}, {Act::Move, Qt::NoButton, onBoard},
          {Act::Release, Qt::LeftButton, onBoard}},
         {"form", "form"}},
        {"right pressed on the board, released elsewhere",
         {{Act::Press, Qt::RightButton, onBoard}, {Act::Release, Qt::RightButton, onResetting}},
         {"board 10,20", "form"}},
        {"right pressed elsewhere, released on the board",
         {{Act::Press, Qt::RightButton, onSwallowing}, {Act::Move, Qt::NoButton, onBoard},
          {Act::Release, Qt::RightButton, onBoard}},
         {"board 10,20", releaseRight}},
        {"right pressed on the bar, released on the board",
         {{Act::Press, Qt::RightButton, onBar}, {Act::Move, Qt::NoButton, onBoard},
          {Act::Release, Qt::RightButton, onBoard}},
         {"board 10,20", releaseRight}},
        {"left pressed on the bar, released on the board",
         {{Act::Press, Qt::LeftButton, onBar}, {Act::Move, Qt::NoButton, onBoard},
          {Act::Release, Qt::LeftButton, onBoard}},
         {}},
        {"middle clicked on the board", {{Act::Press, Qt::MiddleButton, onBoard}, {Act::Release, Qt::MiddleButton, onBoard}},
         {"board 10,20", releaseMiddle}},
    };
    for (const RouteCase& c : cases) {
        RoutedWindow w;
        QWindow* handle = w.window.windowHandle();
        ASSERT_NE(handle, nullptr);
        // Every case starts from the bar, where nothing is routed; Qt drops a movement to where the
        // pointer already is and adds one before a press or release anywhere else.
        QTest::mouseMove(handle, onBar);
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::Move: QTest::mouseMove(handle, step.at); break;
            case Act::Press:
                // A press where the pointer is not yet would bring a movement of its own first.
                QTest::mouseMove(handle, step.at);
                QTest::mousePress(handle, step.button, {}, step.at);
                break;
            case Act::Release: QTest::mouseRelease(handle, step.button, {}, step.at); break;
            }
        }
        EXPECT_EQ(w.calls.join(QStringLiteral("; ")).toStdString(), c.calls.join(QStringLiteral("; ")).toStdString())
            << c.what;
    }
}

// Catches a release or a movement that reaches the board through another window lying over it.
TEST(MouseRouter, AnotherWindowHidesTheBoard)
{
    RoutedWindow w;
    QWidget cover;
    cover.setGeometry(QRect(w.board->mapToGlobal(QPoint(50, 0)), QSize(100, 100)));
    cover.show();
    cover.raise();
    (void)QTest::qWaitForWindowExposed(&cover);
    const QPoint hidden(70, 50); // board 70,20, under the cover
    ASSERT_EQ(QApplication::topLevelAt(w.window.mapToGlobal(hidden)), &cover);

    QWindow* handle = w.window.windowHandle();
    QTest::mouseMove(handle, onBar);
    QTest::mouseMove(handle, onBoard);
    ASSERT_EQ(w.calls, QStringList{QStringLiteral("board 10,20")}) << "the board in sight is reached";
    w.calls.clear();
    QTest::mousePress(handle, Qt::RightButton, {}, onBoard);
    QTest::mouseMove(handle, hidden);
    QTest::mouseRelease(handle, Qt::RightButton, {}, hidden);
    EXPECT_TRUE(w.calls.isEmpty()) << w.calls.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(w.router->controlAt(w.window.mapToGlobal(onBoard)), w.board);
    EXPECT_EQ(w.router->controlAt(w.window.mapToGlobal(hidden)), nullptr);

    // The left button holds the mouse for the board, but not through a window lying over it.
    w.calls.clear();
    QTest::mouseMove(handle, onBoard + QPoint(1, 0));
    QTest::mousePress(handle, Qt::LeftButton, {}, onBoard + QPoint(1, 0));
    QTest::mouseMove(handle, hidden);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, hidden);
    EXPECT_EQ(w.calls, QStringList{QStringLiteral("board 11,20")}) << w.calls.join(QStringLiteral("; ")).toStdString();
}

// Catches a board left dead on Wayland while the help window is open: Qt reports every window of
// the program at 0,0 there, so a window found by position lies over the board wherever it really
// is. The compositor sends the pointer's events only to the window under the pointer.
TEST(MouseRouter, OnWaylandTheWindowGettingTheEventsHasThePointer)
{
    RoutedWindow w;
    w.router->setWindowFinding(MouseRouter::WindowFinding::ByPointerFocus);
    // The help window, reported where the main window is.
    QWidget help;
    help.setGeometry(QRect(w.window.mapToGlobal(QPoint(0, 0)), QSize(560, 600)));
    help.show();
    help.raise();
    (void)QTest::qWaitForWindowExposed(&help);
    ASSERT_EQ(QApplication::topLevelAt(w.window.mapToGlobal(onBoard)), &help) << "help found over the board by position";

    QWindow* handle = w.window.windowHandle();
    QTest::mouseMove(handle, onBar);
    QTest::mouseMove(handle, onBoard);
    QTest::mousePress(handle, Qt::RightButton, {}, onBoard);
    QTest::mouseRelease(handle, Qt::RightButton, {}, onBoard);
    QTest::mousePress(handle, Qt::LeftButton, {}, onBoard);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, onBoard);
    QTest::mouseMove(handle, onResetting);
    QTest::mousePress(handle, Qt::RightButton, {}, onBar);
    QTest::mouseMove(handle, onBoard);
    QTest::mouseRelease(handle, Qt::RightButton, {}, onBoard);
    EXPECT_EQ(w.calls.join(QStringLiteral("; ")).toStdString(),
              QStringList({"board 10,20", releaseRight, releaseLeft, "form", "board 10,20", releaseRight})
                  .join(QStringLiteral("; "))
                  .toStdString());

    // A left button held from the board after the pointer has left the window (a compositor that
    // tells) reaches the board no more; the next movement the window receives without a held
    // button is over it again.
    w.calls.clear();
    QTest::mouseMove(handle, onBoard + QPoint(1, 0));
    QTest::mousePress(handle, Qt::LeftButton, {}, onBoard + QPoint(1, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(handle, &leave);
    QTest::mouseMove(handle, onBoard + QPoint(2, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, onBoard + QPoint(2, 0));
    QTest::mouseMove(handle, onBoard + QPoint(3, 0));
    EXPECT_EQ(w.calls, QStringList({"board 11,20", "board 13,20"})) << w.calls.join(QStringLiteral("; ")).toStdString();

    // Under X the same window found by position hides the board, as it must there.
    w.router->setWindowFinding(MouseRouter::WindowFinding::ByPosition);
    EXPECT_EQ(w.router->controlAt(w.window.mapToGlobal(onBoard)), nullptr);
}
