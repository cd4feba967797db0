// The stored table: read before every change, placed by the desktop's rules, written whole.
#include "web/game/highscore.h"

#include <array>
#include <string>
#include <vector>

#include "common/highscorerecord.h"
#include "web/game/boxes.h"
#include "web/game/browser.h"
#include "web/game/language.h"

namespace {

constexpr char tableFileName[] = "Highscore.hsf";

// Where the browser keeps nothing, this visit's results live here.
HighscoreTable visitTable = freshHighscoreTable();
bool storageRefused = false;
bool refusalTold = false;

void tellRefusal()
{
    storageRefused = true;
    if (refusalTold)
        return;
    refusalTold = true;
    informBox(translate("Highscore", "Dieser Browser erlaubt keine Speicherung: Highscore-Ergebnisse können "
                                     "nicht dauerhaft behalten werden."));
}

// The table as kept now; false where the kept bytes end inside a record.
bool currentTable(HighscoreTable& table)
{
    bool refused = false;
    const auto bytes = readStoredHighscore(refused);
    if (refused || storageRefused) {
        if (refused)
            tellRefusal();
        table = visitTable;
        return true;
    }
    if (!bytes)
        table = freshHighscoreTable();
    else if (readHighscoreBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), table) !=
             HighscoreReadResult::Complete)
        return false;
    return true;
}

// The table as kept now; false where it cannot be read, said in a box.
bool currentTableOrError(HighscoreTable& table)
{
    if (currentTable(table))
        return true;
    errorBox(translate("FileError", highscoreEndOfFileText));
    return false;
}

// The table as kept now without a word: a fresh one where nothing readable is kept.
HighscoreTable keptTableQuietly()
{
    bool refused = false;
    const auto bytes = readStoredHighscore(refused);
    if (refused || storageRefused)
        return visitTable;
    HighscoreTable table = freshHighscoreTable();
    if (bytes && readHighscoreBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                    table) != HighscoreReadResult::Complete)
        table = freshHighscoreTable();
    return table;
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

void keep(const HighscoreTable& table)
{
    visitTable = table;
    if (storageRefused)
        return;
    const HighscoreFileBytes bytes = highscoreFileBytes(table);
    if (!storeHighscore(std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
        tellRefusal();
}

} // namespace

void BrowserHighscoreStorage::create()
{
    bool refused = false;
    const auto bytes = readStoredHighscore(refused);
    if (refused) {
        tellRefusal();
        return;
    }
    if (!bytes)
        keep(freshHighscoreTable());
}

HighscoreTable BrowserHighscoreStorage::read()
{
    HighscoreTable table;
    if (!currentTable(table))
        throw StorageError(translate("FileError", highscoreEndOfFileText));
    return table;
}

void BrowserHighscoreStorage::insert(std::int32_t points, std::string_view nameBytes)
{
    // Another tab may have kept its result while the boxes were open: ours goes into the table
    // as it is kept now, by the same rules, and no tab comes between the reading and the writing.
    const StoredHighscoreLock lock;
    HighscoreTable table = read();
    if (insertHighscoreResult(table, points, nameBytes))
        keep(table);
}

void showHighscoreTable()
{
    HighscoreTable table = freshHighscoreTable();
    std::array<HighscoreRow, HighscoreTable::rowCount> rows;
    // A table that cannot be read opens the dialog all the same, with the texts of its design.
    const bool read = currentTableOrError(table);
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        // "leer" as the fresh table stores it, in either language.
        rows[row].name = read ? table.rows[row].nameText() : "leer";
        rows[row].points = read ? std::to_string(table.rows[row].points) : "0";
    }
    highscoreBox(rows);
}

void saveHighscoreFile()
{
    HighscoreTable table = freshHighscoreTable();
    if (!currentTableOrError(table))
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

void loadHighscoreFile(const std::string& status, std::string_view bytes)
{
    if (status != "ok") {
        errorBox(status == "NotFoundError" ? translate("FileError", "Datei nicht gefunden")
                                           : translate("FileError", "Dateizugriff verweigert"));
        return;
    }
    // As on the desktop, rows a shorter file does not reach keep what the table held.
    HighscoreTable table = keptTableQuietly();
    if (readHighscoreBytes(bytes, table) != HighscoreReadResult::Complete) {
        errorBox(translate("FileError", highscoreEndOfFileText));
        return;
    }
    if (confirmRowsBox(translate("TForm1", "Die Datei enthält diese Highscore-Tabelle:"), shownRows(table),
                       translate("TForm1", "Soll sie die Highscore-Tabelle dieses Browsers ersetzen?")))
        keep(table);
}
