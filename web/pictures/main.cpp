// Turns the game's bitmaps into the PNG files of the web edition: NAME.png as it is,
// NAME-key.png with the bottom-left pixel's colour left out for the pictures shown transparent,
// and NAME-WxH.png stretched for each control of the main window that stretches its picture.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/controltable.h"
#include "web/pictures/bmp.h"
#include "web/pictures/names.h"

namespace {

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER BITMAP...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string stem = pictureStem(argv[i]);
            const RgbaPicture picture = decodeBmp(readFile(argv[i]));
            writeFile(folder + "/" + pictureFile(stem, false), encodePng(picture));
            writeFile(folder + "/" + pictureFile(stem, true), encodePng(withTransparentKey(picture)));
            for (const ControlEntry& c : mainWindowControls())
                if (c.stretch && c.picture && pictureStem(c.picture) == stem) {
                    const RgbaPicture fitted = stretched(picture, c.geometry.width, c.geometry.height);
                    writeFile(folder + "/" + pictureFile(stem, c.transparent, c.geometry.width, c.geometry.height),
                              encodePng(c.transparent ? withTransparentKey(fitted) : fitted));
                }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
