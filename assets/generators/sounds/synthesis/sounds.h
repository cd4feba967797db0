// The recipes of the game's five sounds.
#pragma once

#include "synth.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundsynth {

struct SoundRecipe {
    const char* name; // the sound's name, also its file's without ".wav"
    int samples;      // exact length in samples
    Signal (*make)(int samples);
};

// INVALID, LOOSEGAME, MOVE, POINTS and VICTORY, in that order.
const std::vector<SoundRecipe>& soundRecipes();

// The recipe named `name` ("MOVE"), or none.
const SoundRecipe* findSoundRecipe(std::string_view name);

// The sound's 8-bit samples at kSampleRate, exactly the data of its WAV file.
std::vector<std::uint8_t> synthesize(const SoundRecipe& recipe);

} // namespace soundsynth
