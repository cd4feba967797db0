// The highscore dialog.
#include "windows/highscoredialog.h"

#include <string>

#include "common/boxlayout.h"
#include "windows/dialog.h"
#include "windows/dpi.h"
#include "windows/flatbutton.h"
#include "windows/language.h"
#include "windows/pictures.h"

namespace {

// The state of one open dialog: WM_INITDIALOG fills it for the window's dots per inch, and each
// paint reads it.
struct TForm5 {
    // Points at the caller's optional, which must outlive the dialog; an empty optional stands for
    // "no table".
    const std::optional<HighscoreTable>* table = nullptr;
    int dpi = 96;
    Pixels picture;
    Font labelFont;
    Font buttonFont;
    // Holds only the handle of buttonFont, so that font has to stay alive and unchanged while the
    // button is drawn.
    FlatButton SpeedButton1;
    Surface surface;
};

// A label of fixed size: text beyond its edge is cut off.
void label(HDC dc, int dpi, const ControlRect& place, const std::wstring& text, UINT align)
{
    RECT r = scaledRect(place, dpi);
    // Without DT_NOPREFIX an "&" in a player's name would vanish and underline the next letter.
    DrawTextW(dc, text.c_str(), -1, &r, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void paint(HWND dialog, TForm5& form)
{
    form.surface.paint(dialog, [&form](HDC dc, const RECT& client) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
        // The picture goes down before the texts, whose transparent background lets it show
        // through.
        form.surface.draw(form.picture, 0, 0, client);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        HGDIOBJ previous = SelectObject(dc, form.labelFont.get());
        for (int row = 0; row < HighscoreTable::rowCount; ++row) {
            label(dc, form.dpi, highscorebox::placeLabel(row), std::to_wstring(row + 1) + L".", DT_LEFT);
            // These texts stay in every row when there is no table; the place number is drawn
            // either way, row 0 as "1.".
            std::wstring name = L"leer";
            std::wstring points = L"0";
            if (*form.table) {
                const HighscoreEntry& entry = (**form.table).rows[static_cast<std::size_t>(row)];
                name = widen(entry.nameText());
                points = std::to_wstring(entry.points);
            }
            label(dc, form.dpi, highscorebox::nameLabel(row), name, DT_LEFT);
            label(dc, form.dpi, highscorebox::pointsLabel(row), points, DT_RIGHT);
        }
        // The form's font must not stay selected in the device context, since GDI cannot delete a
        // selected font.
        SelectObject(dc, previous);
        form.SpeedButton1.draw(dc);
    });
}

INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    auto* form = dialogData<TForm5>(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        form->dpi = windowDpi(dialog);
        form->picture = loadPicture("highscore.bmp", false, form->dpi);
        form->labelFont = Font(pixelFont(13, true, form->dpi, false, L"Arial"));
        form->buttonFont = Font(pixelFont(13, true, form->dpi, false, L"Microsoft Sans Serif"));
        form->SpeedButton1.caption = translateWide("TForm5", highscorebox::closeCaption);
        form->SpeedButton1.font = form->buttonFont.get();
        form->SpeedButton1.area = scaledRect(highscorebox::SpeedButton1, form->dpi);
        placeDialog(dialog, scaled(highscorebox::clientSize, form->dpi), scaled(highscorebox::clientSize, form->dpi),
                    nullptr);
        return TRUE;
    }
    default:
        // Messages can arrive before WM_INITDIALOG, when there is no form yet; the result is then
        // FALSE and the system handles them.
        return form && flatDialogMessage(dialog, message, lParam, form->SpeedButton1, [&] { paint(dialog, *form); });
    }
}

} // namespace

void highscoreDialog(HWND owner, const std::optional<HighscoreTable>& table)
{
    // Lives on this stack frame and is reached through the LPARAM, which works because the dialog
    // is modal.
    TForm5 form;
    form.table = &table;
    runDialog(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION, L"Highscore", procedure, reinterpret_cast<LPARAM>(&form));
}
