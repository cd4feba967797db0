// The board of ball numbers and its picture in text.
#include "engine/position.h"

#include <stdexcept>

#include "engine/texts.h"
#include <vector>

// Finds balls on a board and converts the board to and from text. fromText only splits the picture
// into lines and hands them to fromRows, which checks the characters and fills the cells, so both
// ways in share one set of rules. A repeated ball number is accepted; find then returns the hollow
// with the lowest column, and within it the lowest row.
std::optional<Hollow> Position::find(int ball) const
{
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row)
            if (cells_[column][row] == ball)
                return Hollow{column, row};
    return std::nullopt;
}

std::string Position::text() const
{
    std::string out;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            const std::int32_t n = cells_[column][row];
            // Numbers outside 1..9 become '?', which fromRows rejects, so such a board cannot be
            // read back.
            out += n == 0 ? '.' : n >= 1 && n <= 9 ? static_cast<char>('0' + n) : '?';
        }
        out += '\n';
    }
    return out;
}

Position Position::fromText(std::string_view picture)
{
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        // Empty lines are dropped, so a closing line feed or a doubled separator adds no row.
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    };
    for (char c : picture) {
        if (c == '\n' || c == '/')
            finish();
        else if (c != ' ' && c != '\t' && c != '\r')
            line += c;
    }
    // The last row may come without a separator after it.
    finish();
    // Must precede the span below, which takes exactly five strings from the vector.
    if (lines.size() != BoardSize)
        throw TextError(QT_TRANSLATE_NOOP("Input", "Erwartet werden fünf Zeilen zu je fünf Zeichen."));
    return fromRows(std::span<const std::string, BoardSize>(lines.data(), BoardSize), 9);
}

Position Position::fromRows(std::span<const std::string, BoardSize> rows, int highestBall)
{
    Position p;
    for (int row = 0; row < BoardSize; ++row) {
        const std::string& l = rows[row];
        if (l.size() != BoardSize)
            throw TextError(QT_TRANSLATE_NOOP("Input", "Zeile \"%1\" hat nicht genau fünf Zeichen."), {l});
        for (int column = 0; column < BoardSize; ++column) {
            const char c = l[column];
            if (c == '.')
                continue;
            // With highestBall 5 the accepted characters are '1' to '5'; a highestBall above 9
            // would let characters past '9' through.
            if (c < '1' || c > '0' + highestBall)
                throw TextError(QT_TRANSLATE_NOOP("Input", "Unerwartetes Zeichen '%1' in Zeile \"%2\" (erlaubt sind 1 bis %3 und '.')."),
                                {std::string(1, c), l, std::to_string(highestBall)});
            p.cells_[column][row] = c - '0';
        }
    }
    return p;
}

std::ostream& operator<<(std::ostream& out, const Position& position)
{
    return out << position.text();
}

void PrintTo(const Position& position, std::ostream* out)
{
    *out << '\n' << position.text();
}
