/*
 * Maps per-player state between plain structs and fixed-size byte records. Each struct names its
 * byte size in KELVOR_RECORD and lists its fields with explicit offsets in Layout, so the offsets,
 * not the order or padding of the C++ members, fix the byte form. A static_assert after each
 * struct checks the layout at compile time. Changing a field's width therefore means changing the
 * later offsets and the declared size with it.
 */
#pragma once

#include "engine/records/RecordIo.h"

// The per-player records that the library answers by player id.
namespace engine::records {

struct GamePlayerInfo
{
    KELVOR_RECORD(GamePlayerInfo, 44)

    static constexpr std::size_t k_NameWidth = 32;

    uint32_t userID { 0 };
    // Nonzero once the player has forfeited.
    uint32_t forfeit { 0 };
    uint16_t avatarIndex0 { 0 };
    uint16_t avatarIndex1 { 0 };
    std::string displayName {};

    // Self deduces to a const or a mutable record, so one field list can serve visitors that read
    // the struct and visitors that fill it.
    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.forfeit);
        v.Field(8, r.avatarIndex0);
        v.Field(10, r.avatarIndex1);
        // The text starts at 12 and is 32 bytes wide, so it ends at 44, the declared size; a wider
        // name needs a larger record.
        v.Text(12, r.displayName, k_NameWidth);
    }
};
static_assert(IsSoundLayout<GamePlayerInfo>());

// A player's clock in an online game; hours may exceed 23.
struct GamePlayerTimer
{
    KELVOR_RECORD(GamePlayerTimer, 12)

    uint32_t userID { 0 };
    uint16_t timerHours { 0 };
    uint16_t timerMinutes { 0 };
    uint16_t timerSeconds { 0 };
    // A 16-bit flag rather than a bool, so it takes two bytes at offset 10 and ends the record at
    // 12.
    uint16_t timerIsActive { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.timerHours);
        v.Field(6, r.timerMinutes);
        v.Field(8, r.timerSeconds);
        v.Field(10, r.timerIsActive);
    }
};
static_assert(IsSoundLayout<GamePlayerTimer>());

struct GamePlayerHandState
{
    KELVOR_RECORD(GamePlayerHandState, 12)

    uint32_t userID { 0 };
    uint16_t handCardCount { 0 };
    uint16_t chinaCardFaceUp { 0 };
    uint16_t chinaCardFaceDown { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.handCardCount);
        v.Field(6, r.chinaCardFaceUp);
        // This field ends at byte 10 while the record is 12 bytes long, so bytes 10 and 11 belong
        // to no field.
        v.Field(8, r.chinaCardFaceDown);
    }
};
static_assert(IsSoundLayout<GamePlayerHandState>());

struct GamePlayerSpaceRaceState
{
    KELVOR_RECORD(GamePlayerSpaceRaceState, 56)

    int32_t space_race_player_index { 0 };
    int32_t space_race_current_level { 0 };
    int32_t space_race_opponent_level { 0 };
    int32_t space_race_remaining_attempts { 0 };
    int32_t space_race_next_level { 0 };
    int32_t space_race_required_ops { 0 };
    // An attempt succeeds at or below this roll.
    int32_t space_race_required_roll { 0 };
    int32_t space_race_advance_victory_points { 0 };
    int32_t space_race_advance_gain_bonus { 0 };
    int32_t space_race_advance_remove_bonus { 0 };
    int32_t player_used_influence_reduction { 0 };
    int32_t player_used_coup_reroll { 0 };
    int32_t opponent_used_influence_reduction { 0 };
    int32_t opponent_used_coup_reroll { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.space_race_player_index);
        v.Field(4, r.space_race_current_level);
        v.Field(8, r.space_race_opponent_level);
        v.Field(12, r.space_race_remaining_attempts);
        v.Field(16, r.space_race_next_level);
        v.Field(20, r.space_race_required_ops);
        v.Field(24, r.space_race_required_roll);
        v.Field(28, r.space_race_advance_victory_points);
        v.Field(32, r.space_race_advance_gain_bonus);
        v.Field(36, r.space_race_advance_remove_bonus);
        v.Field(40, r.player_used_influence_reduction);
        v.Field(44, r.player_used_coup_reroll);
        v.Field(48, r.opponent_used_influence_reduction);
        // Fourteen 4-byte fields fill the record without gaps: the last starts at 52 and ends at
        // 56.
        v.Field(52, r.opponent_used_coup_reroll);
    }
};
static_assert(IsSoundLayout<GamePlayerSpaceRaceState>());

// The computer's thinking shows as progress across frames, never as a call that waits.
struct GamePlayerAIState
{
    KELVOR_RECORD(GamePlayerAIState, 12)

    uint32_t userID { 0 };
    uint16_t isAIPlayer { 0 };
    uint16_t isAIThinking { 0 };
    // 0 to 100.
    float aiThinkingPercentage { 0.0f };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.isAIPlayer);
        v.Field(6, r.isAIThinking);
        // The two 16-bit flags at 4 and 6 together fill four bytes, which puts the float at 8 and
        // the end of the record at 12.
        v.Field(8, r.aiThinkingPercentage);
    }
};
static_assert(IsSoundLayout<GamePlayerAIState>());

}
