// PNG writing: palettes, row filters, a deflate with codes of its own per block, the chunks and their checksums.
#include "web/pictures/png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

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


// A literal byte (length 0) or a back-reference.
struct Token {
    std::uint16_t length = 0;
    std::uint16_t distance = 0;
    std::uint8_t literal = 0;
};

std::vector<Token> findMatches(const std::vector<std::uint8_t>& data)
{
    constexpr int window = 32768, minMatch = 3, maxMatch = 258, maxChain = 256;
    constexpr int hashSize = 1 << 15;
    std::vector<int> head(hashSize, -1), previous(data.size(), -1);
    const int size = static_cast<int>(data.size());
    auto hashAt = [&](int i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1); };
    auto insert = [&](int i) {
        if (i + minMatch > size)
            return;
        const int h = hashAt(i);
        previous[i] = head[h];
        head[h] = i;
    };
    auto longest = [&](int i, int& distance) {
        int best = 0;
        if (i + minMatch > size)
            return 0;
        int candidate = head[hashAt(i)];
        const int limit = std::min(maxMatch, size - i);
        for (int chain = 0; candidate >= 0 && i - candidate <= window && chain < maxChain; ++chain) {
            int length = 0;
            while (length < limit && data[candidate + length] == data[i + length])
                ++length;
            if (length > best) {
                best = length;
                distance = i - candidate;
                if (length == limit)
                    break;
            }
            candidate = previous[candidate];
        }
        return best;
    };
    std::vector<Token> tokens;
    int i = 0;
    while (i < size) {
        int distance = 0;
        const int length = longest(i, distance);
        if (length >= minMatch) {
            // One step of lazy matching: a longer match at the next byte wins.
            insert(i);
            int nextDistance = 0;
            const int next = longest(i + 1, nextDistance);
            if (next > length) {
                tokens.push_back({0, 0, data[i]});
                ++i;
                continue;
            }
            tokens.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance), 0});
            for (int k = 1; k < length; ++k)
                insert(i + k);
            i += length;
        } else {
            tokens.push_back({0, 0, data[i]});
            insert(i);
            ++i;
        }
    }
    return tokens;
}

int lengthSymbol(int length)
{
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    return l;
}

int distanceSymbol(int distance)
{
    int d = 29;
    while (distanceBase[d] > distance)
        --d;
    return d;
}

// Code lengths of at most `limit` bits for the frequencies (Huffman, flattened until it fits).
std::vector<int> codeLengths(std::vector<long> frequencies, int limit)
{
    const int n = static_cast<int>(frequencies.size());
    for (;;) {
        std::vector<int> lengths(n, 0);
        std::vector<std::pair<long, std::vector<int>>> nodes;
        for (int s = 0; s < n; ++s)
            if (frequencies[s] > 0)
                nodes.push_back({frequencies[s], {s}});
        if (nodes.empty())
            return lengths;
        if (nodes.size() == 1) {
            lengths[nodes[0].second[0]] = 1;
            return lengths;
        }
        while (nodes.size() > 1) {
            std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            auto a = std::move(nodes.back());
            nodes.pop_back();
            auto b = std::move(nodes.back());
            nodes.pop_back();
            for (int s : a.second)
                ++lengths[s];
            for (int s : b.second)
                ++lengths[s];
            a.second.insert(a.second.end(), b.second.begin(), b.second.end());
            nodes.push_back({a.first + b.first, std::move(a.second)});
        }
        if (*std::max_element(lengths.begin(), lengths.end()) <= limit)
            return lengths;
        for (long& f : frequencies)
            if (f > 0)
                f = f / 2 + 1;
    }
}

// Canonical codes for the lengths, as deflate assigns them.
std::vector<unsigned> canonicalCodes(const std::vector<int>& lengths)
{
    std::array<int, 16> count{};
    for (int l : lengths)
        if (l > 0)
            ++count[l];
    std::array<unsigned, 16> next{};
    unsigned code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<unsigned> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0)
            codes[s] = next[lengths[s]]++;
    return codes;
}

void writeBlock(BitWriter& w, const std::vector<Token>& tokens, std::size_t first, std::size_t last, bool final)
{
    std::vector<long> literalFrequencies(286, 0), distanceFrequencies(30, 0);
    for (std::size_t t = first; t < last; ++t) {
        if (tokens[t].length == 0) {
            ++literalFrequencies[tokens[t].literal];
        } else {
            ++literalFrequencies[257 + lengthSymbol(tokens[t].length)];
            ++distanceFrequencies[distanceSymbol(tokens[t].distance)];
        }
    }
    literalFrequencies[256] = 1;
    // At least two distance codes, so that every decoder accepts the table.
    if (std::count_if(distanceFrequencies.begin(), distanceFrequencies.end(), [](long f) { return f > 0; }) < 2) {
        distanceFrequencies[0] = std::max(distanceFrequencies[0], 1L);
        distanceFrequencies[1] = std::max(distanceFrequencies[1], 1L);
    }
    const std::vector<int> literalLengths = codeLengths(literalFrequencies, 15);
    const std::vector<int> distanceLengths = codeLengths(distanceFrequencies, 15);
    int literalCount = 286, distanceCount = 30;
    while (literalCount > 257 && literalLengths[literalCount - 1] == 0)
        --literalCount;
    while (distanceCount > 1 && distanceLengths[distanceCount - 1] == 0)
        --distanceCount;

    // The lengths of both tables, each sent through the code-length code without run lengths.
    std::vector<int> all(literalLengths.begin(), literalLengths.begin() + literalCount);
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.begin() + distanceCount);
    std::vector<long> lengthFrequencies(19, 0);
    for (int l : all)
        ++lengthFrequencies[l];
    const std::vector<int> lengthLengths = codeLengths(lengthFrequencies, 7);
    const std::vector<unsigned> lengthCodes = canonicalCodes(lengthLengths);
    static constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int orderCount = 19;
    while (orderCount > 4 && lengthLengths[order[orderCount - 1]] == 0)
        --orderCount;

    w.bits(final ? 1 : 0, 1);
    w.bits(2, 2);
    w.bits(literalCount - 257, 5);
    w.bits(distanceCount - 1, 5);
    w.bits(orderCount - 4, 4);
    for (int k = 0; k < orderCount; ++k)
        w.bits(lengthLengths[order[k]], 3);
    for (int l : all)
        w.code(lengthCodes[l], lengthLengths[l]);

    const std::vector<unsigned> literalCodes = canonicalCodes(literalLengths);
    const std::vector<unsigned> distanceCodes = canonicalCodes(distanceLengths);
    for (std::size_t t = first; t < last; ++t) {
        const Token& token = tokens[t];
        if (token.length == 0) {
            w.code(literalCodes[token.literal], literalLengths[token.literal]);
            continue;
        }
        const int l = lengthSymbol(token.length);
        w.code(literalCodes[257 + l], literalLengths[257 + l]);
        w.bits(token.length - lengthBase[l], lengthExtra[l]);
        const int d = distanceSymbol(token.distance);
        w.code(distanceCodes[d], distanceLengths[d]);
        w.bits(token.distance - distanceBase[d], distanceExtra[d]);
    }
    w.code(literalCodes[256], literalLengths[256]);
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
    std::vector<std::uint8_t> out{0x78, 0xda};
    BitWriter w(out);
    const std::vector<Token> tokens = findMatches(data);
    // One block per slice of tokens, each with its own codes.
    constexpr std::size_t tokensPerBlock = 1 << 15;
    for (std::size_t first = 0; first < tokens.size() || first == 0; first += tokensPerBlock) {
        const std::size_t last = std::min(tokens.size(), first + tokensPerBlock);
        writeBlock(w, tokens, first, last, last == tokens.size());
        if (tokens.empty())
            break;
    }
    w.finish();
    bigEndian(out, adler32(data));
    return out;
}

std::vector<std::uint8_t> encodePng(const RgbaPicture& picture)
{
    // Up to 256 colours go as a palette (as most of the bitmaps are), otherwise RGB or RGBA.
    std::map<std::uint32_t, int> palette;
    for (std::size_t i = 0; i < picture.pixels.size() && palette.size() <= 256; i += 4) {
        const std::uint32_t rgba = (std::uint32_t(picture.pixels[i]) << 24) | (picture.pixels[i + 1] << 16) |
                                   (picture.pixels[i + 2] << 8) | picture.pixels[i + 3];
        palette.emplace(rgba, 0);
    }
    const bool indexed = palette.size() <= 256;
    const bool rgb = picture.opaque();
    const int channels = indexed ? 1 : rgb ? 3 : 4;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * channels;
    std::vector<std::uint8_t> plte, trns;
    if (indexed) {
        // Transparent entries first, so that the tRNS chunk stays short.
        std::vector<std::uint32_t> colours;
        for (const auto& [rgba, index] : palette)
            if ((rgba & 0xff) != 0xff)
                colours.push_back(rgba);
        for (const auto& [rgba, index] : palette)
            if ((rgba & 0xff) == 0xff)
                colours.push_back(rgba);
        for (std::size_t k = 0; k < colours.size(); ++k) {
            palette[colours[k]] = static_cast<int>(k);
            plte.insert(plte.end(), {std::uint8_t(colours[k] >> 24), std::uint8_t(colours[k] >> 16), std::uint8_t(colours[k] >> 8)});
            if ((colours[k] & 0xff) != 0xff)
                trns.push_back(std::uint8_t(colours[k]));
        }
    }

    // Each row takes the filter that leaves the smallest sum of magnitudes; palette rows stay unfiltered.
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> line(stride), above(stride, 0), trial(stride), best(stride);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            if (indexed)
                line[x] = static_cast<std::uint8_t>(palette[(std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]]);
            else
                for (int c = 0; c < channels; ++c)
                    line[x * channels + c] = p[c];
        }
        long bestSum = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < (indexed ? 1 : 5); ++filter) {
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
    header.insert(header.end(), {8, static_cast<std::uint8_t>(indexed ? 3 : rgb ? 2 : 6), 0, 0, 0});
    chunk(out, "IHDR", header);
    // Colours are sRGB, so that the browser shows them unchanged.
    chunk(out, "sRGB", {0});
    if (indexed) {
        chunk(out, "PLTE", plte);
        if (!trns.empty())
            chunk(out, "tRNS", trns);
    }
    chunk(out, "IDAT", zlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}
