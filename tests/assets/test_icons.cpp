// Checks the icon theme's pictures: every size present, of its size, with a transparent
// surround, and all of them the same warning sign as the program's 32 x 32 icon.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QXmlStreamReader>

#include <cmath>

namespace {

const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage themeIcon(int size)
{
    return QImage(QStringLiteral(":/icon/kugelwirr-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

QImage mainIcon()
{
    return QImage(QStringLiteral(":/icon/MAINICON.ico")).convertToFormat(QImage::Format_ARGB32);
}

// The share of each pixel of a 32 x 32 grid that `image` covers, averaged over the pixel's area.
std::vector<double> coverageOn32(const QImage& image)
{
    std::vector<double> cover(32 * 32, 0.0);
    const double scale = image.width() / 32.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            cover[int(y / scale) * 32 + int(x / scale)] += qAlpha(image.pixel(x, y)) / 255.0 / (scale * scale);
    return cover;
}

// The colour a mostly opaque pixel is closest to: 'r', 'w', 'k' or '?'.
char colourClass(QRgb p)
{
    if (qAlpha(p) < 200)
        return '?';
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > 200 && g < 80 && b < 80)
        return 'r';
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r < 60 && g < 60 && b < 60)
        return 'k';
    return '?';
}

// Catches a missing size, a picture of the wrong size or without alpha, a surround that is not
// transparent, or a sign that lost its red border, white face or black question mark.
TEST(IconTheme, EverySizeIsTheWarningSign)
{
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage icon = themeIcon(size);
        ASSERT_FALSE(icon.isNull());
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(QImage(QStringLiteral(":/icon/kugelwirr-%1.png").arg(size)).hasAlphaChannel());
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        // Points of the 32-unit drawing, scaled: the bottom border, the white face left of the
        // question mark, the question mark's stem.
        auto at = [&](double x, double y) { return icon.pixel(int(x * size / 32), int(y * size / 32)); };
        EXPECT_EQ(colourClass(at(16, 29.5)), 'r');
        EXPECT_EQ(colourClass(at(9, 24)), 'w');
        if (size >= 32)
            EXPECT_EQ(colourClass(at(16, 21)), 'k');
        else
            EXPECT_LT(qGray(at(16, 21)), 160) << "the stem darkens the face";
    }
}

// Catches an icon theme whose 32 x 32 picture differs from the program's own icon.
TEST(IconTheme, Size32IsTheProgramIconPixelForPixel)
{
    EXPECT_EQ(themeIcon(32), mainIcon());
}

// Catches a size drawn from another outline than the program's icon: brought down to 32 x 32,
// every size covers the same pixels as the icon, to within its anti-aliased edge.
TEST(IconTheme, EverySizeHasTheProgramIconsOutline)
{
    const std::vector<double> reference = coverageOn32(mainIcon());
    for (int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<double> cover = coverageOn32(themeIcon(size));
        double total = 0, worst = 0;
        for (int i = 0; i < 32 * 32; ++i) {
            const double d = std::abs(cover[i] - reference[i]);
            total += d;
            worst = std::max(worst, d);
        }
        // Only the slanted edges differ, each by part of a pixel: about 60 edge pixels.
        EXPECT_LT(total, 40.0);
        EXPECT_LT(worst, 0.8);
    }
}

// Catches a scalable drawing that is not the outline of the PNGs: its red polygon, painted at
// 256 x 256, covers the same pixels as the 256 x 256 picture.
TEST(IconTheme, ScalableDrawingHasTheSameOutline)
{
    QFile file(QStringLiteral(KUGELWIRR_SOURCE_DIR "/assets/icon/kugelwirr.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString viewBox;
    QPolygonF outline;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
        if (xml.name() == QLatin1String("polygon") && outline.isEmpty()) {
            EXPECT_EQ(xml.attributes().value(QLatin1String("fill")), QLatin1String("#ff0000"));
            for (const QString& point : xml.attributes().value(QLatin1String("points")).toString().split(QLatin1Char(' '))) {
                const QStringList xy = point.split(QLatin1Char(','));
                ASSERT_EQ(xy.size(), 2) << point.toStdString();
                outline << QPointF(xy[0].toDouble(), xy[1].toDouble());
            }
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 32 32"));
    ASSERT_GE(outline.size(), 3);

    QImage painted(256, 256, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawPolygon(outline);
    painter.end();
    const QImage icon = themeIcon(256);
    long long differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            differing += std::abs(qAlpha(painted.pixel(x, y)) - qAlpha(icon.pixel(x, y))) > 8;
    EXPECT_EQ(differing, 0);
}

} // namespace
