// Modal dialogs built in code: an empty dialog whose controls are made when it opens, sized in
// device pixels for the monitor it opens on.
#pragma once

#include <windows.h>

#include <string>

// Shows a modal dialog owned by `owner` with `style`, the caption `title` and `procedure`,
// which gets `parameter` with WM_INITDIALOG. Returns what EndDialog was given (-1 on failure).
INT_PTR runDialog(HWND owner, DWORD style, const std::wstring& title, DLGPROC procedure, LPARAM parameter);

// What a dialog procedure works on: the pointer runDialog handed in with WM_INITDIALOG, kept with
// the dialog from then on (null for the messages that come before it).
template <class Data>
Data* dialogData(HWND dialog, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    return reinterpret_cast<Data*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Gives the dialog a client area of width × height device pixels and centres it: over the
// window `over`, or on the screen when `over` is null; whole on the screen's work area.
void placeDialog(HWND dialog, int width, int height, HWND over);

// A child control of a dialog with `font`.
HWND makeControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id, RECT where,
                 HFONT font, DWORD exStyle = 0);

// The size `text` takes in `font`, broken into lines no wider than `maxWidth` (0: one line).
SIZE textSize(HFONT font, const std::wstring& text, int maxWidth = 0, UINT extraFormat = 0);

// A font that is deleted with its holder.
class Font {
public:
    Font() = default;
    explicit Font(const LOGFONTW& font) : handle_(CreateFontIndirectW(&font)) {}
    ~Font() { reset(); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Font& operator=(Font&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    HFONT get() const { return handle_; }
    void reset()
    {
        if (handle_)
            DeleteObject(handle_);
        handle_ = nullptr;
    }

private:
    HFONT handle_ = nullptr;
};

// The program's pixel font ("MS Sans Serif" in its TrueType form) at `pixelHeight` logical pixels.
LOGFONTW pixelFont(int pixelHeight, bool bold, int dpi, bool italic = false, const wchar_t* face = L"Microsoft Sans Serif");
