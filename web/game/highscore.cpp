// The stored table: read before every change, placed by the desktop's rules, written whole.
#include "web/game/highscore.h"

#include <vector>

#include "common/highscorerecord.h"
#include "web/game/browser.h"
#include "web/game/language.h"

void BrowserHighscoreStorage::tellRefusal()
{
    refused_ = true;
    if (refusalTold_)
        return;
    refusalTold_ = true;
    notice(translate("Highscore", "Dieser Browser erlaubt keine Speicherung: Highscore-Ergebnisse können "
                                  "nicht dauerhaft behalten werden."));
}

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

bool BrowserHighscoreStorage::readInto(HighscoreTable& table)
{
    bool refused = false;
    const auto bytes = readStoredHighscore(refused);
    if (refused || refused_) {
        if (refused)
            tellRefusal();
        table = visitTable_;
        return true;
    }
    if (!bytes)
        table = freshHighscoreTable();
    else if (readHighscoreBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), table) !=
             HighscoreReadResult::Complete)
        return false;
    return true;
}

HighscoreTable BrowserHighscoreStorage::read()
{
    HighscoreTable table;
    if (!readInto(table))
        throw StorageError(translate("FileError", highscoreEndOfFileText));
    return table;
}

HighscoreTable BrowserHighscoreStorage::readQuietly() const
{
    bool refused = false;
    const auto bytes = readStoredHighscore(refused);
    if (refused || refused_)
        return visitTable_;
    HighscoreTable table = freshHighscoreTable();
    if (bytes && readHighscoreBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                    table) != HighscoreReadResult::Complete)
        table = freshHighscoreTable();
    return table;
}

void BrowserHighscoreStorage::keep(const HighscoreTable& table)
{
    visitTable_ = table;
    if (refused_)
        return;
    const HighscoreFileBytes bytes = highscoreFileBytes(table);
    if (!storeHighscore(std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
        tellRefusal();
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
