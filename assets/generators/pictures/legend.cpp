// The mouse-button legend: eight bevelled red arrows and the white mouse on its crimson backdrop.
#include "artwork.h"
#include "shading.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <vector>

namespace {

struct Edge {
    QPointF a, b, outward;
};

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a, ap = p - a;
    const double t = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF q = a + t * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The upward arrow: head 16 wide and 12 deep on a shaft 4 wide, 19 long in all.
QPolygonF upArrow()
{
    return QPolygonF({{10, 0.5}, {18, 12.5}, {12, 12.5}, {12, 19.5}, {8, 19.5}, {8, 12.5}, {2, 12.5}});
}

} // namespace

QImage paintArrow(int octant, int scale)
{
    QTransform turn;
    turn.rotate(45.0 * octant);
    QPolygonF shape = turn.map(upArrow());
    const QRectF box = shape.boundingRect();
    shape.translate(QPointF(10, 10) - box.center());

    std::vector<Edge> edges;
    for (int i = 0; i < shape.size(); ++i) {
        const QPointF a = shape[i], b = shape[(i + 1) % shape.size()];
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        QPointF n(d.y() / len, -d.x() / len);
        const QPointF mid = (a + b) / 2;
        if (shape.containsPoint(mid + 0.01 * n, Qt::OddEvenFill))
            n = -n;
        edges.push_back({a, b, n});
    }
    // The light falls from the upper left whichever way the arrow points.
    const QPointF light(-M_SQRT1_2, -M_SQRT1_2);
    constexpr double bevel = 2.3;
    const auto shader = [&](double x, double y) -> Coverage {
        const QPointF p(x, y);
        if (!shape.containsPoint(p, Qt::OddEvenFill))
            return {};
        const Edge* nearest = nullptr;
        double best = 1e9;
        for (const Edge& e : edges) {
            const double d = distanceToSegment(p, e.a, e.b);
            if (d < best) {
                best = d;
                nearest = &e;
            }
        }
        // The face glows a little brighter towards the light.
        const double along = ((x - 10) * light.x() + (y - 10) * light.y()) / 10.0;
        Rgb c = mix(rgbOf(0xb80000), rgbOf(0xdc0000), clamp01(0.5 + 0.5 * along));
        if (best < bevel) {
            const double facing = QPointF::dotProduct(nearest->outward, light);
            const double depth = 1.0 - best / bevel;
            if (facing > 0)
                c = mix(c, rgbOf(0xff3a2a), clamp01(facing * (0.8 + 0.6 * depth)));
            else
                c = mix(c, mix(rgbOf(0x780000), rgbOf(0x280000), depth), clamp01(-facing * 1.3));
        }
        return {c, 1.0};
    };
    return scale == 1 ? renderOnBlack(QSize(20, 20), 6, 0.3, shader) : renderWithAlpha(QSize(20, 20), scale, 6, shader);
}

QImage paintMouse(int scale)
{
    constexpr int width = 62, height = 115;
    const QRgb key = qRgb(0x83, 0x22, 0x3d);
    QImage out(width * scale, height * scale, QImage::Format_RGB32);
    // Crimson backdrop: nearly black at the very top, brightest just below, darkening downwards.
    for (int py = 0; py < out.height(); ++py) {
        // The row in the picture's own pixels, and where the pixel's centre falls in it.
        const int y = py / scale;
        const double centreY = (py + 0.5) / scale - 0.5;
        Rgb row;
        if (y < 2)
            row = rgbOf(0x2d0b15);
        else if (y < 57)
            row = mix(rgbOf(0xb83057), rgbOf(0xad2e52), std::max(0.0, (centreY - 2) / 55.0));
        else
            row = mix(rgbOf(0xad2e52), rgbOf(0x83223d), (centreY - 57) / 57.0);
        for (int px = 0; px < out.width(); ++px) {
            // A faint vignette at the sides keeps the gradient from looking flat.
            const double centreX = (px + 0.5) / scale - 0.5;
            const double side = std::pow(std::abs(centreX - 30.5) / 30.5, 3.0);
            out.setPixel(px, py, toQRgb(scaled(row, 1.0 - 0.06 * side * (y >= 2))));
        }
    }

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        p.scale(scale, scale);
    QPainterPath body;
    body.moveTo(31, 28);
    body.cubicTo(43, 28, 50.5, 34, 51.5, 48);
    body.cubicTo(52.5, 62, 52.5, 80, 51, 90);
    body.cubicTo(49.5, 99, 41, 103, 31, 103);
    body.cubicTo(21, 103, 12.5, 99, 11, 90);
    body.cubicTo(9.5, 80, 9.5, 62, 10.5, 48);
    body.cubicTo(11.5, 34, 19, 28, 31, 28);

    // Soft shadow under the right and lower side.
    for (int i = 5; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 6, 16, 28));
        p.drawPath(body.translated(1.0 + 0.5 * i, 1.5 + 0.6 * i));
    }

    // The cable leaves the front of the mouse and curls up to the top edge.
    QPainterPath cable;
    cable.moveTo(35, 29);
    cable.cubicTo(37, 19, 26, 16, 29, 7);
    cable.cubicTo(30, 4, 30.5, 2, 30, -1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 14, 28, 150), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable.translated(1.2, 1.2));
    p.setPen(QPen(QColor(150, 150, 158), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(cable);
    p.setPen(QPen(QColor(238, 238, 242), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(cable.translated(-0.6, -0.4));

    QRadialGradient shine(QPointF(26, 62), 44, QPointF(22, 54));
    shine.setColorAt(0.0, QColor(255, 255, 255));
    shine.setColorAt(0.55, QColor(242, 242, 246));
    shine.setColorAt(0.85, QColor(212, 212, 220));
    shine.setColorAt(1.0, QColor(168, 168, 178));
    p.setPen(QPen(QColor(120, 120, 132), 1.0));
    p.setBrush(shine);
    p.drawPath(body);

    // The palm curves away from the light towards the back and the right-hand side.
    p.setClipPath(body);
    QLinearGradient palm(QPointF(22, 45), QPointF(46, 104));
    palm.setColorAt(0.0, QColor(90, 90, 110, 0));
    palm.setColorAt(0.6, QColor(90, 90, 110, 25));
    palm.setColorAt(1.0, QColor(90, 90, 110, 90));
    p.fillRect(QRectF(8, 26, 47, 80), palm);

    // The two buttons: a seam across at the palm and a parting line down the middle.
    QPainterPath seam;
    seam.moveTo(9, 49);
    seam.cubicTo(20, 53.5, 42, 53.5, 53, 49);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.0));
    p.drawPath(seam.translated(0, 1.0));
    p.setPen(QPen(QColor(128, 128, 140), 1.1));
    p.drawPath(seam);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.0));
    p.drawLine(QPointF(32.1, 29), QPointF(32.1, 52));
    p.setPen(QPen(QColor(128, 128, 140), 1.1));
    p.drawLine(QPointF(31.0, 28), QPointF(31.0, 52.5));
    // Each button a shade darker towards its outer edge.
    QLinearGradient buttons(QPointF(10, 0), QPointF(52, 0));
    buttons.setColorAt(0.0, QColor(120, 120, 140, 60));
    buttons.setColorAt(0.35, QColor(120, 120, 140, 0));
    buttons.setColorAt(0.65, QColor(120, 120, 140, 0));
    buttons.setColorAt(1.0, QColor(120, 120, 140, 70));
    p.fillRect(QRectF(9, 27, 45, 25), buttons);
    p.end();

    if (scale != 1) {
        // At the finer resolution the corner is cut out by alpha instead of a colour key.
        QImage keyed = out.convertToFormat(QImage::Format_ARGB32);
        for (int py = (height - 1) * scale; py < height * scale; ++py)
            for (int px = 0; px < 3 * scale; ++px)
                keyed.setPixel(px, py, 0);
        return keyed;
    }
    // Only the first three pixels of the bottom row keep the transparent colour exactly; the
    // backdrop must not punch holes anywhere else.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool keep = y == height - 1 && x < 3;
            const QRgb c = out.pixel(x, y) | 0xff000000u;
            if (keep)
                out.setPixel(x, y, key);
            else if (c == (key | 0xff000000u))
                out.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c) + 1));
        }
    return out;
}
