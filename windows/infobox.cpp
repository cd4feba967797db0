// The program-info box.
#include "windows/infobox.h"

#include "common/boxlayout.h"
#include "windows/dialog.h"
#include "windows/dpi.h"
#include "windows/flatbutton.h"
#include "windows/language.h"
#include "windows/pictures.h"

namespace {

// State of one open box. It belongs to programInfoBox and reaches procedure through lParam;
// WM_INITDIALOG fills the fields that paint reads later.
struct TForm2 {
    HWND owner = nullptr;
    int dpi = 96;
    Pixels picture;
    Font labelFont;
    Font buttonFont;
    FlatButton SpeedButton1;
    Surface surface;
};

// Draws from back to front into the form's surface, since each layer covers the one before: black
// ground, picture, version label, button.
void paint(HWND dialog, TForm2& form)
{
    form.surface.paint(dialog, [&form](HDC dc, const RECT& client) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        form.surface.draw(form.picture, scaled(infobox::Image1.x, form.dpi), scaled(infobox::Image1.y, form.dpi), client);
        // The version label is opaque: its black box covers the picture behind the text.
        const std::wstring version = widen(infobox::version);
        // The font has to be selected before the text is measured, because GetTextExtentPoint32W
        // measures with the font the DC holds.
        HGDIOBJ previous = SelectObject(dc, form.labelFont.get());
        SIZE size{};
        GetTextExtentPoint32W(dc, version.c_str(), static_cast<int>(version.size()), &size);
        const int left = scaled(infobox::Label1.x, form.dpi), top = scaled(infobox::Label1.y, form.dpi);
        RECT label{left, top, left + size.cx, top + size.cy};
        FillRect(dc, &label, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextW(dc, version.c_str(), -1, &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        // The DC belongs to the surface and outlives this call, so the label font must not stay
        // selected in it: GDI does not delete a font that is still selected.
        SelectObject(dc, previous);
        form.SpeedButton1.draw(dc);
    });
}

INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    auto* form = dialogData<TForm2>(dialog, message, lParam);
    switch (message) {
    case WM_INITDIALOG: {
        // Comes first, since the picture, the fonts and the areas below are all sized by it.
        form->dpi = windowDpi(dialog);
        form->picture = loadPicture("info.bmp", false, form->dpi);
        form->labelFont = Font(pixelFont(11, true, form->dpi, false, L"Microsoft Sans Serif"));
        form->buttonFont = Font(pixelFont(24, true, form->dpi, false, L"Microsoft Sans Serif"));
        form->SpeedButton1.caption = L"OK";
        form->SpeedButton1.textColour = RGB(0, 255, 0);
        // The button gets only the handle; buttonFont keeps owning the font, so it must be made
        // first and live as long as the button draws.
        form->SpeedButton1.font = form->buttonFont.get();
        // The button stands in the strip Panel1 at the bottom.
        const int left = infobox::Panel1.x + infobox::SpeedButton1.x, top = infobox::Panel1.y + infobox::SpeedButton1.y;
        form->SpeedButton1.area =
            scaledRect({left, top, infobox::SpeedButton1.width, infobox::SpeedButton1.height}, form->dpi);
        // Centred on the screen, as the box has always opened.
        placeDialog(dialog, scaled(infobox::clientWidth, form->dpi), scaled(infobox::clientHeight, form->dpi), nullptr);
        return TRUE;
    }
    default:
        // While form is still null the && yields FALSE, which leaves the message to the system's
        // own dialog handling.
        return form && flatDialogMessage(dialog, message, lParam, form->SpeedButton1, [&] { paint(dialog, *form); });
    }
}

} // namespace

void programInfoBox(HWND owner)
{
    TForm2 form;
    form.owner = owner;
    // A caption without buttons: no system menu.
    runDialog(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION, translateWide("TForm2", infobox::caption), procedure,
              reinterpret_cast<LPARAM>(&form));
}
