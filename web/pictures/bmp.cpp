// Bitmap decoding and the transparent key of the bottom-left pixel.
#include "web/pictures/bmp.h"

namespace {

// Turns the bytes of an uncompressed bitmap into RGBA pixels, top row first, and offers two steps
// on the result: stretching and keying out a colour. decodeBmp reads header fields and palette
// entries through this bounds-checked little-endian reader, but takes pixel data directly after
// one check of the whole area. Input it cannot decode ends in std::runtime_error, never in a
// partial picture.
std::uint32_t little(const std::vector<std::uint8_t>& f, std::size_t at, int bytes)
{
    if (at + bytes > f.size())
        throw std::runtime_error("bitmap too short");
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | f[at + i];
    return v;
}

} // namespace

RgbaPicture decodeBmp(const std::vector<std::uint8_t>& f)
{
    // 54 bytes are the 14-byte file header and a 40-byte info header, which hold all the fields
    // read below.
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M')
        throw std::runtime_error("not a bitmap");
    const std::uint32_t dataOffset = little(f, 10, 4);
    const std::uint32_t headerSize = little(f, 14, 4);
    const int width = static_cast<std::int32_t>(little(f, 18, 4));
    const int rawHeight = static_cast<std::int32_t>(little(f, 22, 4));
    const int bits = static_cast<int>(little(f, 28, 2));
    const std::uint32_t compression = little(f, 30, 4);
    std::uint32_t colours = little(f, 46, 4);
    // The size limits also keep the negation of rawHeight and the later size products from
    // overflowing.
    if (compression != 0 || width <= 0 || rawHeight == 0 || width > 16384 || rawHeight > 16384 || rawHeight < -16384 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        throw std::runtime_error("unsupported bitmap");
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // A count of 0 in the header stands for the full palette, 256 colours at 8 bits.
    if (bits <= 8 && colours == 0)
        colours = 1u << bits;
    const std::size_t paletteAt = 14 + headerSize;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (120 +
    // 31) / 32 * 4 gives 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The loops below index f without further checks for pixel data and rely on this one.
    if (dataOffset + stride * height > f.size())
        throw std::runtime_error("bitmap too short");

    RgbaPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = dataOffset + stride * (bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t b, g, r;
            if (bits == 24) {
                b = f[row + x * 3];
                g = f[row + x * 3 + 1];
                r = f[row + x * 3 + 2];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12,
                // so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
                const unsigned index = (f[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours)
                    throw std::runtime_error("colour index outside the palette");
                const std::size_t p = paletteAt + index * 4;
                // Palette entries are four bytes apart, blue first. The palette's extent was not
                // checked before, so little does it here.
                const std::uint32_t bgr = little(f, p, 3);
                b = static_cast<std::uint8_t>(bgr);
                g = static_cast<std::uint8_t>(bgr >> 8);
                r = static_cast<std::uint8_t>(bgr >> 16);
            }
            std::uint8_t* out = &picture.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = 255;
        }
    }
    return picture;
}

RgbaPicture stretched(const RgbaPicture& picture, int width, int height)
{
    RgbaPicture out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        // Works in half pixels to hit the centre: from 4 rows to 2, y = 0 takes row 1 and y = 1
        // takes row 3. The result stays below picture.height.
        const int sy = static_cast<int>((2L * y + 1) * picture.height / (2L * height));
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>((2L * x + 1) * picture.width / (2L * width));
            for (int c = 0; c < 4; ++c)
                out.pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    picture.pixels[(static_cast<std::size_t>(sy) * picture.width + sx) * 4 + c];
        }
    }
    return out;
}

RgbaPicture withTransparentKey(RgbaPicture picture)
{
    const std::size_t keyAt = static_cast<std::size_t>(picture.height - 1) * picture.width * 4;
    // Copied out before the loop, which clears the key pixel itself along with all others of its
    // colour, wherever they lie. The picture must have at least one pixel.
    const std::uint8_t key[3] = {picture.pixels[keyAt], picture.pixels[keyAt + 1], picture.pixels[keyAt + 2]};
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
        if (picture.pixels[i] == key[0] && picture.pixels[i + 1] == key[1] && picture.pixels[i + 2] == key[2])
            picture.pixels[i] = picture.pixels[i + 1] = picture.pixels[i + 2] = picture.pixels[i + 3] = 0;
    return picture;
}
