// The program's pictures from its own resources, at the scale of the screen: the 1× bitmaps at
// 100 %, the 2× pictures at 200 %, and the 2× pictures scaled smoothly in between.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Pixels as 32-bit premultiplied BGRA, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    bool empty() const { return width <= 0 || height <= 0; }
};

// The picture of `file` ("board.bmp") as the program carries it: its 1× bitmap and, for scales
// above 100 %, its 2× picture, at `dpi`. A transparent picture leaves out the colour of its
// bottom-left pixel (the 2× pictures carry that as their alpha). Empty if there is none.
// `targetWidth`/`targetHeight` (logical pixels, 0 for the picture's own size) stretch it.
Pixels loadPicture(const std::string& file, bool transparent, int dpi, int targetWidth = 0, int targetHeight = 0);

// The digit strip at `dpi`: every one of its 11 cells scaled on its own to the cell's size there,
// so that no cell takes a column of its neighbour.
Pixels loadDigitStrip(const std::string& file, int dpi);

// The logical size of a picture: that of its 1× bitmap.
SIZE pictureSize(const std::string& file);

// Pictures once loaded at one scale; cleared when the scale changes.
class PictureCache {
public:
    const Pixels& get(const std::string& file, bool transparent, int dpi, int targetWidth = 0, int targetHeight = 0);
    const Pixels& strip(const std::string& file, int dpi);
    void clear() { cache_.clear(); }

private:
    std::map<std::string, Pixels> cache_;
};

// A 32-bit drawing surface that GDI draws on and the pictures are blended into.
class Surface {
public:
    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Makes the surface `width` × `height` device pixels, compatible with `reference`.
    void resize(HDC reference, int width, int height);
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `window` through the surface, so nothing flickers: `draw` fills the whole client area
    // in the surface, then the part the system asked for goes to the screen.
    void paint(HWND window, const std::function<void(HDC dc, const RECT& client)>& draw);

    // Blends `picture` with its top-left at (x, y), drawing only inside `clip`.
    void draw(const Pixels& picture, int x, int y, const RECT& clip);
    // Copies the cell (sx, sy, w, h) of `picture` to (x, y) pixel for pixel, only inside `clip`.
    void copyCell(const Pixels& picture, int sx, int sy, int w, int h, int x, int y, const RECT& clip);

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The resource name of a picture file: "board.bmp" -> "BOARD"; in English the English one
// ("IGGUT_EN") where the program carries one.
std::wstring pictureResourceName(const std::string& file);
