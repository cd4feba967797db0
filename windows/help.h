// Help: current Windows has no viewer for the old help files, so the game's own help page, which
// the program carries, is written to the player's temporary folder and opened in the browser.
#pragma once

#include <windows.h>

#include <string>

// The bare name of the help file ("kgwr13.hlp"); the page is the one of the program's language.
void setHelpFile(const std::string& name);
// Opens the contents page; a failure is reported by nobody, as with a help viewer.
void showHelpContents(HWND owner);
// The program needs the help no more. The browser is the player's own and stays; the program
// has started nothing else that could still be running.
void quitHelp();
