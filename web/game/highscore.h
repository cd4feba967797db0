// The highscore table of the web edition, kept in the browser's storage as the desktop file's bytes.
#pragma once

#include <string>
#include <string_view>

#include "shell/highscoreentry.h"

// The browser's storage as the shell's: the table kept as the desktop file's bytes. Where the
// browser refuses storage, it says so once and keeps results for this visit only.
class BrowserHighscoreStorage : public HighscoreStorage {
public:
    // Stores the fresh table unless one is kept already.
    void create() override;
    // Kept bytes that end inside a record are an error with the desktop's text.
    HighscoreTable read() override;
    void insert(std::int32_t points, std::string_view nameBytes) override;
};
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
