// The flat push button drawn by its dialog.
#include "windows/flatbutton.h"

#include <windowsx.h>

// Paints a button into the dialog's client area and turns the dialog's mouse messages into the hot
// and pressed states that draw reads. A click is complete when the left button went down and came
// up inside the area.
void FlatButton::draw(HDC dc) const
{
    RECT r = area;
    if (hot || pressed)
        DrawEdge(dc, &r, pressed && hot ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    HGDIOBJ previous = SelectObject(dc, font);
    if (pressed && hot)
        OffsetRect(&r, 1, 1);
    DrawTextW(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
}

bool FlatButton::mouse(HWND dialog, UINT message, LPARAM lParam)
{
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool inside = PtInRect(&area, at) != FALSE;
    switch (message) {
    case WM_MOUSEMOVE:
        if (inside != hot) {
            hot = inside;
            InvalidateRect(dialog, &area, FALSE);
        }
        if (hot) {
            // TME_LEAVE tracking ends once WM_MOUSELEAVE is sent, so it is asked for again on
            // moves inside; without it hot would stay set after the pointer left the dialog.
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = dialog;
            TrackMouseEvent(&track);
        }
        return false;
    case WM_MOUSELEAVE:
        if (hot) {
            hot = false;
            InvalidateRect(dialog, &area, FALSE);
        }
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (inside) {
            pressed = true;
            SetCapture(dialog);
            InvalidateRect(dialog, &area, FALSE);
        }
        return false;
    case WM_LBUTTONUP:
        if (!pressed)
            return false;
        pressed = false;
        if (GetCapture() == dialog)
            ReleaseCapture();
        InvalidateRect(dialog, &area, FALSE);
        // A release outside the area cancels the click, though pressed is cleared either way.
        return inside;
    default:
        return false;
    }
}
