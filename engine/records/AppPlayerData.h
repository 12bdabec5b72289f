/*
 * Describes one seat of a game being started as a 52-byte record. Layout hands a visitor each
 * member with its byte offset, and Self binds to a const or a mutable record, so one description
 * serves both reading and filling.
 */
#pragma once

#include "engine/records/RecordIo.h"

namespace engine::records {

// A player of a game being started, one record per seat in seat order.
struct AppPlayerData
{
    KELVOR_RECORD(AppPlayerData, 52)

    enum class PlayerType : int8_t
    {
        PlayerType_Local = 0,
        PlayerType_Human = 1,
        PlayerType_AI = 2,
    };

    enum class AIDifficultyLevel : int8_t
    {
        AIDifficultyLevel_Easy = 0,
        AIDifficultyLevel_Medium = 1,
        AIDifficultyLevel_Hard = 2,
        AIDifficultyLevel_Tutorial = 3,
    };

    static constexpr std::size_t k_NameWidth = 32;

    int32_t id { 0 };
    // As USSR, as US.
    std::array<uint16_t, 2> userAvatars {};
    std::array<uint16_t, 2> userRatings {};
    PlayerType playerType { PlayerType::PlayerType_Local };
    AIDifficultyLevel aiDifficultyLevel { AIDifficultyLevel::AIDifficultyLevel_Easy };
    uint16_t networkPlayerState { 0 };
    uint32_t networkPlayerTimer { 0 };
    std::string name {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.id);
        v.Field(4, r.userAvatars);
        v.Field(8, r.userRatings);
        v.Field(12, r.playerType);
        v.Field(13, r.aiDifficultyLevel);
        v.Field(14, r.networkPlayerState);
        v.Field(16, r.networkPlayerTimer);
        // The text starts at byte 20, where the 4-byte timer at 16 ends, and its 32 bytes close
        // the record at 52; widening k_NameWidth changes the record size too.
        v.Text(20, r.name, k_NameWidth);
    }
};
static_assert(IsSoundLayout<AppPlayerData>());

}
