// Dots per inch of a window, and the system's sizes scaled to them.
#include "windows/dpi.h"

namespace {

// Asks user32.dll for its per-DPI calls by name and falls back on the older system-wide calls
// where the lookup or the call gives nothing. Callers keep the pointer in a function-local static,
// so each lookup runs once. The metric and font fallbacks scale from systemDpi.
template <typename F>
F systemCall(const char* module, const char* name)
{
    HMODULE handle = GetModuleHandleA(module);
    return handle ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using ParametersForDpiCall = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using MetricsForDpiCall = int(WINAPI*)(int, UINT);

} // namespace

int systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : LayoutDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : LayoutDpi;
}

int windowDpi(HWND window)
{
    static const auto call = systemCall<GetDpiForWindowCall>("user32.dll", "GetDpiForWindow");
    if (call && window) {
        const UINT dpi = call(window);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    return systemDpi();
}

SIZE outerSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu, int dpi)
{
    static const auto call = systemCall<AdjustForDpiCall>("user32.dll", "AdjustWindowRectExForDpi");
    RECT r{0, 0, clientWidth, clientHeight};
    // The older call knows no dpi, so it adds a frame of the system's own scale.
    if (!call || !call(&r, style, menu, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&r, style, menu, exStyle);
    // The frame pushes left and top below zero, so the size is the difference and not right and
    // bottom alone.
    return {r.right - r.left, r.bottom - r.top};
}

LOGFONTW messageFont(int dpi)
{
    static const auto call = systemCall<ParametersForDpiCall>("user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (call && call(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
        return metrics.lfMessageFont;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // The older call answers for the system's dpi: a height of -12 at 96 becomes -18 at 144.
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
        return metrics.lfMessageFont;
    }
    LOGFONTW fallback{};
    // A negative height asks for the character height without internal leading.
    fallback.lfHeight = -MulDiv(12, dpi, LayoutDpi);
    lstrcpyW(fallback.lfFaceName, L"Segoe UI");
    return fallback;
}

int metricFor(int index, int dpi)
{
    static const auto call = systemCall<MetricsForDpiCall>("user32.dll", "GetSystemMetricsForDpi");
    if (call)
        return call(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, systemDpi());
}
