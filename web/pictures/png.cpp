// PNG writing: row filters, a deflate with fixed codes, the chunks and their checksums.
#include "web/pictures/png.h"

#include <array>
#include <cstdlib>

namespace {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Plain values go least significant bit first.
    void bits(unsigned value, int count)
    {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8)
                flush();
        }
    }
    // Huffman codes go most significant bit first.
    void code(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    void finish()
    {
        if (used_ > 0)
            flush();
    }

private:
    void flush()
    {
        out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }
    std::vector<std::uint8_t>& out_;
    unsigned acc_ = 0;
    int used_ = 0;
};

constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void literalOrLength(BitWriter& w, int symbol)
{
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xc0 + symbol - 280, 8);
}

void backReference(BitWriter& w, int length, int distance)
{
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    literalOrLength(w, 257 + l);
    w.bits(length - lengthBase[l], lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance)
        --d;
    w.code(d, 5);
    w.bits(distance - distanceBase[d], distanceExtra[d]);
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void bigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    bigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    bigEndian(out, crc32(out.data() + start, out.size() - start));
}

std::uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

} // namespace

bool RgbaPicture::opaque() const
{
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255)
            return false;
    return true;
}

std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1); // the only block
    w.bits(1, 2); // fixed codes

    constexpr int window = 32768, minMatch = 3, maxMatch = 258, maxChain = 128;
    constexpr int hashSize = 1 << 15;
    std::vector<int> head(hashSize, -1), previous(data.size(), -1);
    const int size = static_cast<int>(data.size());
    auto hashAt = [&](int i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1);
    };
    auto insert = [&](int i) {
        if (i + minMatch > size)
            return;
        const int h = hashAt(i);
        previous[i] = head[h];
        head[h] = i;
    };
    int i = 0;
    while (i < size) {
        int bestLength = 0, bestDistance = 0;
        if (i + minMatch <= size) {
            int candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && i - candidate <= window && chain < maxChain; ++chain) {
                int length = 0;
                const int limit = std::min(maxMatch, size - i);
                while (length < limit && data[candidate + length] == data[i + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit)
                        break;
                }
                candidate = previous[candidate];
            }
        }
        if (bestLength >= minMatch) {
            backReference(w, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            literalOrLength(w, data[i]);
            insert(i);
            ++i;
        }
    }
    literalOrLength(w, 256);
    w.finish();
    bigEndian(out, adler32(data));
    return out;
}

std::vector<std::uint8_t> encodePng(const RgbaPicture& picture)
{
    const bool rgb = picture.opaque();
    const int channels = rgb ? 3 : 4;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * channels;

    // Each row takes the filter that leaves the smallest sum of magnitudes.
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> line(stride), above(stride, 0), trial(stride), best(stride);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < channels; ++c)
                line[x * channels + c] = picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4 + c];
        long bestSum = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            long sum = 0;
            for (std::size_t k = 0; k < stride; ++k) {
                const int a = k >= static_cast<std::size_t>(channels) ? line[k - channels] : 0;
                const int b = above[k];
                const int c = k >= static_cast<std::size_t>(channels) ? above[k - channels] : 0;
                const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : paeth(a, b, c);
                trial[k] = static_cast<std::uint8_t>(line[k] - predictor);
                sum += std::abs(static_cast<int>(static_cast<std::int8_t>(trial[k])));
            }
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                best = trial;
            }
        }
        raw.push_back(static_cast<std::uint8_t>(bestFilter));
        raw.insert(raw.end(), best.begin(), best.end());
        above = line;
    }

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    bigEndian(header, static_cast<std::uint32_t>(picture.width));
    bigEndian(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(rgb ? 2 : 6), 0, 0, 0});
    chunk(out, "IHDR", header);
    // Colours are sRGB, so that the browser shows them unchanged.
    chunk(out, "sRGB", {0});
    chunk(out, "IDAT", zlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}
