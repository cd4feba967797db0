// Uncompressed BMP writer: bottom-up rows padded to 4 bytes, BITMAPINFOHEADER, no compression.
#include "bmpwriter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Reduces to at most 256 colours: exact when the picture has few enough, else Qt's own reduction
// with the picture's exact colours of transparency (its bottom-left pixel) kept in the palette.
QImage toPalette8(const QImage& image)
{
    if (image.format() == QImage::Format_Indexed8)
        return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> index;
    QVector<QRgb> palette;
    bool fits = true;
    for (int y = 0; y < rgb.height() && fits; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            if (!index.contains(c)) {
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                index.insert(c, palette.size());
                palette.append(c);
            }
        }
    }
    if (fits) {
        QImage out(rgb.size(), QImage::Format_Indexed8);
        out.setColorTable(palette);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < rgb.width(); ++x)
                dst[x] = uchar(index.value(line[x] | 0xff000000u));
        }
        return out;
    }
    return rgb.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
}

} // namespace

QVector<QRgb> standard16Palette()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
            qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

bool writeBmp(const QImage& image, BmpKind kind, const QString& path, QString* error)
{
    if (image.isNull())
        return fail(error, QStringLiteral("empty picture"));
    const int w = image.width();
    const int h = image.height();
    int bits = 24;
    QVector<QRgb> palette;
    QImage source;
    switch (kind) {
    case BmpKind::Rgb24:
        source = image.convertToFormat(QImage::Format_RGB32);
        break;
    case BmpKind::Palette8:
        source = toPalette8(image);
        palette = source.colorTable();
        bits = 8;
        break;
    case BmpKind::Standard16:
        source = image.convertToFormat(QImage::Format_RGB32);
        palette = standard16Palette();
        bits = 4;
        break;
    }
    const int rowBytes = ((w * bits + 31) / 32) * 4;
    const int paletteEntries = bits == 24 ? 0 : (bits == 8 ? 256 : 16);
    const quint32 offset = 14 + 40 + 4 * paletteEntries;
    const quint32 imageSize = quint32(rowBytes) * quint32(h);

    QByteArray out;
    out.append("BM");
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 3780); // 96 dots per inch
    put32(out, 3780);
    put32(out, quint32(paletteEntries));
    put32(out, 0);
    for (int i = 0; i < paletteEntries; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            if (bits == 24) {
                const QRgb c = source.pixel(x, y);
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
            } else if (bits == 8) {
                row[x] = char(source.pixelIndex(x, y));
            } else {
                const int i = palette.indexOf(source.pixel(x, y) | 0xff000000u);
                if (i < 0)
                    return fail(error, QStringLiteral("colour at %1,%2 is not one of the 16 standard colours").arg(x).arg(y));
                row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? i << 4 : i));
            }
        }
        out.append(row);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}
