#pragma once

#include "Score.h"

#include <array>
#include <string>

namespace synth {

constexpr int k_BlockCount = 2;
constexpr int k_TurnCount = 10;
constexpr const char* k_VictoryPaths[2] = { "Music/Victory_USSR.ogg", "Music/Victory_USA.ogg" };
constexpr const char* k_FrontEndMusicPath = "Music/FrontEnd.ogg";
constexpr const char* k_StartGamePath = "Sound/StartGame.ogg";
constexpr const char* k_PageTurnPath = "Sound/PageTurn.ogg";

// "Music/Block0_Defcon5.ogg", defcon 2 to 5.
std::string BlockLayerPath(int block, int defcon);
// "Music/Turn01.ogg", turn 1 to 10.
std::string TurnClipPath(int turn);

// The four layers of a music block, DEFCON 5 first: one length and tempo, each adding tension.
std::array<Piece, 4> DefconBlock(int block);
Piece VictoryTrack(bool bUSA);
// The clip of turn 1 to 10.
Piece TurnClip(int turn);
Piece FrontEndMusic();
Piece StartGameSting();

}
