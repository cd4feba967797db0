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
#include "windows/highscorefile.h"
#include "windows/highscoredialog.h"
#include "windows/infobox.h"
#include "windows/language.h"

namespace {

// Runs the game's window: it turns Windows messages into calls on the shell, the game and the
// keyboard frame, and carries out what they ask back, such as moving a ball or showing a number.
// What is drawn lives in controls_, filled from a fixed table of logical 96-dpi places. The
// setters change an entry and invalidate its rectangle; paint later draws the visible entries into
// an off-screen surface and copies it out. run has to build the menu and the window and set the
// dpi before formCreate, and the message loop follows.
constexpr wchar_t WindowClass[] = L"TForm1";
constexpr UINT OpenInfoBoxMessage = WM_APP + 1;

// A menu item's command identifier.
constexpr int FirstCommandId = 1000;
// An identifier is the command's enum value plus 1000, so the WM_COMMAND case can subtract
// FirstCommandId to get the command back. That case accepts values up to MenuCommand::ber1; a
// command placed after ber1 in the enum would be ignored there.
int commandId(MenuCommand command)
{
    return FirstCommandId + static_cast<int>(command);
}

// The window is sizeable, as the game has always been, but answers every size with its own.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

// A display's frame: a raised outer and a lowered inner bevel of 2 pixels each.
constexpr int DisplayInset = 4;
constexpr int DisplayMargin = 2;
constexpr int BevelWidth = 2;

// The digit strip's cells at 1× give a display its logical size.
constexpr DigitCellSize LogicalCell{14, 19};

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The input holds red in bits 16 to 23, while a COLORREF holds it in the lowest byte, so the bytes
// are taken apart and set again: 0xff8000 gives RGB(255, 128, 0), stored as 0x000080ff.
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

// A control's name with its number ("b3"), built by appending: GCC 12 warns (-Wrestrict) about
// a literal put before a temporary string, wrongly.
std::string numbered(const char* prefix, int number)
{
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

} // namespace

TForm1::TForm1(HINSTANCE instance, RandomSource& random, HighscoreStorage& storage)
    : instance_(instance), random_(random), storage_(storage), game_(*this, random),
      shell_(game_, random, ShellPorts{*this, *this, *this, *this, storage},
             ShellOptions{Edition::Windows, StorageFailure::EndsCommand,
                          [](const char* scope, const char* german) { return translate(scope, german); }}),
      frame_(KeyboardFrame::Handlers{
          .hoverHollow = [this](Hollow hollow) { game_.hoverHollow(hollow.column, hollow.row); },
          .release = [this](MouseButton button) { Label5MouseUp(button); },
          .keysAllowed = [this] { return shell_.boardKeysAllowed(); },
          .pointedHollow = [this]() -> std::optional<Hollow> {
              const LiveControl* board = nullptr;
              for (const LiveControl& c : controls_)
                  if (c.entry->route == MouseRoute::Board)
                      board = &c;
              POINT at{};
              if (!board || !window_ || !GetCursorPos(&at) || WindowFromPoint(at) != window_)
                  return std::nullopt;
              ScreenToClient(window_, &at);
              const RECT r = deviceRect(*board);
              if (!PtInRect(&r, at))
                  return std::nullopt;
              return Hollow{game_.state().HoverColumn, game_.state().HoverRow};
          },
          .changed = [this](const FrameChange&) {
              if (window_)
                  InvalidateRect(window_, nullptr, FALSE);
              updateCursor();
          }})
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
        // controlIndex searches only the entries pushed so far, so a parent has to stand before
        // its children in the table. A child listed first would get -1 and be placed and drawn as
        // if it had no parent.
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

// An unknown name gives -1, which the cast turns into a huge index, so at() throws
// std::out_of_range. The reference returned stays valid because controls_ does not grow after the
// constructor.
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

    buildMenu();
    window_ = CreateWindowExW(0, WindowClass, L"Kugelwirr V1.3", WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu_, instance_, this);
    if (!window_)
        return 0;
    applyDpi(windowDpi(window_), nullptr);
    // Centred on the screen it opens on, and whole on its work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const SIZE outer = outerSize();
    const RECT& screen = monitor.rcMonitor;
    const RECT& work = monitor.rcWork;
    // std::clamp requires a lower bound not above the upper one; std::max keeps this so when the
    // window is wider than the work area, and the left edge then wins. On a screen 1920 wide with
    // a full-width work area, an outer width of 800 gives 560.
    const LONG left = std::clamp(screen.left + (screen.right - screen.left - outer.cx) / 2, work.left,
                                 std::max(work.left, work.right - outer.cx));
    const LONG top = std::clamp(screen.top + (screen.bottom - screen.top - outer.cy) / 2, work.top,
                                std::max(work.top, work.bottom - outer.cy));
    SetWindowPos(window_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    // A wait for another copy's lock on the table goes on handling the window's messages.
    winhighscore::setTableLockWait([this](int ms) {
        // pause dispatches messages, so menu commands and clicks can reach the shell in the middle
        // of the wait; the calls around it tell the shell when the wait begins and ends.
        shell_.beginTableWait();
        pause(ms);
        shell_.endTableWait();
    });
    // The start-up steps run before the window shows; a small screen never sees it.
    shell_.formCreate();
    if (screenTooSmall_) {
        DestroyWindow(window_);
        return 0;
    }
    ShowWindow(window_, show);
    UpdateWindow(window_);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and the comparison ends the loop on
    // both. quitting_ ends it too when WM_DESTROY was handled in a nested loop such as the one in
    // pause.
    while (!quitting_ && GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    PlaySoundW(nullptr, nullptr, 0);
    winhighscore::setTableLockWait({});
    return 0;
}

// The accelerator table is tried first. A matching key arrives as WM_COMMAND and its WM_KEYDOWN is
// not dispatched, so keyPressed does not see it. Both run and pause send their messages through
// here, which keeps shortcuts working during a pause.
void TForm1::dispatch(MSG& message)
{
    if (window_ && accelerators_ && TranslateAcceleratorW(window_, accelerators_, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Must run before the window is made, since menu_ is handed to CreateWindowExW. From then on the
// menu belongs to the window and is destroyed with it, popups included; the accelerator table does
// not, so the destructor frees it.
void TForm1::buildMenu()
{
    menu_ = CreateMenu();
    std::vector<ACCEL> keys;
    for (const Menu& menu : mainMenu()) {
        HMENU popup = CreatePopupMenu();
        for (const MenuItem& item : menu.items) {
            if (!item.offeredOn(Edition::Windows))
                continue;
            if (item.separator()) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const int id = commandId(item.command);
            std::wstring caption = translateWide(menuTextScope, item.caption);
            if (item.shortcut != MenuKey::None)
                caption += L"\t" + translateWide(menuTextScope, shortcutText(item.shortcut));
            UINT flags = MF_STRING;
            if (item.checkable && item.checkedAtStart)
                flags |= MF_CHECKED;
            if (!item.enabledAtStart)
                flags |= MF_GRAYED;
            AppendMenuW(popup, flags, static_cast<UINT_PTR>(id), caption.c_str());
            // The text after the tab only shows the shortcut; the key works because of the entry
            // added here. A new MenuKey needs its own case, or its menu item names a key that does
            // nothing.
            switch (item.shortcut) {
            case MenuKey::CtrlZ:
                keys.push_back({FVIRTKEY | FCONTROL, 'Z', static_cast<WORD>(id)});
                break;
            case MenuKey::F1:
                keys.push_back({FVIRTKEY, VK_F1, static_cast<WORD>(id)});
                break;
            case MenuKey::F2:
                keys.push_back({FVIRTKEY, VK_F2, static_cast<WORD>(id)});
                break;
            case MenuKey::None:
                break;
            }
        }
        AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), translateWide(menuTextScope, menu.caption).c_str());
    }
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TForm1::FormClose()
{
    if (shell_.closeRequested())
        DestroyWindow(window_);
}

void TForm1::Label5MouseUp(MouseButton button)
{
    shell_.release(button);
}

// Carries messages from the system to the form. CreateWindowExW gets this as its last argument,
// WM_NCCREATE stores it with the window, and later messages read it back. Messages that come
// before that, and those after WM_DESTROY has cleared window_, such as WM_NCDESTROY, go to
// DefWindowProcW.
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
        // The first activation opens the program-info box, once the activation is over.
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageW(window_, OpenInfoBoxMessage, 0, 0);
        break;
    case OpenInfoBoxMessage:
        shell_.formActivate();
        return 0;
    case WM_GETMINMAXINFO: {
        // Every size the player drags to is answered with the window's own.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE outer = outerSize();
        info->ptMinTrackSize = {outer.cx, outer.cy};
        info->ptMaxTrackSize = {outer.cx, outer.cy};
        info->ptMaxSize = {outer.cx, outer.cy};
        // Maximised, the window stays where it is.
        RECT placed{};
        if (GetWindowRect(window_, &placed))
            info->ptMaxPosition = {placed.left, placed.top};
        return 0;
    }
    case WM_DPICHANGED:
        applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window_) {
            updateCursor();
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
        // ReleaseCapture sends WM_CAPTURECHANGED at once, and that case clears leftHeld_. Both
        // values are therefore copied and reset before the capture is let go. The release counts
        // for the control that was pressed, wherever the pointer is now.
        const int pressed = pressedControl_;
        const bool held = leftHeld_;
        leftHeld_ = false;
        pressedControl_ = -1;
        if (GetCapture() == window_)
            ReleaseCapture();
        if (held && routeOf(pressed) == MouseRoute::Board)
            Label5MouseUp(MouseButton::Left);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // The window has lost the pointer, so the button's release may go elsewhere. With
        // leftHeld_ cleared, a release that still comes does not count for the board, and moves go
        // to the control under the pointer again.
        leftHeld_ = false;
        return 0;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        // These buttons do not hold the pointer: their release goes to the control under it.
        const int at = controlAt(unscaled(GET_X_LPARAM(lParam), dpi_), unscaled(GET_Y_LPARAM(lParam), dpi_));
        if (routeOf(at) == MouseRoute::Board)
            Label5MouseUp(message == WM_RBUTTONUP ? MouseButton::Right : MouseButton::Middle);
        return 0;
    }
    case WM_KEYDOWN:
        if (keyPressed(wParam, lParam))
            return 0;
        break;
    case WM_COMMAND: {
        // A menu item (0) or its shortcut (1).
        const int id = LOWORD(wParam) - FirstCommandId;
        if ((HIWORD(wParam) == 0 || HIWORD(wParam) == 1) && id >= 0 && id <= static_cast<int>(MenuCommand::ber1)) {
            const MenuCommand command = static_cast<MenuCommand>(id);
            if (HIWORD(wParam) == 1)
                shell_.shortcut(menuItem(command).shortcut);
            else
                shell_.menuCommand(command);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        FormClose();
        return 0;
    case WM_DESTROY:
        // With window_ null, updateCursor, invalidate and the repaint methods do nothing, so game
        // code still on the stack during a pause can finish without using the destroyed window.
        // quitting_ makes that pause return and the main loop stop.
        window_ = nullptr;
        quitting_ = true;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Called after creation and again at each WM_DPICHANGED. dpi_ is set first, because outerSize and
// the WM_GETMINMAXINFO that SetWindowPos can cause depend on it. The font cache has to be emptied
// since its keys do not hold the dpi; a label would otherwise keep its old size.
void TForm1::applyDpi(int dpi, const RECT* suggested)
{
    dpi_ = dpi > 0 ? dpi : LayoutDpi;
    pictures_.clear();
    fonts_.clear();
    // The program's icon drawn for the caption and the task bar at this scale.
    for (const auto& [kind, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = metricFor(metric, dpi_);
        if (HICON icon = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, size, size, LR_SHARED)))
            SendMessageW(window_, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
    }
    const SIZE outer = outerSize();
    // Of the suggested rectangle only the corner is used; the size is computed afresh from the
    // layout. With no suggestion SWP_NOMOVE keeps the window where it is, and the zeros are
    // ignored.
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

// A child's position is relative to its parent, and one level is followed: a parent's own parent
// is not added. A display takes its size from its number of digits and not from the table, and
// painting and hit tests both use that size.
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

// Scales the edges and not the width, so controls that touch in the layout also touch on the
// screen. At 144 dpi, edges 10 and 15 become 15 and 23, and a neighbour that begins at 15 begins
// at 23 as well.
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

// Fonts are made on first use and kept until applyDpi clears them. The key packs size and style
// into one number: 13 pixels bold gives 13 * 4 + 2 = 54, and italic would add 1, so two styles do
// not share a key.
HFONT TForm1::labelFont(int pixelSize, bool bold, bool italic)
{
    const int key = pixelSize * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, Font(pixelFont(pixelSize, bold, dpi_, italic))).first;
    return found->second.get();
}

// Draws into the off-screen surface and copies the result in one BitBlt, so no half-drawn state
// shows. controls_ is drawn from first to last, so later entries cover earlier ones; controlAt
// relies on the same order. The keyboard's frame comes last, over the controls.
void TForm1::paint(HDC target, const RECT& area)
{
    RECT client{};
    GetClientRect(window_, &client);
    surface_.resize(target, client.right, client.bottom);
    if (!surface_.dc())
        return;
    // Only what needs painting is drawn again: the controls over it, in their order, clipped to it.
    paintArea_ = area;
    IntersectClipRect(surface_.dc(), area.left, area.top, area.right, area.bottom);
    FillRect(surface_.dc(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (const LiveControl& c : controls_) {
        RECT overlap{};
        const RECT r = deviceRect(c);
        if (c.visible && (c.parent < 0 || controls_[static_cast<std::size_t>(c.parent)].visible)
            && IntersectRect(&overlap, &r, &area))
            drawControl(c);
    }
    drawKeyboardFrame();
    // IntersectClipRect can only shrink a clip region, and the surface outlives this paint, so the
    // region is removed here; left in place, it would go on cutting off what later paints draw.
    SelectClipRgn(surface_.dc(), nullptr);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, surface_.dc(), area.left, area.top,
           SRCCOPY);
}

// r is a copy, so the caller's rectangle does not shrink; callers inflate their own before the
// inner bevel. At 144 dpi a BevelWidth of 2 gives 3 rings, one pixel each.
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
        IntersectRect(&clip, &clip, &paintArea_);
        surface_.draw(picture, r.left, r.top, clip);
        break;
    }
    case ControlKind::Label: {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour(e.label.colour));
        HGDIOBJ previous = SelectObject(dc, labelFont(e.label.pixelSize, e.label.bold, e.label.italic));
        RECT box = r;
        const std::wstring text = translateWide("Form1", e.label.text);
        // A label grows with its text; only the credit line keeps its fixed box.
        const UINT format = e.label.centred ? DT_CENTER : DT_LEFT | DT_NOCLIP;
        DrawTextW(dc, text.c_str(), -1, &box, DT_NOPREFIX | DT_SINGLELINE | DT_TOP | format);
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
    // The strip is the picture of the hidden control Image5.
    const Pixels& strip = pictures_.strip(control("Image5").picture, dpi_);
    if (strip.empty())
        return;
    const DigitCellSize cell = digitCellSize(strip.width, strip.height);
    const RECT logical = logicalRect(c);
    const std::vector<int> cells = digitCells(c.value, c.entry->length);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x = scaled(logical.left + DisplayInset + digitCellLeft(static_cast<int>(i), DisplayMargin, LogicalCell.width), dpi_);
        const int y = scaled(logical.top + DisplayInset + digitCellTop(DisplayMargin), dpi_);
        surface_.copyCell(strip, cells[i] * cell.width, 0, cell.width, cell.height, x, y, paintArea_);
    }
}

void TForm1::drawKeyboardFrame()
{
    if (!frame_.shown())
        return;
    HDC dc = surface_.dc();
    const FrameBox box = frameBox(frame_.hollow());
    const int left = boardLeft_ + box.x;
    const int top = boardTop_ + box.y;
    RECT outer{scaled(left, dpi_), scaled(top, dpi_), scaled(left + box.size, dpi_), scaled(top + box.size, dpi_)};
    // At 96 dpi two dark outer rings and two light inner ones are drawn, at 144 dpi three and
    // three; std::max keeps at least one of each.
    const int ring = std::max(1, scaled(2, dpi_));
    HBRUSH dark = CreateSolidBrush(RGB(40, 20, 0));
    HBRUSH light = CreateSolidBrush(RGB(255, 246, 190));
    for (int i = 0; i < ring * 2; ++i) {
        FrameRect(dc, &outer, i < ring ? dark : light);
        InflateRect(&outer, -1, -1);
    }
    DeleteObject(dark);
    DeleteObject(light);
    const std::optional<CellAxis> axis = frame_.axisShown();
    if (!axis)
        return;
    const double centreX = (left + box.size / 2.0) * dpi_ / LayoutDpi;
    const double centreY = (top + box.size / 2.0) * dpi_ / LayoutDpi;
    const auto outline = sizingArrowOutline(*axis, FrameArrowLength);
    std::array<POINT, std::tuple_size_v<decltype(outline)>> points{};
    for (std::size_t i = 0; i < outline.size(); ++i)
        points[i] = {static_cast<LONG>(std::lround(centreX + outline[i].x * dpi_ / LayoutDpi)),
                     static_cast<LONG>(std::lround(centreY + outline[i].y * dpi_ / LayoutDpi))};
    // Black with a white rim, like the pointer's sizing arrow.
    HPEN pen = CreatePen(PS_SOLID, std::max(1, scaled(1, dpi_)), RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, points.data(), static_cast<int>(points.size()));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// Walks controls_ backwards, since the entry painted last lies on top. The loop tests i before it
// decrements it, so index 0 is visited and the unsigned counter does not wrap inside the loop.
// Right and bottom edges are outside: a control from 10 to 15 takes 10 to 14. The overlay draws
// nothing but can be found here like the others.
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
    // Windows also sends WM_MOUSEMOVE when the pointer has not moved, for instance after the
    // windows under it change. Letting that through could hide the keyboard's frame though nobody
    // touched the mouse.
    if (lastMouse_.x == x && lastMouse_.y == y)
        return;
    lastMouse_ = {x, y};
    // Rounds down, so a device pixel belongs to the layout pixel it starts in, also left of the
    // window while the pointer is captured: at 144 dpi x = 1 gives 0 and x = -1 gives -1.
    const int lx = static_cast<int>(std::floor(static_cast<double>(x) * LayoutDpi / dpi_));
    const int ly = static_cast<int>(std::floor(static_cast<double>(y) * LayoutDpi / dpi_));
    // With the left button held, moves count for the control it went down on, even outside its
    // rectangle, so the board offsets passed on can be negative or beyond the board.
    const int at = leftHeld_ ? pressedControl_ : controlAt(lx, ly);
    const MouseRoute route = routeOf(at);
    if (route == MouseRoute::Board)
        frame_.hide();
    shell_.pointerMoved(route, lx - boardLeft_, ly - boardTop_);
}

MouseRoute TForm1::routeOf(int control) const
{
    // The bare window has the window's own handler.
    return control >= 0 ? controls_[static_cast<std::size_t>(control)].entry->route : MouseRoute::Form;
}

// Besides WM_SETCURSOR, a new shape or a change of the frame calls this, so the pointer changes
// even while the mouse rests. It leaves the cursor alone when another window covers the point or
// the point is outside the client area, where the system chooses.
void TForm1::updateCursor()
{
    POINT at{};
    if (!window_ || !GetCursorPos(&at) || WindowFromPoint(at) != window_)
        return;
    if (SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) != HTCLIENT)
        return;
    // While the keyboard's frame shows, the axis is drawn in it and not by the pointer.
    const PointerShape shape = frame_.shown() && axisOf(pointer_) ? PointerShape::Default : pointer_;
    SetCursor(LoadCursorW(nullptr, cursorFor(shape)));
}

bool TForm1::keyPressed(WPARAM key, LPARAM flags)
{
    BoardKey boardKey;
    switch (key) {
    case VK_LEFT:
        boardKey = BoardKey::Left;
        break;
    case VK_RIGHT:
        boardKey = BoardKey::Right;
        break;
    case VK_UP:
        boardKey = BoardKey::Up;
        break;
    case VK_DOWN:
        boardKey = BoardKey::Down;
        break;
    case VK_RETURN:
        boardKey = BoardKey::Return;
        break;
    case VK_SPACE:
        boardKey = BoardKey::Space;
        break;
    default:
        return false;
    }
    const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    // Bit 30 of lParam is the key's previous state: set means it was already down, so the message
    // comes from auto-repeat.
    const bool autoRepeat = (flags & (1 << 30)) != 0;
    return frame_.press(boardKey, modified, autoRepeat);
}

void TForm1::setball(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    LiveControl& b = control(numbered("b", ball).c_str());
    // The first call marks the old place and the one after the move marks the new. Without the
    // first, the ball could stay painted where it was.
    invalidate(b);
    const BoardPixel at = ballCorner(column, row);
    b.x = boardLeft_ + at.x;
    b.y = boardTop_ + at.y;
    // Each ball shows its sample's picture, without the black around it.
    b.picture = control(numbered("bb", ball).c_str()).picture;
    invalidate(b);
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    LiveControl& p = control(numbered("p", ball).c_str());
    invalidate(p);
    // The point is stored as it is, without the overlay's corner that setball adds. Unlike
    // setball, this method also makes its control visible.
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
    // The rectangle is marked whether or not the control is visible, so hiding the label repaints
    // what lies under it.
    invalidate(minus);
}

void TForm1::repaintScoreAndBudget(int ball)
{
    invalidate(control("ledlabel1"));
    if (ball >= 1 && ball <= BallCount)
        invalidate(control(budgetDisplayName(ball).c_str()));
    // UpdateWindow has the window painted at once instead of when the queue is empty, so the new
    // numbers are seen even if the game goes on working before it returns to the message loop.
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

void TForm1::setPointer(PointerShape shape)
{
    pointer_ = shape;
    frame_.setAxis(axisOf(shape));
    updateCursor();
}

// Returns after ms milliseconds, or sooner when the program is ending. Messages are dispatched
// meanwhile, so other handlers, even the one for WM_CLOSE, may run inside this call, and window_
// can be null afterwards.
void TForm1::pause(int ms)
{
    // The window goes on handling its messages while the tick counter runs out.
    const DWORD start = GetTickCount();
    for (;;) {
        // The unsigned difference stays right when the tick counter wraps: from 0xfffffff0 to 0x10
        // it gives 32. ms is tested before the cast, as a negative value would become a wait of
        // weeks.
        const DWORD elapsed = GetTickCount() - start;
        if (ms <= 0 || elapsed >= static_cast<DWORD>(ms))
            return;
        // MWMO_INPUTAVAILABLE makes the wait return for input already in the queue, even if an
        // earlier peek has seen it; without it such a message could lie there until the time is
        // up.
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

void TForm1::setItemEnabled(MenuCommand command, bool enabled)
{
    EnableMenuItem(menu_, static_cast<UINT>(commandId(command)), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TForm1::setItemChecked(MenuCommand command, bool checked)
{
    CheckMenuItem(menu_, static_cast<UINT>(commandId(command)), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::requestClose()
{
    if (window_)
        PostMessageW(window_, WM_CLOSE, 0, 0);
}

// The Windows edition offers no item of its own.
void TForm1::runOwnCommand(MenuCommand) {}

std::optional<ScreenSize> TForm1::screenSize()
{
    // The primary screen in the layout's pixels, the unit the window's size is given in.
    const int dpi = systemDpi();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // A screen of 1920 by 1080 at 144 dpi gives 1280 by 720. The last field is false when the
    // system reports no size, as GetSystemMetrics returns 0 on failure.
    return ScreenSize{unscaled(width, dpi), unscaled(height, dpi), width > 0 && height > 0};
}

void TForm1::endForSmallScreen(const std::string& message)
{
    // The window has not been shown; run() ends the program once the box is closed.
    screenTooSmall_ = true;
    ::errorBox(nullptr, message);
}

bool TForm1::confirmBox(const std::string& text)
{
    return ::confirmBox(window_, text);
}

void TForm1::informBox(const std::string& text)
{
    ::informBox(window_, text);
}

void TForm1::errorBox(const std::string& text)
{
    ::errorBox(window_, text);
}

std::string TForm1::inputBox(const std::string& caption, const std::string& prompt, int maxLength)
{
    return ::inputBox(window_, caption, prompt, maxLength);
}

void TForm1::programInfoBox()
{
    ::programInfoBox(window_);
}

void TForm1::highscoreBox()
{
    // A table that cannot be read is reported first; the dialog then shows its design texts.
    std::optional<HighscoreTable> table;
    try {
        table = storage_.read();
    } catch (const std::exception& error) {
        ::errorBox(window_, error.what());
    }
    highscoreDialog(window_, table);
}

void TForm1::setHelpFile(const std::string& name)
{
    helpFile_ = name;
}

void TForm1::showContents()
{
    showHelpPage(window_, helpFile_);
}

void TForm1::quit()
{
    // The page went to the player's own browser; the program started nothing that still runs.
}

// Returns without waiting for the sound to end; a second call cuts off one still playing, since
// PlaySoundW plays one at a time.
void TForm1::play(const std::string& name)
{
    // The resources are named in capitals; the game's names come in any case.
    PlaySoundW(widen(upper(name)).c_str(), instance_, SND_RESOURCE | SND_ASYNC);
}
