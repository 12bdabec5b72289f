#pragma once

#include "Dsp.h"

#include <array>
#include <string>

namespace synth {

// The file names of the 24 sound effects, by the game's effect id.
extern const std::array<const char*, 24> k_EffectNames;
Stereo Effect(int id);

// The ambient clips of the game table.
extern const std::array<const char*, 5> k_AmbienceNames;
Stereo Ambience(int index);

// The page turn of the rulebook's chapters.
Stereo PageTurn();

}
