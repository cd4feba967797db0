// A bare Win32 window with a one-item menu and the game's client size: what starting the game
// under wine is measured against, and the stand-in the wine harness was first tried on.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Opens one fixed-size window and runs its message loop until that window is gone. The menu item
// reaches the window procedure as WM_COMMAND and destroys the window, while the caption's close
// button gets there through the default handling. Both paths meet in WM_DESTROY, whose quit
// message ends the loop in wWinMain.
constexpr int quitCommand = 1;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == quitCommand)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from
    // a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KugelwirrEmptyWindow";
    if (!RegisterClassW(&windowClass))
        return 1;

    HMENU menu = CreateMenu();
    HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, quitCommand, L"&Beenden");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"&Spiel");

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 625, 447};
    // Grows the client rectangle to the outer one, with TRUE adding room for the menu bar. Left
    // and top turn negative, so the size below is taken as a difference of edges.
    AdjustWindowRect(&frame, style, TRUE);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"Leeres Fenster", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, menu, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    // WM_QUIT gives 0 and an error -1; comparing with > 0 ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
