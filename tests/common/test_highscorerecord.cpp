// The highscore records, the reading rules for a file's bytes, the placing of a result and code page 1252.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/highscorerecord.h"

namespace {

std::string hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char b : bytes) {
        text += digits[static_cast<unsigned char>(b) >> 4];
        text += digits[static_cast<unsigned char>(b) & 0xF];
    }
    return text;
}

std::string recordBytes(const HighscoreEntry& entry)
{
    const auto record = entry.toRecord();
    return std::string(record.data(), record.size());
}

// A row named `name` with `points`, the bytes behind the name all `tail`.
HighscoreEntry row(const std::string& name, std::int32_t points, char tail = '\0')
{
    HighscoreEntry entry;
    entry.name.fill(static_cast<std::uint8_t>(tail));
    entry.setNameBytes(name);
    entry.points = points;
    return entry;
}

} // namespace

// Catches a record with the length, the name or the points in the wrong place, points in the
// wrong byte order or without their sign, and bytes behind the name lost on the way.
TEST(HighscoreRecord, LayoutByteForByte)
{
    const HighscoreEntry entry = row("J\xF6rg", -2, 'x');
    const std::string record = recordBytes(entry);
    ASSERT_EQ(record.size(), 260u);
    EXPECT_EQ(record[0], 4);
    EXPECT_EQ(record.substr(1, 4), "J\xF6rg");
    EXPECT_EQ(record.substr(5, 251), std::string(251, 'x'));
    EXPECT_EQ(hex(record.substr(256)), "feffffff");
    const HighscoreEntry back = HighscoreEntry::fromRecord(record.data());
    EXPECT_EQ(recordBytes(back), record);
    EXPECT_EQ(back.points, -2);
    EXPECT_EQ(back.nameText(), "Jörg");

    std::string big(260, '\0');
    big[256] = 0x78, big[257] = 0x56, big[258] = 0x34, big[259] = 0x12;
    EXPECT_EQ(HighscoreEntry::fromRecord(big.data()).points, 0x12345678);
}

// Catches a name cut at the wrong length or one that clears the bytes behind it, and a shift
// that moves those bytes along with the name.
TEST(HighscoreRecord, NamesKeepTheBytesBehindThem)
{
    HighscoreEntry entry = row("Lange Zeile", 5, 'z');
    entry.setName("Bo");
    EXPECT_EQ(entry.nameLength, 2);
    EXPECT_EQ(recordBytes(entry).substr(1, 12), "Bonge Zeilez");
    entry.setName(std::string(300, 'a'));
    EXPECT_EQ(entry.nameLength, 255);

    HighscoreEntry receiver = row("Emil", 1, 'r');
    receiver.takeNameAndPoints(row("Al", 9, 's'));
    EXPECT_EQ(receiver.nameBytes(), "Al");
    EXPECT_EQ(receiver.points, 9);
    EXPECT_EQ(recordBytes(receiver).substr(1, 6), "Alilrr");
}

// Catches a new table that is not five "leer" rows with 0 points and zeros behind, and a table
// written with rows out of order.
TEST(HighscoreRecord, FreshTableAndFileBytes)
{
    const HighscoreFileBytes fresh = highscoreFileBytes(freshHighscoreTable());
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += std::string("\x04leer", 5) + std::string(255, '\0');
    EXPECT_EQ(std::string(fresh.data(), fresh.size()), expected);

    HighscoreTable table;
    for (int i = 0; i < 5; ++i)
        table.rows[i] = row(std::string(1, static_cast<char>('A' + i)), 100 - i);
    const HighscoreFileBytes bytes = highscoreFileBytes(table);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::string(bytes.data() + i * 260, 260), recordBytes(table.rows[i])) << i;
}

// Catches a reader that loses rows, takes a partial record, fills beyond the fifth row, or
// treats a file that ends between records as broken.
TEST(HighscoreRecord, ReadingRulesForAFilesBytes)
{
    struct Case {
        std::size_t size;
        int rowsFilled;
        HighscoreReadResult result;
    };
    const Case cases[] = {
        {0, 0, HighscoreReadResult::EndsInsideRecord},  {100, 0, HighscoreReadResult::EndsInsideRecord},
        {260, 1, HighscoreReadResult::Complete},        {600, 2, HighscoreReadResult::EndsInsideRecord},
        {780, 3, HighscoreReadResult::Complete},        {1299, 4, HighscoreReadResult::EndsInsideRecord},
        {1300, 5, HighscoreReadResult::Complete},       {2000, 5, HighscoreReadResult::Complete},
    };
    for (const Case& c : cases) {
        std::string content;
        for (int i = 0; i * 260 < static_cast<int>(c.size); ++i)
            content += recordBytes(row("Zeile " + std::to_string(i + 1), 1000 - i, static_cast<char>('a' + i)));
        content.resize(c.size);
        HighscoreTable table;
        for (HighscoreEntry& r : table.rows)
            r = row("alt", -7, 'o');
        EXPECT_EQ(readHighscoreBytes(content, table), c.result) << c.size;
        for (int i = 0; i < 5; ++i) {
            const std::string expected = i < c.rowsFilled ? content.substr(i * 260, 260) : recordBytes(row("alt", -7, 'o'));
            EXPECT_EQ(recordBytes(table.rows[i]), expected) << c.size << ", row " << i;
        }
    }
    EXPECT_STREQ(highscoreEndOfFileText, "Versuch hinter dem Dateiende zu lesen");
}

// Catches a wrong place (a tie goes above the older result), a wrong shift of the rows below, a
// result of no points placed, and a result below all rows that changes the table.
TEST(HighscoreRecord, PlacingAResult)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> before;
        std::int32_t points;
        int place;  // 0..4, or 5 when the result takes none
        std::vector<std::int32_t> after;
    };
    const Case cases[] = {
        {"tie in the middle", {100, 80, 80, 20, 0}, 80, 1, {100, 80, 80, 80, 20}},
        {"tie with row 5", {50, 40, 30, 20, 10}, 10, 4, {50, 40, 30, 20, 10}},
        {"above all", {50, 40, 30, 20, 10}, 51, 0, {51, 50, 40, 30, 20}},
        {"negative rows", {10, 0, -3, -4, -5}, 1, 1, {10, 1, 0, -3, -4}},
        {"below all", {50, 40, 30, 20, 10}, 9, 5, {50, 40, 30, 20, 10}},
        {"no points on a fresh table", {0, 0, 0, 0, 0}, 0, 5, {0, 0, 0, 0, 0}},
        {"negative points", {-9, -9, -9, -9, -9}, -1, 5, {-9, -9, -9, -9, -9}},
    };
    const std::string names[] = {"Anna", "Bert", "Cleo", "Dora", "Emil"};
    for (const Case& c : cases) {
        HighscoreTable table;
        for (int i = 0; i < 5; ++i)
            table.rows[i] = row(names[i], c.before[i], static_cast<char>('0' + i));
        const HighscoreFileBytes old = highscoreFileBytes(table);
        EXPECT_EQ(highscorePlaceFor(table, c.points), c.place) << c.what;
        EXPECT_EQ(insertHighscoreResult(table, c.points, "Neu"), c.place < 5) << c.what;
        std::vector<std::string> expectedNames(std::begin(names), std::end(names));
        if (c.place < 5) {
            expectedNames.insert(expectedNames.begin() + c.place, "Neu");
            expectedNames.pop_back();
        } else {
            EXPECT_EQ(highscoreFileBytes(table), old) << c.what;
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(table.rows[i].points, c.after[i]) << c.what << ", row " << i;
            EXPECT_EQ(table.rows[i].nameBytes(), expectedNames[i]) << c.what << ", row " << i;
            // The bytes behind a name belong to the row, not to the name that moved in.
            EXPECT_EQ(static_cast<char>(table.rows[i].name[200]), static_cast<char>('0' + i)) << c.what;
        }
    }
}

// Catches a wrong byte for the umlauts, ß, € and the other characters of the code page.
TEST(HighscoreCodePage, KnownCharactersHaveTheirBytes)
{
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"Jörg", "4af67267"},         {"ÄÖÜäöüß", "c4d6dce4f6fcdf"}, {"€ 5", "802035"},
        {"„Zitat“", "845a6974617493"}, {"Ÿž™–—…", "9f9e99969785"},   {"é ñ ©", "e920f120a9"},
    };
    for (const auto& c : cases) {
        const std::string bytes = toCodePage1252(c.text);
        EXPECT_EQ(hex(bytes), c.hex) << c.text;
        EXPECT_EQ(fromCodePage1252(bytes), c.text) << c.text;
    }
}

// Catches a byte that does not come back as itself after a round through Unicode, the five
// places the code page leaves empty included.
TEST(HighscoreCodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    const std::string text = fromCodePage1252(all);
    EXPECT_EQ(toCodePage1252(text), all);
    EXPECT_EQ(fromCodePage1252("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
}

// Catches characters outside the code page, or broken UTF-8, dropped, doubled or stored as a wrong letter.
TEST(HighscoreCodePage, UnmappableCharactersBecomeQuestionMarks)
{
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {"Ωmega", "?mega"},
        {"中文", "??"},
        {"a😀b", "a?b"},
        {"\xc2\x80", "?"},
        {"a\xff" "b", "a?b"},                        // no character starts with this byte
        {"\xe2\x82" "x", "??x"},                     // cut short: each byte on its own
        {"\xc0\xaf", "??"},                          // overlong "/"
        {"\xed\xa0\x80x", "???x"},                   // a surrogate written as UTF-8
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // a zero byte is a character like any other
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(toCodePage1252(c.text)), hex(c.stored)) << c.text;
}

// Catches a name field that lets through a character the table stores as "?" (so the question
// shows another name than the one stored), one that refuses a character the code page holds, or
// one that lets control characters or broken UTF-8 in.
TEST(HighscoreNameRule, TheFieldTakesOnlyWhatTheTableKeeps)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Łukasz 😀", "ukasz "},
        {"Jörg Größe €‰Œ™ ÿ", "Jörg Größe €‰Œ™ ÿ"},
        {"Wer? Ich!", "Wer? Ich!"},
        {"Zoë\tNeu\nZeile\x7f\xc2\x81\xc2\x9d", "ZoëNeuZeile"},
        {"中文名字", ""},
        {"a\xff" "b\xc3" "c\xed\xa0\x80" "d", "abcd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string kept = keepableHighscoreName(c.typed);
        EXPECT_EQ(kept, c.kept);
        // What is kept comes back from the table exactly as it was typed.
        EXPECT_EQ(fromCodePage1252(toCodePage1252(kept)), kept);
    }
    // The printable ASCII characters, the 96 of U+00A0 to U+00FF and the 27 letters and signs the
    // code page puts at 0x80 to 0x9F: nothing else of the basic plane.
    int taken = 0;
    for (char32_t character = 0; character < 0x10000; ++character)
        taken += highscoreNameKeeps(character);
    EXPECT_EQ(taken, 95 + 96 + 27);
    EXPECT_FALSE(highscoreNameKeeps(U'😀'));
}
