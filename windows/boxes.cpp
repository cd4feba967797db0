// Message boxes and the input box, built as dialogs of our own.
#include "windows/boxes.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "common/highscorerecord.h"
#include "shell/frontend.h"
#include "windows/dialog.h"
#include "windows/dpi.h"
#include "windows/language.h"

namespace {

// Shows a text with one or two buttons, or asks for one line of text, in modal dialogs laid out by
// hand. A call fills a setup struct on its own stack and hands its address to runDialog; the
// dialog procedure gets it back through dialogData, makes the font and controls on WM_INITDIALOG
// and ends with EndDialog. The stack is good enough because runDialog does not return before the
// dialog has closed. A message box answers with a button's id, the input box leaves its text in
// the setup.
struct Button {
    int id;
    std::wstring caption;
};

// The first five fields come from showMessage; the others are filled on WM_INITDIALOG and used
// again when the background is painted.
struct MessageBoxSetup {
    std::wstring text;
    LPCWSTR icon;
    std::vector<Button> buttons; // the first is the default
    // What Esc and the close box return, so it need not be the id of a cancel button.
    int escapeAnswer;
    HWND owner;
    Font font;
    // Owned by the dialog: made on WM_INITDIALOG, destroyed on WM_DESTROY.
    HICON iconHandle = nullptr;
    RECT textArea{};
    int buttonAreaTop = 0;
};

constexpr int TextId = 100;

// The system's icon drawn for `size` pixels; the call is in the common controls of version 6,
// which the manifest asks for.
HICON systemIcon(LPCWSTR icon, int size)
{
    using LoadScaledIcon = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    // Looked up at run time, so the program still starts where the function is missing.
    // GetModuleHandleW adds no reference, so nothing is freed here.
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    const auto load = controls ? reinterpret_cast<LoadScaledIcon>(
                                     reinterpret_cast<void*>(GetProcAddress(controls, "LoadIconWithScaleDown")))
                               : nullptr;
    HICON handle = nullptr;
    if (load && SUCCEEDED(load(nullptr, icon, size, size, &handle)))
        return handle;
    // LoadIconW gives a shared icon that must not be destroyed; the copy belongs to the caller, as
    // the icon from the call above does, so WM_DESTROY can treat both alike.
    return static_cast<HICON>(CopyImage(LoadIconW(nullptr, icon), IMAGE_ICON, size, size, 0));
}
constexpr int EditId = 101;

// Lays the buttons out in one row from left to right, ending at `right`, or in the middle of
// `clientWidth` when `centred`. Widths are measured first, because the start of the row depends on
// their sum.
void makeButtons(HWND dialog, const std::vector<Button>& buttons, HFONT font, int dpi, int right, int top, bool centred,
                 int clientWidth)
{
    const int height = scaled(23, dpi);
    const int gap = scaled(7, dpi);
    std::vector<int> widths;
    for (const Button& b : buttons)
        widths.push_back(std::max(scaled(75, dpi), static_cast<int>(textSize(font, b.caption).cx) + scaled(18, dpi)));
    int total = gap * static_cast<int>(buttons.size() - 1);
    for (int w : widths)
        total += w;
    // Two buttons of 75 with a gap of 7 take 157; with `right` at 228 they stand at 71 to 146 and
    // 153 to 228.
    int x = centred ? (clientWidth - total) / 2 : right - total;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The first button answers Enter and opens the group in which the arrow keys move.
        const DWORD style = WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        makeControl(dialog, L"BUTTON", buttons[i].caption, style, buttons[i].id, {x, top, x + widths[i], top + height}, font);
        x += widths[i] + gap;
    }
}

INT_PTR CALLBACK messageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* setup = dialogData<MessageBoxSetup>(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        const int dpi = windowDpi(dialog);
        // The controls only borrow the font, so it stays in the setup, which outlives them.
        setup->font = Font(messageFont(dpi));
        const int margin = scaled(12, dpi);
        const int iconSize = metricFor(SM_CXICON, dpi);
        setup->iconHandle = systemIcon(setup->icon, iconSize);
        const SIZE text = textSize(setup->font.get(), setup->text, scaled(420, dpi));
        const int textLeft = margin * 2 + iconSize + scaled(4, dpi);
        // The taller of text and icon sets the height of the upper part, and the text is centred
        // in it. With a margin of 12, an icon of 32 and a text 16 high, the text starts at 24 + 8
        // = 32 and the button area at 36 + 32 = 68.
        const int bodyHeight = std::max(static_cast<int>(text.cy), iconSize);
        const int textTop = margin * 2 + (bodyHeight - text.cy) / 2;
        setup->textArea = {textLeft, textTop, textLeft + text.cx, textTop + text.cy};
        makeControl(dialog, L"STATIC", setup->text, SS_LEFT | SS_NOPREFIX, TextId, setup->textArea, setup->font.get());
        setup->buttonAreaTop = margin * 3 + bodyHeight;
        const int buttonTop = setup->buttonAreaTop + scaled(11, dpi);
        int width = textLeft + text.cx + margin * 2;
        const int buttonsWidth = static_cast<int>(setup->buttons.size()) * scaled(82, dpi) + margin * 2;
        // Two buttons ask for 2 * 82 + 24 = 188 at 100% scaling, so with a short text the least
        // width of 240 decides.
        width = std::max({width, buttonsWidth, scaled(240, dpi)});
        makeButtons(dialog, setup->buttons, setup->font.get(), dpi, width - margin, buttonTop, false, width);
        placeDialog(dialog, width, buttonTop + scaled(23, dpi) + scaled(11, dpi), setup->owner);
        // There must be at least one button, since the first gets the focus.
        SetFocus(GetDlgItem(dialog, setup->buttons.front().id));
        // A box without a window of the program, at start, comes to the front by itself.
        if (!setup->owner)
            SetForegroundWindow(dialog);
        // FALSE keeps the focus just set; TRUE would let the system choose the control.
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
        // The text stands on the white of the upper part, as in the system's boxes.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        // This message is one of the few whose result is the dialog procedure's own return value,
        // here the brush, without DWLP_MSGRESULT.
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client{};
        GetClientRect(dialog, &client);
        RECT upper = client;
        // Before WM_INITDIALOG there is no setup yet, and the whole area is painted as the upper
        // part.
        upper.bottom = setup ? setup->buttonAreaTop : client.bottom;
        RECT lower = client;
        lower.top = upper.bottom;
        FillRect(dc, &upper, GetSysColorBrush(COLOR_WINDOW));
        FillRect(dc, &lower, GetSysColorBrush(COLOR_3DFACE));
        if (setup && setup->iconHandle) {
            const int dpi = windowDpi(dialog);
            const int iconSize = metricFor(SM_CXICON, dpi);
            const int margin = scaled(12, dpi);
            const int middle = (setup->textArea.top + setup->textArea.bottom) / 2;
            // The icon is centred on the text but never above the top margin: a text from 32 to 48
            // has its middle at 40, which puts an icon of 32 at 24.
            DrawIconEx(dc, margin * 2, std::max(margin * 2, middle - iconSize / 2), setup->iconHandle, iconSize, iconSize, 0,
                       nullptr, DI_NORMAL);
        }
        // The system takes the message's result from here when the procedure returns TRUE; a
        // nonzero result says the background is done, so it isn't painted over.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Esc and the close box both arrive as IDCANCEL, even though no message box here has such
        // a button.
        if (id == IDCANCEL) {
            EndDialog(dialog, setup->escapeAnswer);
            return TRUE;
        }
        for (const Button& b : setup->buttons)
            if (b.id == id) {
                EndDialog(dialog, id);
                return TRUE;
            }
        return FALSE;
    }
    case WM_DESTROY:
        if (setup && setup->iconHandle)
            DestroyIcon(setup->iconHandle);
        // Cleared so that no later message draws or destroys the icon again.
        if (setup)
            setup->iconHandle = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

// Returns the id of the button pressed, `escapeAnswer`, or -1 when the dialog could not be made.
// `caption` is a text to be translated, while `text` is shown as given.
INT_PTR showMessage(HWND owner, const char* caption, const std::string& text, LPCWSTR icon, std::vector<Button> buttons,
                    int escapeAnswer)
{
    MessageBoxSetup setup{widen(text), icon, std::move(buttons), escapeAnswer, owner, Font(), nullptr, {}, 0};
    return runDialog(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_NOIDLEMSG,
                     translateWide(boxTextScope, caption), messageProcedure, reinterpret_cast<LPARAM>(&setup));
}

// `answer` is written when the dialog closes and read by inputBox after runDialog has returned.
struct InputSetup {
    std::wstring prompt;
    int maxLength;
    HWND owner;
    Font font;
    std::wstring answer;
};

INT_PTR CALLBACK inputProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* setup = dialogData<InputSetup>(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        const int dpi = windowDpi(dialog);
        setup->font = Font(messageFont(dpi));
        const int margin = scaled(12, dpi);
        const int width = scaled(320, dpi);
        const SIZE prompt = textSize(setup->font.get(), setup->prompt, width - 2 * margin);
        makeControl(dialog, L"STATIC", setup->prompt, SS_LEFT | SS_NOPREFIX, TextId,
                    {margin, margin, margin + prompt.cx, margin + prompt.cy}, setup->font.get());
        const int editTop = margin + prompt.cy + scaled(6, dpi);
        // One line of text plus room for the sunken edge.
        const int editHeight = textSize(setup->font.get(), L"Xg").cy + scaled(8, dpi);
        HWND edit = makeControl(dialog, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, EditId,
                                {margin, editTop, width - margin, editTop + editHeight}, setup->font.get(), WS_EX_CLIENTEDGE);
        // Limits what the user types or pastes, but not text set by the program.
        SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(setup->maxLength), 0);
        const int buttonTop = editTop + editHeight + scaled(14, dpi);
        makeButtons(dialog,
                    {{IDOK, translateWide(boxTextScope, boxtext::ok)}, {IDCANCEL, translateWide(boxTextScope, boxtext::cancel)}},
                    setup->font.get(), dpi, width - margin, buttonTop, false, width);
        placeDialog(dialog, width, buttonTop + scaled(23, dpi) + margin, setup->owner);
        SetFocus(edit);
        return FALSE;
    }
    case WM_COMMAND:
        // For a control's notification lParam is the control's window, here the field itself.
        if (LOWORD(wParam) == EditId && HIWORD(wParam) == EN_CHANGE) {
            keepHighscoreNameIn(reinterpret_cast<HWND>(lParam));
            return TRUE;
        }
        // Enter in the field comes here too, through the default button.
        if (LOWORD(wParam) == IDOK) {
            HWND edit = GetDlgItem(dialog, EditId);
            const int length = GetWindowTextLengthW(edit);
            // One more than the length, for the terminating null that GetWindowTextW writes; the
            // resize below takes it off again.
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(edit, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(std::min(length, setup->maxLength)));
            setup->answer = text;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            setup->answer.clear();
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

// Compares the field with what the rule leaves of it and rewrites it only when they differ.
void keepHighscoreNameIn(HWND edit)
{
    const int length = GetWindowTextLengthW(edit);
    std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
    // Cut to the count really copied, or the null at the end would make the comparison below fail
    // every time.
    typed.resize(static_cast<std::size_t>(GetWindowTextW(edit, typed.data(), length + 1)));
    const std::string kept = keepableHighscoreName(narrow(typed));
    const std::wstring keptWide = widen(kept);
    // This also ends the recursion, as SetWindowTextW below brings another EN_CHANGE while this
    // call is still running.
    if (keptWide == typed)
        return;
    DWORD selectionEnd = 0;
    SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
    // The caret stays behind what was typed: as many of the kept characters as stood before it.
    const std::wstring before = typed.substr(0, std::min<std::size_t>(selectionEnd, typed.size()));
    // If the rule drops X, "abX|c" with the caret at 3 has "abX" before it, of which "ab" is kept,
    // so the caret goes to 2.
    const auto caret = static_cast<WPARAM>(widen(keepableHighscoreName(narrow(before))).size());
    // Setting the text reports a change again, which then finds nothing to take out.
    SetWindowTextW(edit, keptWide.c_str());
    // Has to follow SetWindowTextW, which puts the caret back to the start.
    SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

// With a single button every way of closing means the same, so the result is not looked at.
void errorBox(HWND owner, const std::string& text)
{
    showMessage(owner, boxtext::errorCaption, text, IDI_ERROR, {{IDOK, translateWide(boxTextScope, boxtext::ok)}}, IDOK);
}

void informBox(HWND owner, const std::string& text)
{
    showMessage(owner, boxtext::informCaption, text, IDI_INFORMATION, {{IDOK, translateWide(boxTextScope, boxtext::ok)}}, IDOK);
}

// Only IDYES counts as consent: Esc, the close box and a dialog that could not be made (-1) all
// give false.
bool confirmBox(HWND owner, const std::string& text)
{
    return showMessage(owner, boxtext::confirmCaption, text, IDI_QUESTION,
                       {{IDYES, translateWide(boxTextScope, boxtext::yes)}, {IDNO, translateWide(boxTextScope, boxtext::no)}}, IDNO)
           == IDYES;
}

// Unlike in showMessage, the caption is shown as given, not translated. The answer starts empty,
// so a dialog that fails to open gives the same result as a cancelled one.
std::string inputBox(HWND owner, const std::string& caption, const std::string& prompt, int maxLength)
{
    InputSetup setup{widen(prompt), maxLength, owner, Font(), {}};
    runDialog(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, widen(caption), inputProcedure,
              reinterpret_cast<LPARAM>(&setup));
    return narrow(setup.answer);
}
