// Draws the main window's pictures anew and writes them as the bitmaps the game carries.
#include "artwork.h"
#include "bmpwriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Picture {
    QString name;
    BmpKind kind;
    std::function<QImage()> paint;
};

// Balls and pins placed on the board and preview as the game shows them, to judge the fit.
QImage boardWithBalls(const QImage& board, const std::vector<QImage>& balls)
{
    QImage out = board.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    const int places[5][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}};
    for (int i = 0; i < 5; ++i) {
        QImage ball = balls[size_t(i)].convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < ball.height(); ++y)
            for (int x = 0; x < ball.width(); ++x)
                if ((ball.pixel(x, y) & 0xffffff) == 0)
                    ball.setPixel(x, y, 0);
        p.drawImage(22 + 72 * places[i][0], 21 + 72 * places[i][1], ball);
    }
    return out;
}

QImage previewWithPins(const QImage& preview, const std::vector<QImage>& pins)
{
    QImage out(104, 104, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(4, 4, 96, 96), preview);
    const int left[5] = {8, 26, 44, 63, 82}, top[5] = {8, 26, 43, 62, 82};
    const int places[5][2] = {{0, 4}, {1, 1}, {2, 2}, {3, 0}, {4, 4}};
    for (int i = 0; i < 5; ++i) {
        QImage pin = pins[size_t(i)].convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pin.height(); ++y)
            for (int x = 0; x < pin.width(); ++x)
                if ((pin.pixel(x, y) & 0xffffff) == 0)
                    pin.setPixel(x, y, 0);
        p.drawImage(left[places[i][0]], top[places[i][1]], pin);
    }
    return out;
}

// Every picture at twice its size on one sheet, with its name underneath.
QImage contactSheet(const std::vector<std::pair<QString, QImage>>& pictures)
{
    constexpr int zoom = 2, gap = 16, label = 18, sheetWidth = 1640;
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
        {QStringLiteral("board"), BmpKind::Palette8, paintBoard},
        {QStringLiteral("preview"), BmpKind::Palette8, paintPreview},
        {QStringLiteral("logo"), BmpKind::Palette8, [&] { return paintLogo(fontFile); }},
    };
    for (int i = 1; i <= 5; ++i)
        pictures.push_back({QStringLiteral("bb%1").arg(i), BmpKind::Rgb24, [i] { return paintBall(i); }});
    for (int i = 1; i <= 5; ++i)
        pictures.push_back({QStringLiteral("p%1").arg(i), BmpKind::Palette8, [i] { return paintPin(i); }});
    // The legend's arrows, clockwise from up.
    const QStringList arrowNames = {"ho", "rh", "r", "rr", "ru", "lr", "lh", "l"};
    for (int octant = 0; octant < 8; ++octant)
        pictures.push_back({arrowNames[octant], BmpKind::Palette8, [octant] { return paintArrow(octant); }});
    pictures.push_back({QStringLiteral("mouse"), BmpKind::Rgb24, paintMouse});
    pictures.push_back({QStringLiteral("igf"), BmpKind::Rgb24, paintCross});
    pictures.push_back({QStringLiteral("igg"), BmpKind::Rgb24, paintTick});
    pictures.push_back({QStringLiteral("iggut"), BmpKind::Rgb24, [&] { return paintGut(boldFontFile); }});
    pictures.push_back({QStringLiteral("digits"), BmpKind::Standard16, paintDigits});

    std::vector<std::pair<QString, QImage>> written;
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
    }

    if (parser.isSet(QStringLiteral("contact-sheet"))) {
        std::vector<QImage> balls, pins;
        for (int i = 1; i <= 5; ++i) {
            balls.push_back(QImage(folder.filePath(QStringLiteral("bb%1.bmp").arg(i))));
            pins.push_back(QImage(folder.filePath(QStringLiteral("p%1.bmp").arg(i))));
        }
        written.emplace_back(QStringLiteral("board with balls"), boardWithBalls(written[0].second, balls));
        written.emplace_back(QStringLiteral("preview with pins"), previewWithPins(written[1].second, pins));
        for (const char* other : {"info", "highscore"}) {
            const QImage image(folder.filePath(QStringLiteral("%1.bmp").arg(other)));
            if (!image.isNull())
                written.emplace_back(QString::fromLatin1(other), image);
        }
        const QString sheetPath = parser.value(QStringLiteral("contact-sheet"));
        if (!contactSheet(written).save(sheetPath)) {
            std::fprintf(stderr, "%s: could not be written\n", qPrintable(sheetPath));
            return 1;
        }
    }
    return 0;
}
