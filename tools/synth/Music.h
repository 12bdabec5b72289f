#pragma once

#include "Score.h"

#include <array>

namespace synth {

// The four layers of a music block, DEFCON 5 first: one length and tempo, each adding tension.
std::array<Piece, 4> DefconBlock(int block);
Piece VictoryTrack(bool bUSA);
// The clip of turn 1 to 10.
Piece TurnClip(int turn);
Piece FrontEndMusic();
Piece StartGameSting();

}
