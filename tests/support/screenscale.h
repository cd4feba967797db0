// Widgets drawn as on a screen scaled above 100 %, and a measure of whether a picture there was
// drawn at device resolution or only blown up from its own pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace screenscale {

// The widget and its children drawn into a picture with `ratio` device pixels per logical pixel,
// as the window system's backing store at that scale would receive them.
inline QImage render(QWidget& widget, qreal ratio)
{
    QImage image(qRound(widget.width() * ratio), qRound(widget.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

struct BlockCount {
    int edges = 0;   // pixels of the 100 % drawing that differ from their right or lower neighbour
    int uniform = 0; // of those, how many are four equal pixels in the 200 % drawing

    double share() const { return edges ? double(uniform) / edges : 1.0; }
};

// Within `area` (logical pixels), how many of the places where the drawing at 100 % has an edge or
// grain are uniform 2 × 2 blocks in the drawing at 200 %: all of them when pictures are merely
// blown up, few when they are drawn at device resolution.
inline BlockCount uniformBlocks(const QImage& plain, const QImage& doubled, const QRect& area)
{
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    BlockCount count;
    const QRect inside = area & QRect(0, 0, plain.width() - 1, plain.height() - 1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = plain.pixel(x, y);
            if (distance(p, plain.pixel(x + 1, y)) <= 30 && distance(p, plain.pixel(x, y + 1)) <= 30)
                continue;
            ++count.edges;
            const QRgb d = doubled.pixel(2 * x, 2 * y);
            count.uniform += doubled.pixel(2 * x + 1, 2 * y) == d && doubled.pixel(2 * x, 2 * y + 1) == d
                             && doubled.pixel(2 * x + 1, 2 * y + 1) == d;
        }
    return count;
}

} // namespace screenscale
