// The program-info box TForm2: the title picture, the version and a flat "OK", built afresh at
// every opening, modal and centred on the screen.
#pragma once

#include <windows.h>

void programInfoBox(HWND owner);
