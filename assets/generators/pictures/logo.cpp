// The title logo: "Kugelwirr" in embossed golden brush lettering on black.
#include "artwork.h"
#include "shading.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <vector>

namespace {

constexpr int supersample = 4;

// Scales `path` to `height`, keeping its proportions, with its top-left corner at `corner`.
QPainterPath fitted(const QPainterPath& path, QPointF corner, double height)
{
    const QRectF box = path.boundingRect();
    const double scale = height / box.height();
    QTransform t;
    t.translate(corner.x(), corner.y());
    t.scale(scale, scale);
    t.translate(-box.left(), -box.top());
    return t.map(path);
}

void boxBlur(std::vector<float>& v, int w, int h, int r)
{
    std::vector<float> tmp(v.size());
    for (int y = 0; y < h; ++y) {
        double sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += v[size_t(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y * w + x)] = float(sum / (2 * r + 1));
            sum += v[size_t(y * w + std::min(x + r + 1, w - 1))] - v[size_t(y * w + std::max(x - r, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        double sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp[size_t(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            v[size_t(y * w + x)] = float(sum / (2 * r + 1));
            sum += tmp[size_t(std::min(y + r + 1, h - 1) * w + x)] - tmp[size_t(std::max(y - r, 0) * w + x)];
        }
    }
}

// Black specks of one or two pixels enclosed by lettering are where two strokes nearly touch, not
// counters of letters; the window would show them as holes, so they are closed in dark gold.
// At `scale` times the resolution the specks are the fully transparent ones, scale² times larger.
void fillPinholes(QImage& image, int scale)
{
    const int w = image.width(), h = image.height();
    std::vector<int> component(size_t(w * h), -1);
    auto isBlack = [&](int x, int y) {
        return scale == 1 ? (image.pixel(x, y) & 0xffffff) == 0 : qAlpha(image.pixel(x, y)) == 0;
    };
    int next = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!isBlack(x, y) || component[size_t(y * w + x)] >= 0)
                continue;
            std::vector<QPoint> members{{x, y}}, stack{{x, y}};
            component[size_t(y * w + x)] = next;
            bool touchesBorder = false;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                touchesBorder |= p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || !isBlack(q.x(), q.y())
                        || component[size_t(q.y() * w + q.x())] >= 0)
                        continue;
                    component[size_t(q.y() * w + q.x())] = next;
                    members.push_back(q);
                    stack.push_back(q);
                }
            }
            ++next;
            if (!touchesBorder && members.size() <= size_t(2 * scale * scale))
                for (const QPoint& p : members)
                    image.setPixel(p, qRgb(0x3c, 0x32, 0x06));
        }
}

} // namespace

QImage paintLogo(const QString& fontFile, int scale)
{
    constexpr int width = 350, height = 74;
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    QFont font(families.front());
    font.setPixelSize(200);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 16);

    // The lower-case letters must clear the strip at x 84..294, y 56..69 where the window
    // writes its credit line, so the descender of the g is shortened and the letters are drawn
    // a little wide; the tall swash capital stands left of the strip and may reach lower.
    QPainterPath rest;
    rest.addText(0, 0, font, QStringLiteral("ugelwirr"));
    for (int i = 0; i < rest.elementCount(); ++i) {
        const QPainterPath::Element e = rest.elementAt(i);
        if (e.y > 0)
            rest.setElementPositionAt(i, e.x, e.y * 0.55);
    }
    QPainterPath capital;
    capital.addText(0, 0, font, QStringLiteral("K"));
    capital = fitted(capital, QPointF(3, 10), 55);
    // A broad brush: the capital drawn wider than the face's own.
    capital = QTransform::fromTranslate(3, 0).scale(1.3, 1).translate(-3, 0).map(capital);

    const QRectF restBox = rest.boundingRect();
    const double restLeft = capital.boundingRect().right() - 4;
    const double sy = 43.0 / restBox.height();
    const double sx = (347.0 - restLeft) / restBox.width();
    QTransform restFit;
    restFit.translate(restLeft, 11.0);
    restFit.scale(sx, sy);
    restFit.translate(-restBox.left(), -restBox.top());
    rest = restFit.map(rest);

    // Brush strokes a little heavier than the face's own, so the relief has room to show.
    QPainterPathStroker heavier;
    heavier.setWidth(2.0);
    heavier.setJoinStyle(Qt::RoundJoin);
    const QPainterPath outline = capital.united(rest);
    const QPainterPath word = outline.united(heavier.createStroke(outline));

    const int w = width * scale * supersample, h = height * scale * supersample;
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(supersample * scale, supersample * scale);
        p.fillPath(word, Qt::white);
    }
    std::vector<float> cover(size_t(w * h)), height_(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cover[size_t(y * w + x)] = mask.constScanLine(y)[x] / 255.0f;
    // The letters' relief: a rounded ridge along every stroke.
    height_ = cover;
    for (int i = 0; i < 3; ++i)
        boxBlur(height_, w, h, 4 * scale);

    const double lx = -0.55, ly = -0.65, lz = 0.52;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    const Rgb shadow = rgbOf(0x5c4a08), dark = rgbOf(0x887010), bodyTop = rgbOf(0xb09818),
              bodyBottom = rgbOf(0xa08818), bright = rgbOf(0xffe828), glare = rgbOf(0xfff6a0);
    const auto shader = [&](double x, double y) -> Coverage {
        const int ix = std::clamp(int(x * (supersample * scale)), 1, w - 2);
        const int iy = std::clamp(int(y * (supersample * scale)), 1, h - 2);
        const float c = cover[size_t(iy * w + ix)];
        if (c <= 0)
            return {};
        const double gx = (height_[size_t(iy * w + ix + 1)] - height_[size_t(iy * w + ix - 1)]) * 0.5;
        const double gy = (height_[size_t((iy + 1) * w + ix)] - height_[size_t((iy - 1) * w + ix)]) * 0.5;
        // The relief's slope per sample shrinks as the samples get finer.
        const double strength = 15.0 * scale;
        const double nx = -gx * strength, ny = -gy * strength, nz = 1.0;
        const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
        const double s = (nx * lx + ny * ly + nz * lz) / (nn * ln) - lz / ln;
        Rgb colour = mix(bodyTop, bodyBottom, clamp01((y - 10) / 55));
        if (s > 0)
            colour = ramp({colour, bright, glare}, clamp01(s * 2.6));
        else
            colour = ramp({colour, dark, shadow}, clamp01(-s * 2.2));
        return {colour, double(c)};
    };
    QImage logo = scale == 1 ? renderOnBlack(QSize(width, height), supersample, 0.28, shader)
                             : renderWithAlpha(QSize(width, height), scale, supersample, shader);
    fillPinholes(logo, scale);
    return logo;
}
