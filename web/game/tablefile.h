// The web edition's highscore commands over the browser's storage: the table shown, and carried to
// and from a file.
#pragma once

#include <string>
#include <string_view>

#include "web/game/highscore.h"

// The highscore dialog with the table as stored now.
void showHighscoreTable(BrowserHighscoreStorage& storage);
// "Highscore speichern…": the stored table as the 1300 bytes the desktop would write for it,
// offered as the download "Highscore.hsf".
void saveHighscoreFile(BrowserHighscoreStorage& storage);
// "Highscore laden…": opens the file chooser; the chosen file comes back as a page event.
void chooseHighscoreFile();
// The chosen file, read as the desktop reads its table file (`status` "ok", or the browser's name
// for a failure to read it): shown in a confirmation, and kept only on "Ja".
void loadHighscoreFile(BrowserHighscoreStorage& storage, const std::string& status, std::string_view bytes);
