// The digit strip of the LED displays: eleven 14 × 19 cells of tapered seven-segment figures.
#include "artwork.h"
#include "bmpwriter.h"

#include <cmath>

#include <QPainterPath>
#include <QPolygonF>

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

// The same seven segments as outlines in a cell's own pixels (pixel x covers x to x + 1): exactly
// the pixels of the table above have their centres inside, so at twice the resolution the
// segments keep their places and only their tapered ends become finer.
std::vector<QPainterPath> segmentOutlines()
{
    const QPolygonF top({{1.5, 1}, {12.5, 1}, {9.5, 4}, {4.5, 4}});
    const QPolygonF upperLeft({{1, 2}, {1.5, 2}, {4, 4.5}, {4, 7.5}, {2.5, 9}, {1, 9}});
    const QPolygonF middle({{4.5, 8}, {9.5, 8}, {11, 9.5}, {9.5, 11}, {4.5, 11}, {3, 9.5}});
    // The other four are mirror images: left to right about x = 7, top to bottom about y = 9.5.
    const QTransform acrossX(-1, 0, 0, 1, 14, 0), acrossY(1, 0, 0, -1, 0, 19);
    std::vector<QPainterPath> outlines;
    for (const QPolygonF& polygon : {top, upperLeft, acrossX.map(upperLeft), middle, acrossY.map(upperLeft),
                                     (acrossX * acrossY).map(upperLeft), acrossY.map(top)}) {
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        outlines.push_back(path);
    }
    return outlines;
}

} // namespace

QImage paintDigitsDouble()
{
    constexpr int scale = 2, samples = 8, cellWidth = 14, cellHeight = 19;
    constexpr double footprint = 1.5;
    const std::vector<QPainterPath> outlines = segmentOutlines();
    // The outlines must give back the table's pixels exactly; otherwise the two strips differ.
    for (size_t s = 0; s < outlines.size(); ++s) {
        std::vector<std::pair<int, int>> fromTable, fromOutline;
        for (const Run& run : segments()[s])
            for (int x = run.from; x <= run.to; ++x)
                fromTable.emplace_back(run.y, x);
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                if (outlines[s].contains(QPointF(x + 0.5, y + 0.5)))
                    fromOutline.emplace_back(y, x);
        if (fromTable != fromOutline)
            return {};
    }

    const QVector<QRgb> palette = standard16Palette();
    const QRgb unlit = palette[1], lit = palette[9];
    QImage out(154 * scale, 19 * scale, QImage::Format_RGB32);
    for (int py = 0; py < out.height(); ++py)
        for (int px = 0; px < out.width(); ++px) {
            const int cell = px / (cellWidth * scale);
            double red = 0;
            // Each pixel gathers from a little more than its own square, so a segment's straight
            // sides, which fall on the pixel grid, fade over two pixels instead of stepping.
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    const QPointF at((px - cell * cellWidth * scale + footprint * ((i + 0.5) / samples - 0.5) + 0.5) / scale,
                                     (py + footprint * ((j + 0.5) / samples - 0.5) + 0.5) / scale);
                    for (size_t s = 0; s < outlines.size(); ++s)
                        if (outlines[s].contains(at)) {
                            red += qRed((litSegments[cell] >> s) & 1 ? lit : unlit);
                            break;
                        }
                }
            // Over black, so a partly covered pixel is the segment's red, darker.
            out.setPixel(px, py, qRgb(int(std::lround(red / (samples * samples))), 0, 0));
        }
    return out;
}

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
