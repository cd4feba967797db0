// Writes pictures as PNG files, compressed with a deflate of our own (no zlib in the web toolchain),
// and reads them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rows of red, green, blue and alpha bytes, top row first.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4
    bool opaque() const;
};

// The complete PNG file: a palette for up to 256 colours, else RGB when every pixel is opaque, else RGBA.
std::vector<std::uint8_t> encodePng(const RgbaPicture& picture);

// The picture in a PNG file of 8 bits per channel, not interlaced; throws std::runtime_error on
// anything else or anything malformed.
RgbaPicture decodePng(const std::vector<std::uint8_t>& file);

// The zlib stream of `data` (deflate with the cheapest back-references found and Huffman codes made for each block).
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data);
