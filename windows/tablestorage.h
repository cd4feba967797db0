// The highscore table as the shell's entry flow and the dialog use it, kept in Highscore.hsf by
// the Win32 file layer: beside the portable program, or in %APPDATA%\Kugelwirr once installed.
#pragma once

#include "shell/highscoreentry.h"
#include "windows/highscorefile.h"

class TableStorage : public HighscoreStorage {
public:
    TableStorage();

    // Where the table lies; decided once, at start.
    const winhighscore::TablePlace& place() const { return place_; }

    void create() override;
    HighscoreTable read() override;
    void insert(std::int32_t points, std::string_view nameBytes) override;

private:
    winhighscore::TablePlace place_;
    // The rows as last read: where the file ends early, the rows it does not reach keep these.
    HighscoreTable table_{};
};
