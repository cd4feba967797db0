// Help: current Windows has no viewer for the old help files, so the game's own help page, which
// the program carries, is written to the player's temporary folder and opened in the browser.
#pragma once

#include <windows.h>

#include <string>

// Opens the contents page for the help file `name` ("kgwr13.hlp"), in the program's language.
// A failure is reported by nobody, as with a help viewer.
void showHelpPage(HWND owner, const std::string& name);
