// Keeps a fixed-size window at its size whatever window state is asked of it.
#pragma once

class QWidget;

// A request to maximise a fixed-size window or show it full screen, from the window manager under
// X or from Qt's own title bar on Wayland, returns the window to its normal state and its own size.
// On Wayland the compositor ends a program whose maximised window is not exactly as large as it
// says, so there the window follows the maximised size for a moment before it returns. Windows
// the player may resize are left alone. Call once per top-level window, before it is shown.
void keepWindowSize(QWidget& window);
