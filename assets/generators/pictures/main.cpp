// Draws the main window's pictures anew and writes them as the bitmaps the game carries.
#include "artwork.h"
#include "bmpwriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Picture {
    QString name;
    BmpKind kind;
    std::function<QImage()> paint;
    // The same picture at twice the resolution.
    std::function<QImage()> paintDouble;
};

// The file name of a picture's counterpart at twice the resolution, beside its bitmap.
QString doubleName(const QString& name)
{
    return name + QStringLiteral("@2x.png");
}

// Qt reads a file named "@2x" as a picture for a device pixel ratio of 2; the sheets place the
// pixels themselves.
QImage readDouble(const QString& path)
{
    QImage image(path);
    image.setDevicePixelRatio(1);
    return image;
}

bool writePng(const QImage& image, const QString& path, QString* error)
{
    QImageWriter writer(path, "png");
    // The strongest compression: the files are written once and read at every start at 200 %.
    writer.setQuality(0);
    if (writer.write(image))
        return true;
    *error = writer.errorString();
    return false;
}

// A picture over the window's black: the bitmaps' black key left out, the finer set's alpha kept.
QImage overBlack(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.hasAlphaChannel())
        return out;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xffffff) == 0)
                out.setPixel(x, y, 0);
    return out;
}

// Balls and pins placed on the board and preview as the game shows them, to judge the fit;
// `scale` 2 for the pictures at twice the resolution.
QImage boardWithBalls(const QImage& board, const std::vector<QImage>& balls, int scale)
{
    QImage out = board.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.scale(scale, scale);
    const int places[5][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}};
    for (int i = 0; i < 5; ++i)
        p.drawImage(QRectF(22 + 72 * places[i][0], 21 + 72 * places[i][1], 50, 50), overBlack(balls[size_t(i)]));
    return out;
}

QImage previewWithPins(const QImage& preview, const std::vector<QImage>& pins, int scale)
{
    QImage out(104 * scale, 104 * scale, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(4, 4, 96, 96), preview);
    const int left[5] = {8, 26, 44, 63, 82}, top[5] = {8, 26, 43, 62, 82};
    const int places[5][2] = {{0, 4}, {1, 1}, {2, 2}, {3, 0}, {4, 4}};
    for (int i = 0; i < 5; ++i)
        p.drawImage(QRectF(left[places[i][0]], top[places[i][1]], 15, 15), overBlack(pins[size_t(i)]));
    return out;
}

// Every picture on one sheet, `zoom` times its size, with its name underneath; pictures with
// alpha shown over black, as the window shows them.
QImage contactSheet(const std::vector<std::pair<QString, QImage>>& pictures, int zoom)
{
    constexpr int gap = 16, label = 18, sheetWidth = 1640;
    int x = gap, y = gap, rowHeight = 0;
    std::vector<QPoint> places;
    for (const auto& [name, image] : pictures) {
        const int w = image.width() * zoom, h = image.height() * zoom + label;
        if (x + w > sheetWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x40, 0x48, 0x50));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QImage& image = pictures[i].second;
        if (image.hasAlphaChannel())
            p.fillRect(QRect(places[i], image.size() * zoom), Qt::black);
        p.drawImage(QRect(places[i], image.size() * zoom), image);
        p.drawText(places[i].x(), places[i].y() + image.height() * zoom + 14, pictures[i].first);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the pictures of the main window."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the bitmaps go."));
    parser.addOption({QStringLiteral("contact-sheet"), QStringLiteral("Also write all pictures, twice their size, to <png>."),
                      QStringLiteral("png")});
    parser.addOption({QStringLiteral("contact-sheet-2x"),
                      QStringLiteral("Also write all pictures of the set at twice the resolution, at their own size, to <png>."),
                      QStringLiteral("png")});
    parser.addOption({QStringLiteral("font"), QStringLiteral("Brush-script font for the title."), QStringLiteral("file"),
                      QStringLiteral("/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf")});
    parser.addOption({QStringLiteral("bold-font"), QStringLiteral("Bold sans-serif font for the word GUT!."), QStringLiteral("file"),
                      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    const QDir folder(parser.positionalArguments().front());
    const QString fontFile = parser.value(QStringLiteral("font"));
    const QString boldFontFile = parser.value(QStringLiteral("bold-font"));
    // A font that fontconfig would quietly substitute would change the pictures; insist on these.
    for (const auto& [file, package] : {std::pair{fontFile, "fonts-kaushanscript"}, std::pair{boldFontFile, "fonts-dejavu-core"}})
        if (!QFileInfo::exists(file)) {
            std::fprintf(stderr, "The font %s is missing (Debian package %s).\n", qPrintable(file), package);
            return 1;
        }

    std::vector<Picture> pictures = {
        {QStringLiteral("board"), BmpKind::Palette8, [] { return paintBoard(); }, [] { return paintBoard(2); }},
        {QStringLiteral("preview"), BmpKind::Palette8, [] { return paintPreview(); }, [] { return paintPreview(2); }},
        {QStringLiteral("logo"), BmpKind::Palette8, [&] { return paintLogo(fontFile); }, [&] { return paintLogo(fontFile, 2); }},
    };
    for (int i = 1; i <= 5; ++i)
        pictures.push_back({QStringLiteral("bb%1").arg(i), BmpKind::Rgb24, [i] { return paintBall(i); },
                            [i] { return paintBall(i, 2); }});
    for (int i = 1; i <= 5; ++i)
        pictures.push_back({QStringLiteral("p%1").arg(i), BmpKind::Palette8, [i] { return paintPin(i); },
                            [i] { return paintPin(i, 2); }});
    // The legend's arrows, clockwise from up.
    const QStringList arrowNames = {"ho", "rh", "r", "rr", "ru", "lr", "lh", "l"};
    for (int octant = 0; octant < 8; ++octant)
        pictures.push_back({arrowNames[octant], BmpKind::Palette8, [octant] { return paintArrow(octant); },
                            [octant] { return paintArrow(octant, 2); }});
    pictures.push_back({QStringLiteral("mouse"), BmpKind::Rgb24, [] { return paintMouse(); }, [] { return paintMouse(2); }});
    pictures.push_back({QStringLiteral("igf"), BmpKind::Rgb24, [] { return paintCross(); }, [] { return paintCross(2); }});
    pictures.push_back({QStringLiteral("igg"), BmpKind::Rgb24, [] { return paintTick(); }, [] { return paintTick(2); }});
    pictures.push_back({QStringLiteral("iggut"), BmpKind::Rgb24, [&] { return paintGut(boldFontFile); },
                        [&] { return paintGut(boldFontFile, 2); }});
    // The same praise for a player who reads English.
    pictures.push_back({QStringLiteral("iggut_en"), BmpKind::Rgb24, [&] { return paintGut(boldFontFile, 1, QStringLiteral("GOOD!")); },
                        [&] { return paintGut(boldFontFile, 2, QStringLiteral("GOOD!")); }});
    pictures.push_back({QStringLiteral("digits"), BmpKind::Standard16, paintDigits, paintDigitsDouble});

    std::vector<std::pair<QString, QImage>> written, writtenDouble;
    for (const Picture& picture : pictures) {
        const QImage image = picture.paint();
        const QString path = folder.filePath(picture.name + QStringLiteral(".bmp"));
        QString error;
        if (image.isNull() || !writeBmp(image, picture.kind, path, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), image.isNull() ? "could not be drawn" : qPrintable(error));
            return 1;
        }
        // The sheet shows what was written, after the reduction to the file's colours.
        written.emplace_back(picture.name, QImage(path));

        const QImage fine = picture.paintDouble();
        const QString finePath = folder.filePath(doubleName(picture.name));
        if (fine.isNull() || fine.size() != image.size() * 2 || !writePng(fine, finePath, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(finePath),
                         fine.isNull() ? "could not be drawn" : fine.size() != image.size() * 2 ? "wrong size" : qPrintable(error));
            return 1;
        }
        writtenDouble.emplace_back(picture.name, readDouble(finePath));
    }

    // Both sheets: the bitmaps at twice their size, and the finer set at its own size.
    const std::pair<const char*, int> sheets[] = {{"contact-sheet", 1}, {"contact-sheet-2x", 2}};
    for (const auto& [option, scale] : sheets) {
        if (!parser.isSet(QString::fromLatin1(option)))
            continue;
        std::vector<std::pair<QString, QImage>> shown = scale == 1 ? written : writtenDouble;
        auto file = [&, scale = scale](const QString& name) {
            return folder.filePath(scale == 1 ? name + QStringLiteral(".bmp") : doubleName(name));
        };
        std::vector<QImage> balls, pins;
        for (int i = 1; i <= 5; ++i) {
            balls.push_back(readDouble(file(QStringLiteral("bb%1").arg(i))));
            pins.push_back(readDouble(file(QStringLiteral("p%1").arg(i))));
        }
        shown.emplace_back(QStringLiteral("board with balls"), boardWithBalls(shown[0].second, balls, scale));
        shown.emplace_back(QStringLiteral("preview with pins"), previewWithPins(shown[1].second, pins, scale));
        for (const char* other : {"info", "highscore"}) {
            const QImage image = readDouble(file(QString::fromLatin1(other)));
            if (!image.isNull())
                shown.emplace_back(QString::fromLatin1(other), image);
        }
        const QString sheetPath = parser.value(QString::fromLatin1(option));
        if (!contactSheet(shown, scale == 1 ? 2 : 1).save(sheetPath)) {
            std::fprintf(stderr, "%s: could not be written\n", qPrintable(sheetPath));
            return 1;
        }
    }
    return 0;
}
