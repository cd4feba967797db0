// The empty dialog template and the helpers that fill and place a dialog.
#include "windows/dialog.h"

#include <cstring>
#include <vector>

#include "windows/dpi.h"

// Opens a modal dialog from a template built in memory and gives its procedure the means to fill
// it. The template has no controls and only a token size, so the procedure is expected to measure
// its texts, make its controls and then call placeDialog while handling WM_INITDIALOG, before the
// dialog is shown. Sizes are device pixels throughout. `style` must not contain DS_SETFONT, since
// no font data follows the caption.
INT_PTR runDialog(HWND owner, DWORD style, const std::wstring& title, DLGPROC procedure, LPARAM parameter)
{
    // DLGTEMPLATE, then the menu, the class and the caption as UTF-16 strings; no controls.
    std::vector<WORD> memory((sizeof(DLGTEMPLATE) + 1) / 2, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(memory.data());
    header->style = style;
    header->dwExtendedStyle = 0;
    header->cdit = 0;
    header->x = 0;
    header->y = 0;
    header->cx = 10;
    header->cy = 10;
    // push_back may move the memory, so `header` must not be used from here on.
    memory.push_back(0); // no menu
    memory.push_back(0); // the standard dialog class
    for (wchar_t c : title)
        memory.push_back(static_cast<WORD>(c));
    memory.push_back(0);
    // The template must stay aligned on a DWORD boundary for the system.
    std::vector<DWORD> aligned((memory.size() * 2 + 3) / 4, 0);
    // The size above is rounded up to whole DWORDs: 15 words are 30 bytes and need 8.
    std::memcpy(aligned.data(), memory.data(), memory.size() * 2);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(aligned.data()), owner,
                                   procedure, parameter);
}

void placeDialog(HWND dialog, int width, int height, HWND over)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    const SIZE outer = outerSizeFor(width, height, style, exStyle, false, windowDpi(dialog));
    RECT area{};
    // A hidden or minimised window gives no useful place, so its monitor is used instead.
    if (over && IsWindowVisible(over) && !IsIconic(over)) {
        GetWindowRect(over, &area);
    } else {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(over ? over : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcMonitor;
    }
    // Over a window from 100 to 900, a dialog 300 wide starts at 100 + (800 - 300) / 2 = 350.
    int x = area.left + (area.right - area.left - outer.cx) / 2;
    int y = area.top + (area.bottom - area.top - outer.cy) / 2;
    // Whole on the monitor's work area wherever the window stands.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Right and bottom come first, so that a dialog larger than the work area keeps its top left
    // corner, with the caption, in view.
    if (x + outer.cx > work.right)
        x = work.right - outer.cx;
    if (y + outer.cy > work.bottom)
        y = work.bottom - outer.cy;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
    SetWindowPos(dialog, nullptr, x, y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND makeControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id, RECT where,
                 HFONT font, DWORD exStyle)
{
    // For a child window the menu parameter carries the control's id.
    HWND control = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, where.left, where.top,
                                   where.right - where.left, where.bottom - where.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // The control does not take the font over; the caller must keep it alive as long as the
    // control.
    if (control && font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

SIZE textSize(HFONT font, const std::wstring& text, int maxWidth, UINT extraFormat)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    // 10000 stands for no limit when the text is one line.
    RECT r{0, 0, maxWidth > 0 ? maxWidth : 10000, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | extraFormat | (maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    // An empty text is measured as a space, so it still has the height of a line.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, format);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, r.bottom - r.top};
}

LOGFONTW pixelFont(int pixelHeight, bool bold, int dpi, bool italic, const wchar_t* face)
{
    LOGFONTW font{};
    // Negative asks for the height of the characters; a positive value would mean the whole cell.
    font.lfHeight = -scaled(pixelHeight, dpi);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // Cuts a longer name to fit, the terminating null included.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return font;
}
