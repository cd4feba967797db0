// Catches a held button's movement or release that reaches the board through another program's
// window lying over it: X sends the held button's events to the window where it was pressed, so
// only the window server knows what lies on top. Runs on a real X server (see foreigncover.sh).
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "app/mouserouter.h"

namespace {

int failures = 0;

void expect(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FEHLER: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "kein X-Server: übersprungen\n");
        return 77;
    }

    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    auto* board = new QWidget(&window);
    board->setGeometry(0, 0, 200, 200);
    QStringList calls;
    MouseRouter router(&window, {.formMove = [] {},
                                 .boardMove = [&](QPoint at) { calls << QStringLiteral("board %1,%2").arg(at.x()).arg(at.y()); },
                                 .boardRelease = [&](Qt::MouseButton) { calls << QStringLiteral("release"); }});
    router.setRoute(&window, MouseRoute::Form);
    router.setRoute(board, MouseRoute::Board);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // Another program's window over the right half of the board, on a connection of its own.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(other))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t cover = xcb_generate_id(other);
    const uint32_t values[] = {screen->black_pixel, 1};
    const QPoint coverAt = window.mapToGlobal(QPoint(100, 0));
    xcb_create_window(other, XCB_COPY_FROM_PARENT, cover, screen->root, int16_t(coverAt.x()), int16_t(coverAt.y()), 100, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(other, cover);
    xcb_flush(other);
    QTest::qWait(300);

    QWindow* handle = window.windowHandle();

    const QPoint visible(50, 100);
    const QPoint hidden(150, 100);

    // The board in sight is reached.
    xcb_warp_pointer(other, XCB_NONE, screen->root, 0, 0, 0, 0, int16_t(window.mapToGlobal(visible).x()),
                     int16_t(window.mapToGlobal(visible).y()));
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    QTest::mouseMove(handle, visible);
    QTest::mousePress(handle, Qt::RightButton, {}, visible);
    QTest::mouseRelease(handle, Qt::RightButton, {}, visible);
    expect(calls.contains(QStringLiteral("release")), "eine Freigabe über dem sichtbaren Brett kommt nicht an");

    // Pressed on the board in sight, dragged onto the other window and released there: nothing.
    calls.clear();
    QTest::mousePress(handle, Qt::RightButton, {}, visible);
    xcb_warp_pointer(other, XCB_NONE, screen->root, 0, 0, 0, 0, int16_t(window.mapToGlobal(hidden).x()),
                     int16_t(window.mapToGlobal(hidden).y()));
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    QTest::mouseMove(handle, hidden, 0);
    QTest::mouseRelease(handle, Qt::RightButton, {}, hidden);
    expect(calls.isEmpty(), "Bewegung oder Freigabe erreicht das Brett durch ein fremdes Fenster");
    if (!calls.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(calls.join(QStringLiteral("; "))));

    // The same with the left button, which otherwise holds the mouse for the board.
    QTest::mouseMove(handle, visible);
    calls.clear();
    QTest::mousePress(handle, Qt::LeftButton, {}, visible);
    QTest::mouseMove(handle, hidden, 0);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, hidden);
    expect(calls.isEmpty(), "der gehaltene linke Knopf erreicht das Brett durch ein fremdes Fenster");
    if (!calls.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(calls.join(QStringLiteral("; "))));

    xcb_disconnect(other);
    return failures == 0 ? 0 : 1;
}
