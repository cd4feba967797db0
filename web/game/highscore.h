// The highscore table of the web edition, kept in the browser's storage as the desktop file's bytes.
#pragma once

#include <string>
#include <string_view>

// Stores the fresh table unless one is kept already; where the browser refuses storage, says so
// once and keeps results for this visit only.
void initHighscore();
// Offers a final score a place: asks for the name, then puts it into the table as stored now.
void offerHighscorePlace(int points);
// The highscore dialog with the table as stored now.
void showHighscoreTable();
// "Highscore speichern…": the stored table as the 1300 bytes the desktop would write for it,
// offered as the download "Highscore.hsf".
void saveHighscoreFile();
// "Highscore laden…": opens the file chooser; the chosen file comes back as a page event.
void chooseHighscoreFile();
// The chosen file, read as the desktop reads its table file (`status` "ok", or the browser's name
// for a failure to read it): shown in a confirmation, and kept only on "Ja".
void loadHighscoreFile(const std::string& status, std::string_view bytes);
