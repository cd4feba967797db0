// Reads the uncompressed Windows bitmaps the game's pictures are stored as.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "web/pictures/png.h"

// 1, 4, 8 or 24 bits per pixel, without compression, bottom-up or top-down; anything else
// throws std::runtime_error.
RgbaPicture decodeBmp(const std::vector<std::uint8_t>& file);

// The picture stretched to width × height the way the desktop stretches a picture control: each
// pixel takes the source pixel under its centre.
RgbaPicture stretched(const RgbaPicture& picture, int width, int height);

// Leaves out every pixel of the bottom-left pixel's colour, as the desktop's transparent pictures do.
RgbaPicture withTransparentKey(RgbaPicture picture);
