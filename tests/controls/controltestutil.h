// Pictures and colours shared by the control tests: test strips, known frame colours, text renderings.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace controltest {

// Frame colours that no test strip and no fill uses, so every pixel says where it came from.
inline const QColor highlight{0xf1, 0xe1, 0x61};
inline const QColor shadow{0x31, 0x41, 0x91};
// Painted into the target before rendering: any pixel still showing it was never painted.
inline const QRgb unpainted = qRgb(1, 2, 3);
// Columns of a strip right of its eleventh cell.
inline const QRgb spareColumns = qRgb(0xff, 0x00, 0xff);

inline QPalette framePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Light, highlight);
    palette.setColor(QPalette::Dark, shadow);
    return palette;
}

// Eleven cells of `cellWidth` x `height`, every pixel of the strip distinct from every other one
// (red marks the cell, green and blue the position inside it); `spare` extra columns on the right.
inline QImage makeStrip(int cellWidth, int height, int spare = 0)
{
    QImage strip(cellWidth * 11 + spare, height, QImage::Format_RGB32);
    strip.fill(spareColumns);
    for (int cell = 0; cell < 11; ++cell)
        for (int x = 0; x < cellWidth; ++x)
            for (int y = 0; y < height; ++y)
                strip.setPixel(cell * cellWidth + x, y, qRgb(0x20 + cell * 16, 8 + x * 8, 8 + y * 8));
    return strip;
}

// Renders the widget alone into a fresh picture at the given scale.
inline QImage render(QWidget& widget, qreal scale = 1.0)
{
    const QSize size(qRound(widget.width() * scale), qRound(widget.height() * scale));
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(unpainted);
    widget.render(&image);
    return image;
}

// One character per pixel: H highlight, S shadow, . the given fill, ? anything else.
inline QStringList frameText(const QImage& image, const QColor& fill)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            row += p == highlight.rgb() ? 'H' : p == shadow.rgb() ? 'S' : p == fill.rgb() ? '.' : '?';
        }
        rows << row;
    }
    return rows;
}

} // namespace controltest
