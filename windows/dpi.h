// The window's dots per inch and the logical 96-dpi layout scaled to them. The per-monitor calls
// are looked up at run time, so the program still starts on a Windows that lacks them.
#pragma once

#include <windows.h>

#include "common/controltable.h"

inline constexpr int LayoutDpi = 96;

// The dots per inch of the monitor the window is on (96 where the system cannot say).
int windowDpi(HWND window);
// The primary monitor's dots per inch at start, before there is a window.
int systemDpi();

// A logical layout coordinate in device pixels and back.
inline int scaled(int logical, int dpi) { return MulDiv(logical, dpi, LayoutDpi); }
inline int unscaled(int device, int dpi) { return MulDiv(device, LayoutDpi, dpi); }
// A control's logical place in device pixels.
inline RECT scaledRect(const ControlRect& r, int dpi)
{
    return {scaled(r.x, dpi), scaled(r.y, dpi), scaled(r.x + r.width, dpi), scaled(r.y + r.height, dpi)};
}

// The outer size of a window with that style whose client area is `clientWidth` × `clientHeight`
// device pixels at `dpi`.
SIZE outerSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu, int dpi);

// The font the system uses in message boxes, at `dpi`.
LOGFONTW messageFont(int dpi);
// A system metric at `dpi`.
int metricFor(int index, int dpi);
