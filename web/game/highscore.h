// The highscore table of the web edition, kept in the browser's storage as the desktop file's bytes.
#pragma once

#include <string_view>

#include "shell/highscoreentry.h"

// The browser's storage as the shell's: the table kept as the desktop file's bytes. Where the
// browser refuses storage, it says so once through its notice and keeps results for this visit
// only. It opens no box.
class BrowserHighscoreStorage : public HighscoreStorage {
public:
    // Stores the fresh table unless one is kept already.
    void create() override;
    // Kept bytes that end inside a record are an error with the desktop's text.
    HighscoreTable read() override;
    void insert(std::int32_t points, std::string_view nameBytes) override;

    // The table as kept now, read over `table` (rows that shorter kept bytes do not reach stay as
    // they were); false where the kept bytes end inside a record.
    bool readInto(HighscoreTable& table);
    // The table as kept now without a word: a fresh one where nothing readable is kept.
    HighscoreTable readQuietly() const;
    // Keeps `table` whole in place of the kept one.
    void keep(const HighscoreTable& table);

private:
    void tellRefusal();

    // Where the browser keeps nothing, this visit's results live here.
    HighscoreTable visitTable_ = freshHighscoreTable();
    bool refused_ = false;
    bool refusalTold_ = false;
};
