// The main window of the Windows edition.
#include "windows/form1.h"

#include <mmsystem.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <exception>

#include "common/controltable.h"
#include "common/digitcells.h"
#include "common/sizingarrow.h"
#include "engine/boardpixels.h"
#include "windows/boxes.h"
#include "windows/dpi.h"
#include "windows/help.h"
#include "windows/highscore.h"
#include "windows/infobox.h"
#include "windows/language.h"

namespace {

constexpr wchar_t WindowClass[] = L"TForm1";
constexpr UINT OpenInfoBoxMessage = WM_APP + 1;

enum CommandId : int {
    IdNeu = 1001,
    IdHighscore,
    IdNeuesRaetsel,
    IdBeenden,
    IdSound,
    IdUndo,
    IdHilfe,
    IdInfo,
};

// The window is sizeable, as the game has always been, but answers every size with its own.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

// A display's frame: a raised outer and a lowered inner bevel of 2 pixels each.
constexpr int DisplayInset = 4;
constexpr int DisplayMargin = 2;
constexpr int BevelWidth = 2;

// The digit strip's cells at 1× give a display its logical size.
constexpr DigitCellSize LogicalCell{14, 19};

// The keyboard's frame rings a bowl and leaves flat wood between two neighbouring frames.
constexpr int FrameSize = 68;
constexpr double FrameArrowLength = 32;

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

COLORREF colour(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

LPCWSTR cursorFor(PointerShape shape)
{
    switch (shape) {
    case PointerShape::SizeNS:
        return IDC_SIZENS;
    case PointerShape::SizeWE:
        return IDC_SIZEWE;
    case PointerShape::SizeNESW:
        return IDC_SIZENESW;
    case PointerShape::SizeNWSE:
        return IDC_SIZENWSE;
    case PointerShape::HourGlass:
        return IDC_WAIT;
    case PointerShape::Default:
        break;
    }
    return IDC_ARROW;
}

std::string budgetDisplayName(int ball)
{
    return "ledlabel" + std::to_string(ball + 2);
}

} // namespace

TForm1::TForm1(HINSTANCE instance, RandomSource& random) : instance_(instance), random_(random), game_(*this, random)
{
    game_.setTranslator([](const char* german) { return translate(GameText::Scope, german); });
    const auto& table = mainWindowControls();
    controls_.reserve(table.size());
    for (const ControlEntry& entry : table) {
        LiveControl c;
        c.entry = &entry;
        c.x = entry.geometry.x;
        c.y = entry.geometry.y;
        c.visible = entry.visible;
        c.picture = entry.picture ? entry.picture : "";
        if (entry.parent)
            c.parent = controlIndex(entry.parent);
        controls_.push_back(c);
        if (entry.kind == ControlKind::Overlay) {
            boardLeft_ = entry.geometry.x;
            boardTop_ = entry.geometry.y;
        }
    }
}

TForm1::~TForm1()
{
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

int TForm1::controlIndex(const char* name) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (std::string_view(controls_[i].entry->name) == name)
            return static_cast<int>(i);
    return -1;
}

TForm1::LiveControl& TForm1::control(const char* name)
{
    return controls_.at(static_cast<std::size_t>(controlIndex(name)));
}

int TForm1::run(int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &TForm1::windowProcedure;
    windowClass.hInstance = instance_;
    // The main window has no icon of its own: the program's icon stands for it.
    windowClass.hIcon = LoadIconW(instance_, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);

    // The screen check comes before the window: a small screen never sees it.
    if (!checkscreen())
        return 0;

    buildMenu();
    window_ = CreateWindowExW(0, WindowClass, L"Kugelwirr V1.3", WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu_, instance_, this);
    if (!window_)
        return 0;
    applyDpi(windowDpi(window_), nullptr);
    // Centred on the screen it opens on.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const SIZE outer = outerSize();
    const RECT& work = monitor.rcWork;
    SetWindowPos(window_, nullptr, work.left + std::max(0L, (work.right - work.left - outer.cx) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2), outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    FormCreate();
    ShowWindow(window_, show);
    UpdateWindow(window_);

    MSG message;
    while (!quitting_ && GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    PlaySoundW(nullptr, nullptr, 0);
    return 0;
}

void TForm1::dispatch(MSG& message)
{
    if (window_ && accelerators_ && TranslateAcceleratorW(window_, accelerators_, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TForm1::buildMenu()
{
    struct Item {
        const char* caption; // nullptr: a separator
        int id;
        const char* shortcut;
    };
    struct MenuSpec {
        const char* caption;
        std::vector<Item> items;
    };
    const MenuSpec menus[] = {
        {"&Spiel", {{"&Neu", IdNeu, nullptr}, {"&Highscore anzeigen", IdHighscore, nullptr},
                    {"&Neues Rätsel", IdNeuesRaetsel, nullptr}, {nullptr, 0, nullptr}, {"&Beenden", IdBeenden, nullptr}}},
        {"&Optionen", {{"Soundeffekte", IdSound, nullptr}, {nullptr, 0, nullptr}, {"Zug &zurücknehmen", IdUndo, "Strg+Z"}}},
        {"&Hilfe", {{"&Hilfe", IdHilfe, "F1"}, {nullptr, 0, nullptr}, {"&Programminfo", IdInfo, "F2"}}},
    };
    menu_ = CreateMenu();
    for (const MenuSpec& spec : menus) {
        HMENU popup = CreatePopupMenu();
        for (const Item& item : spec.items) {
            if (!item.caption) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            std::wstring caption = translateWide("TForm1", item.caption);
            if (item.shortcut)
                caption += L"\t" + translateWide("TForm1", item.shortcut);
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), caption.c_str());
        }
        AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), translateWide("TForm1", spec.caption).c_str());
    }
    CheckMenuItem(menu_, IdSound, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(menu_, IdUndo, MF_BYCOMMAND | MF_GRAYED);
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'Z', IdUndo},
        {FVIRTKEY, VK_F1, IdHilfe},
        {FVIRTKEY, VK_F2, IdInfo},
    };
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

bool TForm1::checkscreen()
{
    // The screen in the layout's pixels, the unit the window's size is given in.
    const int dpi = systemDpi();
    const int width = unscaled(GetSystemMetrics(SM_CXSCREEN), dpi);
    const int height = unscaled(GetSystemMetrics(SM_CYSCREEN), dpi);
    if (width >= 800 && height >= 600)
        return true;
    errorBox(nullptr, translate("ScreenCheck", "Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von mindestens "
                                               "800 x 600 Pixel. Bitte ändern Sie zuvor die entsprechenden Einstellungen in der "
                                               "Systemsteuerung."));
    return false;
}

void TForm1::FormCreate()
{
    try {
        inithighscore();
    } catch (const std::exception& error) {
        errorBox(window_, error.what());
    }
    FirstActivation = true;
    setHelpFile("kgwr13.hlp");
    random_.randomize();
}

void TForm1::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    // Opened once the activation is over, from the message loop.
    PostMessageW(window_, OpenInfoBoxMessage, 0, 0);
}

void TForm1::Beenden1Click()
{
    // A close during the count-up waits for its end, so the sequence is never cut in half.
    if (game_.busy()) {
        closePending_ = true;
        return;
    }
    game_.pointerReset();
    if (!confirm(translate("TForm1", "Programm beenden?")))
        return;
    quitHelp();
    DestroyWindow(window_);
}

void TForm1::command(int id)
{
    switch (id) {
    case IdNeu:
        runGameCommand(&Game::newGame);
        break;
    case IdHighscore:
        Highscoreanzeigen1Click();
        break;
    case IdNeuesRaetsel:
        runGameCommand(&Game::newPuzzleCommand);
        break;
    case IdBeenden:
        Beenden1Click();
        break;
    case IdSound:
        soundOn_ = !soundOn_;
        CheckMenuItem(menu_, IdSound, MF_BYCOMMAND | (soundOn_ ? MF_CHECKED : MF_UNCHECKED));
        break;
    case IdUndo:
        // The shortcut of a disabled item does nothing.
        if (undoEnabled_)
            runGameCommand(&Game::undo);
        break;
    case IdHilfe:
        Hilfe2Click();
        break;
    case IdInfo:
        ber1Click();
        break;
    default:
        break;
    }
}

void TForm1::runGameCommand(void (Game::*step)())
{
    try {
        (game_.*step)();
    } catch (const std::exception& error) {
        errorBox(window_, error.what());
    }
}

void TForm1::Label5MouseUp(MouseButton button)
{
    try {
        game_.release(button);
    } catch (const std::exception& error) {
        errorBox(window_, error.what());
    }
    if (closePending_ && !game_.busy()) {
        closePending_ = false;
        Beenden1Click();
    }
}

void TForm1::ber1Click()
{
    programInfoBox(window_);
}

void TForm1::Highscoreanzeigen1Click()
{
    showHighscoreTable(window_);
}

void TForm1::Hilfe2Click()
{
    showHelpContents(window_);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm1* form = nullptr;
    if (message == WM_NCCREATE) {
        form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else {
        form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!form || !form->window_)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        paint(dc, ps.rcPaint);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            FormActivate();
        break;
    case OpenInfoBoxMessage:
        ber1Click();
        return 0;
    case WM_GETMINMAXINFO: {
        // Every size the player drags to is answered with the window's own.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE outer = outerSize();
        info->ptMinTrackSize = {outer.cx, outer.cy};
        info->ptMaxTrackSize = {outer.cx, outer.cy};
        info->ptMaxSize = {outer.cx, outer.cy};
        return 0;
    }
    case WM_DPICHANGED:
        applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window_) {
            SetCursor(LoadCursorW(nullptr, cursorFor(frameShown_ && axisOf(pointer_) ? PointerShape::Default : pointer_)));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        mouseMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The control the left button went down on keeps the pointer until the button is let go.
        leftHeld_ = true;
        pressedControl_ = controlAt(unscaled(GET_X_LPARAM(lParam), dpi_), unscaled(GET_Y_LPARAM(lParam), dpi_));
        SetCapture(window_);
        return 0;
    case WM_LBUTTONUP: {
        const int pressed = pressedControl_;
        const bool held = leftHeld_;
        leftHeld_ = false;
        pressedControl_ = -1;
        if (GetCapture() == window_)
            ReleaseCapture();
        if (held && pressed >= 0 && controls_[static_cast<std::size_t>(pressed)].entry->route == MouseRoute::Board)
            Label5MouseUp(MouseButton::Left);
        return 0;
    }
    case WM_CAPTURECHANGED:
        leftHeld_ = false;
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        // These buttons do not hold the pointer: their release goes to the control under it.
        const int at = controlAt(unscaled(GET_X_LPARAM(lParam), dpi_), unscaled(GET_Y_LPARAM(lParam), dpi_));
        if (at >= 0 && controls_[static_cast<std::size_t>(at)].entry->route == MouseRoute::Board)
            Label5MouseUp(message == WM_RBUTTONUP ? MouseButton::Right : MouseButton::Middle);
        return 0;
    }
    case WM_KEYDOWN:
        if (keyPressed(wParam))
            return 0;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 || HIWORD(wParam) == 1) {
            command(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_CLOSE:
        Beenden1Click();
        return 0;
    case WM_DESTROY:
        window_ = nullptr;
        quitting_ = true;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::applyDpi(int dpi, const RECT* suggested)
{
    dpi_ = dpi > 0 ? dpi : LayoutDpi;
    pictures_.clear();
    fonts_.clear();
    const SIZE outer = outerSize();
    if (suggested)
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    InvalidateRect(window_, nullptr, FALSE);
}

SIZE TForm1::outerSize() const
{
    return outerSizeFor(scaled(mainWindowClientWidth, dpi_), scaled(mainWindowClientHeight, dpi_), WindowStyle, 0, true, dpi_);
}

RECT TForm1::logicalRect(const LiveControl& c) const
{
    int x = c.x;
    int y = c.y;
    if (c.parent >= 0) {
        x += controls_[static_cast<std::size_t>(c.parent)].x;
        y += controls_[static_cast<std::size_t>(c.parent)].y;
    }
    int width = c.entry->geometry.width;
    int height = c.entry->geometry.height;
    if (c.entry->kind == ControlKind::Display) {
        const DigitCellSize size = digitDisplaySize(DisplayInset, DisplayMargin, c.entry->length, LogicalCell);
        width = size.width;
        height = size.height;
    }
    return {x, y, x + width, y + height};
}

RECT TForm1::deviceRect(const LiveControl& c) const
{
    const RECT r = logicalRect(c);
    return {scaled(r.left, dpi_), scaled(r.top, dpi_), scaled(r.right, dpi_), scaled(r.bottom, dpi_)};
}

void TForm1::invalidate(const LiveControl& c)
{
    if (!window_)
        return;
    const RECT r = deviceRect(c);
    InvalidateRect(window_, &r, FALSE);
}

HFONT TForm1::labelFont(int pixelSize, bool bold, bool italic)
{
    const int key = pixelSize * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, Font(pixelFont(pixelSize, bold, dpi_, italic))).first;
    return found->second.get();
}

void TForm1::paint(HDC target, const RECT& area)
{
    RECT client{};
    GetClientRect(window_, &client);
    surface_.resize(target, client.right, client.bottom);
    if (!surface_.dc())
        return;
    FillRect(surface_.dc(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (const LiveControl& c : controls_)
        if (c.visible && (c.parent < 0 || controls_[static_cast<std::size_t>(c.parent)].visible))
            drawControl(c);
    drawKeyboardFrame();
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, surface_.dc(), area.left, area.top,
           SRCCOPY);
}

void TForm1::drawBevel(RECT r, bool raisedOuter)
{
    // Each bevel is BevelWidth rings of the system's highlight and shadow.
    const int rings = scaled(BevelWidth, dpi_);
    for (int ring = 0; ring < rings; ++ring) {
        DrawEdge(surface_.dc(), &r, raisedOuter ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&r, -1, -1);
    }
}

void TForm1::drawControl(const LiveControl& c)
{
    const ControlEntry& e = *c.entry;
    const RECT r = deviceRect(c);
    HDC dc = surface_.dc();
    switch (e.kind) {
    case ControlKind::Picture: {
        if (c.picture.empty())
            break;
        const Pixels& picture = pictures_.get(c.picture, e.transparent, dpi_, e.stretch ? e.geometry.width : 0,
                                              e.stretch ? e.geometry.height : 0);
        RECT clip = r;
        if (c.parent >= 0) {
            // A panel's child shows only inside the panel's frame.
            RECT inner = deviceRect(controls_[static_cast<std::size_t>(c.parent)]);
            InflateRect(&inner, -scaled(2 * BevelWidth, dpi_), -scaled(2 * BevelWidth, dpi_));
            IntersectRect(&clip, &clip, &inner);
        }
        surface_.draw(picture, r.left, r.top, clip);
        break;
    }
    case ControlKind::Label: {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour(e.label.colour));
        HGDIOBJ previous = SelectObject(dc, labelFont(e.label.pixelSize, e.label.bold, e.label.italic));
        RECT box = r;
        const std::wstring text = translateWide("Form1", e.label.text);
        DrawTextW(dc, text.c_str(), -1, &box, DT_NOPREFIX | DT_SINGLELINE | DT_TOP | (e.label.centred ? DT_CENTER : DT_LEFT));
        SelectObject(dc, previous);
        break;
    }
    case ControlKind::Display:
        drawDisplay(c);
        break;
    case ControlKind::Panel: {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RECT inner = r;
        drawBevel(inner, true);
        InflateRect(&inner, -scaled(BevelWidth, dpi_), -scaled(BevelWidth, dpi_));
        drawBevel(inner, false);
        break;
    }
    case ControlKind::Overlay:
        break;
    }
}

void TForm1::drawDisplay(const LiveControl& c)
{
    const RECT r = deviceRect(c);
    HDC dc = surface_.dc();
    RECT inner = r;
    drawBevel(inner, true);
    InflateRect(&inner, -scaled(BevelWidth, dpi_), -scaled(BevelWidth, dpi_));
    drawBevel(inner, false);
    InflateRect(&inner, -scaled(BevelWidth, dpi_), -scaled(BevelWidth, dpi_));
    FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const Pixels& strip = pictures_.get("digits.bmp", false, dpi_);
    if (strip.empty())
        return;
    const DigitCellSize cell = digitCellSize(strip.width, strip.height);
    const RECT logical = logicalRect(c);
    const std::vector<int> cells = digitCells(c.value, c.entry->length);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x = scaled(logical.left + DisplayInset + digitCellLeft(static_cast<int>(i), DisplayMargin, LogicalCell.width), dpi_);
        const int y = scaled(logical.top + DisplayInset + digitCellTop(DisplayMargin), dpi_);
        surface_.copyCell(strip, cells[i] * cell.width, 0, cell.width, cell.height, x, y);
    }
}

void TForm1::drawKeyboardFrame()
{
    if (!frameShown_)
        return;
    HDC dc = surface_.dc();
    // A ball's disc is centred at (24, 24) of its picture, over the bowl's centre.
    const BoardPixel corner = ballCorner(frame_.column, frame_.row);
    const int centreX = boardLeft_ + corner.x + 24;
    const int centreY = boardTop_ + corner.y + 24;
    RECT outer{scaled(centreX - FrameSize / 2, dpi_), scaled(centreY - FrameSize / 2, dpi_),
               scaled(centreX + FrameSize / 2, dpi_), scaled(centreY + FrameSize / 2, dpi_)};
    const int ring = std::max(1, scaled(2, dpi_));
    HBRUSH dark = CreateSolidBrush(RGB(40, 20, 0));
    HBRUSH light = CreateSolidBrush(RGB(255, 246, 190));
    for (int i = 0; i < ring * 2; ++i) {
        FrameRect(dc, &outer, i < ring ? dark : light);
        InflateRect(&outer, -1, -1);
    }
    DeleteObject(dark);
    DeleteObject(light);
    const std::optional<CellAxis> axis = axisOf(pointer_);
    if (!axis)
        return;
    const auto outline = sizingArrowOutline(*axis, FrameArrowLength);
    std::array<POINT, std::tuple_size_v<decltype(outline)>> points{};
    for (std::size_t i = 0; i < outline.size(); ++i)
        points[i] = {static_cast<LONG>(scaled(centreX, dpi_) + outline[i].x * dpi_ / LayoutDpi + 0.5),
                     static_cast<LONG>(scaled(centreY, dpi_) + outline[i].y * dpi_ / LayoutDpi + 0.5)};
    HPEN pen = CreatePen(PS_SOLID, std::max(1, scaled(1, dpi_)), RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, points.data(), static_cast<int>(points.size()));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

int TForm1::controlAt(int logicalX, int logicalY) const
{
    // The topmost visible control under the point; a transparent picture or label counts for
    // its whole rectangle.
    for (std::size_t i = controls_.size(); i-- > 0;) {
        const LiveControl& c = controls_[i];
        if (!c.visible || (c.parent >= 0 && !controls_[static_cast<std::size_t>(c.parent)].visible))
            continue;
        const RECT r = logicalRect(c);
        if (logicalX >= r.left && logicalX < r.right && logicalY >= r.top && logicalY < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void TForm1::mouseMoved(int x, int y)
{
    if (lastMouse_.x == x && lastMouse_.y == y)
        return;
    lastMouse_ = {x, y};
    const int lx = static_cast<int>(std::floor(static_cast<double>(x) * LayoutDpi / dpi_));
    const int ly = static_cast<int>(std::floor(static_cast<double>(y) * LayoutDpi / dpi_));
    const int at = leftHeld_ ? pressedControl_ : controlAt(lx, ly);
    // The bare window has the window's own handler.
    const MouseRoute route = at >= 0 ? controls_[static_cast<std::size_t>(at)].entry->route : MouseRoute::Form;
    switch (route) {
    case MouseRoute::Board:
        hideFrame();
        game_.hover(lx - boardLeft_, ly - boardTop_);
        break;
    case MouseRoute::Form:
        game_.pointerReset();
        break;
    case MouseRoute::Swallow:
        break;
    }
}

void TForm1::updateCursor()
{
    POINT at{};
    if (!window_ || !GetCursorPos(&at) || WindowFromPoint(at) != window_)
        return;
    if (SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT)
        SetCursor(LoadCursorW(nullptr, cursorFor(frameShown_ && axisOf(pointer_) ? PointerShape::Default : pointer_)));
}

bool TForm1::keyPressed(WPARAM key)
{
    if (game_.busy())
        return false;
    switch (key) {
    case VK_LEFT:
        moveFrame(-1, 0);
        return true;
    case VK_RIGHT:
        moveFrame(1, 0);
        return true;
    case VK_UP:
        moveFrame(0, -1);
        return true;
    case VK_DOWN:
        moveFrame(0, 1);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        if (!frameShown_) {
            moveFrame(0, 0);
            return true;
        }
        // The framed hollow is the hovered one; its hint may have been wiped by a box since.
        game_.hoverHollow(frame_.column, frame_.row);
        Label5MouseUp(key == VK_RETURN ? MouseButton::Left : MouseButton::Right);
        if (frameShown_ && !game_.busy())
            game_.hoverHollow(frame_.column, frame_.row);
        return true;
    default:
        return false;
    }
}

void TForm1::moveFrame(int dColumn, int dRow)
{
    if (frameShown_) {
        frame_.column = std::clamp(frame_.column + dColumn, 0, BoardSize - 1);
        frame_.row = std::clamp(frame_.row + dRow, 0, BoardSize - 1);
    }
    frameShown_ = true;
    game_.hoverHollow(frame_.column, frame_.row);
    InvalidateRect(window_, nullptr, FALSE);
    updateCursor();
}

void TForm1::hideFrame()
{
    if (!frameShown_)
        return;
    frameShown_ = false;
    InvalidateRect(window_, nullptr, FALSE);
}

void TForm1::setball(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    LiveControl& b = control(("b" + std::to_string(ball)).c_str());
    invalidate(b);
    const BoardPixel at = ballCorner(column, row);
    b.x = boardLeft_ + at.x;
    b.y = boardTop_ + at.y;
    // Each ball shows its sample's picture, without the black around it.
    b.picture = control(("bb" + std::to_string(ball)).c_str()).picture;
    invalidate(b);
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    LiveControl& p = control(("p" + std::to_string(ball)).c_str());
    invalidate(p);
    const ControlPoint at = pinCorner(column, row);
    p.x = at.x;
    p.y = at.y;
    p.visible = true;
    invalidate(p);
}

void TForm1::showStatus(StatusPicture picture)
{
    const char* source = picture == StatusPicture::Cross ? "igf" : picture == StatusPicture::Tick ? "igg" : "iggut";
    LiveControl& image = control("Image2");
    image.picture = control(source).picture;
    invalidate(image);
}

void TForm1::showBudget(int ball, int value)
{
    if (ball < 1 || ball > BallCount)
        return;
    LiveControl& d = control(budgetDisplayName(ball).c_str());
    d.value = digitMagnitude(value);
    invalidate(d);
}

void TForm1::showLives(int value)
{
    LiveControl& d = control("ledlabel2");
    d.value = digitMagnitude(value);
    invalidate(d);
}

void TForm1::showScore(int value)
{
    LiveControl& d = control("ledlabel1");
    d.value = digitMagnitude(value);
    invalidate(d);
}

void TForm1::showMinus(bool visible)
{
    LiveControl& minus = control("Label8");
    minus.visible = visible;
    invalidate(minus);
}

void TForm1::repaintScoreAndBudget(int ball)
{
    invalidate(control("ledlabel1"));
    if (ball >= 1 && ball <= BallCount)
        invalidate(control(budgetDisplayName(ball).c_str()));
    if (window_)
        UpdateWindow(window_);
}

void TForm1::repaintWindow()
{
    if (!window_)
        return;
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

void TForm1::setUndoEnabled(bool enabled)
{
    undoEnabled_ = enabled;
    EnableMenuItem(menu_, IdUndo, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TForm1::setPointer(PointerShape shape)
{
    const bool frameArrowChanged = frameShown_ && pointer_ != shape;
    pointer_ = shape;
    if (frameArrowChanged)
        InvalidateRect(window_, nullptr, FALSE);
    updateCursor();
}

void TForm1::playwave(const std::string& name)
{
    if (!soundOn_)
        return;
    // The resources are named in capitals; the game's names come in any case.
    PlaySoundW(widen(upper(name)).c_str(), instance_, SND_RESOURCE | SND_ASYNC);
}

bool TForm1::confirm(const std::string& text)
{
    return confirmBox(window_, text);
}

void TForm1::inform(const std::string& text)
{
    informBox(window_, text);
}

void TForm1::pause(int ms)
{
    // The window goes on handling its messages while the tick counter runs out.
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (ms <= 0 || elapsed >= static_cast<DWORD>(ms))
            return;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms) - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The loop of the program entry ends the program.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            dispatch(message);
        }
        if (quitting_)
            return;
    }
}

void TForm1::enterhighscore(int points)
{
    offerHighscorePlace(window_, points);
}
