// The synthesizer makes exactly the committed sounds: every sample of every sound the same as in
// assets/sounds/*.wav, on the desktop's C library and in the web edition's (this test runs under
// node too), where the page plays the synthesized samples in place of the files.
#include "assets/generators/sounds/synthesis/sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using soundsynth::SoundRecipe;

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | bytes.at(at + i);
    return v;
}

struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::uint8_t> data;
};

// The format and the data chunk of a RIFF WAVE file, walking its chunks in order.
Wave parseWave(const std::vector<std::uint8_t>& file)
{
    Wave wave;
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return wave;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id(file.begin() + at, file.begin() + at + 4);
        const std::uint32_t size = le(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > file.size())
            break;
        if (id == "fmt " && size >= 16) {
            wave.format = le(file, body, 2);
            wave.channels = le(file, body + 2, 2);
            wave.rate = le(file, body + 4, 4);
            wave.bits = le(file, body + 14, 2);
        } else if (id == "data") {
            wave.data.assign(file.begin() + body, file.begin() + body + size);
        }
        at = body + size + (size & 1);
    }
    return wave;
}

TEST(Synthesis, EverySoundIsTheCommittedFileSampleForSample)
{
    // Would catch a recipe changed without its file, and a C library whose sine, power or tanh
    // rounds differently enough to move a sample: the web edition would then sound unlike the desktop.
    ASSERT_EQ(soundsynth::soundRecipes().size(), 5u);
    for (const SoundRecipe& recipe : soundsynth::soundRecipes()) {
        SCOPED_TRACE(recipe.name);
        const Wave wave = parseWave(readFile(std::string(KUGELWIRR_SOURCE_DIR) + "/assets/sounds/" + recipe.name + ".wav"));
        ASSERT_EQ(wave.format, 1u);
        ASSERT_EQ(wave.channels, 1u);
        ASSERT_EQ(wave.rate, std::uint32_t(soundsynth::kSampleRate));
        ASSERT_EQ(wave.bits, 8u);
        ASSERT_EQ(wave.data.size(), std::size_t(recipe.samples));
        const std::vector<std::uint8_t> made = soundsynth::synthesize(recipe);
        ASSERT_EQ(made.size(), wave.data.size());
        std::size_t differing = 0, first = made.size();
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (made[i] != wave.data[i]) {
                if (!differing)
                    first = i;
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at sample " << first << ": made " << int(made.at(first % made.size()))
                                 << ", file " << int(wave.data.at(first % made.size()));
    }
}

TEST(Synthesis, SoundsAreFoundByTheirNamesOnly)
{
    // The web edition asks by the name the game plays, in capitals; anything else finds nothing.
    for (const char* name : {"INVALID", "LOOSEGAME", "MOVE", "POINTS", "VICTORY"}) {
        const SoundRecipe* recipe = soundsynth::findSoundRecipe(name);
        ASSERT_NE(recipe, nullptr) << name;
        EXPECT_STREQ(recipe->name, name);
    }
    for (const char* name : {"", "move", "MOVE ", "BEEP"})
        EXPECT_EQ(soundsynth::findSoundRecipe(name), nullptr) << '"' << name << '"';
}

} // namespace
