// Joins icon images into one Windows icon file: the images of an .ico and PNG pictures of further
// sizes (a PNG image in an icon is read by every Windows since Vista). An image of a size already
// there is left out, so the first given wins.
// Usage: kugelwirr_icon OUTPUT.ico INPUT.ico|INPUT.png...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One picture on its way into the icon, from either kind of input. The defaults serve PNG
// pictures, for which pngImage() sets just the size and the bytes; iconImages() overwrites them
// from the directory entry.
struct Image {
    int width = 0;  // 256 is written as 0
    int height = 0;
    int colours = 0;
    int planes = 1;
    int bits = 32;
    std::string bytes;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of `size` bytes, at most four, starting from the highest byte: 00
// 01 gives 1 << 8 | 0 = 256. Reading past the end throws, which is how a truncated icon directory
// is noticed.
std::uint32_t little(const std::string& b, std::size_t at, int size)
{
    if (at + size > b.size())
        throw std::runtime_error("cut short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(b[at + i]);
    return value;
}

// The PNG counterpart of little(): four bytes with the highest first, so 00 00 01 00 gives 256.
std::uint32_t big(const std::string& b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("cut short");
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(b[at + i]);
    return value;
}

void put(std::string& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::vector<Image> iconImages(const std::string& b)
{
    // The six-byte header holds a zero, the type 1 for icons and the number of images; cursors
    // carry type 2 and are refused.
    if (little(b, 0, 2) != 0 || little(b, 2, 2) != 1)
        throw std::runtime_error("not an icon");
    std::vector<Image> images;
    const int count = static_cast<int>(little(b, 4, 2));
    for (int i = 0; i < count; ++i) {
        // Directory entries of 16 bytes follow the header directly, so the third one (i = 2)
        // starts at 6 + 32 = 38.
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        Image image;
        image.width = static_cast<int>(little(b, entry, 1));
        image.height = static_cast<int>(little(b, entry + 1, 1));
        // A size byte cannot hold 256 and the format stores 0 for it. It is undone here so that
        // sizes compare equal with those read from PNG files, and main() turns it back on writing.
        image.width = image.width ? image.width : 256;
        image.height = image.height ? image.height : 256;
        image.colours = static_cast<int>(little(b, entry + 2, 1));
        image.planes = static_cast<int>(little(b, entry + 4, 2));
        image.bits = static_cast<int>(little(b, entry + 6, 2));
        const std::uint32_t size = little(b, entry + 8, 4);
        const std::uint32_t offset = little(b, entry + 12, 4);
        if (offset + static_cast<std::size_t>(size) > b.size())
            throw std::runtime_error("an image beyond the end");
        // The image data is copied unchanged, whether it is a bitmap or a PNG; its old offset is
        // dropped because main() assigns a new one.
        image.bytes = b.substr(offset, size);
        images.push_back(image);
    }
    return images;
}

// The IHDR chunk must come first in a PNG: 8 bytes of signature, 4 of length and 4 of type put the
// width at 16 and the height at 20. The whole file becomes the image's bytes.
Image pngImage(const std::string& b)
{
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        throw std::runtime_error("not a PNG");
    Image image;
    image.width = static_cast<int>(big(b, 16));
    image.height = static_cast<int>(big(b, 20));
    if (image.width > 256 || image.height > 256)
        throw std::runtime_error("larger than 256 pixels");
    image.bytes = b;
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico INPUT.ico|INPUT.png...\n", argv[0]);
        return 2;
    }
    try {
        std::vector<Image> images;
        for (int i = 2; i < argc; ++i) {
            const std::string path = argv[i];
            const std::string bytes = readFile(path);
            std::vector<Image> found;
            // The ending decides and is compared exactly, so "A.PNG" would be parsed as an icon
            // and refused.
            if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
                found.push_back(pngImage(bytes));
            else
                found = iconImages(bytes);
            for (const Image& image : found) {
                bool known = false;
                // Width and height alone count, not the colour depth: of two 16 by 16 images with
                // 4 and 32 bits the earlier stays, even within one .ico file.
                for (const Image& other : images)
                    known = known || (other.width == image.width && other.height == image.height);
                if (!known)
                    images.push_back(image);
            }
        }
        std::string out;
        put(out, 0, 2);
        put(out, 1, 2);
        put(out, static_cast<std::uint32_t>(images.size()), 2);
        // Image data begins behind the header and all directory entries. With two images that is 6
        // + 32 = 38; if the first has 1000 bytes, the second starts at 1038.
        std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
        for (const Image& image : images) {
            put(out, image.width == 256 ? 0 : image.width, 1);
            put(out, image.height == 256 ? 0 : image.height, 1);
            put(out, image.colours, 1);
            put(out, 0, 1);
            put(out, image.planes, 2);
            put(out, image.bits, 2);
            put(out, static_cast<std::uint32_t>(image.bytes.size()), 4);
            put(out, offset, 4);
            offset += static_cast<std::uint32_t>(image.bytes.size());
        }
        // Must run in the same order as the directory loop, since the offsets written there were
        // summed up in that order.
        for (const Image& image : images)
            out += image.bytes;
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << out;
        if (!file)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
