// Turns the game's bitmaps into the PNG files of the web edition, each in the forms a control shows
// it: NAME.png as it is, NAME-key.png with the bottom-left pixel's colour left out for a control
// that shows it transparent, and NAME-WxH.png stretched for a control that stretches it.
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
            // "iggut_en" is shown wherever "iggut" is.
            const std::string german = stem.ends_with("_en") ? stem.substr(0, stem.size() - 3) : stem;
            const RgbaPicture picture = decodeBmp(readFile(argv[i]));
            std::set<std::string> written;
            for (const ShownPicture& form : shownPictures()) {
                const std::string name = pictureFile(stem, form.keyed, form.width, form.height);
                if (form.stem != german || !written.insert(name).second)
                    continue;
                const RgbaPicture fitted = form.width > 0 ? stretched(picture, form.width, form.height) : picture;
                writeFile(folder + "/" + name, encodePng(form.keyed ? withTransparentKey(fitted) : fitted));
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
