#pragma once

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameParameters.h"
#include "game/GameOptions.h"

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

// The position of the first option that moves the game on: never a cancel, nor the markers that
// only tell the screen which popup to open, while anything else is offered.
inline int32_t FirstMovingOption()
{
    using engine::records::SelectionHint;
    const auto options = game::GameOptions::Options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        const SelectionHint hint = options[i].selectionHint;
        if (hint != SelectionHint::CANCEL && hint != SelectionHint::SPECIAL_CARD_INTERFACE
            && hint != SelectionHint::TRAP_INTERFACE)
            return static_cast<int32_t>(i);
    }
    return 0;
}

}
