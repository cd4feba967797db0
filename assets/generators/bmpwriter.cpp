// Uncompressed BMP writer: bottom-up rows padded to 4 bytes, BITMAPINFOHEADER, no compression.
#include "bmpwriter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include "littleendian.h"

namespace {

// Turns a QImage into a complete BMP file, built in memory and then saved in one go. writeBmp
// first brings the picture to the form its kind needs, then appends header, colour table and pixel
// rows to one byte array. For an 8-bit file toPalette8 supplies the indexed picture: it keeps one
// that is already indexed, numbers the colours directly if they fit, or else takes a palette from
// medianCut and spreads the rounding error over neighbouring pixels. Failures return through one
// helper, which fills the caller's message.
bool fail(QString* error, const QString& text)
{
    // Callers may pass a null `error`, in which case the message is dropped.
    if (error)
        *error = text;
    return false;
}

// A box of the colour histogram for the median cut: a range of distinct colours with counts.
struct ColourBox {
    // Indexes into the shared colour list, `end` exclusive. The boxes never overlap, so sorting
    // the range of one leaves the others intact.
    int begin, end;
};

int channel(QRgb c, int i)
{
    return i == 0 ? qRed(c) : (i == 1 ? qGreen(c) : qBlue(c));
}

// Median cut over the picture's distinct colours, weighted by how often each occurs.
QVector<QRgb> medianCut(QVector<QPair<QRgb, int>> colours, int wanted)
{
    // `colours` must not be empty, since the means below divide by a box's total count. The only
    // caller gets here with more than 256 distinct colours, so at least 256 remain once the key is
    // taken out.
    QVector<ColourBox> boxes{{0, int(colours.size())}};
    while (boxes.size() < wanted) {
        int best = -1, bestChannel = 0;
        double bestScore = 0;
        for (int b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            for (int ch = 0; ch < 3; ++ch) {
                double n = 0, sum = 0, sum2 = 0;
                for (int i = boxes[b].begin; i < boxes[b].end; ++i) {
                    const double v = channel(colours[i].first, ch), w = colours[i].second;
                    n += w;
                    sum += w * v;
                    sum2 += w * v * v;
                }
                // The weighted sum of squared distances from the mean, so large and widely spread
                // boxes are split first. Values 10 and 20 with counts 1 and 3 give 1300 - 70 * 70
                // / 4 = 75.
                const double score = sum2 - sum * sum / n;
                if (score > bestScore) {
                    bestScore = score;
                    best = b;
                    bestChannel = ch;
                }
            }
        }
        // No box has two colours that differ, so the palette stays shorter than `wanted`.
        if (best < 0)
            break;
        ColourBox& box = boxes[best];
        std::sort(colours.begin() + box.begin, colours.begin() + box.end,
                  [bestChannel](const QPair<QRgb, int>& a, const QPair<QRgb, int>& b) {
                      return channel(a.first, bestChannel) < channel(b.first, bestChannel);
                  });
        qint64 total = 0;
        for (int i = box.begin; i < box.end; ++i)
            total += colours[i].second;
        qint64 running = 0;
        int split = box.begin + 1;
        // Cuts where half the pixels are reached, not half the colours. Stopping before the last
        // colour keeps both halves non-empty: counts 1, 1, 6 split into the first two and the
        // third.
        for (int i = box.begin; i < box.end - 1; ++i) {
            running += colours[i].second;
            split = i + 1;
            if (2 * running >= total)
                break;
        }
        const ColourBox upper{split, box.end};
        // Shrink the box before appending; the append may move the vector's storage and leave
        // `box` dangling.
        box.end = split;
        boxes.append(upper);
    }
    QVector<QRgb> palette;
    for (const ColourBox& box : boxes) {
        double n = 0, r = 0, g = 0, b = 0;
        for (int i = box.begin; i < box.end; ++i) {
            const double w = colours[i].second;
            n += w;
            r += w * qRed(colours[i].first);
            g += w * qGreen(colours[i].first);
            b += w * qBlue(colours[i].first);
        }
        // Adding 0.5 rounds to nearest: 10 once and 20 three times average 17.5 and become 18.
        palette.append(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return palette;
}

// Reduces to at most 256 colours: exact when the picture has few enough. Otherwise the colour of
// transparency (the bottom-left pixel) gets a palette entry of its own that only its own pixels
// use, so that dithering never punches a transparent hole into a drawing nor leaves a speck on
// its background; every other pixel is dithered over a median-cut palette.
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
            // Forces the alpha byte to opaque so that equal colours always have equal hash keys.
            const QRgb c = line[x] | 0xff000000u;
            if (!index.contains(c)) {
                // The 257th distinct colour ends the scan, and the partial palette is replaced
                // further down.
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                index.insert(c, palette.size());
                palette.append(c);
            }
        }
    }
    const int w = rgb.width(), h = rgb.height();
    if (fits) {
        QImage out(rgb.size(), QImage::Format_Indexed8);
        out.setColorTable(palette);
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < w; ++x)
                dst[x] = uchar(index.value(line[x] | 0xff000000u));
        }
        return out;
    }

    const QRgb key = rgb.pixel(0, h - 1) | 0xff000000u;
    QHash<QRgb, int> counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb.pixel(x, y) | 0xff000000u;
            if (c != key)
                ++counts[c];
        }
    QVector<QPair<QRgb, int>> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.append({it.key(), it.value()});
    // The hash yields its entries in no fixed order; sorting makes the same picture give the same
    // palette on every run.
    std::sort(colours.begin(), colours.end());
    QVector<QRgb> rest = medianCut(colours, 255);
    // A mean colour may land on the key itself; nudge it so only the key's own pixels use it.
    for (QRgb& c : rest)
        if (c == key)
            c = qRgb(qRed(c), qGreen(c), qBlue(c) ^ 1);
    // The key takes index 0, which is why the search for the nearest colour starts at 1.
    palette = QVector<QRgb>{key} + rest;

    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QVector<float> error(size_t(3 * (w + 2) * 2), 0.0f); // this row and the next, with margins
    // Rows alternate between the two halves of the buffer by their lowest bit. The spare pixel on
    // either side lets x run from -1 to w without a bounds check.
    auto err = [&](int row, int x) { return &error[size_t(3 * ((row & 1) * (w + 2) + x + 1))]; };
    for (int y = 0; y < h; ++y) {
        // The next row's half still holds the errors of the row before this one, so it is cleared
        // before this row adds to it.
        std::fill(err(y + 1, -1), err(y + 1, -1) + 3 * (w + 2), 0.0f);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb.pixel(x, y) | 0xff000000u;
            if (c == key) {
                // Error that has reached a key pixel is dropped here and not passed on.
                dst[x] = 0;
                continue;
            }
            const float* e = err(y, x);
            const float want[3] = {qRed(c) + e[0], qGreen(c) + e[1], qBlue(c) + e[2]};
            int best = 1;
            float bestDistance = 1e30f;
            for (int i = 1; i < palette.size(); ++i) {
                const float dr = want[0] - qRed(palette[i]), dg = want[1] - qGreen(palette[i]),
                            db = want[2] - qBlue(palette[i]);
                // Weighted so that green counts most and blue least: being off by 10 costs 400 in
                // green but 200 in blue.
                const float d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            dst[x] = uchar(best);
            const float diff[3] = {want[0] - qRed(palette[best]), want[1] - qGreen(palette[best]),
                                   want[2] - qBlue(palette[best])};
            for (int ch = 0; ch < 3; ++ch) {
                const float d = std::clamp(diff[ch], -48.0f, 48.0f); // no streaks across hard edges
                // The four shares add up to 16/16: an error of 32 is passed on as 14, 6, 10 and 2.
                err(y, x + 1)[ch] += d * 7 / 16;
                err(y + 1, x - 1)[ch] += d * 3 / 16;
                err(y + 1, x)[ch] += d * 5 / 16;
                err(y + 1, x + 1)[ch] += d * 1 / 16;
            }
        }
    }
    return out;
}

} // namespace

QVector<QRgb> standard16Palette()
{
    // A colour's position is the index stored in the file, so red (255, 0, 0) is written as 9.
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
    // Rounds the row up to whole 32-bit units: 5 pixels at 24 bits need 15 bytes and take 16.
    const int rowBytes = ((w * bits + 31) / 32) * 4;
    const int paletteEntries = bits == 24 ? 0 : (bits == 8 ? 256 : 16);
    // Pixel data starts at 54 for 24 bits, 118 for 4 bits and 1078 for 8 bits.
    const quint32 offset = 14 + 40 + 4 * paletteEntries;
    const quint32 imageSize = quint32(rowBytes) * quint32(h);

    QByteArray out;
    out.append("BM");
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, quint32(w));
    // A positive height declares the rows bottom-up, matching the loop that writes them.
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
        // An 8-bit file always carries 256 entries; black fills those the picture lacks, keeping
        // the table as long as `offset` assumes.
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
                // The palette entries are opaque, so the pixel must be too for the lookup to
                // match.
                const int i = palette.indexOf(source.pixel(x, y) | 0xff000000u);
                if (i < 0)
                    return fail(error, QStringLiteral("colour at %1,%2 is not one of the 16 standard colours").arg(x).arg(y));
                // The left pixel of a pair goes in the high four bits: indices 9 and 15 make 0x9F.
                // The OR relies on the row starting zeroed.
                row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? i << 4 : i));
            }
        }
        out.append(row);
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}
