// Loading, scaling and blending the pictures the program carries.
#include "windows/pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cctype>

#include "common/digitcells.h"
#include "windows/dpi.h"
#include "windows/language.h"

namespace {

// A COM interface pointer released at the end of its scope.
template <typename T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (p_)
            p_->Release();
    }
    // A copy would release the same interface a second time.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For the call that creates the object. It overwrites the pointer without releasing it, so it
    // is meant for a holder that is still empty.
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

IWICImagingFactory* imagingFactory()
{
    // Made at the first call and kept until the program ends. A failure is kept as well: null is
    // then returned every time, loadPng() gives an empty picture and scaledTo() hands back its
    // input unscaled.
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* made = nullptr;
        // COM has to be initialised on this thread before CoCreateInstance. The result is not
        // needed: where COM is already initialised, the creation below works all the same.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return factory;
}

std::string upper(std::string text)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 could be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Widens byte by byte, which is right for ASCII only; widen() is the one for UTF-8.
std::wstring wide(const std::string& ascii)
{
    return {ascii.begin(), ascii.end()};
}

bool hasResource(const std::wstring& name, LPCWSTR type)
{
    return FindResourceW(GetModuleHandleW(nullptr), name.c_str(), type) != nullptr;
}

// The 1× bitmap as pixels, opaque; the transparent colour left out where asked.
Pixels loadBitmap(const std::wstring& name, bool transparent)
{
    Pixels out;
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return out;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for rows from top to bottom, the order in which all the index
    // calculations here expect them.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    out.width = info.bmWidth;
    out.height = info.bmHeight;
    out.data.resize(static_cast<std::size_t>(out.width) * out.height);
    HDC screen = GetDC(nullptr);
    // Converts whatever colour depth the bitmap has to 32 bits and returns the number of rows
    // copied; anything but the full height counts as a failed load.
    const int lines = GetDIBits(screen, bitmap, 0, info.bmHeight, out.data.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    if (lines != info.bmHeight)
        return {};
    // The transparent colour is that of the bottom left pixel: in a picture of 10 × 5 it is
    // data[40]. Every pixel of that colour is left out, inside the picture too, not just around
    // its edge.
    const std::uint32_t key = out.data[static_cast<std::size_t>(out.height - 1) * out.width] & 0xffffffu;
    for (std::uint32_t& pixel : out.data) {
        // The top byte from GetDIBits is no usable alpha, so it is cleared and set here: 0 for a
        // pixel left out, 255 for the others. Both are valid premultiplied values, so the result
        // can go to WIC and to Surface::draw() as it is.
        pixel &= 0xffffffu;
        pixel = transparent && pixel == key ? 0u : pixel | 0xff000000u;
    }
    return out;
}

Pixels fromSource(IWICBitmapSource* source)
{
    Pixels out;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0)
        return out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.data.resize(static_cast<std::size_t>(width) * height);
    // The rows lie without padding, 4 bytes a pixel: 3 × 2 pixels have a stride of 12 and take 24
    // bytes. The source must therefore already deliver 32-bit pixels.
    if (FAILED(source->CopyPixels(nullptr, width * 4, width * height * 4, reinterpret_cast<BYTE*>(out.data.data()))))
        return {};
    return out;
}

// The 2× picture, a PNG resource, decoded to premultiplied pixels.
Pixels loadPng(const std::wstring& name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), L"PNG");
    IWICImagingFactory* factory = imagingFactory();
    if (!found || !factory)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    // Resource memory stays valid as long as the module is loaded and is not freed. The stream
    // reads from it directly.
    auto* bytes = static_cast<BYTE*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    // Each step needs the object made by the one before: stream, decoder, frame, converter. The ||
    // stops at the first failure, so no later call goes through a null pointer.
    if (!bytes || FAILED(factory->CreateStream(stream.out())) || FAILED(stream->InitializeFromMemory(bytes, size))
        || FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out()))
        || FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out()))
        || FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)))
        return {};
    // The pixels are copied out here, while the holders above still keep the whole decoding chain
    // alive.
    return fromSource(converter.get());
}

// The picture scaled to width × height: smoothly, or by repeating and dropping pixels, as a
// stretched picture has always been drawn at 100 %.
Pixels scaledTo(const Pixels& picture, int width, int height, bool smooth = true)
{
    if (picture.width == width && picture.height == height)
        return picture;
    IWICImagingFactory* factory = imagingFactory();
    Com<IWICBitmap> bitmap;
    Com<IWICBitmapScaler> scaler;
    // Every failure gives back the picture in its old size, so a caller must not rely on getting
    // width × height. The const_cast is there only because WIC takes a non-const pointer; the
    // picture is not changed.
    if (!factory || picture.empty() || width <= 0 || height <= 0
        || FAILED(factory->CreateBitmapFromMemory(picture.width, picture.height, GUID_WICPixelFormat32bppPBGRA,
                                                  picture.width * 4, picture.width * picture.height * 4,
                                                  reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.data.data())),
                                                  bitmap.out()))
        || FAILED(factory->CreateBitmapScaler(scaler.out()))
        || FAILED(scaler->Initialize(bitmap.get(), width, height,
                                     smooth ? WICBitmapInterpolationModeFant : WICBitmapInterpolationModeNearestNeighbor)))
        return picture;
    Pixels out = fromSource(scaler.get());
    return out.empty() ? picture : out;
}

} // namespace

// Turns a file name into a resource name: "info.bmp" becomes "INFO", or "INFO_EN" when the program
// runs in English and such a bitmap exists. The PNG is looked up under the same name, so an
// English bitmap without its own PNG is enlarged from itself and never mixed with the German PNG.
std::wstring pictureResourceName(const std::string& file)
{
    const std::string stem = upper(file.substr(0, file.rfind('.')));
    if (programLanguage() == Language::English && hasResource(wide(stem + "_EN"), RT_BITMAP))
        return wide(stem + "_EN");
    return wide(stem);
}

// The size of the 1× bitmap in the program's language, before any scaling; 0 × 0 where it cannot
// be loaded.
SIZE pictureSize(const std::string& file)
{
    const Pixels picture = loadBitmap(pictureResourceName(file), false);
    return {picture.width, picture.height};
}

Pixels loadPicture(const std::string& file, bool transparent, int dpi, int targetWidth, int targetHeight)
{
    const std::wstring name = pictureResourceName(file);
    Pixels base = loadBitmap(name, transparent);
    if (base.empty())
        return base;
    // Target sizes are given unscaled, like the bitmap's own, and are scaled by dpi below. Zero or
    // less means the bitmap's own size, for each direction by itself.
    const int logicalWidth = targetWidth > 0 ? targetWidth : base.width;
    const int logicalHeight = targetHeight > 0 ? targetHeight : base.height;
    const int width = scaled(logicalWidth, dpi);
    const int height = scaled(logicalHeight, dpi);
    // Up to LayoutDpi the bitmap is enough. At exactly LayoutDpi it changes size only where a
    // target asks for it, and then without smoothing.
    if (dpi <= LayoutDpi)
        return scaledTo(base, width, height, dpi < LayoutDpi);
    Pixels doubled = loadPng(name);
    if (doubled.empty())
        return scaledTo(base, width, height);
    if (!transparent) {
        // An opaque picture shows its background where the finer picture leaves it out.
        const std::uint32_t background = base.data[static_cast<std::size_t>(base.height - 1) * base.width];
        for (std::uint32_t& pixel : doubled.data) {
            // Blends the premultiplied pixel over the background, with +127 to round to the
            // nearest. With alpha 128, a channel of 64 and a background of 255, keep is 127 and
            // the result is 64 + (255 * 127 + 127) / 255 = 64 + 127 = 191.
            const std::uint32_t keep = 255 - (pixel >> 24);
            std::uint32_t result = 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8)
                result |= std::min<std::uint32_t>(((pixel >> shift) & 0xff) + (((background >> shift) & 0xff) * keep + 127) / 255, 255)
                          << shift;
            pixel = result;
        }
    }
    return scaledTo(doubled, width, height);
}

Pixels loadDigitStrip(const std::string& file, int dpi)
{
    const std::wstring name = pictureResourceName(file);
    const Pixels base = loadBitmap(name, false);
    const DigitCellSize logical = digitCellSize(base.width, base.height);
    // The check for an empty strip comes after digitCellSize(), which therefore also gets 0 × 0.
    // At LayoutDpi the strip is used as it is.
    if (base.empty() || logical.width <= 0 || dpi == LayoutDpi)
        return base;
    Pixels source = dpi > LayoutDpi ? loadPng(name) : Pixels{};
    if (source.empty())
        source = base;
    const DigitCellSize from = digitCellSize(source.width, source.height);
    // The cell is scaled, not the strip, so each cell starts at an exact multiple of cellWidth.
    // Scaling the whole strip could round the borders to other places and would blend neighbouring
    // cells into each other.
    const int cellWidth = scaled(logical.width, dpi);
    const int cellHeight = scaled(logical.height, dpi);
    Pixels strip;
    strip.width = cellWidth * digitStripCells;
    strip.height = cellHeight;
    // Opaque black to begin with, which remains wherever a scaled cell comes out smaller than
    // asked.
    strip.data.assign(static_cast<std::size_t>(strip.width) * strip.height, 0xff000000u);
    for (int cell = 0; cell < digitStripCells; ++cell) {
        Pixels one;
        one.width = from.width;
        one.height = from.height;
        // Cuts one cell out of the source: with cells 13 wide, cell 2 starts at column 26.
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x)
                one.data.push_back(source.data[static_cast<std::size_t>(y) * source.width + cell * from.width + x]);
        const Pixels scaledCell = scaledTo(one, cellWidth, cellHeight);
        // Bounded by both sizes, because scaledTo() returns the cell unscaled when it fails.
        for (int y = 0; y < cellHeight && y < scaledCell.height; ++y)
            for (int x = 0; x < cellWidth && x < scaledCell.width; ++x)
                strip.data[static_cast<std::size_t>(y) * strip.width + cell * cellWidth + x] =
                    scaledCell.data[static_cast<std::size_t>(y) * scaledCell.width + x];
    }
    return strip;
}

const Pixels& PictureCache::get(const std::string& file, bool transparent, int dpi, int targetWidth, int targetHeight)
{
    // For example "info.bmp/o0x0". The dpi is not part of the key, so an entry found here has the
    // dpi it was first loaded with.
    const std::string key = file + (transparent ? "/t" : "/o") + std::to_string(targetWidth) + "x" + std::to_string(targetHeight);
    auto found = cache_.find(key);
    // An empty picture from a failed load is stored too, so the load is not repeated at each
    // paint.
    if (found == cache_.end())
        found = cache_.emplace(key, loadPicture(file, transparent, dpi, targetWidth, targetHeight)).first;
    return found->second;
}

const Pixels& PictureCache::strip(const std::string& file, int dpi)
{
    // The ending keeps strips apart from the "/t" and "/o" pictures of the same file, which lie in
    // the same map.
    const std::string key = file + "/cells";
    auto found = cache_.find(key);
    if (found == cache_.end())
        found = cache_.emplace(key, loadDigitStrip(file, dpi)).first;
    return found->second;
}

Surface::~Surface()
{
    if (dc_) {
        // The DC's first bitmap goes back in before anything is deleted, since a bitmap still
        // selected in a DC cannot be deleted.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
}

// Lets `draw` paint the whole client area into the memory bitmap, then copies just the part the
// system wants repainted. The window never shows a half-drawn state, so it does not flicker.
void Surface::paint(HWND window, const std::function<void(HDC dc, const RECT& client)>& draw)
{
    PAINTSTRUCT ps;
    HDC target = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    resize(target, client.right, client.bottom);
    draw(dc_, client);
    BitBlt(target, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top, dc_,
           ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(window, &ps);
}

void Surface::resize(HDC reference, int width, int height)
{
    // The bitmap is kept while the size stays the same, and with it the last picture drawn; `draw`
    // has to cover whatever should not show through.
    if (dc_ && width == width_ && height == height_)
        return;
    if (dc_) {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    if (bitmap_) {
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
    }
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = width;
    // Rows from top to bottom again. 32-bit rows have no padding, so pixel (x, y) is bits_[y *
    // width_ + x].
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(reference, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(reference);
    previous_ = SelectObject(dc_, bitmap_);
    bits_ = static_cast<std::uint32_t*>(bits);
    // Without a bitmap the size is 0, so the next paint with a real size tries again; until then
    // bits_ is null and draw() and copyCell() do nothing.
    width_ = bitmap_ ? width : 0;
    height_ = bitmap_ ? height : 0;
}

void Surface::draw(const Pixels& picture, int x, int y, const RECT& clip)
{
    if (!bits_ || picture.empty())
        return;
    // GDI may still hold back earlier calls such as FillRect. They must reach the bitmap before
    // its memory is touched directly, or they could land on top of these pixels.
    GdiFlush();
    // The part to draw is where picture, clip and surface overlap. With x = -5 and a clip starting
    // at 0, left is 0 and each row is read from picture column 5.
    const int left = std::max({x, static_cast<int>(clip.left), 0});
    const int top = std::max({y, static_cast<int>(clip.top), 0});
    const int right = std::min({x + picture.width, static_cast<int>(clip.right), width_});
    const int bottom = std::min({y + picture.height, static_cast<int>(clip.bottom), height_});
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* from = &picture.data[static_cast<std::size_t>(row - y) * picture.width + (left - x)];
        std::uint32_t* to = &bits_[static_cast<std::size_t>(row) * width_ + left];
        for (int column = left; column < right; ++column, ++from, ++to) {
            const std::uint32_t source = *from;
            const std::uint32_t alpha = source >> 24;
            if (alpha == 255) {
                *to = source;
            } else if (alpha != 0) {
                // Premultiplied: destination times the part the source leaves uncovered.
                const std::uint32_t keep = 255 - alpha;
                const std::uint32_t d = *to;
                std::uint32_t result = 0xff000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    // Half-covered red over white: alpha 128 and keep 127 give 128 + 127 = 255 for
                    // red and 0 + 127 = 127 for green and blue. The limit of 255 below stops a
                    // larger sum from running into the next channel.
                    const std::uint32_t channel = ((source >> shift) & 0xff) + (((d >> shift) & 0xff) * keep + 127) / 255;
                    result |= std::min<std::uint32_t>(channel, 255) << shift;
                }
                *to = result;
            }
        }
    }
}

// Copies a w × h part of the picture 1:1, without scaling or blending. Each pixel is checked
// against picture, surface and clip, so the part may reach beyond any of them; what falls outside
// leaves the surface as it was.
void Surface::copyCell(const Pixels& picture, int sx, int sy, int w, int h, int x, int y, const RECT& clip)
{
    if (!bits_ || picture.empty())
        return;
    GdiFlush();
    for (int row = 0; row < h; ++row) {
        const int fromRow = sy + row;
        const int toRow = y + row;
        if (fromRow < 0 || fromRow >= picture.height || toRow < 0 || toRow >= height_ || toRow < clip.top
            || toRow >= clip.bottom)
            continue;
        for (int column = 0; column < w; ++column) {
            const int fromColumn = sx + column;
            const int toColumn = x + column;
            if (fromColumn < 0 || fromColumn >= picture.width || toColumn < 0 || toColumn >= width_
                || toColumn < clip.left || toColumn >= clip.right)
                continue;
            // The alpha is forced to 255 because nothing is blended here: a fully transparent
            // pixel, stored as 0, comes out black.
            bits_[static_cast<std::size_t>(toRow) * width_ + toColumn] =
                picture.data[static_cast<std::size_t>(fromRow) * picture.width + fromColumn] | 0xff000000u;
        }
    }
}
