#pragma once

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"

#include <array>
#include <cstdint>

namespace testsupport {

// The build's libKelvorLib.so with the tree's rules scripts, started on a standard local game of
// the local player (id 123) against the easy computer (id 456); the seed fixes its dice and deck.
inline void StartLocalGameOnRealLibrary(int32_t seed)
{
    engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
    engine::KelvorLib::Initialize(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 2);
    using engine::records::AppPlayerData;
    std::array<AppPlayerData, 2> players;
    players[0] = { .id = 123, .playerType = AppPlayerData::PlayerType::PlayerType_Local, .name = "Local" };
    players[1] = { .id = 456, .playerType = AppPlayerData::PlayerType::PlayerType_AI, .name = "Computer" };
    engine::KelvorLib::StartGame(engine::records::GameParameters {}, players, seed);
}

}
