// The highscore table's records: 260 bytes a row, five rows, names in code page 1252, and where
// a new result goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The mark the translation tools look for; the desktop shows the file errors in its language.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// One row of the table and one record of the file: a length byte, 255 name bytes in code
// page 1252 (only the first nameLength count; the rest is carried along unread) and the points,
// a signed 32-bit number, little-endian.
struct HighscoreEntry {
    static constexpr std::size_t nameCapacity = 255;
    static constexpr std::size_t recordSize = 260;

    std::uint8_t nameLength = 0;
    std::array<std::uint8_t, nameCapacity> name{};
    std::int32_t points = 0;

    // The name's code page 1252 bytes, and the name as UTF-8.
    std::string nameBytes() const;
    std::string nameText() const;
    // Stores code page 1252 bytes as the name, cut at 255 bytes; the bytes behind it stay.
    void setNameBytes(std::string_view bytes);
    // Stores a UTF-8 name in code page 1252 the same way; characters it cannot hold become "?".
    void setName(std::string_view text);
    // Takes the other row's name and points, leaving the bytes behind the name as they were.
    void takeNameAndPoints(const HighscoreEntry& other);

    // The record exactly as it stands in the file.
    std::array<char, recordSize> toRecord() const;
    static HighscoreEntry fromRecord(const char* record);
};

// The five rows, best first.
struct HighscoreTable {
    static constexpr int rowCount = 5;
    std::array<HighscoreEntry, rowCount> rows{};
};

inline constexpr std::size_t highscoreFileSize = HighscoreTable::rowCount * HighscoreEntry::recordSize;
using HighscoreFileBytes = std::array<char, highscoreFileSize>;

// The table a new file starts with: five rows "leer" with 0 points, zeros behind the names.
HighscoreTable freshHighscoreTable();

// The table as the 1300 bytes of the file.
HighscoreFileBytes highscoreFileBytes(const HighscoreTable& table);

enum class HighscoreReadResult {
    Complete,          // the bytes end after a whole record (or hold more than five)
    EndsInsideRecord,  // no record at all, or the last one cut short
};
// The text the game shows for EndsInsideRecord.
inline constexpr char highscoreEndOfFileText[] = QT_TRANSLATE_NOOP("FileError", "Versuch hinter dem Dateiende zu lesen");

// Fills the rows from a file's bytes in order. The first record must be whole; after it the bytes
// may end between any two records, and records after the fifth are ignored. Where the bytes end
// inside a record, the rows before it are filled and the rest keep what they held.
HighscoreReadResult readHighscoreBytes(std::string_view bytes, HighscoreTable& table);

// The row a result of `points` takes: the first holding no more points, so that a tie goes above
// the older result; HighscoreTable::rowCount where it takes none (no points, or every row holds more).
int highscorePlaceFor(const HighscoreTable& table, std::int32_t points);
// Puts a result into its place, the rows below moving down one (their names and points; the
// bytes behind each name stay in their row) and the last falling out. `nameBytes` is the name in
// code page 1252. False, and the table untouched, where the result takes no place.
bool insertHighscoreResult(HighscoreTable& table, std::int32_t points, std::string_view nameBytes);

// Code page 1252. A character it cannot hold (and each byte of broken UTF-8) becomes "?". The
// five places the code page leaves empty (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters of the same number, so every byte comes back as it was read.
char codePage1252Byte(char32_t character);
std::string toCodePage1252(std::string_view utf8);
std::string fromCodePage1252(std::string_view bytes);

// The rule of every name field: it takes only characters the table keeps as they are, so the name
// the question shows is the name stored. Code page 1252's characters, without the control
// characters (nothing a player sees) and without "?" for a character it lacks.
bool highscoreNameKeeps(char32_t character);
// The UTF-8 text without the characters a name field does not take (broken UTF-8 included).
std::string keepableHighscoreName(std::string_view utf8);
