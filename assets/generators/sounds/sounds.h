// The recipes of the game's five sounds.
#pragma once

#include "synth.h"

#include <QString>

#include <vector>

struct SoundRecipe {
    QString name;   // file name without ".wav"
    int samples;    // exact length in samples
    Signal (*make)(int samples);
};

// INVALID, LOOSEGAME, MOVE, POINTS and VICTORY, in that order.
const std::vector<SoundRecipe>& soundRecipes();
