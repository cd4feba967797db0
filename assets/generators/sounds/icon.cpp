// The program icon, drawn pixel by pixel so that the triangle's steps stay crisp at 32 x 32.
#include "icon.h"

#include "bmpwriter.h"

#include <cstdlib>
#include "littleendian.h"

namespace {

constexpr int kSize = 32;

// Half the width of the triangle in a row, measured from the centre line between columns 15
// and 16; 0 outside it. Apex one pixel below the top, widening one pixel on each side every
// second row, the bottom corners cut off in the last two rows.
int outerHalfWidth(int row)
{
    if (row < 1 || row > 30)
        return 0;
    if (row == 1)
        return 1;
    if (row == 29)
        return 14;
    if (row == 30)
        return 13;
    return (row + 1) / 2 + 1;
}

// The white inside: three pixels of red border on the slanted sides, four below and above.
int innerHalfWidth(int row)
{
    if (row < 5 || row > 26)
        return 0;
    return (row + 1) / 2 - 2;
}

bool within(int column, int halfWidth)
{
    return halfWidth > 0 && column >= 16 - halfWidth && column <= 15 + halfWidth;
}

// The question mark, rows 12 to 25, columns 12 to 19.
const char* const kQuestionMark[] = {
    ".XXXXXX.", // row 12
    "XXX..XXX",
    "XX....XX",
    "XX....XX",
    "......XX",
    ".....XX.",
    "....XX..",
    "...XX...",
    "...XX...",
    "...XX...",
    "...XX...", // row 22
    "........",
    "...XX...",
    "...XX...", // row 25
};

bool inQuestionMark(int column, int row)
{
    const int r = row - 12, c = column - 12;
    if (r < 0 || r >= int(std::size(kQuestionMark)) || c < 0 || c >= 8)
        return false;
    return kQuestionMark[r][c] == 'X';
}

} // namespace

QImage mainIconImage()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (!within(column, outerHalfWidth(row)))
                continue;
            QRgb colour = qRgb(0xff, 0, 0);
            if (within(column, innerHalfWidth(row)))
                colour = inQuestionMark(column, row) ? qRgb(0, 0, 0) : qRgb(0xff, 0xff, 0xff);
            image.setPixel(column, row, colour);
        }
    }
    return image;
}

QByteArray mainIconFile()
{
    const QImage image = mainIconImage();
    const QVector<QRgb> palette = standard16Palette();
    auto paletteIndex = [&](QRgb colour) {
        const int index = palette.indexOf(colour | 0xff000000u);
        return index < 0 ? 0 : index;
    };

    constexpr int xorRowBytes = kSize / 2;   // 4 bits per pixel, already a multiple of 4
    constexpr int andRowBytes = 4;           // 1 bit per pixel, padded to 4 bytes
    constexpr int imageBytes = 40 + 16 * 4 + kSize * xorRowBytes + kSize * andRowBytes;

    QByteArray out;
    // The icon directory with its one entry.
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, 1); // one image
    out.append(char(kSize));
    out.append(char(kSize));
    out.append(char(16)); // colours
    out.append(char(0));
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, imageBytes);
    put32(out, 6 + 16);
    // The image: a bitmap header of twice the height (colour rows, then the mask rows).
    put32(out, 40);
    put32(out, kSize);
    put32(out, 2 * kSize);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, kSize * (xorRowBytes + andRowBytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
    // Rows bottom-up; transparent pixels are black in the colour bits and set in the mask.
    for (int row = kSize - 1; row >= 0; --row) {
        for (int column = 0; column < kSize; column += 2) {
            auto nibble = [&](int c) {
                const QRgb p = image.pixel(c, row);
                return qAlpha(p) == 0 ? 0 : paletteIndex(p);
            };
            out.append(char((nibble(column) << 4) | nibble(column + 1)));
        }
    }
    for (int row = kSize - 1; row >= 0; --row) {
        quint32 bits = 0;
        for (int column = 0; column < kSize; ++column) {
            if (qAlpha(image.pixel(column, row)) == 0)
                bits |= 0x80000000u >> column;
        }
        for (int i = 3; i >= 0; --i)
            out.append(char((bits >> (8 * i)) & 0xff));
    }
    Q_ASSERT(out.size() == 6 + 16 + imageBytes);
    return out;
}
