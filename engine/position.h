// One board of ball numbers, the balls of a game or their targets, with a picture of it in text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/axis.h"

// 25 hollows indexed [column][row], each holding a ball number or 0 for none.
class Position {
public:
    using Column = std::array<std::int32_t, BoardSize>;

    Column& operator[](int column) { return cells_[column]; }
    const Column& operator[](int column) const { return cells_[column]; }
    std::int32_t& at(Hollow h) { return cells_[h.column][h.row]; }
    std::int32_t at(Hollow h) const { return cells_[h.column][h.row]; }

    // The first hollow, column by column, that holds `ball`; nothing when none does.
    std::optional<Hollow> find(int ball) const;

    // Five lines of five characters, top row first, each ending in a line feed: '1'..'9' for a
    // ball, '.' for an empty hollow, '?' for a number no ball has.
    std::string text() const;
    // Reads that picture; rows may also be separated by '/', and blank lines and spaces are
    // skipped. Throws std::invalid_argument, in German, for anything else.
    static Position fromText(std::string_view picture);
    // Reads five rows of five characters, top row first, already free of blanks: '.' for an empty
    // hollow, '1' to `highestBall` for a ball. Throws std::invalid_argument, in German, naming the
    // first row that is not so.
    static Position fromRows(std::span<const std::string, BoardSize> rows, int highestBall);

    friend bool operator==(const Position&, const Position&) = default;

private:
    std::array<Column, BoardSize> cells_{};
};

// Test failures and tools show a position as its picture.
std::ostream& operator<<(std::ostream& out, const Position& position);
void PrintTo(const Position& position, std::ostream* out);
