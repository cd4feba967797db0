// The highscore table in its file.
#include "windows/tablestorage.h"

#include "engine/texts.h"
#include "windows/language.h"

namespace {

// The file error in the player's language.
[[noreturn]] void fail(const winhighscore::TableFileError& error)
{
    // The error number is passed as decimal text, so system error 5 goes in as "5".
    throw StorageError(fillIn(translate("FileError", error.germanTemplate()), {std::to_string(error.systemError)}));
}

} // namespace

// An error in finding the place is only kept here; create() is what throws it.
TableStorage::TableStorage() : place_(winhighscore::tablePlace()) {}

void TableStorage::create()
{
    if (place_.error.failed())
        fail(place_.error);
    const winhighscore::TableFileError error = winhighscore::inithighscore(place_.file, table_);
    if (error.failed())
        fail(error);
}

HighscoreTable TableStorage::read()
{
    const winhighscore::TableFileError error = winhighscore::readHighscoreTable(place_.file, table_);
    if (error.failed())
        fail(error);
    // The caller gets a copy, so its changes do not reach the rows kept in table_.
    return table_;
}

void TableStorage::insert(std::int32_t points, std::string_view nameBytes)
{
    // The insertion works on the table the file layer hands to it. It captures by reference, so it
    // must run before this method returns.
    const winhighscore::TableFileError error = winhighscore::updateHighscoreTable(
        place_.file, table_, [&](HighscoreTable& table) { return insertHighscoreResult(table, points, nameBytes); });
    if (error.failed())
        fail(error);
}
