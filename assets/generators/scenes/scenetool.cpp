// Draws the two dialog pictures: the highscore sky with balloons and banner, and the lettering
// relief plus the final reduction of the ray-traced program-info scene.
#include "bmpwriter.h"
#include "palette.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double a, double b, double v)
{
    const double t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

struct Colour {
    double r, g, b;
};

Colour mix(const Colour& a, const Colour& b, double t)
{
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

Colour hex(unsigned v)
{
    return {double((v >> 16) & 0xff), double((v >> 8) & 0xff), double(v & 0xff)};
}

QRgb toRgb(const Colour& c)
{
    auto ch = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

// Value noise from an integer hash: the same seed gives the same picture on every machine.
double lattice(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0xffffff);
}

double valueNoise(double x, double y, uint32_t seed)
{
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return mix(mix(a, b, sx), mix(c, d, sx), sy);
}

double fbm(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
    }
    return sum / norm;
}

bool loadFont(const QString& path, QString* family)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    *family = families.first();
    return true;
}

// The dialog pictures at twice the resolution stay true colour, as PNG: nothing to reduce.
bool writePng(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    writer.setQuality(0); // the strongest compression
    if (writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return true;
    QTextStream(stderr) << path << ": " << writer.errorString() << "\n";
    return false;
}

// The bitmap the game carries at scale 1, the PNG of the finer set at scale 2. `exact` are the
// colours of the picture's flat areas, kept exactly in the bitmap's palette.
bool writePicture(const QImage& picture, int scale, const QString& path, const QList<QRgb>& exact = {})
{
    if (scale != 1)
        return writePng(picture, path);
    QString error;
    if (writeBmp(reduceToPalette(picture.convertToFormat(QImage::Format_RGB32), exact), BmpKind::Palette8, path, &error))
        return true;
    QTextStream(stderr) << error << "\n";
    return false;
}

// ---------------------------------------------------------------------------------------------
// Lettering relief for the ray tracer: the name as a 16-bit height map with rounded strokes.

int makeLettering(const QString& fontPath, const QString& outPath)
{
    QString family;
    if (!loadFont(fontPath, &family)) {
        QTextStream(stderr) << "cannot load font " << fontPath << "\n";
        return 1;
    }
    QFont font(family);
    font.setPixelSize(220);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("Kugelwirr"));
    const QRectF bounds = path.boundingRect();
    const int margin = 18;
    const int w = int(std::ceil(bounds.width())) + 2 * margin;
    const int h = int(std::ceil(bounds.height())) + 2 * margin;
    QImage cover(w, h, QImage::Format_Grayscale8);
    cover.fill(0);
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(margin - bounds.left(), margin - bounds.top());
        p.fillPath(path, Qt::white);
        // A round pen around the outline gives the quick brush face the weight of a display letter.
        p.strokePath(path, QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

    // Chamfer distance to the outside, in pixels, for a bevel that rounds every stroke alike.
    const double big = 1e9;
    std::vector<double> dist(size_t(w) * size_t(h));
    auto at = [&](int x, int y) -> double& { return dist[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = cover.constScanLine(y)[x] >= 128 ? big : 0;
    const double d1 = 1.0, d2 = std::sqrt(2.0);
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w - 1; ++x)
            at(x, y) = std::min({at(x, y), at(x - 1, y) + d1, at(x, y - 1) + d1, at(x - 1, y - 1) + d2,
                                 at(x + 1, y - 1) + d2});
    for (int y = h - 2; y >= 0; --y)
        for (int x = w - 2; x >= 1; --x)
            at(x, y) = std::min({at(x, y), at(x + 1, y) + d1, at(x, y + 1) + d1, at(x + 1, y + 1) + d2,
                                 at(x - 1, y + 1) + d2});

    const double bevel = 11.0;
    QImage relief(w, h, QImage::Format_Grayscale16);
    for (int y = 0; y < h; ++y) {
        quint16* line = reinterpret_cast<quint16*>(relief.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double coverage = cover.constScanLine(y)[x] / 255.0;
            const double t = clamp01((at(x, y) + coverage - 0.5) / bevel);
            const double height = coverage > 0.02 ? 0.08 + 0.92 * std::sqrt(1 - (1 - t) * (1 - t)) : 0;
            line[x] = quint16(std::lround(clamp01(height * std::min(1.0, coverage * 2)) * 65535));
        }
    }
    if (!relief.save(outPath, "PNG")) {
        QTextStream(stderr) << "cannot write " << outPath << "\n";
        return 1;
    }
    QTextStream(stdout) << outPath << ": " << w << " x " << h << ", baseline at row "
                        << margin - bounds.top() << "\n";
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Program-info picture: the ray-traced layers stacked, black at the left, reduced to 256 colours.

// The name is rendered flat and face-on, then set in perspective by mapping its ink box onto a
// quadrilateral: a plane seen at an angle is exactly such a projective map, so the far letters
// shrink the way the ray tracer would shrink them.
// At `scale` 2 the layers are rendered at twice the resolution and the name is set in the same
// place at twice the size.
int finishInfo(const QString& boardPath, const QString& letteringPath, const QString& ballsPath,
               const QString& outPath, int scale)
{
    QImage board(boardPath), lettering(letteringPath), balls(ballsPath);
    if (board.isNull() || board.size() != QSize(378, 283) * scale || balls.size() != board.size() || lettering.isNull()) {
        QTextStream(stderr) << "renders missing or of the wrong size\n";
        return 1;
    }
    QImage picture(board.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.drawImage(0, 0, board);

    // Ink box of the flat render (its left/right ink edges, the top of the tallest letter and the
    // baseline), in the render's own pixels, scaled to the size it is drawn at.
    const double sx = lettering.width() / 886.0, sy = lettering.height() / 300.0;
    const QPolygonF ink({QPointF(13 * sx, 13 * sy), QPointF(872 * sx, 13 * sy), QPointF(872 * sx, 200.6 * sy),
                         QPointF(13 * sx, 200.6 * sy)});
    // The name rises from the middle left to the top right; the version label of the box sits
    // just below its far end.
    const QPolygonF place({QPointF(80, 20), QPointF(301, 4), QPointF(301, 30), QPointF(75, 80)});
    QTransform warp;
    if (!QTransform::quadToQuad(ink, place, warp)) {
        QTextStream(stderr) << "cannot map the lettering\n";
        return 1;
    }
    if (scale != 1)
        warp *= QTransform::fromScale(scale, scale);
    // Shrink first with an area filter, so the projective map only has to interpolate.
    const double shrink = 0.35 * scale;
    const QImage small = lettering.scaled(lettering.size() * shrink, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(QTransform::fromScale(1 / shrink, 1 / shrink) * warp);
    p.drawImage(0, 0, small);
    p.resetTransform();
    p.drawImage(0, 0, balls);
    // The box shows the picture 22 pixels from its left edge on black; the black margin of the
    // picture widens that border so the floating balls do not touch the dialog's side.
    p.fillRect(QRect(0, 0, 20 * scale, picture.height()), Qt::black);
    p.end();
    return writePicture(picture, scale, outPath) ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Highscore background, drawn at three times its size and averaged down for smooth edges.

constexpr int hsSize = 449;
constexpr int ss = 3; // supersampling factor

// Area that the dialog writes its five rows into, in picture pixels.
const QRectF textArea(128, 280, 192, 133);

struct Balloon {
    double cx, cy, r;    // centre and radius of the round upper part
    double phase;        // shifts the zigzag so the two balloons differ
    int firstBand;       // colour of the top band
    double basketTop;    // top of the basket
};

double mouthY(const Balloon& b)
{
    return b.cy + 1.22 * b.r;
}

// Half width of the envelope at height y, or a negative value outside it.
double envelopeHalfWidth(const Balloon& b, double y)
{
    const double top = b.cy - b.r;
    const double join = b.cy + 0.25 * b.r;
    const double mouth = mouthY(b);
    if (y < top || y > mouth)
        return -1;
    if (y <= join)
        return std::sqrt(std::max(0.0, b.r * b.r - (y - b.cy) * (y - b.cy)));
    const double w0 = std::sqrt(b.r * b.r - 0.0625 * b.r * b.r);
    const double w1 = 0.27 * b.r;
    const double s = (y - join) / (mouth - join);
    // Eases in so the flank continues the sphere's curve before narrowing to the mouth.
    return w0 + (w1 - w0) * (std::sin((s - 0.5) * pi) * 0.5 + 0.5) * 0.85 + (w1 - w0) * 0.15 * s;
}

const Colour bandColours[5] = {hex(0xE8201C), hex(0xFFD814), hex(0x22B43A), hex(0x2458D8), hex(0xD82AC8)};

// Colour of the balloon at (x, y) in picture pixels, with coverage in `alpha` (0 outside).
Colour balloonColour(const Balloon& b, double x, double y, double* alpha)
{
    *alpha = 0;
    const double hw = envelopeHalfWidth(b, y);
    const double mouth = mouthY(b);
    // Red ring just under the mouth.
    if (y > mouth - 1.5 && y < mouth + 5) {
        const double rw = 0.29 * b.r;
        const double u = (x - b.cx) / rw;
        if (std::abs(u) <= 1) {
            *alpha = 1;
            const double nz = std::sqrt(1 - u * u);
            const double light = 0.35 + 0.65 * clamp01(-0.55 * u + 0.8 * nz);
            const double band = (y - (mouth - 1.5)) / 6.5;
            const double rim = 0.8 + 0.2 * std::sin(band * pi);
            return {235 * light * rim, 30 * light * rim + 20 * std::pow(nz, 8), 24 * light * rim};
        }
    }
    if (hw <= 0)
        return {0, 0, 0};
    const double u = (x - b.cx) / hw;
    if (std::abs(u) > 1)
        return {0, 0, 0};
    *alpha = 1;
    // Surface normal: a sphere on the upper part, a cone leaning outwards below.
    double nx, ny, nz;
    if (y <= b.cy + 0.25 * b.r) {
        nx = (x - b.cx) / b.r;
        ny = (y - b.cy) / b.r;
    } else {
        const double s = (y - (b.cy + 0.25 * b.r)) / (mouth - b.cy - 0.25 * b.r);
        nx = u * (0.96 - 0.2 * s);
        ny = 0.25 + 0.35 * s;
    }
    nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len;
    ny /= len;
    nz /= len;

    const double lx = -0.55, ly = -0.6, lz = 0.58; // sun from the upper left, in front
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const double hx = lx, hy = ly, hz = lz + 1;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40);

    // Gores run from top to mouth; the zigzag bands change colour across them.
    const double phi = std::asin(std::clamp(u, -1.0, 1.0)); // -pi/2 .. pi/2 across the visible half
    const double gores = 14;
    const double g = (phi + pi / 2) / pi * gores / 2 + b.phase;
    const double tri = std::abs(g - std::floor(g) - 0.5) * 2; // 0..1 triangle wave
    const double v = (y - (b.cy - b.r)) / (mouth - (b.cy - b.r));
    Colour base;
    if (v < 0.1) {
        base = bandColours[b.firstBand];
    } else {
        const double bandPos = (v - 0.1) * 6.2 + 0.55 * tri;
        const int band = (int(std::floor(bandPos)) + b.firstBand + 1) % 5;
        base = bandColours[band];
        // A narrow white seam between the bands, as stitched fabric edges show.
        const double edge = bandPos - std::floor(bandPos);
        if (edge < 0.05 || edge > 0.97)
            base = mix(base, hex(0xF4F0E8), 0.55);
    }
    const double seam = std::abs(g * 2 - std::round(g * 2));
    const double seamShade = 1 - 0.28 * (1 - smoothstep(0.0, 0.06, seam)) * nz;
    const double ambient = 0.32;
    const double shade = (ambient + 0.8 * diffuse) * seamShade;
    Colour c{base.r * shade, base.g * shade, base.b * shade};
    c = mix(c, hex(0xFFFFFF), 0.55 * specular);
    // Light of the sky bounced onto the shadow side.
    c = mix(c, hex(0x7890A8), 0.12 * clamp01(nx + 0.2));
    return c;
}

// Basket: woven wicker, narrower at the bottom, with its rim darker.
Colour basketColour(const Balloon& b, double x, double y, double* alpha)
{
    *alpha = 0;
    const double top = b.basketTop, bottom = b.basketTop + 20;
    if (y < top || y > bottom)
        return {0, 0, 0};
    const double s = (y - top) / (bottom - top);
    const double hw = 13 - 2.5 * s;
    const double u = (x - b.cx) / hw;
    if (std::abs(u) > 1)
        return {0, 0, 0};
    *alpha = 1;
    const double weave = 0.5 + 0.5 * std::sin(x * 1.6 + (int(std::floor(y / 3.0)) % 2) * pi);
    const double rows = 0.75 + 0.25 * std::sin((y - top) * 2.1);
    const double round = 0.6 + 0.4 * std::sqrt(1 - u * u) - 0.2 * u;
    Colour c = mix(hex(0x6A4018), hex(0xC08A48), 0.35 + 0.4 * weave * rows);
    if (s < 0.15)
        c = hex(0x4A2A10);
    return {c.r * round, c.g * round, c.b * round};
}

double bannerTop(double x)
{
    return 232 + 4.2 * std::sin((x - 116) / 215 * 3 * pi) + 1.2 * std::sin(x * 0.11);
}

double bannerBottom(double x)
{
    return 435 + 2.0 * std::sin((x - 116) / 215 * 2 * pi + 0.7);
}

double bannerLeft(double y)
{
    return 116 + 1.5 * std::sin((y - 228) * 0.05);
}

double bannerRight(double y)
{
    return 331 - 1.5 * std::sin((y - 228) * 0.045 + 1.0);
}

// Yellow cloth sponged with orange and red, denser along its edges and pale where the rows go.
Colour bannerColour(double x, double y, double* alpha)
{
    *alpha = 0;
    const double top = bannerTop(x), bottom = bannerBottom(x), left = bannerLeft(y), right = bannerRight(y);
    if (y < top || y > bottom || x < left || x > right)
        return {0, 0, 0};
    *alpha = 1;
    const double edgeDist = std::min({y - top, bottom - y, x - left, right - x});
    Colour c = hex(0xFFFF28);
    // Soft folds hanging from the wavy top, fading towards the bottom.
    const double fold = std::sin((x - 116) / 215 * 6 * pi + 0.4 * std::sin(y * 0.02));
    const double foldFade = 1 - 0.6 * clamp01((y - top) / 200);
    const double shade = 1 - 0.07 * (0.5 + 0.5 * fold) * foldFade;

    // Sponge print: fine pores of orange, red where the sponge pressed hardest.
    const double pores = fbm(x / 2.6, y / 2.6, 71, 3);
    const double dab = fbm(x / 14, y / 14, 77, 3);
    const double redPores = fbm(x / 2.2 + 40, y / 2.2, 73, 2);
    const bool inText = textArea.adjusted(-4, -4, 4, 4).contains(x, y);
    const double edgeBoost = 1 - smoothstep(5, 24, edgeDist);
    const double press = clamp01(0.35 + 0.9 * (dab - 0.5) + 0.6 * edgeBoost);
    double orange = smoothstep(0.62 - 0.14 * press, 0.7 - 0.1 * press, pores) * (0.45 + 0.55 * press);
    double red = smoothstep(0.64, 0.74, redPores) * smoothstep(0.45, 0.8, press) * orange;
    if (inText || (y > 270 && edgeDist > 14)) {
        orange *= 0.5;
        red = 0;
    }
    c = mix(c, hex(0xFF9A18), 0.85 * orange);
    c = mix(c, hex(0xE82814), 0.8 * red);
    // A faint darker hem keeps the cloth's outline crisp against the pale sky.
    const double hem = 1 - 0.22 * (1 - smoothstep(0.5, 2.5, edgeDist));
    return {c.r * shade * hem, c.g * shade * hem, c.b * shade * hem};
}

// The sky's colour at the very top, flat over its first dozen rows.
constexpr QRgb skyTop = 0x386880;

Colour skyColour(double x, double y)
{
    const double t = y / hsSize;
    const Colour topCol = hex(skyTop);
    const Colour midCol = hex(0x7898AC);
    const Colour bottomLeft = hex(0xB0B0B0), bottomRight = hex(0xA2B0BA);
    const Colour bottom = mix(bottomLeft, bottomRight, x / hsSize);
    Colour sky = t < 0.5 ? mix(topCol, midCol, smoothstep(0, 0.5, t) * 1.0)
                         : mix(midCol, bottom, smoothstep(0.5, 1.0, t));

    // Clouds: stretched fractal noise, more of it lower down, lit from above.
    auto density = [](double px, double py) {
        const double n = fbm(px / 120, py / 48, 11, 6);
        const double warp = fbm(px / 60 + 3, py / 30, 23, 3);
        const double bias = 0.1 * (py / hsSize) - 0.04;
        return smoothstep(0.48, 0.72, n + 0.18 * (warp - 0.5) + bias);
    };
    const double d = density(x, y);
    if (d <= 0)
        return sky;
    const double below = density(x, y + 9);
    const double above = density(x, y - 9);
    // Tops facing the sun are white; undersides and thick middles turn grey.
    const double lit = clamp01(0.75 + 1.2 * (d - above) * -1 + 0.4 * (d - below));
    const double underside = clamp01((d - below) * 2.2);
    Colour cloud = mix(hex(0xF6F8FA), hex(0xA8B0B8), clamp01(0.6 * underside + 0.35 * (1 - lit)));
    cloud = mix(cloud, hex(0xC8D0D8), 0.25 * smoothstep(0.7, 1.0, d));
    return mix(sky, cloud, std::pow(d, 0.8) * 0.92);
}

// At `scale` 2 the picture is twice as large, supersampled twice instead of three times.
int makeHighscore(const QString& fontPath, const QString& outPath, int scale, const QString& headingText)
{
    QString family;
    if (!loadFont(fontPath, &family)) {
        QTextStream(stderr) << "cannot load font " << fontPath << "\n";
        return 1;
    }
    const Balloon balloons[2] = {{97, 104, 68, 0.0, 0, 220}, {352, 100, 72, 0.37, 2, 220}};

    // Canvas pixels per picture pixel of the game's own size.
    const int density = scale == 1 ? ss : 2 * scale;
    const int big = hsSize * density;
    QImage canvas(big, big, QImage::Format_RGB32);
    for (int py = 0; py < big; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(canvas.scanLine(py));
        for (int px = 0; px < big; ++px) {
            const double x = (px + 0.5) / density, y = (py + 0.5) / density;
            Colour c = skyColour(x, y);
            double a = 0;
            for (const Balloon& b : balloons) {
                const Colour bc = balloonColour(b, x, y, &a);
                if (a > 0)
                    c = bc;
                const Colour kc = basketColour(b, x, y, &a);
                if (a > 0)
                    c = kc;
            }
            const Colour fc = bannerColour(x, y, &a);
            if (a > 0)
                c = fc;
            line[px] = toRgb(c);
        }
    }

    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(density, density);
    // Ropes from the envelope's mouth down to the basket, and from the baskets to the banner.
    p.setPen(QPen(QColor(0x3A, 0x2A, 0x1C), 0.8));
    for (const Balloon& b : balloons) {
        const double m = mouthY(b) + 4;
        for (double side : {-1.0, 1.0}) {
            p.drawLine(QPointF(b.cx + side * 0.26 * b.r, m), QPointF(b.cx + side * 11, b.basketTop));
            p.drawLine(QPointF(b.cx + side * 0.1 * b.r, m), QPointF(b.cx + side * 4, b.basketTop));
        }
    }
    p.setPen(QPen(QColor(0x4A, 0x36, 0x22), 1.1));
    p.drawLine(QPointF(balloons[0].cx + 8, balloons[0].basketTop + 17), QPointF(bannerLeft(232) + 1, bannerTop(117) + 1));
    p.drawLine(QPointF(balloons[1].cx - 8, balloons[1].basketTop + 17), QPointF(bannerRight(232) - 1, bannerTop(330) + 1));

    // Heading, fitted into its box.
    QFont font(family);
    font.setPixelSize(40);
    font.setBold(true);
    QPainterPath heading;
    heading.addText(0, 0, font, headingText);
    const QRectF hb = heading.boundingRect();
    const QRectF target(124, 236, 195, 28);
    QTransform fit;
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / hb.width(), target.height() / hb.height());
    fit.translate(-hb.left(), -hb.top());
    p.fillPath(fit.map(heading), Qt::black);
    p.end();

    const QImage picture = canvas.scaled(hsSize * scale, hsSize * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return writePicture(picture, scale, outPath, {skyTop}) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // "--2x" first: the pictures at twice the resolution, written as PNG.
    int scale = 1;
    if (args.size() > 1 && args[1] == QLatin1String("--2x")) {
        scale = 2;
        args.removeAt(1);
    }
    if (args.size() == 4 && args[1] == QLatin1String("lettering") && scale == 1)
        return makeLettering(args[2], args[3]);
    if (args.size() == 6 && args[1] == QLatin1String("info"))
        return finishInfo(args[2], args[3], args[4], args[5], scale);
    if (args.size() == 4 && args[1] == QLatin1String("highscore"))
        return makeHighscore(args[2], args[3], scale, QStringLiteral("Die Cracks:"));
    // The same sky for a player who reads English, with its own heading.
    if (args.size() == 5 && args[1] == QLatin1String("highscore"))
        return makeHighscore(args[2], args[3], scale, args[4]);
    QTextStream(stderr) << "usage: scenetool lettering FONT OUT.png | [--2x] info BOARD.png NAME.png BALLS.png OUT"
                           " | [--2x] highscore FONT OUT [HEADING]\n";
    return 2;
}
