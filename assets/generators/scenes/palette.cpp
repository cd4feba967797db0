// Median cut plus k-means refinement: smooth skies and gradients need colours placed where the
// picture has them, which a fixed colour cube cannot give.
#include "palette.h"

#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Reduces a picture to at most 256 indexed colours and dithers it. Non-black pixels are gathered
// into histogram bins, each a Sample, and Boxes are index ranges into that one list, split until
// there are enough of them. The box means seed the k-means passes, the results are rounded into
// the palette, and the dithering then picks from it pixel by pixel. Entry 0 is reserved for exact
// black throughout, so the colour searches start at entry 1.
struct Sample {
    double c[3]; // mean colour of one histogram bin
    double count;
};

// The range is half open, and the boxes together cover the sample list without overlap.
struct Box {
    int begin, end; // range of samples
};

// Weighted spread of a box along one channel; the box with the largest spread is split first.
double spread(const QVector<Sample>& s, const Box& b, int channel, double* total)
{
    double n = 0, sum = 0, sum2 = 0;
    for (int i = b.begin; i < b.end; ++i) {
        n += s[i].count;
        sum += s[i].count * s[i].c[channel];
        sum2 += s[i].count * s[i].c[channel] * s[i].c[channel];
    }
    if (total)
        *total = n;
    // This is the sum of squared deviations, not divided by n, so well-filled boxes are split
    // sooner. Single pixels at 10 and 20 give 500 - 900 / 2 = 50.
    return n > 0 ? sum2 - sum * sum / n : 0;
}

int weightedDistance(const int a[3], QRgb p)
{
    // Green counts most and blue least. With channels in 0..255 the result is at most 9 * 255²,
    // which fits an int.
    const int dr = a[0] - qRed(p), dg = a[1] - qGreen(p), db = a[2] - qBlue(p);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

QImage reduceToPalette(const QImage& input, const QList<QRgb>& exact)
{
    const QImage image = input.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();

    // Histogram over 6 bits per channel, keeping each bin's true mean colour.
    constexpr int bins = 64 * 64 * 64;
    QVector<std::array<double, 4>> hist(bins, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            if ((p & 0xffffff) == 0)
                continue; // black has its own fixed entry
            // Each channel drops to 0..63, so the key stays below `bins`. The colour (255, 128, 4)
            // gives 63, 32 and 1, and so key 260097.
            const int key = (qRed(p) >> 2) << 12 | (qGreen(p) >> 2) << 6 | (qBlue(p) >> 2);
            auto& b = hist[key];
            b[0] += qRed(p);
            b[1] += qGreen(p);
            b[2] += qBlue(p);
            b[3] += 1;
        }
    QVector<Sample> samples;
    for (const auto& b : hist)
        if (b[3] > 0)
            samples.append({{b[0] / b[3], b[1] / b[3], b[2] / b[3]}, b[3]});

    // Black goes first, because the dithering writes index 0 for black pixels. A wholly black
    // picture keeps just this entry.
    QVector<QRgb> palette{qRgb(0, 0, 0)};
    if (!samples.isEmpty()) {
        QVector<Box> boxes{{0, int(samples.size())}};
        // 255 boxes plus black fill the 256 entries an 8-bit index can address.
        while (boxes.size() < 255) {
            int best = -1, bestChannel = 0;
            double bestSpread = 0;
            for (int i = 0; i < boxes.size(); ++i) {
                // A box of one sample cannot be divided further.
                if (boxes[i].end - boxes[i].begin < 2)
                    continue;
                for (int ch = 0; ch < 3; ++ch) {
                    const double s = spread(samples, boxes[i], ch, nullptr);
                    if (s > bestSpread) {
                        bestSpread = s;
                        best = i;
                        bestChannel = ch;
                    }
                }
            }
            // Nothing is left to split, as when the picture fills fewer than 255 bins; the palette
            // is then shorter.
            if (best < 0)
                break;
            Box b = boxes[best];
            // Sorting only inside the box's own range leaves the other boxes' ranges valid.
            std::sort(samples.begin() + b.begin, samples.begin() + b.end,
                      [bestChannel](const Sample& l, const Sample& r) { return l.c[bestChannel] < r.c[bestChannel]; });
            double total = 0;
            spread(samples, b, bestChannel, &total);
            double acc = 0;
            int cut = b.begin + 1;
            // The cut falls where half of the pixels, not half of the bins, are passed. Stopping
            // before the last sample leaves both halves non-empty: counts 1, 1, 6 never reach 4 in
            // the loop, so the cut isolates the 6.
            for (int i = b.begin; i < b.end - 1; ++i) {
                acc += samples[i].count;
                cut = i + 1;
                if (acc >= total / 2)
                    break;
            }
            boxes[best] = {b.begin, cut};
            boxes.append({cut, b.end});
        }

        // Start from the box means, then let k-means move the colours to the clusters.
        QVector<std::array<double, 3>> centres;
        // No box is empty and each sample has a positive count, so n is never zero.
        for (const Box& b : boxes) {
            double n = 0, s[3] = {0, 0, 0};
            for (int i = b.begin; i < b.end; ++i) {
                n += samples[i].count;
                for (int ch = 0; ch < 3; ++ch)
                    s[ch] += samples[i].count * samples[i].c[ch];
            }
            centres.append({s[0] / n, s[1] / n, s[2] / n});
        }
        // The number of passes is fixed; there is no test for convergence.
        for (int pass = 0; pass < 6; ++pass) {
            QVector<std::array<double, 4>> acc(centres.size(), {0, 0, 0, 0});
            for (const Sample& s : samples) {
                int best = 0;
                double bestD = std::numeric_limits<double>::max();
                for (int k = 0; k < centres.size(); ++k) {
                    const double dr = s.c[0] - centres[k][0], dg = s.c[1] - centres[k][1],
                                 db = s.c[2] - centres[k][2];
                    // The same channel weights as weightedDistance, in floating point because
                    // means and centres are fractional.
                    const double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (d < bestD) {
                        bestD = d;
                        best = k;
                    }
                }
                for (int ch = 0; ch < 3; ++ch)
                    acc[best][ch] += s.count * s.c[ch];
                acc[best][3] += s.count;
            }
            // A centre that attracted no samples stays where it was, which also avoids dividing by
            // zero.
            for (int k = 0; k < centres.size(); ++k)
                if (acc[k][3] > 0)
                    for (int ch = 0; ch < 3; ++ch)
                        centres[k][ch] = acc[k][ch] / acc[k][3];
        }
        for (const auto& c : centres)
            palette.append(qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2]))));
        // The search begins at entry 1 so that black is never replaced. Alpha is forced to opaque
        // because a colour may be given as plain 0xRRGGBB.
        for (const QRgb colour : exact) {
            const int want[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
            int nearest = 1;
            for (int k = 2; k < palette.size(); ++k)
                if (weightedDistance(want, palette[k]) < weightedDistance(want, palette[nearest]))
                    nearest = k;
            if (palette.size() > 1)
                palette[nearest] = colour | 0xff000000u;
        }
    }

    // Floyd-Steinberg, serpentine, with the error carried in whole colour units.
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(palette);
    // One spare cell on each side lets the neighbours of the first and last pixel be written
    // without edge tests, hence the x + 1 indexing. Values are sixteenths of a colour unit.
    QVector<std::array<int, 3>> errThis(w + 2, {0, 0, 0}), errNext(w + 2, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        // After the swap this buffer still holds the errors of the row just drawn, so it is
        // cleared before collecting new ones.
        std::fill(errNext.begin(), errNext.end(), std::array<int, 3>{0, 0, 0});
        const bool leftToRight = y % 2 == 0;
        for (int i = 0; i < w; ++i) {
            const int x = leftToRight ? i : w - 1 - i;
            const int dir = leftToRight ? 1 : -1;
            const QRgb p = image.pixel(x, y);
            // Error that neighbours have passed to a black pixel is dropped here.
            if ((p & 0xffffff) == 0) {
                out.setPixel(x, y, 0);
                continue;
            }
            // Dividing only the accumulated sum loses less to rounding than dividing each share.
            // An error of 10 adds 70 to the next pixel, which alone shifts it by 4.
            int want[3] = {qRed(p) + errThis[x + 1][0] / 16, qGreen(p) + errThis[x + 1][1] / 16,
                           qBlue(p) + errThis[x + 1][2] / 16};
            // Clamping keeps error from piling up where the palette cannot reach the wanted
            // colour.
            for (int& v : want)
                v = std::clamp(v, 0, 255);
            int best = 1;
            int bestD = std::numeric_limits<int>::max();
            for (int k = 1; k < palette.size(); ++k) {
                const int d = weightedDistance(want, palette[k]);
                if (d < bestD) {
                    bestD = d;
                    best = k;
                }
            }
            out.setPixel(x, y, uint(best));
            const int e[3] = {want[0] - qRed(palette[best]), want[1] - qGreen(palette[best]),
                              want[2] - qBlue(palette[best])};
            // The shares 7, 3, 5 and 1 add up to 16, so the whole error is passed on. Using `dir`
            // mirrors the pattern on right-to-left rows, so that error goes only to pixels not yet
            // drawn.
            for (int ch = 0; ch < 3; ++ch) {
                errThis[x + 1 + dir][ch] += e[ch] * 7;
                errNext[x + 1 - dir][ch] += e[ch] * 3;
                errNext[x + 1][ch] += e[ch] * 5;
                errNext[x + 1 + dir][ch] += e[ch] * 1;
            }
        }
        std::swap(errThis, errNext);
    }
    return out;
}
