// Checks the two dialog pictures: bitmap kind and size, room for the highscore rows, the black
// margin of the program-info picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace {

struct BmpHeader {
    QByteArray magic;
    quint32 fileSize = 0;
    quint32 pixelOffset = 0;
    quint32 infoSize = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint16 planes = 0;
    quint16 bitsPerPixel = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    qint64 actualSize = 0;
};

BmpHeader readHeader(const QString& resource)
{
    BmpHeader h;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return h;
    const QByteArray data = file.readAll();
    h.actualSize = data.size();
    if (data.size() < 54)
        return h;
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    h.magic = data.left(2);
    h.fileSize = qFromLittleEndian<quint32>(d + 2);
    h.pixelOffset = qFromLittleEndian<quint32>(d + 10);
    h.infoSize = qFromLittleEndian<quint32>(d + 14);
    h.width = qFromLittleEndian<qint32>(d + 18);
    h.height = qFromLittleEndian<qint32>(d + 22);
    h.planes = qFromLittleEndian<quint16>(d + 26);
    h.bitsPerPixel = qFromLittleEndian<quint16>(d + 28);
    h.compression = qFromLittleEndian<quint32>(d + 30);
    h.coloursUsed = qFromLittleEndian<quint32>(d + 46);
    return h;
}

// WCAG relative luminance of an sRGB colour, 0 for black and 1 for white.
double luminance(QRgb c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// Contrast of black text on a background colour, as the WCAG ratio (1 to 21).
double contrastWithBlack(QRgb c)
{
    return (luminance(c) + 0.05) / 0.05;
}

QImage picture(const QString& resource)
{
    return QImage(resource).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Catches a dialog picture that is missing, of the wrong size, true-colour, compressed or with a
// header whose sizes disagree with the file, which the dialogs would show cut off or not at all.
TEST(ScenePictures, AreUncompressed256ColourBitmapsOfTheirSize)
{
    const struct {
        const char* resource;
        int width;
        int height;
    } cases[] = {
        {":/pictures/info.bmp", 378, 283},
        {":/pictures/highscore.bmp", 449, 449},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        const BmpHeader h = readHeader(QString::fromLatin1(c.resource));
        ASSERT_GE(h.actualSize, 54) << "picture missing from the resources";
        EXPECT_EQ(h.magic, QByteArray("BM"));
        EXPECT_EQ(h.fileSize, quint64(h.actualSize));
        EXPECT_EQ(h.infoSize, 40u);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height); // positive: rows stored bottom-up, as every reader expects
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.bitsPerPixel, 8);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_LE(h.coloursUsed, 256u);
        const quint64 rowBytes = (quint64(c.width) + 3) / 4 * 4;
        EXPECT_GE(quint64(h.actualSize), quint64(h.pixelOffset) + rowBytes * quint64(c.height));
        const QImage image(QString::fromLatin1(c.resource));
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    }
}

// Catches speckles or shading under the highscore rows dark enough to swallow their black 13-pixel
// text: every pixel there must give black text at least 7:1 contrast (WCAG's enhanced level for
// normal-size text, asked for because a speckled ground reads worse than a plain one), which the
// yellow cloth and its light orange dabs meet and a red dab does not.
TEST(ScenePictures, HighscoreRowsAreaLeavesBlackTextReadable)
{
    const QImage image = picture(QStringLiteral(":/pictures/highscore.bmp"));
    ASSERT_FALSE(image.isNull());
    const QRect rows(128, 280, 193, 134); // x 128..320, y 280..413
    double worst = 21;
    QPoint worstAt;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = rows.left(); x <= rows.right(); ++x) {
            const double ratio = contrastWithBlack(image.pixel(x, y));
            if (ratio < worst) {
                worst = ratio;
                worstAt = QPoint(x, y);
            }
        }
    EXPECT_GE(worst, 7.0) << "at " << worstAt.x() << "," << worstAt.y();
}

// Catches a banner drawn without its heading, or with the heading out of its place above the rows:
// the heading's box must hold a good share of dark letter pixels, but not be one dark block.
TEST(ScenePictures, HighscoreHeadingStandsAboveTheRows)
{
    const QImage image = picture(QStringLiteral(":/pictures/highscore.bmp"));
    ASSERT_FALSE(image.isNull());
    const QRect heading(124, 236, 196, 29); // "Die Cracks:", x 124..319, y 236..264
    int dark = 0;
    for (int y = heading.top(); y <= heading.bottom(); ++y)
        for (int x = heading.left(); x <= heading.right(); ++x)
            dark += luminance(image.pixel(x, y)) < 0.05 ? 1 : 0;
    const double share = double(dark) / (heading.width() * heading.height());
    EXPECT_GE(share, 0.15);
    EXPECT_LE(share, 0.7);
}

// Catches drawing that reaches into the program-info picture's black left margin, which would show
// as a hard cut against the black dialog beside it.
TEST(ScenePictures, InfoPictureHasBlackLeftMargin)
{
    const QImage image = picture(QStringLiteral(":/pictures/info.bmp"));
    ASSERT_FALSE(image.isNull());
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 20; ++x)
            coloured += (image.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
    EXPECT_EQ(coloured, 0);
    // The scene itself is there: the board fills the lower right with lit wood.
    int bright = 0;
    for (int y = 150; y < image.height(); ++y)
        for (int x = 200; x < image.width(); ++x)
            bright += luminance(image.pixel(x, y)) > 0.15 ? 1 : 0;
    EXPECT_GT(bright, (image.height() - 150) * (image.width() - 200) / 2);
}
