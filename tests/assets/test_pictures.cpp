// Checks the main window's embedded pictures: sizes, bitmap kinds, transparent colours, the digit
// strip's segments and where the hollows lie under the balls and pins; and the set of every
// picture at twice the resolution against them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "app/boardgeometry.h"

namespace {

QImage picture(const QString& name)
{
    return QImage(QStringLiteral(":/pictures/") + name + QStringLiteral(".bmp")).convertToFormat(QImage::Format_RGB32);
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

const QRgb black = qRgb(0, 0, 0);

// Bits per pixel and compression as the file's own header states them.
struct BmpHeader {
    int bits = 0;
    int compression = -1;
};

std::optional<BmpHeader> header(const QString& name)
{
    QFile file(QStringLiteral(":/pictures/") + name + QStringLiteral(".bmp"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        return std::nullopt;
    auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    return BmpHeader{u16(28), u16(30) | u16(32) << 16};
}

// Exact-black pixels that cannot reach the picture's border through exact black: holes that the
// transparent key would cut into a drawing.
std::vector<QPoint> enclosedBlack(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<char> reached(size_t(w * h), 0);
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && at(image, x, y) == black) {
                reached[size_t(y * w + x)] = 1;
                stack.emplace_back(x, y);
            }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || reached[size_t(q.y() * w + q.x())])
                continue;
            if (at(image, q.x(), q.y()) != black)
                continue;
            reached[size_t(q.y() * w + q.x())] = 1;
            stack.push_back(q);
        }
    }
    std::vector<QPoint> holes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(image, x, y) == black && !reached[size_t(y * w + x)])
                holes.emplace_back(x, y);
    return holes;
}

// Centre (pixel centres at +0.5) and equal-area diameter of everything that is not exact black.
struct Disc {
    QPointF centre;
    double diameter = 0;
};

Disc drawnDisc(const QImage& image)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != black) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    if (n == 0)
        return {};
    return {QPointF(sx / n, sy / n), 2 * std::sqrt(n / M_PI)};
}

double luminance(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Brightness gradient of the picture, sampled between pixel centres.
struct Gradient {
    int w = 0, h = 0;
    std::vector<QPointF> g;

    explicit Gradient(const QImage& image) : w(image.width()), h(image.height()), g(size_t(w * h))
    {
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
                g[size_t(y * w + x)] = QPointF(luminance(at(image, x + 1, y)) - luminance(at(image, x - 1, y)),
                                               luminance(at(image, x, y + 1)) - luminance(at(image, x, y - 1)));
    }

    QPointF sample(double x, double y) const
    {
        x -= 0.5;
        y -= 0.5;
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        if (ix < 0 || iy < 0 || ix + 1 >= w || iy + 1 >= h)
            return {};
        const double tx = x - ix, ty = y - iy;
        auto s = [&](int px, int py) { return g[size_t(py * w + px)]; };
        return (s(ix, iy) * (1 - tx) + s(ix + 1, iy) * tx) * (1 - ty) + (s(ix, iy + 1) * (1 - tx) + s(ix + 1, iy + 1) * tx) * ty;
    }
};

struct Circle {
    QPointF centre;
    double radius = 0;
};

// How strongly the picture's edges run along the circle: the gradient across it, whichever way.
double alongCircle(const Gradient& gradient, QPointF centre, double radius)
{
    const int samples = int(2 * M_PI * radius);
    double sum = 0;
    for (int i = 0; i < samples; ++i) {
        const double a = 2 * M_PI * i / samples;
        const QPointF g = gradient.sample(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
        sum += std::abs(g.x() * std::cos(a) + g.y() * std::sin(a));
    }
    return sum / samples;
}

// The circle near `guess` that the picture's edges follow best: a hollow's outline. A coarse
// search, then a fine one around its best circle.
Circle strongestCircle(const Gradient& gradient, QPointF guess, double reach, double minRadius, double maxRadius)
{
    Circle best;
    double bestScore = -1;
    auto search = [&](QPointF around, double reachXY, double stepXY, double r0, double r1, double stepR) {
        for (double dy = -reachXY; dy <= reachXY + 1e-9; dy += stepXY)
            for (double dx = -reachXY; dx <= reachXY + 1e-9; dx += stepXY)
                for (double r = r0; r <= r1 + 1e-9; r += stepR) {
                    const QPointF c = around + QPointF(dx, dy);
                    const double score = alongCircle(gradient, c, r);
                    if (score > bestScore) {
                        bestScore = score;
                        best = {c, r};
                    }
                }
    };
    search(guess, reach, 1.0, minRadius, maxRadius, 1.0);
    const Circle coarse = best;
    search(coarse.centre, 1.0, 0.25, std::max(minRadius, coarse.radius - 1), coarse.radius + 1, 0.25);
    return best;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

struct PictureCase {
    const char* name;
    int width, height, bits;
    std::optional<QRgb> transparent; // the colour the window leaves out, read from the bottom-left
};

const std::vector<PictureCase>& pictureCases()
{
    static const std::vector<PictureCase> cases = {
        {"board", 380, 378, 8, std::nullopt},   {"preview", 100, 101, 8, std::nullopt},
        {"logo", 350, 74, 8, black},            {"bb1", 50, 50, 24, black},
        {"bb2", 50, 50, 24, black},             {"bb3", 50, 50, 24, black},
        {"bb4", 50, 50, 24, black},             {"bb5", 50, 50, 24, black},
        {"p1", 15, 15, 8, black},               {"p2", 15, 15, 8, black},
        {"p3", 15, 15, 8, black},               {"p4", 15, 15, 8, black},
        {"p5", 15, 15, 8, black},               {"ho", 20, 20, 8, black},
        {"lr", 20, 20, 8, black},               {"lh", 20, 20, 8, black},
        {"l", 20, 20, 8, black},                {"ru", 20, 20, 8, black},
        {"rr", 20, 20, 8, black},               {"r", 20, 20, 8, black},
        {"rh", 20, 20, 8, black},               {"mouse", 62, 115, 24, qRgb(0x83, 0x22, 0x3d)},
        {"igf", 100, 100, 24, std::nullopt},    {"igg", 100, 100, 24, std::nullopt},
        {"iggut", 96, 96, 24, std::nullopt},    {"digits", 154, 19, 4, std::nullopt},
    };
    return cases;
}

// One cell of the digit strip, each pixel marked with the segment it belongs to (a top, b upper
// right, c lower right, d bottom, e lower left, f upper left, g middle) or '.' for black.
const char* const cell[19] = {
    "..............", "..aaaaaaaaaa..", ".f.aaaaaaaa.b.", ".ff.aaaaaa.bb.", ".fff......bbb.",
    ".fff......bbb.", ".fff......bbb.", ".fff......bbb.", ".ff.gggggg.bb.", "...gggggggg...",
    ".ee.gggggg.cc.", ".eee......ccc.", ".eee......ccc.", ".eee......ccc.", ".eee......ccc.",
    ".ee.dddddd.cc.", ".e.dddddddd.c.", "..dddddddddd..", "..............",
};
// The lit segments of cells 0 to 10.
const char* const lit[11] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg", ""};

// A picture of the finer set at its own pixels; Qt reads the "@2x" of the name as a ratio of 2.
QImage doublePicture(const QString& name)
{
    QImage image(QStringLiteral(":/pictures/") + name + QStringLiteral("@2x.png"));
    image.setDevicePixelRatio(1);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// The 2 × 2 block of the finer picture under pixel (x, y) of the picture itself, over black:
// what the finer picture shows where the window shows that one pixel.
QRgb blockOverBlack(const QImage& fine, int x, int y)
{
    int r = 0, g = 0, b = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const QRgb p = fine.pixel(2 * x + i, 2 * y + j);
            r += qRed(p) * qAlpha(p);
            g += qGreen(p) * qAlpha(p);
            b += qBlue(p) * qAlpha(p);
        }
    return qRgb((r + 510) / 1020, (g + 510) / 1020, (b + 510) / 1020);
}

bool uniformBlock(const QImage& fine, int x, int y)
{
    const QRgb p = fine.pixel(2 * x, 2 * y);
    return fine.pixel(2 * x + 1, 2 * y) == p && fine.pixel(2 * x, 2 * y + 1) == p && fine.pixel(2 * x + 1, 2 * y + 1) == p;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Every picture of the finer set, and whether it carries alpha: those the window shows over
// something else, where the bitmaps have a transparent colour.
struct DoubleCase {
    const char* name;
    bool alpha;
};

const std::vector<DoubleCase>& doubleCases()
{
    static const std::vector<DoubleCase> cases = {
        {"board", false}, {"preview", false}, {"logo", true},  {"bb1", true},    {"bb2", true},   {"bb3", true},
        {"bb4", true},    {"bb5", true},      {"p1", true},    {"p2", true},     {"p3", true},    {"p4", true},
        {"p5", true},     {"ho", true},       {"lr", true},    {"lh", true},     {"l", true},     {"ru", true},
        {"rr", true},     {"r", true},        {"rh", true},    {"mouse", true},  {"igf", false},  {"igg", false},
        {"iggut", false}, {"digits", false},  {"info", false}, {"highscore", false},
    };
    return cases;
}

const char* const drawingsOnBlack[] = {"bb1", "bb2", "bb3", "bb4", "bb5", "p1", "p2", "p3",
                                       "p4", "p5", "ho", "lr", "lh", "l", "ru", "rr", "r", "rh"};

} // namespace

// Catches a missing or misnamed picture, a wrong size or colour depth, a compressed file, and a
// transparent picture whose bottom-left pixel is not its transparent colour.
TEST(Pictures, SizeKindAndTransparentColour)
{
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const QImage image = picture(QString::fromLatin1(c.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        const std::optional<BmpHeader> h = header(QString::fromLatin1(c.name));
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->bits, c.bits);
        EXPECT_EQ(h->compression, 0);
        if (c.transparent) {
            EXPECT_EQ(at(image, 0, image.height() - 1), *c.transparent);
            // The background around the drawing is the transparent colour too (the mouse's
            // crimson backdrop is shown on purpose).
            if (*c.transparent == black) {
                EXPECT_EQ(at(image, 0, 0), black);
                EXPECT_EQ(at(image, image.width() - 1, 0), black);
                EXPECT_EQ(at(image, image.width() - 1, image.height() - 1), black);
            }
        }
    }
}

// Catches balls, pins and arrows with exact-black pixels inside, which the window would cut out,
// and pictures whose drawing is missing.
TEST(Pictures, DrawingsOnBlackHaveNoHoles)
{
    for (const char* name : drawingsOnBlack) {
        SCOPED_TRACE(name);
        const QImage image = picture(QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull());
        const std::vector<QPoint> holes = enclosedBlack(image);
        EXPECT_TRUE(holes.empty()) << "first hole at " << holes.front().x() << "," << holes.front().y();
        EXPECT_GT(drawnDisc(image).diameter, image.width() / 2.0);
    }
}

// Catches a ball that is not a round disc centred where the board expects it, or that is not
// shaded: the window centres balls on the hollows by the disc's centre.
TEST(Pictures, BallsAreShadedDiscsCentredInTheirPicture)
{
    for (int ball = 1; ball <= 5; ++ball) {
        SCOPED_TRACE(ball);
        const QImage image = picture(QStringLiteral("bb%1").arg(ball));
        const Disc disc = drawnDisc(image);
        EXPECT_LT(distance(disc.centre, QPointF(24.5, 24.5)), 1.0);
        EXPECT_NEAR(disc.diameter, 45, 3);
        // A shaded sphere: its rim is clearly darker than its lit middle.
        EXPECT_GT(luminance(at(image, 28, 25)), luminance(at(image, 24, 4)) + 40);
    }
}

// Catches a board whose hollows do not lie under the balls: every ball placed in hollow (c, r)
// must sit within 2 pixels of that bowl's centre, and the bowl must be wider than the ball.
TEST(Pictures, BoardHollowsLieUnderTheBalls)
{
    const QImage board = picture(QStringLiteral("board"));
    const Gradient edges(board);
    const Disc ball = drawnDisc(picture(QStringLiteral("bb1")));
    const QPoint boardOrigin(0, 69); // the board picture's place in the window
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(testing::Message() << "hollow " << column << "," << row);
            const QPointF ballCentre = QPointF(ballPosition(column, row) - boardOrigin) + ball.centre;
            const Circle bowl = strongestCircle(edges, ballCentre, 5, 18, 40);
            EXPECT_LE(distance(bowl.centre, ballCentre), 2.0);
            EXPECT_GT(2 * bowl.radius, ball.diameter);
        }
}

// Catches a preview whose bowls do not lie under the pins once the window stretches it from
// 100 × 101 to the 96 × 96 client area of its panel.
TEST(Pictures, PreviewHollowsLieUnderThePins)
{
    const QImage preview = picture(QStringLiteral("preview")).scaled(96, 96, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const Gradient edges(preview);
    const Disc pin = drawnDisc(picture(QStringLiteral("p1")));
    const QPoint clientOrigin(4, 4); // the preview fills the panel inside its 4-pixel bevel
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(testing::Message() << "hollow " << column << "," << row);
            const QPointF pinCentre = QPointF(pinPosition(column, row) - clientOrigin) + pin.centre;
            const Circle bowl = strongestCircle(edges, pinCentre, 3, 5, 10);
            EXPECT_LE(distance(bowl.centre, pinCentre), 2.0);
        }
}

// Catches a wrong or shifted segment in any cell of the digit strip, a colour other than the
// three of the displays, and a blank cell that is not the dark figure 8.
TEST(Pictures, DigitStripFollowsTheSegmentTable)
{
    const QImage strip = picture(QStringLiteral("digits"));
    ASSERT_EQ(strip.size(), QSize(154, 19));
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 14; ++x) {
                const char segment = cell[y][x];
                const QRgb expected = segment == '.' ? black
                                      : std::strchr(lit[k], segment) ? qRgb(0xff, 0, 0)
                                                                     : qRgb(0x80, 0, 0);
                ASSERT_EQ(at(strip, 14 * k + x, y), expected) << "at " << x << "," << y;
            }
    }
}

// Catches a title whose letters run into the strip where the window writes its credit line, at
// either resolution, or that has stray black specks inside its lettering.
TEST(Pictures, LogoLeavesTheCreditStripBlack)
{
    const QImage logo = picture(QStringLiteral("logo"));
    for (int y = 56; y <= 69; ++y)
        for (int x = 84; x <= 294; ++x)
            ASSERT_EQ(at(logo, x, y), black) << "at " << x << "," << y;
    const QImage fine = doublePicture(QStringLiteral("logo"));
    ASSERT_EQ(fine.size(), logo.size() * 2);
    for (int y = 2 * 56; y < 2 * 70; ++y)
        for (int x = 2 * 84; x < 2 * 295; ++x)
            ASSERT_EQ(qAlpha(fine.pixel(x, y)), 0) << "at " << x << "," << y << " of the finer logo";
    // Black inside the lettering belongs to the counters of letters, never a single pixel.
    for (const QPoint& p : enclosedBlack(logo)) {
        int blackNeighbours = 0;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            blackNeighbours += at(logo, p.x() + d.x(), p.y() + d.y()) == black;
        EXPECT_GT(blackNeighbours, 0) << "speck at " << p.x() << "," << p.y();
    }
    // The lettering spans the picture's width.
    int left = logo.width(), right = -1;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (at(logo, x, y) != black) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(left, 10);
    EXPECT_GE(right, 340);
}

// Catches a mouse backdrop that the transparent key would punch holes into: only the first three
// pixels of the bottom row have the transparent colour, and at twice the resolution only the
// same corner is transparent.
TEST(Pictures, MouseBackdropIsKeyedOnlyAtItsCorner)
{
    const QImage mouse = picture(QStringLiteral("mouse"));
    const QRgb key = at(mouse, 0, mouse.height() - 1);
    for (int y = 0; y < mouse.height(); ++y)
        for (int x = 0; x < mouse.width(); ++x) {
            const bool corner = y == mouse.height() - 1 && x < 3;
            ASSERT_EQ(at(mouse, x, y) == key, corner) << "at " << x << "," << y;
        }
    const QImage fine = doublePicture(QStringLiteral("mouse"));
    ASSERT_EQ(fine.size(), mouse.size() * 2);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x) {
            const bool corner = y >= fine.height() - 2 && x < 6;
            ASSERT_EQ(qAlpha(fine.pixel(x, y)), corner ? 0 : 255) << "at " << x << "," << y;
        }
}

// Catches a cross or tick that the 96 × 96 status picture would cut off: their 4 rightmost
// columns and 4 bottom rows are never shown.
TEST(Pictures, StatusDrawingsFitTheVisiblePart)
{
    for (const char* name : {"igf", "igg"}) {
        SCOPED_TRACE(name);
        const QImage image = picture(QString::fromLatin1(name));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool visible = x < 96 && y < 96;
                if (!visible) {
                    ASSERT_EQ(at(image, x, y), black) << "at " << x << "," << y;
                }
                drawn += at(image, x, y) != black;
            }
        EXPECT_GT(drawn, 1000);
    }
}

// Catches a picture of the finer set that is missing, not exactly twice the size of its bitmap,
// not a PNG, without alpha where the window shows the bitmap with a transparent colour, or with
// alpha where it shows the bitmap opaque.
TEST(DoublePictures, TwiceTheSizeKindAndAlpha)
{
    for (const DoubleCase& c : doubleCases()) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QImageReader reader(QStringLiteral(":/pictures/") + name + QStringLiteral("@2x.png"));
        EXPECT_EQ(reader.format(), QByteArray("png"));
        const QImage bitmap = picture(name);
        const QImage fine = doublePicture(name);
        ASSERT_FALSE(bitmap.isNull());
        ASSERT_FALSE(fine.isNull());
        ASSERT_EQ(fine.size(), bitmap.size() * 2);
        EXPECT_EQ(reader.imageFormat() == QImage::Format_ARGB32 || reader.imageFormat() == QImage::Format_ARGB32_Premultiplied,
                  c.alpha);
        if (!c.alpha)
            continue;
        // Transparent where the bitmap is: inside its background fully, and no hole inside its
        // drawing; along the drawing's edge the alpha fades.
        const QRgb key = at(bitmap, 0, bitmap.height() - 1);
        auto keyed = [&](int x, int y) {
            return x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height() || at(bitmap, x, y) == key;
        };
        // The title's lettering may show the window's black between strokes that nearly touch.
        const bool solid = name != QLatin1String("logo");
        int background = 0, drawing = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                int keyedAround = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        keyedAround += keyed(x + dx, y + dy);
                if (keyedAround != 0 && keyedAround != 9)
                    continue;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const int alpha = qAlpha(fine.pixel(2 * x + i, 2 * y + j));
                        if (keyedAround == 9) {
                            ASSERT_EQ(alpha, 0) << "under " << x << "," << y;
                        } else if (solid) {
                            ASSERT_GT(alpha, 0) << "under " << x << "," << y;
                        }
                    }
                (keyedAround == 9 ? background : drawing) += 1;
            }
        EXPECT_GT(drawing, 0);
        // The mouse's backdrop is keyed only at its corner, which borders the backdrop.
        if (key == black) {
            EXPECT_GT(background, 0);
        }
    }
}

// Catches a finer picture that shows another scene, other colours or another place, and one that
// is the bitmap blown up (pixels repeated in 2 × 2 blocks) instead of drawn anew: where the
// bitmap has edges or grain, the finer picture has detail inside the blocks.
TEST(DoublePictures, SameSceneWithFinerDetail)
{
    for (const DoubleCase& c : doubleCases()) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QImage bitmap = picture(name);
        const QImage fine = doublePicture(name);
        ASSERT_EQ(fine.size(), bitmap.size() * 2);
        double difference = 0;
        int edges = 0, uniformEdges = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                difference += channelDistance(at(bitmap, x, y), blockOverBlack(fine, x, y)) / 3.0;
                bool edge = false;
                for (const QPoint d : {QPoint(1, 0), QPoint(0, 1)})
                    if (x + d.x() < bitmap.width() && y + d.y() < bitmap.height())
                        edge |= channelDistance(at(bitmap, x, y), at(bitmap, x + d.x(), y + d.y())) > 30;
                if (edge) {
                    ++edges;
                    uniformEdges += uniformBlock(fine, x, y);
                }
            }
        // On average within a few levels of the bitmap's colours, which are dithered or keyed.
        difference /= bitmap.width() * bitmap.height();
        EXPECT_LT(difference, 8.0);
        // A blown-up bitmap has every block uniform; drawn anew, few are where the bitmap changes.
        ASSERT_GT(edges, 50);
        EXPECT_LT(double(uniformEdges) / edges, 0.35) << uniformEdges << " of " << edges << " blocks uniform";
    }
}

// Catches a finer digit strip whose cells or segments do not lie at twice the places of the
// segment table, so that a display copying cells at device resolution would show wrong or shifted
// segments: each pixel of the table, seen through its 2 × 2 block, is still lit, unlit or black.
TEST(DoublePictures, DigitStripIsTheSegmentTableAtTwiceTheSize)
{
    const QImage strip = doublePicture(QStringLiteral("digits"));
    ASSERT_EQ(strip.size(), QSize(308, 38));
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(testing::Message() << "cell " << k);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 14; ++x) {
                const char segment = cell[y][x];
                const QRgb seen = blockOverBlack(strip, 14 * k + x, y);
                ASSERT_EQ(qGreen(seen) + qBlue(seen), 0) << "at " << x << "," << y;
                const int red = qRed(seen);
                // Smooth edges blend a little of a segment into the black beside it, never so much
                // that black reads as an unlit segment or unlit as lit.
                if (segment == '.')
                    ASSERT_LE(red, 80) << "black at " << x << "," << y;
                else if (std::strchr(lit[k], segment))
                    ASSERT_GE(red, 160) << "lit at " << x << "," << y;
                else
                    ASSERT_TRUE(red >= 84 && red <= 128) << "unlit at " << x << "," << y << ": " << red;
            }
        // The cell's outermost rows and columns stay black: nothing of a cell shows in its neighbour.
        for (int y = 0; y < 38; ++y)
            for (int x : {0, 27})
                ASSERT_EQ(at(strip, 28 * k + x, y), black) << "at " << x << "," << y;
        for (int x = 0; x < 28; ++x)
            for (int y : {0, 37})
                ASSERT_EQ(at(strip, 28 * k + x, y), black) << "at " << x << "," << y;
    }
}
