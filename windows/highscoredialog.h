// The highscore dialog TForm5: the five rows of the table on the banner of its picture, a flat
// "Schließen", modal and centred on the screen. Without a table it shows the texts of its design.
#pragma once

#include <windows.h>

#include <optional>

#include "common/highscorerecord.h"

void highscoreDialog(HWND owner, const std::optional<HighscoreTable>& table);
