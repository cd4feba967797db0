// Draws the message boxes' icons (question, information, error) and the icons of their buttons
// (yes, no) at the size the boxes show them and at twice that, each painted at its own resolution.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// The boxes' icons are 32 units square, the buttons' 16; `scale` pixels to the unit.
QImage canvas(int units, int scale)
{
    QImage image(units * scale, units * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p, int scale)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
}

// A round badge, lit from the upper left, with a darker rim: the ground of the three box icons.
void badge(QPainter& p, QColor light, QColor dark)
{
    QRadialGradient fill(QPointF(12, 10), 22);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(140), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 14.4, 14.4);
}

QImage question(int scale)
{
    QImage image = canvas(32, scale);
    QPainter p(&image);
    prepare(p, scale);
    badge(p, QColor(0x6F, 0xA8, 0xEC), QColor(0x1D, 0x4F, 0xA0));
    QPainterPath hook;
    hook.moveTo(11.6, 12.4);
    hook.cubicTo(11.6, 8.6, 14.0, 7.4, 16.2, 7.4);
    hook.cubicTo(18.8, 7.4, 20.8, 9.2, 20.8, 11.6);
    hook.cubicTo(20.8, 14.4, 16.4, 15.4, 16.4, 18.4);
    hook.lineTo(16.4, 19.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.4, 23.8), 2.0, 2.0);
    return image;
}

QImage information(int scale)
{
    QImage image = canvas(32, scale);
    QPainter p(&image);
    prepare(p, scale);
    badge(p, QColor(0x6F, 0xA8, 0xEC), QColor(0x1D, 0x4F, 0xA0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.6), 2.1, 2.1);
    p.drawRoundedRect(QRectF(14.2, 13.4, 3.6, 11.4), 1.2, 1.2);
    return image;
}

QImage error(int scale)
{
    QImage image = canvas(32, scale);
    QPainter p(&image);
    prepare(p, scale);
    badge(p, QColor(0xF2, 0x6A, 0x5E), QColor(0xA0, 0x14, 0x10));
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.8, 10.8), QPointF(21.2, 21.2));
    p.drawLine(QPointF(21.2, 10.8), QPointF(10.8, 21.2));
    return image;
}

// The buttons' marks: a green tick for yes and OK, a red cross for no and cancel, each with a
// thin dark outline so it reads on a light and on a dark button.
void outlinedStroke(QPainter& p, const QPainterPath& path, QColor colour, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(170), width + 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QImage yes(int scale)
{
    QImage image = canvas(16, scale);
    QPainter p(&image);
    prepare(p, scale);
    QPainterPath tick;
    tick.moveTo(3.2, 8.6);
    tick.lineTo(6.6, 12.0);
    tick.lineTo(12.8, 4.2);
    outlinedStroke(p, tick, QColor(0x2E, 0xA8, 0x3A), 2.4);
    return image;
}

QImage no(int scale)
{
    QImage image = canvas(16, scale);
    QPainter p(&image);
    prepare(p, scale);
    QPainterPath cross;
    cross.moveTo(4.2, 4.2);
    cross.lineTo(11.8, 11.8);
    cross.moveTo(11.8, 4.2);
    cross.lineTo(4.2, 11.8);
    outlinedStroke(p, cross, QColor(0xD8, 0x2A, 0x20), 2.4);
    return image;
}

bool writePng(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    writer.setQuality(0); // the strongest compression
    if (writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kugelwirr_draw_boxicons FOLDER\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char* name;
        std::function<QImage(int)> paint;
    } icons[] = {{"question", question}, {"information", information}, {"error", error}, {"yes", yes}, {"no", no}};
    for (const auto& icon : icons) {
        const QString name = QString::fromLatin1(icon.name);
        // Qt's file naming: "@2x" is the same icon for a device pixel ratio of 2.
        if (!writePng(icon.paint(1), folder.filePath(name + QStringLiteral(".png")))
            || !writePng(icon.paint(2), folder.filePath(name + QStringLiteral("@2x.png"))))
            return 1;
    }
    return 0;
}
