// Turns the game's bitmaps into the PNG files of the web edition, each in the forms a control shows
// it: NAME.png as it is, NAME-key.png with the bottom-left pixel's colour left out for a control
// that shows it transparent, and NAME-WxH.png stretched for a control that stretches it; and the
// finer NAME@2x.png pictures compressed anew. Every file keeps its pixels exactly.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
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

// Written only once the file reads back as exactly the same pixels.
void writePng(const std::string& path, const RgbaPicture& picture)
{
    const std::vector<std::uint8_t> png = encodePng(picture);
    const RgbaPicture back = decodePng(png);
    if (back.width != picture.width || back.height != picture.height || back.pixels != picture.pixels)
        throw std::runtime_error(path + ": the compressed picture reads back different");
    writeFile(path, png);
}

constexpr const char* fineSuffix = "@2x";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER BITMAP-OR-NAME@2x.png...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        for (int i = 2; i < argc; ++i) {
            std::string stem = pictureStem(argv[i]);
            const bool fine = stem.ends_with(fineSuffix);
            if (fine)
                stem.resize(stem.size() - std::string(fineSuffix).size());
            // "iggut_en" is shown wherever "iggut" is.
            const std::string german = stem.ends_with("_en") ? stem.substr(0, stem.size() - 3) : stem;
            const std::vector<ShownPicture> shown = shownPictures();
            if (std::none_of(shown.begin(), shown.end(), [&](const ShownPicture& s) { return s.stem == german; }))
                continue;
            const std::vector<std::uint8_t> file = readFile(argv[i]);
            // The finer picture is shown as it is drawn, keyed or not, and only compressed anew.
            if (fine) {
                writePng(folder + "/" + stem + fineSuffix + ".png", decodePng(file));
                continue;
            }
            const RgbaPicture picture = decodeBmp(file);
            std::set<std::string> written;
            for (const ShownPicture& form : shown) {
                const std::string name = pictureFile(stem, form.keyed, form.width, form.height);
                if (form.stem != german || !written.insert(name).second)
                    continue;
                const RgbaPicture fitted = form.width > 0 ? stretched(picture, form.width, form.height) : picture;
                writePng(folder + "/" + name, form.keyed ? withTransparentKey(fitted) : fitted);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
