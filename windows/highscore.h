// The highscore table of the Windows edition: made at start, shown by the dialog, and offered a
// final score.
#pragma once

#include <windows.h>

void inithighscore();
void showHighscoreTable(HWND owner);
void offerHighscorePlace(HWND owner, int points);
