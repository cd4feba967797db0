// The highscore entry written once: whether a final score earns a place, the name asked for until
// it is confirmed, and the result put into the table, against the storage a front end provides
// (the desktop's file, the browser's storage, the Windows file layer).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/highscorerecord.h"

class ShellBoxes;

// A failed read or write of the stored table, worded for the player. A storage may throw any
// std::exception whose text is the player's; this one is for those without a type of their own.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the table of the five best is kept. It shows nothing: errors are thrown, and what the
// player must learn besides (a browser that keeps results for this visit only) is handed to the
// notice handler, which the shell shows as an information box at once.
class HighscoreStorage {
public:
    using NoticeHandler = std::function<void(const std::string& text)>;

    virtual ~HighscoreStorage() = default;
    // Keeps the fresh table (five rows "leer" with 0 points) unless a table is kept already.
    virtual void create() = 0;
    // The table as kept now.
    virtual HighscoreTable read() = 0;
    // Puts the result into the table as kept at this moment (another copy of the game may have
    // stored one while the boxes were open) by insertHighscoreResult, and keeps it. `nameBytes`
    // is the name in code page 1252.
    virtual void insert(std::int32_t points, std::string_view nameBytes) = 0;

    void setNoticeHandler(NoticeHandler handler) { notice_ = std::move(handler); }

protected:
    // Tells the player `text`, worded for the player as an error's text is; nothing without a handler.
    void notice(const std::string& text) const
    {
        if (notice_)
            notice_(text);
    }

private:
    NoticeHandler notice_;
};

// What a storage failure ends: the command that led to the entry (the error then goes on to the
// command's error report), or only the entry, after an error box.
enum class StorageFailure { EndsCommand, EndsEntry };

// Looks a German text up in the front end's catalogue; the result is UTF-8.
using ShellTranslator = std::function<std::string(const char* scope, const char* german)>;

inline constexpr int highscoreNameLength = 255;

// The question that confirms a name: the name in straight quotation marks and "übernehmen?",
// cut after its 255th UTF-16 unit, never inside a character.
std::string highscoreQuestion(const std::string& name, const ShellTranslator& translate = {});
// `text` (UTF-8) cut after `units` UTF-16 units, never inside a character.
std::string cutUtf16(std::string_view text, std::size_t units);

// Offers the points a place among the five best: asks for a name until the player confirms it,
// then stores the result. Points of 0 or less, or too few for a place, ask nothing.
void enterhighscore(std::int32_t points, HighscoreStorage& storage, ShellBoxes& boxes, StorageFailure failure,
                    const ShellTranslator& translate = {});
