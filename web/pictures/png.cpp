// PNG writing and reading: palettes, row filters, a deflate that looks for the cheapest tokens under
// codes of its own per block, the chunks and their checksums; and an inflate to read PNG files back.
#include "web/pictures/png.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Packs bit fields into bytes appended to a vector that it only refers to. At most seven bits wait
// in acc_, so finish() must run before anything else is appended to the same vector; otherwise
// those bits would be missing or land behind the later bytes.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Plain values go least significant bit first.
    void bits(unsigned value, int count)
    {
        // Bit i of the value goes to the next free place counted from the low end of the byte.
        // Writing 5 in 3 bits to an empty byte gives 1, 0, 1 in places 0 to 2. A count of 0 writes
        // nothing, which the length and distance symbols without extra bits rely on.
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8)
                flush();
        }
    }
    // Huffman codes go most significant bit first.
    void code(unsigned value, int count)
    {
        // The decoder walks a Huffman code from its first bit on, so the code's top bit has to
        // leave first. Sending single bits through bits() turns the order round: code 6 of 3 bits
        // goes out as 1, 1, 0.
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    void finish()
    {
        // A partly filled byte goes out with zeros in its unused high bits. When the bits ended
        // exactly on a byte, nothing is added.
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

// Index l belongs to deflate symbol 257 + l: the base is the shortest length the symbol stands
// for, and lengthExtra[l] is the number of bits that follow to tell how far above it the length
// lies. Length 20 is index 12: symbol 269, base 19, then the value 1 in 2 bits.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances, where the index is itself the symbol. Distance 300 is symbol 16:
// base 257, then 43 in 7 bits. Writer and reader share these tables, so a change to them alters
// both directions.
constexpr std::array<int, 30> distanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The checksum that ends a zlib stream, taken over the uncompressed bytes. The remainder is taken
// at every byte, so neither sum can overflow. The single byte 1 gives a = 2 and b = 2, hence
// 0x00020002; no bytes at all give 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The table holds the effect of each byte value on the remainder and is built once, at the first
// call. Because the value is inverted on entry and again on return, the result for one piece of
// data can be passed as `crc` to continue with the next.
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

// PNG numbers and the zlib checksum have their highest byte first, unlike deflate's own bit order:
// 258 is written as 0, 0, 1, 2.
void bigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends length, type, body and checksum. The length counts the body alone, while the checksum
// covers type and body, which is why `start` is taken after the length has been written. `type`
// must have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    bigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    bigEndian(out, crc32(out.data() + start, out.size() - start));
}

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c. For 10, 20
// and 15 the estimate is 15, so c wins. On a tie a goes before b and b before c; the format fixes
// this order, and encoder and decoder must agree on it or the rows come back wrong.
std::uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}


// A literal byte (length 0) or a back-reference.
struct Token {
    std::uint16_t length = 0;
    // At most the window of 32768, which still fits into 16 bits; it means something only when
    // length is not 0.
    std::uint16_t distance = 0;
    std::uint8_t literal = 0;
};

// Greedy search over hash chains with one byte of look-ahead. head holds the newest position for
// each hash of three bytes and previous links every position to the one before it with the same
// hash. The result gives the first stream to beat and the model for the first cheapestParse, and
// is also the quick measure by which encodePng compares filters.
std::vector<Token> findMatches(const std::vector<std::uint8_t>& data)
{
    constexpr int window = 32768, minMatch = 3, maxMatch = 258, maxChain = 256;
    constexpr int hashSize = 1 << 15;
    std::vector<int> head(hashSize, -1), previous(data.size(), -1);
    const int size = static_cast<int>(data.size());
    // Reads three bytes, so callers first make sure that i + 3 does not pass the end. Different
    // triples can share a hash; longest() compares the bytes themselves, so a collision costs time
    // but gives no false match.
    auto hashAt = [&](int i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1); };
    auto insert = [&](int i) {
        if (i + minMatch > size)
            return;
        const int h = hashAt(i);
        previous[i] = head[h];
        head[h] = i;
    };
    // Returns the longest match for position i and sets `distance` when it finds one. The chain
    // runs from new to old, so the first candidate outside the window ends the search, and only a
    // strictly longer match replaces an earlier one, which keeps the nearest of equal length. The
    // result may be below 3 after a hash collision, so the caller checks it against minMatch.
    auto longest = [&](int i, int& distance) {
        int best = 0;
        if (i + minMatch > size)
            return 0;
        int candidate = head[hashAt(i)];
        const int limit = std::min(maxMatch, size - i);
        for (int chain = 0; candidate >= 0 && i - candidate <= window && chain < maxChain; ++chain) {
            int length = 0;
            // The compared stretch may run past position i itself. In a run of one byte, a
            // candidate one position back matches up to the limit; the decoder rebuilds such an
            // overlap by copying byte by byte.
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
            // Position i has to be in the chains by now, so that the search at i + 1 can find it
            // at distance 1. A position is entered only after its own search, since otherwise it
            // would find itself at distance 0.
            int nextDistance = 0;
            const int next = longest(i + 1, nextDistance);
            if (next > length) {
                // Only the literal is written here. The longer match at i + 1 is searched again in
                // the next pass and may itself give way to a still longer one behind it.
                tokens.push_back({0, 0, data[i]});
                ++i;
                continue;
            }
            tokens.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance), 0});
            // The bytes covered by the match are entered too, so that later matches can start
            // inside it. The loop begins at 1 because position i was entered above.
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

// Finds the last base not above the length, which must be at least 3 for the loop to end inside
// the table. Length 258 has its own symbol at index 28 without extra bits; 257 falls to index 27,
// as 227 plus 30.
int lengthSymbol(int length)
{
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    return l;
}

// Searches like lengthSymbol, for distances from 1 on; a distance of 0 would run off the front of
// the table.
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
        // Symbols with frequency 0 get no node and keep length 0, which means no code. The other
        // symbols each start as a group of their own.
        std::vector<int> lengths(n, 0);
        std::vector<std::pair<long, std::vector<int>>> nodes;
        for (int s = 0; s < n; ++s)
            if (frequencies[s] > 0)
                nodes.push_back({frequencies[s], {s}});
        if (nodes.empty())
            return lengths;
        // A lone symbol would end up with a code of no bits, as nothing gets merged, so it is
        // given one bit.
        if (nodes.size() == 1) {
            lengths[nodes[0].second[0]] = 1;
            return lengths;
        }
        // Joins the two rarest groups until one is left; each merge puts one more bit in front of
        // every symbol in both. Frequencies 5, 2 and 1 first join 1 with 2 and then that group
        // with 5, giving lengths 1, 2 and 2.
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
        // Halving draws the frequencies together, which makes the tree flatter, and the 1 added
        // keeps a used symbol from dropping to 0 and losing its code. 1000 becomes 501, while 1
        // and 2 stay as they are, so repeated rounds bring every used symbol down to 1 or 2.
        for (long& f : frequencies)
            if (f > 0)
                f = f / 2 + 1;
    }
}

// Canonical codes for the lengths, as deflate assigns them.
std::vector<unsigned> canonicalCodes(const std::vector<int>& lengths)
{
    // Only the lengths are sent, so the codes must follow from them alone: shorter codes come
    // first, and codes of equal length rise with the symbol. Lengths 2, 1, 3, 3 give 10, 0, 110
    // and 111. Lengths above 15 would fall outside these arrays.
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

// Writes the tokens from first up to, not including, last as one block with its own codes. It
// counts the symbols, turns the counts into code lengths, sends those lengths in compressed form
// and then the tokens. The block may end in the middle of a byte; the next one continues there.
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
    // Symbol 256 ends the block and occurs exactly once. Counting it gives it a code even in a
    // block without tokens, and keeps literalCount from falling below the 257 that the header
    // field can express.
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

    // The lengths of both tables through the code-length code, runs as repeats: symbol 16 repeats
    // the previous length 3 to 6 times, 17 and 18 write 3 to 10 and 11 to 138 zeros.
    std::vector<int> all(literalLengths.begin(), literalLengths.begin() + literalCount);
    all.insert(all.end(), distanceLengths.begin(), distanceLengths.begin() + distanceCount);
    struct LengthSymbol {
        int symbol;
        int extra;
    };
    // Both tables are treated as one list, so a run may cross from the literal lengths into the
    // distance lengths. Inflater::dynamic likewise reads one list and splits it afterwards.
    std::vector<LengthSymbol> runs;
    for (std::size_t k = 0; k < all.size();) {
        std::size_t run = 1;
        while (k + run < all.size() && all[k + run] == all[k])
            ++run;
        if (all[k] == 0 && run >= 3) {
            // The extra value is the count above the smallest one for the symbol. 200 zeros become
            // two symbols 18: 138 zeros with extra 127 and 62 zeros with extra 51.
            const int n = static_cast<int>(std::min<std::size_t>(run, 138));
            runs.push_back(n >= 11 ? LengthSymbol{18, n - 11} : LengthSymbol{17, n - 3});
            k += static_cast<std::size_t>(n);
        } else if (all[k] != 0 && run >= 4) {
            // The length has to be written once before symbol 16 can repeat it, so a run must be
            // at least 4 long to leave the smallest repeat of 3. Nine equal lengths become the
            // length, a repeat of 6 (extra 3), and two more that the next pass writes singly.
            runs.push_back({all[k], 0});
            const int n = static_cast<int>(std::min<std::size_t>(run - 1, 6));
            runs.push_back({16, n - 3});
            k += static_cast<std::size_t>(n) + 1;
        } else {
            runs.push_back({all[k], 0});
            ++k;
        }
    }
    std::vector<long> lengthFrequencies(19, 0);
    for (const LengthSymbol& r : runs)
        ++lengthFrequencies[r.symbol];
    const std::vector<int> lengthLengths = codeLengths(lengthFrequencies, 7);
    const std::vector<unsigned> lengthCodes = canonicalCodes(lengthLengths);
    // The format sends the code-length lengths in this order, with those most often unused towards
    // the end, so that trailing zeros can be dropped. At least four are sent, because the count is
    // stored less 4. These lengths have only 3 bits each, hence the limit of 7 above.
    static constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int orderCount = 19;
    while (orderCount > 4 && lengthLengths[order[orderCount - 1]] == 0)
        --orderCount;

    // Block header: the final flag, type 2 for codes of its own, and the three counts, each
    // reduced by its smallest value so that it fits its field.
    w.bits(final ? 1 : 0, 1);
    w.bits(2, 2);
    w.bits(literalCount - 257, 5);
    w.bits(distanceCount - 1, 5);
    w.bits(orderCount - 4, 4);
    for (int k = 0; k < orderCount; ++k)
        w.bits(lengthLengths[order[k]], 3);
    for (const LengthSymbol& r : runs) {
        w.code(lengthCodes[r.symbol], lengthLengths[r.symbol]);
        if (r.symbol >= 16)
            w.bits(static_cast<unsigned>(r.extra), r.symbol == 16 ? 2 : r.symbol == 17 ? 3 : 7);
    }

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
    // The reader has no token count and leaves the block only on this symbol.
    w.code(literalCodes[256], literalLengths[256]);
}

// The zlib stream of the tokens, in blocks of their own codes.
std::vector<std::uint8_t> deflateStream(const std::vector<std::uint8_t>& data, const std::vector<Token>& tokens)
{
    // Read as one 16-bit number these bytes are 30938, a multiple of 31, and the low half of the
    // first is 8; Inflater::run demands both.
    std::vector<std::uint8_t> out{0x78, 0xda};
    BitWriter w(out);
    constexpr std::size_t tokensPerBlock = 1 << 15;
    // The second condition lets an empty token list through once, so that even empty data gets a
    // final block.
    for (std::size_t first = 0; first < tokens.size() || first == 0; first += tokensPerBlock) {
        const std::size_t last = std::min(tokens.size(), first + tokensPerBlock);
        writeBlock(w, tokens, first, last, last == tokens.size());
        if (tokens.empty())
            break;
    }
    // The checksum starts on a whole byte, so the last partial one must be flushed before it.
    // `tokens` must expand to exactly `data`, as the checksum is taken from the data.
    w.finish();
    bigEndian(out, adler32(data));
    return out;
}

// For every position, the back-references worth considering: for each length that the nearest
// earlier match reaches, the nearest distance reaching it (lengths rising, distances rising).
struct MatchTable {
    // The steps of position i run from first[i] up to, not including, first[i + 1]; the extra
    // entry lets the last position be read the same way.
    std::vector<std::uint32_t> first;           // per position, into `steps`; one more at the end
    std::vector<std::pair<std::uint16_t, std::uint16_t>> steps; // (length, distance)
};

MatchTable allMatches(const std::vector<std::uint8_t>& data)
{
    constexpr int window = 32768, minMatch = 3, maxMatch = 258, maxChain = 1024;
    constexpr int hashSize = 1 << 16;
    const int size = static_cast<int>(data.size());
    std::vector<int> head(hashSize, -1), previous(data.size(), -1);
    auto hashAt = [&](int i) { return ((data[i] << 11) ^ (data[i + 1] << 5) ^ data[i + 2]) & (hashSize - 1); };
    MatchTable table;
    table.first.reserve(data.size() + 1);
    for (int i = 0; i < size; ++i) {
        table.first.push_back(static_cast<std::uint32_t>(table.steps.size()));
        // Fewer than three bytes are left, so there is neither a hash nor a match. The position
        // already has its entry in `first` and simply gets an empty range.
        if (i + minMatch > size)
            continue;
        const int h = hashAt(i);
        const int limit = std::min(maxMatch, size - i);
        // Starting one below the minimum lets the first match of three or more bytes count as an
        // improvement and keeps shorter ones out of the table.
        int best = minMatch - 1;
        int chain = 0;
        for (int candidate = head[h]; candidate >= 0 && i - candidate <= window && chain < maxChain;
             candidate = previous[candidate], ++chain) {
            // A candidate can only beat the best length if it also agrees at the byte just behind
            // it, so one comparison saves counting most of the hopeless ones. The index stays
            // inside the data, as the search stops once best reaches the limit.
            if (data[candidate + best] != data[i + best])
                continue;
            int length = 0;
            while (length < limit && data[candidate + length] == data[i + length])
                ++length;
            if (length > best) {
                best = length;
                table.steps.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(i - candidate)});
                if (length == limit)
                    break;
            }
        }
        // In a long run of one byte the chain holds nothing new; the nearest copies say it all.
        previous[i] = head[h];
        head[h] = i;
    }
    table.first.push_back(static_cast<std::uint32_t>(table.steps.size()));
    return table;
}

// The tokens of least cost in bits when each symbol costs what the tokens `model` make it cost.
std::vector<Token> cheapestParse(const std::vector<std::uint8_t>& data, const MatchTable& matches,
                                 const std::vector<Token>& model)
{
    constexpr int ShortLengths = 40, LongLengths = 8;
    std::vector<double> literalCost(286), distanceCost(30);
    {
        std::vector<double> lf(286, 0), df(30, 0);
        for (const Token& t : model) {
            if (t.length == 0) {
                ++lf[t.literal];
            } else {
                ++lf[257 + lengthSymbol(t.length)];
                ++df[distanceSymbol(t.distance)];
            }
        }
        // Counted once, as writeBlock does for a block. The costs come from one count over all
        // tokens while the real codes are made per block, so they are an estimate; zlibCompress
        // therefore judges each parse by the size of its finished stream.
        lf[256] = 1;
        auto costs = [](const std::vector<double>& f, std::vector<double>& cost) {
            double total = 0;
            for (double v : f)
                total += v;
            // A symbol's ideal code length is log2(total / frequency), fractions included. With a
            // total of 1024, a symbol seen once costs 10 bits and an unseen one 11 + 2 = 13: dear,
            // but still open to be chosen.
            for (std::size_t s = 0; s < f.size(); ++s)
                cost[s] = std::log2(total / (f[s] > 0 ? f[s] : 0.5)) + (f[s] > 0 ? 0 : 2);
        };
        costs(lf, literalCost);
        costs(df, distanceCost);
    }
    std::array<double, 259> lengthCost{};
    for (int l = 3; l <= 258; ++l) {
        const int symbol = lengthSymbol(l);
        lengthCost[l] = literalCost[257 + symbol] + lengthExtra[symbol];
    }
    const std::size_t n = data.size();
    // cost[i] is the least number of bits found for the first i bytes, and length[i] and
    // distance[i] describe the token that ends there, with length 0 for a literal. Every token
    // leads forward, so cost[i] is settled when the loop reaches i.
    std::vector<double> cost(n + 1, 1e300);
    std::vector<std::uint16_t> length(n + 1, 0), distance(n + 1, 0);
    cost[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double here = cost[i];
        if (here + literalCost[data[i]] < cost[i + 1]) {
            cost[i + 1] = here + literalCost[data[i]];
            length[i + 1] = 0;
        }
        // Each step covers only the lengths that the nearer steps before it could not reach. Steps
        // (5, 10) and (9, 400) try lengths 3 to 5 at distance 10 and 6 to 9 at distance 400.
        int shortest = 3;
        for (std::uint32_t k = matches.first[i]; k < matches.first[i + 1]; ++k) {
            const auto [reach, d] = matches.steps[k];
            const int symbol = distanceSymbol(d);
            const double toDistance = here + distanceCost[symbol] + distanceExtra[symbol];
            // Of a long match only its short and its longest lengths are tried: the ones between
            // rarely win, and trying them all costs most of the time on large pictures.
            for (int l = shortest; l <= reach; ++l) {
                // With a reach of 258, lengths 3 to 40 are tried and then 250 to 258. The jump
                // happens only when the loop arrives at exactly 41, so a step that begins above
                // that tries all its lengths.
                if (l == ShortLengths + 1 && reach - LongLengths > l)
                    l = reach - LongLengths;
                const double c = toDistance + lengthCost[l];
                if (c < cost[i + l]) {
                    cost[i + l] = c;
                    length[i + l] = static_cast<std::uint16_t>(l);
                    distance[i + l] = d;
                }
            }
            shortest = reach + 1;
        }
    }
    std::vector<Token> tokens;
    // The choices are stored at the end of each token, so the path can only be followed from the
    // last byte back to the first, which yields the tokens in reverse.
    for (std::size_t i = n; i > 0;) {
        if (length[i] == 0) {
            tokens.push_back({0, 0, data[i - 1]});
            --i;
        } else {
            tokens.push_back({length[i], distance[i], 0});
            i -= length[i];
        }
    }
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

// Reads a zlib stream back (stored, fixed and dynamic blocks); throws on anything malformed.
class Inflater {
public:
    explicit Inflater(const std::vector<std::uint8_t>& in) : in_(in) {}

    // Works through the blocks until one carries the final flag. The result is moved out and the
    // read position is not reset, so an Inflater serves for one call; the input vector must
    // outlive it, as only a reference is kept.
    std::vector<std::uint8_t> run()
    {
        if (in_.size() < 6 || (in_[0] & 0x0f) != 8 || ((in_[0] << 8) | in_[1]) % 31 != 0)
            throw std::runtime_error("PNG: not a zlib stream");
        at_ = 2;
        for (bool last = false; !last;) {
            last = bits(1);
            const unsigned type = bits(2);
            if (type == 0) {
                // A stored block begins at the next whole byte. The rest of the current byte is
                // dropped, and at_ already points behind it.
                bitCount_ = 0;
                if (at_ + 4 > in_.size())
                    throw std::runtime_error("PNG: cut off");
                const unsigned length = in_[at_] | (in_[at_ + 1] << 8);
                at_ += 4;
                if (at_ + length > in_.size())
                    throw std::runtime_error("PNG: cut off");
                out_.insert(out_.end(), in_.begin() + static_cast<long>(at_), in_.begin() + static_cast<long>(at_ + length));
                at_ += length;
            } else if (type == 1) {
                // The fixed codes are given by their lengths alone. Symbols 286 and 287 take part
                // so that the other codes come out right, but they stand for no length, and
                // codes() rejects them.
                std::vector<int> lengths(288);
                for (int k = 0; k < 288; ++k)
                    lengths[k] = k < 144 ? 8 : k < 256 ? 9 : k < 280 ? 7 : 8;
                codes(Huffman(lengths), Huffman(std::vector<int>(30, 5)));
            } else if (type == 2) {
                dynamic();
            } else {
                throw std::runtime_error("PNG: bad block");
            }
        }
        return std::move(out_);
    }

private:
    // A canonical code as two tables: how many codes each length has, and the symbols sorted by
    // length and then by value. Lengths 2, 1, 3, 3 give counts 1, 1, 2 and the symbols 1, 0, 2, 3.
    // Lengths must not exceed 15.
    struct Huffman {
        std::array<int, 16> count{};
        std::vector<int> symbols;
        explicit Huffman(const std::vector<int>& lengths)
        {
            for (int l : lengths)
                ++count[l];
            // Length 0 marks an unused symbol; it must not count as a code.
            count[0] = 0;
            std::array<int, 16> offset{};
            for (int l = 1; l < 15; ++l)
                offset[l + 1] = offset[l] + count[l];
            symbols.resize(lengths.size());
            for (std::size_t s = 0; s < lengths.size(); ++s)
                if (lengths[s])
                    symbols[offset[lengths[s]]++] = static_cast<int>(s);
        }
    };

    unsigned bits(int n)
    {
        unsigned value = 0;
        for (int i = 0; i < n; ++i) {
            if (bitCount_ == 0) {
                if (at_ >= in_.size())
                    throw std::runtime_error("PNG: cut off");
                byte_ = in_[at_++];
                bitCount_ = 8;
            }
            value |= (byte_ & 1u) << i;
            byte_ >>= 1;
            --bitCount_;
        }
        return value;
    }

    // Reads a bit at a time and compares with the range of codes of the current length: `first` is
    // the smallest of them and `index` the place of its symbol. With lengths 2, 1, 3, 3 the bits
    // 1, 1, 0 pass lengths 1 and 2; at length 3 the code is 6, first is 6 and index is 2, which
    // gives symbol 2.
    int decode(const Huffman& h)
    {
        int code = 0, first = 0, index = 0;
        for (int l = 1; l < 16; ++l) {
            code |= static_cast<int>(bits(1));
            const int count = h.count[l];
            if (code - count < first)
                return h.symbols[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw std::runtime_error("PNG: bad code");
    }

    // Reverses the header that writeBlock writes: the code for the lengths first, then the lengths
    // of both tables as one list, which is split at `literals`.
    void dynamic()
    {
        const int literals = static_cast<int>(bits(5)) + 257, distances = static_cast<int>(bits(5)) + 1;
        const int lengthCount = static_cast<int>(bits(4)) + 4;
        static constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::vector<int> lengthLengths(19, 0);
        for (int k = 0; k < lengthCount; ++k)
            lengthLengths[order[k]] = static_cast<int>(bits(3));
        const Huffman lengthCode(lengthLengths);
        std::vector<int> lengths;
        while (static_cast<int>(lengths.size()) < literals + distances) {
            const int symbol = decode(lengthCode);
            if (symbol < 16) {
                lengths.push_back(symbol);
                continue;
            }
            int repeat = 0, value = 0;
            if (symbol == 16) {
                if (lengths.empty())
                    throw std::runtime_error("PNG: bad lengths");
                value = lengths.back();
                repeat = 3 + static_cast<int>(bits(2));
            } else {
                repeat = symbol == 17 ? 3 + static_cast<int>(bits(3)) : 11 + static_cast<int>(bits(7));
            }
            lengths.insert(lengths.end(), repeat, value);
        }
        // A repeat may run past the announced number of lengths, which the loop condition notices
        // only afterwards.
        if (static_cast<int>(lengths.size()) > literals + distances)
            throw std::runtime_error("PNG: bad lengths");
        codes(Huffman({lengths.begin(), lengths.begin() + literals}), Huffman({lengths.begin() + literals, lengths.end()}));
    }

    void codes(const Huffman& literal, const Huffman& distance)
    {
        for (;;) {
            const int symbol = decode(literal);
            if (symbol < 256) {
                out_.push_back(static_cast<std::uint8_t>(symbol));
            } else if (symbol == 256) {
                return;
            } else {
                const int l = symbol - 257;
                if (l >= 29)
                    throw std::runtime_error("PNG: bad length");
                const int length = lengthBase[l] + static_cast<int>(bits(lengthExtra[l]));
                const int d = decode(distance);
                if (d >= 30)
                    throw std::runtime_error("PNG: bad distance");
                const std::size_t back = static_cast<std::size_t>(distanceBase[d]) + bits(distanceExtra[d]);
                // A reference may not reach back before the first byte produced. The window spans
                // the whole output, across block borders.
                if (back > out_.size())
                    throw std::runtime_error("PNG: bad distance");
                // Copied byte by byte because the source may overlap what is being written: with
                // back = 1 and length = 5 the last byte is repeated five times.
                for (int k = 0; k < length; ++k)
                    out_.push_back(out_[out_.size() - back]);
            }
        }
    }

    const std::vector<std::uint8_t>& in_;
    std::vector<std::uint8_t> out_;
    std::size_t at_ = 0;
    unsigned byte_ = 0;
    int bitCount_ = 0;
};

std::uint32_t readBigEndian(const std::vector<std::uint8_t>& data, std::size_t at)
{
    return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) | (std::uint32_t(data[at + 2]) << 8) | data[at + 3];
}

} // namespace

// Looks at every fourth byte, the alpha value; a picture without pixels counts as opaque.
bool RgbaPicture::opaque() const
{
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255)
            return false;
    return true;
}

// The smallest stream seen is kept in `best`, so the result is never longer than that of the first
// parse. Each round takes its costs from the tokens of the round before, while the match table
// depends on the data alone and is built once.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data)
{
    // A first parse with lazy matching, then parses that find the cheapest tokens under the codes
    // the previous one gave, as long as the stream gets noticeably shorter.
    std::vector<Token> tokens = findMatches(data);
    std::vector<std::uint8_t> best = deflateStream(data, tokens);
    // For so few bytes the first parse is taken as it is.
    if (data.size() < 16)
        return best;
    const MatchTable matches = allMatches(data);
    for (int round = 0; round < 12; ++round) {
        tokens = cheapestParse(data, matches, tokens);
        std::vector<std::uint8_t> out = deflateStream(data, tokens);
        if (out.size() >= best.size())
            break;
        // A round that gains less than a thousandth is the last one worth its time.
        const bool last = out.size() * 1000 > best.size() * 999;
        best = std::move(out);
        if (last)
            break;
    }
    return best;
}

std::vector<std::uint8_t> encodePng(const RgbaPicture& picture)
{
    // Up to 256 colours go as a palette (as most of the bitmaps are), otherwise RGB or RGBA.
    std::map<std::uint32_t, int> palette;
    // The loop stops at the 257th colour, which is enough to rule the palette out. Alpha is part
    // of the key, so one colour at two opacities takes two entries. The indices stay 0 until the
    // order is settled below.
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
        // The position in `colours` becomes the palette index. trns gets an alpha value only for
        // the leading entries that are not opaque; readers take 255 for the entries past its end,
        // as decodePng does.
        for (std::size_t k = 0; k < colours.size(); ++k) {
            palette[colours[k]] = static_cast<int>(k);
            plte.insert(plte.end(), {std::uint8_t(colours[k] >> 24), std::uint8_t(colours[k] >> 16), std::uint8_t(colours[k] >> 8)});
            if ((colours[k] & 0xff) != 0xff)
                trns.push_back(std::uint8_t(colours[k]));
        }
    }

    std::vector<std::vector<std::uint8_t>> lines(picture.height, std::vector<std::uint8_t>(stride));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            if (indexed)
                lines[y][x] = static_cast<std::uint8_t>(palette[(std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]]);
            else
                for (int c = 0; c < channels; ++c)
                    lines[y][x * channels + c] = p[c];
        }
    // One filter for every row (0 to 4), or for each row the one that leaves the smallest sum of
    // magnitudes (5); whichever compresses best at a quick try is compressed thoroughly.
    auto filtered = [&](int strategy) {
        std::vector<std::uint8_t> raw;
        std::vector<std::uint8_t> above(stride, 0), trial(stride), best(stride);
        for (const std::vector<std::uint8_t>& line : lines) {
            long bestSum = -1;
            int bestFilter = 0;
            for (int filter = strategy == 5 ? 0 : strategy; filter <= (strategy == 5 ? 4 : strategy); ++filter) {
                long sum = 0;
                for (std::size_t k = 0; k < stride; ++k) {
                    // The left neighbour is the same channel of the previous pixel, hence
                    // `channels` bytes back. Outside the picture the neighbours count as 0.
                    const int a = k >= static_cast<std::size_t>(channels) ? line[k - channels] : 0;
                    const int b = above[k];
                    const int c = k >= static_cast<std::size_t>(channels) ? above[k - channels] : 0;
                    const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : paeth(a, b, c);
                    // The difference wraps at 256 and loses nothing: 10 less a prediction of 250
                    // is stored as 16, and 16 + 250 gives 10 again. For the sum it is read as
                    // signed, so that 250 counts as 6, a small step down.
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
            // The prediction for the next row uses the original bytes and not the filtered ones,
            // since the decoder has those restored by then.
            above = line;
        }
        return raw;
    };
    std::vector<std::uint8_t> raw;
    std::size_t quickest = 0;
    for (int strategy = 0; strategy <= 5; ++strategy) {
        std::vector<std::uint8_t> candidate = filtered(strategy);
        // Only the fast parse is run for each of the six strategies; the slow search of
        // zlibCompress is spent on the winner. On equal sizes the earlier strategy stays.
        const std::size_t size = deflateStream(candidate, findMatches(candidate)).size();
        if (raw.empty() || size < quickest) {
            quickest = size;
            raw = std::move(candidate);
        }
    }

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    bigEndian(header, static_cast<std::uint32_t>(picture.width));
    bigEndian(header, static_cast<std::uint32_t>(picture.height));
    // Eight bits per channel; the colour type is 3 for a palette, 2 for RGB and 6 for RGBA,
    // followed by zeros for compression, filter method and no interlacing.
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

// Reads the chunks, unpacks the image data, undoes the row filters and expands every colour type
// to RGBA. Beyond what encodePng writes it also takes grey pictures, with or without alpha.
RgbaPicture decodePng(const std::vector<std::uint8_t>& file)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        throw std::runtime_error("PNG: no signature");
    RgbaPicture picture;
    int colourType = -1;
    std::vector<std::uint8_t> compressed, plte, trns;
    // A chunk takes 12 bytes besides its body: 4 each for length, type and checksum. Types not
    // named below are skipped by their length.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = readBigEndian(file, at);
        if (at + 12 + length > file.size())
            throw std::runtime_error("PNG: cut off");
        const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        const auto body = file.begin() + static_cast<long>(at) + 8;
        if (type == "IHDR" && length >= 13) {
            picture.width = static_cast<int>(readBigEndian(file, at + 8));
            picture.height = static_cast<int>(readBigEndian(file, at + 12));
            colourType = file[at + 17];
            // The bounds on the size also keep the later products small: 8192 by 8192 pixels at 4
            // bytes are 256 MiB.
            if (file[at + 16] != 8 || file[at + 20] != 0 || picture.width <= 0 || picture.height <= 0 ||
                picture.width > 8192 || picture.height > 8192)
                throw std::runtime_error("PNG: only 8 bits per channel without interlacing");
        } else if (type == "PLTE") {
            plte.assign(body, body + length);
        } else if (type == "tRNS") {
            trns.assign(body, body + length);
        } else if (type == "IDAT") {
            // The compressed stream may be spread over several of these chunks, cut at any byte,
            // so their bodies are joined before anything is unpacked.
            compressed.insert(compressed.end(), body, body + length);
        }
        at += 12 + length;
    }
    // Without a usable header the type is still -1, which gives 0 channels and is refused here
    // before the sizes are used.
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2 : colourType == 6 ? 4 : 0;
    if (channels == 0)
        throw std::runtime_error("PNG: unknown colour type");
    const std::vector<std::uint8_t> raw = Inflater(compressed).run();
    const std::size_t stride = static_cast<std::size_t>(picture.width) * channels;
    // Each row has its filter byte in front of the stride; bytes beyond the last row are ignored.
    if (raw.size() < (stride + 1) * picture.height)
        throw std::runtime_error("PNG: too few rows");
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    std::vector<std::uint8_t> line(stride), above(stride, 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = &raw[y * (stride + 1)];
        const int filter = row[0];
        for (std::size_t k = 0; k < stride; ++k) {
            // line is rebuilt in place from left to right, so the byte to the left already belongs
            // to this row, while above still holds the finished row before it.
            const int a = k >= static_cast<std::size_t>(channels) ? line[k - channels] : 0;
            const int b = above[k];
            const int c = k >= static_cast<std::size_t>(channels) ? above[k - channels] : 0;
            // Real predictions lie between 0 and 255, so -1 is free to mark an unknown filter
            // number.
            const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : -1;
            if (predictor < 0)
                throw std::runtime_error("PNG: bad filter");
            line[k] = static_cast<std::uint8_t>(row[1 + k] + predictor);
        }
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            const std::uint8_t* v = &line[static_cast<std::size_t>(x) * channels];
            // Palette pictures have one channel as grey ones do, so they must be picked out before
            // the test on the number of channels.
            if (colourType == 3) {
                // All three bytes of the entry must exist: index 5 needs a palette of at least 18
                // bytes.
                if (3u * v[0] + 2 >= plte.size())
                    throw std::runtime_error("PNG: colour outside the palette");
                p[0] = plte[3 * v[0]];
                p[1] = plte[3 * v[0] + 1];
                p[2] = plte[3 * v[0] + 2];
                p[3] = v[0] < trns.size() ? trns[v[0]] : 255;
            } else if (channels <= 2) {
                p[0] = p[1] = p[2] = v[0];
                p[3] = channels == 2 ? v[1] : 255;
            } else {
                p[0] = v[0];
                p[1] = v[1];
                p[2] = v[2];
                p[3] = channels == 4 ? v[3] : 255;
            }
        }
        above = line;
    }
    return picture;
}
