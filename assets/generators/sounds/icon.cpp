// The program icon, drawn pixel by pixel so that the triangle's steps stay crisp at 32 x 32, and the
// same sign as an outline for the icon theme's other sizes and its scalable drawing.
#include "icon.h"

#include "bmpwriter.h"
#include "littleendian.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cstdlib>
#include <iterator>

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

namespace {

// The outline of the same sign on the 32 x 32 grid, in pixel edges, fitted to the steps of the
// pixel drawing: the slanted sides run half a unit across per unit down, the bottom corners are
// cut at 45 degrees and the white inside keeps the three-pixel red border.
const QPointF kOuter[] = {{14.5, 1}, {17.5, 1}, {31.25, 28.5}, {28.75, 31}, {3.25, 31}, {0.75, 28.5}};
const QPointF kInner[] = {{15.5, 5}, {16.5, 5}, {27.5, 27}, {4.5, 27}};

// The question mark's hook as one stroke two units wide: up the left side, over the top on a
// circle of radius 3 about (16, 16), down the right side, slanting back to the middle and down.
struct HookStep {
    char kind; // 'M' move, 'L' line, 'A' half circle over the top to the point
    QPointF to;
};
const HookStep kHook[] = {
    {'M', {13, 16.5}}, {'L', {13, 16}}, {'A', {19, 16}}, {'L', {19, 16.5}}, {'L', {16, 19.5}}, {'L', {16, 23}},
};
constexpr QPointF kHookCentre{16, 16};
constexpr qreal kHookRadius = 3;
constexpr qreal kStroke = 2;
const QRectF kDot{15, 24, 2, 2};

const QRgb kRed = qRgb(0xff, 0, 0);
const QRgb kWhite = qRgb(0xff, 0xff, 0xff);
const QRgb kBlack = qRgb(0, 0, 0);

QPainterPath hookPath()
{
    QPainterPath path;
    for (const HookStep& step : kHook) {
        if (step.kind == 'M') {
            path.moveTo(step.to);
        } else if (step.kind == 'L') {
            path.lineTo(step.to);
        } else {
            const QRectF circle(kHookCentre.x() - kHookRadius, kHookCentre.y() - kHookRadius, 2 * kHookRadius,
                                2 * kHookRadius);
            path.arcTo(circle, 180, -180); // from the left over the top to the right
        }
    }
    return path;
}

QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString svgPoints(const QPointF* points, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << number(points[i].x()) + QLatin1Char(',') + number(points[i].y());
    return list.join(QLatin1Char(' '));
}

QString svgColour(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString svgHook()
{
    QStringList parts;
    for (const HookStep& step : kHook) {
        const QString point = number(step.to.x()) + QLatin1Char(' ') + number(step.to.y());
        if (step.kind == 'A')
            parts << QStringLiteral("A%1 %1 0 0 1 %2").arg(number(kHookRadius), point);
        else
            parts << QLatin1Char(step.kind) + point;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

QList<int> iconThemeSizes()
{
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QList<int> webAppIconSizes()
{
    return {192, 512};
}

QImage iconThemeImage(int size)
{
    if (size == kSize)
        return mainIconImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / qreal(kSize), size / qreal(kSize));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kRed));
    painter.drawPolygon(kOuter, int(std::size(kOuter)));
    painter.setBrush(QColor(kWhite));
    painter.drawPolygon(kInner, int(std::size(kInner)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kBlack), kStroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(hookPath());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kBlack));
    painter.drawRect(kDot);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray iconThemePng(int size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    iconThemeImage(size).save(&buffer, "PNG", 9);
    return bytes;
}

QByteArray iconSvg()
{
    const QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
                       "  <title>Kugelwirr</title>\n"
                       "  <polygon points=\"%1\" fill=\"%2\"/>\n"
                       "  <polygon points=\"%3\" fill=\"%4\"/>\n"
                       "  <path d=\"%5\" fill=\"none\" stroke=\"%6\" stroke-width=\"%7\" stroke-linecap=\"butt\" "
                       "stroke-linejoin=\"round\"/>\n"
                       "  <rect x=\"%8\" y=\"%9\" width=\"%10\" height=\"%11\" fill=\"%6\"/>\n"
                       "</svg>\n")
            .arg(svgPoints(kOuter, int(std::size(kOuter))), svgColour(kRed), svgPoints(kInner, int(std::size(kInner))),
                 svgColour(kWhite), svgHook(), svgColour(kBlack), number(kStroke), number(kDot.x()), number(kDot.y()))
            .arg(number(kDot.width()), number(kDot.height()));
    return svg.toUtf8();
}
