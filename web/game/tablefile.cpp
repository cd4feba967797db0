// The highscore dialog and the table file of the web edition; the storage's errors shown in boxes.
#include "web/game/tablefile.h"

#include <array>
#include <vector>

#include "common/highscorerecord.h"
#include "web/game/boxes.h"
#include "web/game/browser.h"
#include "web/game/language.h"

namespace {

constexpr char tableFileName[] = "Highscore.hsf";

// The table as kept now; false where it cannot be read, said in a box.
bool currentTableOrError(BrowserHighscoreStorage& storage, HighscoreTable& table)
{
    if (storage.readInto(table))
        return true;
    errorBox(translate("FileError", highscoreEndOfFileText));
    return false;
}

std::array<HighscoreRow, HighscoreTable::rowCount> shownRows(const HighscoreTable& table)
{
    std::array<HighscoreRow, HighscoreTable::rowCount> rows;
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        rows[row].name = table.rows[row].nameText();
        rows[row].points = std::to_string(table.rows[row].points);
    }
    return rows;
}

} // namespace

void showHighscoreTable(BrowserHighscoreStorage& storage)
{
    HighscoreTable table = freshHighscoreTable();
    std::array<HighscoreRow, HighscoreTable::rowCount> rows;
    // A table that cannot be read opens the dialog all the same, with the texts of its design.
    const bool read = currentTableOrError(storage, table);
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        // "leer" as the fresh table stores it, in either language.
        rows[row].name = read ? table.rows[row].nameText() : "leer";
        rows[row].points = read ? std::to_string(table.rows[row].points) : "0";
    }
    highscoreBox(rows);
}

void saveHighscoreFile(BrowserHighscoreStorage& storage)
{
    HighscoreTable table = freshHighscoreTable();
    if (!currentTableOrError(storage, table))
        return;
    const HighscoreFileBytes bytes = highscoreFileBytes(table);
    offerDownload(tableFileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void chooseHighscoreFile()
{
    // The desktop reads no further than the fifth record, so neither does this: a file of any
    // size gives the same table without being read whole.
    chooseFile(highscoreFileSize);
}

void loadHighscoreFile(BrowserHighscoreStorage& storage, const std::string& status, std::string_view bytes)
{
    if (status != "ok") {
        errorBox(status == "NotFoundError" ? translate("FileError", "Datei nicht gefunden")
                                           : translate("FileError", "Dateizugriff verweigert"));
        return;
    }
    // As on the desktop, rows a shorter file does not reach keep what the table held.
    HighscoreTable table = storage.readQuietly();
    if (readHighscoreBytes(bytes, table) != HighscoreReadResult::Complete) {
        errorBox(translate("FileError", highscoreEndOfFileText));
        return;
    }
    if (confirmRowsBox(translate("TForm1", "Die Datei enthält diese Highscore-Tabelle:"), shownRows(table),
                       translate("TForm1", "Soll sie die Highscore-Tabelle dieses Browsers ersetzen?")))
        storage.keep(table);
}
