// The flat push button of the program-info box and the highscore dialog: drawn by the dialog
// itself, its border showing only while the pointer is over it; it takes no keyboard focus.
#pragma once

#include <windows.h>

#include <string>

struct FlatButton {
    RECT area{};          // device pixels in the dialog's client area
    std::wstring caption;
    COLORREF textColour = RGB(0, 0, 0);
    HFONT font = nullptr;
    bool hot = false;
    bool pressed = false;

    void draw(HDC dc) const;
    // Feeds the dialog's mouse messages; true when a click on the button is complete.
    bool mouse(HWND dialog, UINT message, LPARAM lParam);
};

// The messages that a dialog drawing itself, with its one flat button and nothing to focus,
// answers like every other such dialog: it paints without erasing first, the button's click
// closes it with IDOK, Return and Esc do nothing (there is no default and no cancel button), and
// the frame's close gives IDCANCEL. True when `message` was one of them.
template <class Paint>
bool flatDialogMessage(HWND dialog, UINT message, LPARAM lParam, FlatButton& button, Paint paint)
{
    switch (message) {
    case WM_ERASEBKGND:
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
        return true;
    case WM_PAINT:
        paint();
        return true;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        if (button.mouse(dialog, message, lParam))
            EndDialog(dialog, IDOK);
        return true;
    case WM_COMMAND:
        return true;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}
