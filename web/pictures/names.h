// The file names of the web edition's pictures, shared by the tool that writes them and the page
// that shows them.
#pragma once

#include <string>

// "board.bmp" -> "board"
inline std::string pictureStem(const std::string& bitmapName)
{
    const std::string base = bitmapName.substr(bitmapName.find_last_of('/') + 1);
    return base.substr(0, base.rfind('.'));
}

// The PNG of the bitmap's pixels: keyed without the bottom-left pixel's colour; stretched to a
// control's size as the desktop stretches it (width and height 0: as it is).
inline std::string pictureFile(const std::string& stem, bool keyed, int width = 0, int height = 0)
{
    std::string name = stem;
    if (keyed)
        name += "-key";
    if (width > 0 && height > 0)
        name += "-" + std::to_string(width) + "x" + std::to_string(height);
    return name + ".png";
}
