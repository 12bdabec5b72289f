#pragma once

#include "engine/records/AppPlayerData.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvorlib::api {

// One player of the current game as StartGame named it, in seat order (seat 0 created the game).
struct Seat
{
    using PlayerType = engine::records::AppPlayerData::PlayerType;
    using AIDifficultyLevel = engine::records::AppPlayerData::AIDifficultyLevel;

    int32_t m_PlayerId { 0 };
    PlayerType m_Type { PlayerType::PlayerType_Local };
    AIDifficultyLevel m_Level { AIDifficultyLevel::AIDifficultyLevel_Easy };
    std::string m_Name;
    std::array<uint16_t, 2> m_Avatars {};

    // Local and Human players both sit at this device; only the computer is not asked.
    bool IsComputer() const { return m_Type == PlayerType::PlayerType_AI; }

    bool operator==(const Seat&) const = default;
};

}
