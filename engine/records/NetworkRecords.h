/*
 * Maps the online data of users and finished games between structs and fixed-size byte records,
 * using explicit offsets that a static_assert checks at compile time. Two of the records are built
 * from smaller ones: a profile embeds two sets of game statistics, and a game result holds two
 * player entries. Resizing an inner record therefore also moves the offsets or changes the size of
 * the record around it.
 */
#pragma once

#include "engine/records/RecordIo.h"

// The online records of friends, profiles and game results.
namespace engine::records {

struct FriendInfo
{
    KELVOR_RECORD(FriendInfo, 44)

    static constexpr std::size_t k_NameWidth = 32;

    uint32_t userID { 0 };
    uint16_t userAvatar0 { 0 };
    uint16_t userAvatar1 { 0 };
    // 0 when the friend never logged in to this game's server (no profile to show).
    uint16_t userRating { 0 };
    std::string displayName {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.userAvatar0);
        v.Field(6, r.userAvatar1);
        v.Field(8, r.userRating);
        // The name follows the 16-bit rating directly at 10 and ends at 42, which leaves the last
        // two of the 44 bytes without a field.
        v.Text(10, r.displayName, k_NameWidth);
    }
};
static_assert(IsSoundLayout<FriendInfo>());

// A user's record in one kind of game.
struct NetworkPlayerGameTypeInfo
{
    KELVOR_RECORD(NetworkPlayerGameTypeInfo, 28)

    uint16_t userRating { 0 };
    uint32_t completedGames { 0 };
    uint32_t forfeits { 0 };
    uint32_t wins_us { 0 };
    uint32_t wins_ussr { 0 };
    uint32_t losses_us { 0 };
    uint32_t losses_ussr { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userRating);
        // The rating takes only bytes 0 and 1; bytes 2 and 3 are skipped so that the 32-bit
        // counters start at a multiple of four.
        v.Field(4, r.completedGames);
        v.Field(8, r.forfeits);
        v.Field(12, r.wins_us);
        v.Field(16, r.wins_ussr);
        v.Field(20, r.losses_us);
        v.Field(24, r.losses_ussr);
    }
};
static_assert(IsSoundLayout<NetworkPlayerGameTypeInfo>());

struct NetworkPlayerProfileInfo
{
    KELVOR_RECORD(NetworkPlayerProfileInfo, 108)

    static constexpr std::size_t k_NameWidth = 32;

    uint32_t userID { 0 };
    uint32_t inProgressGames { 0 };
    // Against the asking user.
    uint32_t wins_vs { 0 };
    uint32_t losses_vs { 0 };
    NetworkPlayerGameTypeInfo userGameTypeStats_std {};
    NetworkPlayerGameTypeInfo userGameTypeStats_alt {};
    // 0 = not chosen yet.
    uint16_t userAvatar0 { 0 };
    uint16_t userAvatar1 { 0 };
    std::string displayName {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.inProgressGames);
        v.Field(8, r.wins_vs);
        v.Field(12, r.losses_vs);
        v.Field(16, r.userGameTypeStats_std);
        // The nested statistics take 28 bytes each: the first spans 16 to 44 and the second 44 to
        // 72, where the avatar begins.
        v.Field(44, r.userGameTypeStats_alt);
        v.Field(72, r.userAvatar0);
        v.Field(74, r.userAvatar1);
        // Starts after the two avatar halves and ends at 76 + 32 = 108, the declared size.
        v.Text(76, r.displayName, k_NameWidth);
    }
};
static_assert(IsSoundLayout<NetworkPlayerProfileInfo>());

struct NetworkGameResultPlayerData
{
    KELVOR_RECORD(NetworkGameResultPlayerData, 16)

    uint32_t userID { 0 };
    uint32_t finishPosition { 0 };
    uint32_t initialRating { 0 };
    uint32_t updatedRating { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.userID);
        v.Field(4, r.finishPosition);
        v.Field(8, r.initialRating);
        v.Field(12, r.updatedRating);
    }
};
static_assert(IsSoundLayout<NetworkGameResultPlayerData>());

// One record per player in any order; matched to the sides by userID.
struct NetworkGameResultData
{
    KELVOR_RECORD(NetworkGameResultData, 32)

    std::array<NetworkGameResultPlayerData, 2> result_player_data {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // The whole array is passed as one field: two 16-byte entries make 32 bytes, with the
        // second entry starting at 16.
        v.Field(0, r.result_player_data);
    }
};
static_assert(IsSoundLayout<NetworkGameResultData>());

}
