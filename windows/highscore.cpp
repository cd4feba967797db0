// The highscore table, until the file layer is in place: the dialog shows its design texts.
#include "windows/highscore.h"

#include "windows/highscoredialog.h"

void inithighscore() {}

void showHighscoreTable(HWND owner)
{
    highscoreDialog(owner, std::nullopt);
}

void offerHighscorePlace(HWND, int) {}
