// The digit strip of the LED displays: eleven 14 × 19 cells of tapered seven-segment figures.
#include "artwork.h"
#include "bmpwriter.h"

#include <vector>

namespace {

struct Run {
    int y, from, to;
};

// Segments in the order top, upper left, upper right, middle, lower left, lower right, bottom.
const std::vector<std::vector<Run>>& segments()
{
    static const std::vector<std::vector<Run>> table = {
        {{1, 2, 11}, {2, 3, 10}, {3, 4, 9}},
        {{2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {5, 1, 3}, {6, 1, 3}, {7, 1, 3}, {8, 1, 2}},
        {{2, 12, 12}, {3, 11, 12}, {4, 10, 12}, {5, 10, 12}, {6, 10, 12}, {7, 10, 12}, {8, 11, 12}},
        {{8, 4, 9}, {9, 3, 10}, {10, 4, 9}},
        {{10, 1, 2}, {11, 1, 3}, {12, 1, 3}, {13, 1, 3}, {14, 1, 3}, {15, 1, 2}, {16, 1, 1}},
        {{10, 11, 12}, {11, 10, 12}, {12, 10, 12}, {13, 10, 12}, {14, 10, 12}, {15, 11, 12}, {16, 12, 12}},
        {{15, 4, 9}, {16, 3, 10}, {17, 2, 11}},
    };
    return table;
}

// Lit segments per cell as bits, bit 0 the top segment; cell 10 is the empty position.
constexpr int litSegments[11] = {0b1110111, 0b0100100, 0b1011101, 0b1101101, 0b0101110,
                                 0b1101011, 0b1111011, 0b0100101, 0b1111111, 0b1101111, 0};

} // namespace

QImage paintDigits()
{
    const QVector<QRgb> palette = standard16Palette();
    const QRgb black = palette[0], unlit = palette[1], lit = palette[9];
    QImage out(154, 19, QImage::Format_RGB32);
    out.fill(black);
    for (int cell = 0; cell < 11; ++cell)
        for (int s = 0; s < 7; ++s)
            for (const Run& run : segments()[size_t(s)])
                for (int x = run.from; x <= run.to; ++x)
                    out.setPixel(14 * cell + x, run.y, (litSegments[cell] >> s) & 1 ? lit : unlit);
    return out;
}
