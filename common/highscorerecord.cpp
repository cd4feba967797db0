// The highscore table's records, its code page and the placing of a new result.
#include "common/highscorerecord.h"

#include <algorithm>
#include <cstring>

namespace {

// The characters of code page 1252 at 0x80..0x9F.
constexpr char16_t highHalf[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, so `c` has to stay below 0x10000, as everything in the code page
// does. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text from `at` on, which it moves past; a byte that starts no
// well-formed character (overlong, a surrogate, beyond U+10FFFF, cut short) counts as one
// character that no code page holds.
char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    constexpr char32_t broken = 0xFFFD;
    // The lead byte is consumed before any check, so even a broken sequence moves `at` on and the
    // callers' loops end.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        return broken;
    }
    // `at` takes over `next` only once the whole sequence has proved well-formed. After a failure
    // the following bytes are read afresh: E2 41 gives one broken character and then "A".
    std::size_t next = at;
    for (int i = 0; i < more; ++i, ++next) {
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
            return broken;
        c = (c << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    // `smallest` catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return broken;
    at = next;
    return c;
}

// Starts at the highest byte and shifts down to the lowest, whatever the machine's own byte order:
// 2C 01 00 00 gives 0x012C, or 300. The unsigned cast keeps bytes from 0x80 up from spreading
// their sign.
std::int32_t readLittleEndian(const char* bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(value);
}

void writeLittleEndian(std::int32_t points, char* bytes)
{
    auto value = static_cast<std::uint32_t>(points);
    for (int i = 0; i < 4; ++i, value >>= 8)
        bytes[i] = static_cast<char>(value & 0xFF);
}

} // namespace

std::string HighscoreEntry::nameBytes() const
{
    return std::string(reinterpret_cast<const char*>(name.data()), nameLength);
}

std::string HighscoreEntry::nameText() const
{
    return fromCodePage1252(nameBytes());
}

// Cuts at nameCapacity and leaves the array's bytes behind the new name as they were; nameLength
// alone says where the name ends.
void HighscoreEntry::setNameBytes(std::string_view bytes)
{
    const std::size_t length = std::min(bytes.size(), nameCapacity);
    nameLength = static_cast<std::uint8_t>(length);
    std::memcpy(name.data(), bytes.data(), length);
}

// Converts before cutting, so the capacity counts characters at one byte each and the cut can't
// split a UTF-8 sequence.
void HighscoreEntry::setName(std::string_view text)
{
    setNameBytes(toCodePage1252(text));
}

void HighscoreEntry::takeNameAndPoints(const HighscoreEntry& other)
{
    nameLength = other.nameLength;
    std::memcpy(name.data(), other.name.data(), other.nameLength);
    points = other.points;
}

// The layout is the length byte, the full name field and four bytes of points. Fields are placed
// one by one, so the struct's padding doesn't reach the file. Leftover bytes behind a short name
// are written too.
std::array<char, HighscoreEntry::recordSize> HighscoreEntry::toRecord() const
{
    std::array<char, recordSize> record{};
    record[0] = static_cast<char>(nameLength);
    std::memcpy(record.data() + 1, name.data(), nameCapacity);
    writeLittleEndian(points, record.data() + 1 + nameCapacity);
    return record;
}

// Reads recordSize bytes without a length of its own; readHighscoreBytes makes sure that many are
// there.
HighscoreEntry HighscoreEntry::fromRecord(const char* record)
{
    HighscoreEntry entry;
    entry.nameLength = static_cast<std::uint8_t>(record[0]);
    std::memcpy(entry.name.data(), record + 1, nameCapacity);
    entry.points = readLittleEndian(record + 1 + nameCapacity);
    return entry;
}

HighscoreTable freshHighscoreTable()
{
    HighscoreTable fresh;
    for (HighscoreEntry& row : fresh.rows)
        row.setName("leer");
    return fresh;
}

HighscoreFileBytes highscoreFileBytes(const HighscoreTable& table)
{
    HighscoreFileBytes bytes{};
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        const auto record = table.rows[row].toRecord();
        std::memcpy(bytes.data() + row * HighscoreEntry::recordSize, record.data(), record.size());
    }
    return bytes;
}

HighscoreReadResult readHighscoreBytes(std::string_view bytes, HighscoreTable& table)
{
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * HighscoreEntry::recordSize;
        // The comparison keeps the unsigned subtraction from wrapping round when the input ends
        // before this row.
        const std::size_t left = bytes.size() > at ? bytes.size() - at : 0;
        // Ending exactly between two records is complete, and the remaining rows keep what the
        // table held. Empty input fails at row 0 instead. When a record is cut short, the rows
        // before it have already been replaced.
        if (left == 0 && row > 0)
            return HighscoreReadResult::Complete;
        if (left < HighscoreEntry::recordSize)
            return HighscoreReadResult::EndsInsideRecord;
        table.rows[row] = HighscoreEntry::fromRecord(bytes.data() + at);
    }
    return HighscoreReadResult::Complete;
}

// Expects the rows sorted from most points to fewest. The strict comparison puts a new result
// ahead of an equal one: 200 against 300, 200, 100 gets place 1. rowCount means no place, which is
// also the answer for zero or negative points.
int highscorePlaceFor(const HighscoreTable& table, std::int32_t points)
{
    if (points <= 0)
        return HighscoreTable::rowCount;
    int place = 0;
    while (place < HighscoreTable::rowCount && table.rows[place].points > points)
        ++place;
    return place;
}

bool insertHighscoreResult(HighscoreTable& table, std::int32_t points, std::string_view nameBytes)
{
    const int place = highscorePlaceFor(table, points);
    if (place == HighscoreTable::rowCount)
        return false;
    // Runs from the bottom up so that each row is copied before it is overwritten; the last row
    // drops out. At the last place nothing moves.
    for (int row = HighscoreTable::rowCount - 1; row > place; --row)
        table.rows[row].takeNameAndPoints(table.rows[row - 1]);
    table.rows[place].setNameBytes(nameBytes);
    table.rows[place].points = points;
    return true;
}

// Characters below 0x80 and from 0xA0 to 0xFF are their own byte; the rest are searched in
// highHalf, where U+20AC at index 0 gives 0x80.
char codePage1252Byte(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (int i = 0; i < 32; ++i) {
        if (highHalf[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string toCodePage1252(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    // No step in the loop header, since nextCharacter moves `at` itself.
    for (std::size_t at = 0; at < utf8.size();)
        bytes += codePage1252Byte(nextCharacter(utf8, at));
    return bytes;
}

bool highscoreNameKeeps(char32_t character)
{
    // Control characters go first, because codePage1252Byte would accept some of them, such as
    // U+0081.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return false;
    // "?" also marks a character the code page lacks, so a real question mark has to be let
    // through before the result is compared.
    return character == U'?' || codePage1252Byte(character) != '?';
}

std::string keepableHighscoreName(std::string_view utf8)
{
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t character = nextCharacter(utf8, at);
        // A broken sequence reads as the replacement character, which the code page lacks.
        if (highscoreNameKeeps(character))
            kept.append(utf8.substr(start, at - start));
    }
    return kept;
}

std::string fromCodePage1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // Just 0x80 to 0x9F need the table; any other byte equals its code point.
        appendUtf8(text, byte >= 0x80 && byte < 0xA0 ? highHalf[byte - 0x80] : byte);
    }
    return text;
}
