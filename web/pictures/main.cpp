// Turns the game's bitmaps into the PNG files of the web edition: NAME.png as it is and
// NAME-key.png with the bottom-left pixel's colour left out, for the pictures shown transparent.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "web/pictures/bmp.h"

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
            std::string name = argv[i];
            name = name.substr(name.find_last_of('/') + 1);
            name = name.substr(0, name.rfind('.'));
            const RgbaPicture picture = decodeBmp(readFile(argv[i]));
            writeFile(folder + "/" + name + ".png", encodePng(picture));
            writeFile(folder + "/" + name + "-key.png", encodePng(withTransparentKey(picture)));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
