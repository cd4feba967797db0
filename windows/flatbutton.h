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
