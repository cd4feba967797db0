// The status pictures: the extruded red cross, the extruded green tick and the slanted word "GUT!"
// (or its English counterpart "GOOD!").
#include "artwork.h"
#include "shading.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

namespace {

struct ExtrusionColours {
    QColor faceLight, face, faceDark, sideNear, sideFar, edge;
};

// Draws `face` raised out of the picture towards the viewer: its sides run down and to the right
// by `depth`, the light falls from the upper left.
void drawExtruded(QPainter& p, const QPainterPath& face, QPointF depth, const ExtrusionColours& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Enough layers that neighbouring ones overlap at the resolution actually drawn.
    const int steps = int(std::ceil(std::hypot(depth.x(), depth.y()) * 3 * p.worldTransform().m11()));
    for (int i = steps; i >= 1; --i) {
        const double t = double(i) / steps;
        const QColor side = QColor::fromRgbF(c.sideNear.redF() + (c.sideFar.redF() - c.sideNear.redF()) * t,
                                             c.sideNear.greenF() + (c.sideFar.greenF() - c.sideNear.greenF()) * t,
                                             c.sideNear.blueF() + (c.sideFar.blueF() - c.sideNear.blueF()) * t);
        p.setBrush(side);
        p.drawPath(face.translated(depth * t));
    }
    const QRectF box = face.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, c.faceLight);
    gradient.setColorAt(0.45, c.face);
    gradient.setColorAt(1.0, c.faceDark);
    p.setBrush(gradient);
    p.drawPath(face);

    // Bright bevel along the upper-left inner edges, dark along the lower-right ones.
    p.save();
    p.setClipPath(face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.faceLight, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(face.translated(1.6, 1.6));
    QColor shade = c.faceDark;
    shade.setAlpha(150);
    p.setPen(QPen(shade, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(face.translated(-1.2, -1.2));
    p.restore();
    p.setPen(QPen(c.edge, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
}

QImage blackPicture(int size, int scale)
{
    QImage out(size * scale, size * scale, QImage::Format_RGB32);
    out.fill(Qt::black);
    return out;
}

// A painter that draws in the picture's own pixels whatever the resolution.
void drawAtScale(QPainter& p, int scale)
{
    if (scale != 1)
        p.scale(scale, scale);
}

} // namespace

QImage paintCross(int scale)
{
    QImage out = blackPicture(100, scale);
    QPainterPath a, b;
    a.addPolygon(QPolygonF({{13, 13}, {34, 13}, {82, 81}, {61, 81}}));
    a.closeSubpath();
    b.addPolygon(QPolygonF({{61, 13}, {82, 13}, {34, 81}, {13, 81}}));
    b.closeSubpath();
    const QPainterPath cross = a.united(b).simplified();
    QPainter p(&out);
    drawAtScale(p, scale);
    drawExtruded(p, cross, QPointF(5, 6),
                 {QColor(0xff9292), QColor(0xff5252), QColor(0xe83a3a), QColor(0xa80000), QColor(0x5e0000),
                  QColor(0xb01818)});
    return out;
}

QImage paintTick(int scale)
{
    QImage out = blackPicture(100, scale);
    QPainterPath box;
    box.addRect(QRectF(24, 33, 46, 45));
    box.addRect(QRectF(31, 40, 32, 31));
    box.setFillRule(Qt::OddEvenFill);
    QPainterPath stroke;
    stroke.moveTo(33, 49);
    stroke.lineTo(46, 63);
    stroke.lineTo(80, 13);
    QPainterPathStroker stroker;
    stroker.setWidth(11);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath tick = stroker.createStroke(stroke);
    tick.setFillRule(Qt::WindingFill);
    // The long stroke ends in a clean cut square to its direction.
    const QPainterPath mark = box.united(tick.simplified()).simplified();
    QPainter p(&out);
    drawAtScale(p, scale);
    drawExtruded(p, mark, QPointF(5, 6),
                 {QColor(0x5fff5e), QColor(0x2bff2c), QColor(0x1ed01f), QColor(0x0b8a0c), QColor(0x064a07),
                  QColor(0x0b740c)});
    return out;
}

QImage paintGut(const QString& fontFile, int scale, const QString& word)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fontFile));
    if (families.isEmpty())
        return {};
    QImage out = blackPicture(96, scale);
    QFont font(families.front());
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath text;
    text.addText(0, 0, font, word);
    // Rounded letters: the bold outline grown by a round pen.
    QPainterPathStroker round;
    round.setWidth(5);
    round.setJoinStyle(Qt::RoundJoin);
    round.setCapStyle(Qt::RoundCap);
    QPainterPath letters = text.united(round.createStroke(text)).simplified();

    // Slanted: rising from the lower left to the upper right, then fitted into x 1..93, y 5..84.
    QTransform slant;
    slant.rotate(-38);
    letters = slant.map(letters);
    const QPointF depth(2.5, 3.5);
    const QRectF box = letters.boundingRect();
    const QRectF target(2, 6, 90 - depth.x(), 77 - depth.y());
    const double fitScale = std::min(target.width() / box.width(), target.height() / box.height());
    QTransform fit;
    fit.translate(target.center().x(), target.center().y());
    fit.scale(fitScale, fitScale);
    fit.translate(-box.center().x(), -box.center().y());
    letters = fit.map(letters);

    QPainter p(&out);
    drawAtScale(p, scale);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark edge around the letters and their shaded sides.
    QPainterPathStroker edge;
    edge.setWidth(2.4);
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1a2248));
    p.drawPath(edge.createStroke(letters.translated(depth)).united(letters.translated(depth)));
    p.drawPath(edge.createStroke(letters).united(letters));
    drawExtruded(p, letters, depth,
                 {QColor(0xffffff), QColor(0xdbf1ff), QColor(0xa9bde8), QColor(0x889ad2), QColor(0x4a5a98),
                  QColor(0x283468)});
    return out;
}
