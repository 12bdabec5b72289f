#pragma once

#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/EChooseSidesMethod.h"
#include "engine/records/ENetworkGameState.h"
#include "engine/records/EPlayerSide.h"
#include "engine/records/EScenario.h"
#include "engine/records/RecordIo.h"

namespace engine::records {

// The game header: the summary the library sends with each save and each entry of the online
// game lists (in match-request entries some fields carry request data instead, see below).
struct ShortSaveStruct
{
    KELVOR_RECORD(ShortSaveStruct, 184)

    static constexpr std::size_t k_MarkerWidth = 8;
    static constexpr std::size_t k_NameWidth = 32;
    static constexpr std::string_view k_Marker = "NOBRISK";

    std::string nobriskHeader {};
    uint32_t saveFileVersionNumber { 0 };
    std::string player1Name {};
    std::string player2Name {};
    EPlayerSide player1Side { EPlayerSide::E_PLAYERSIDE_UNKNOWN };
    EPlayerSide player2Side { EPlayerSide::E_PLAYERSIDE_UNKNOWN };
    // The online game id; the request id in match-request entries.
    int32_t gameID { 0 };
    EAdditionalCardFlags useOptionalCards { EAdditionalCardFlags::E_ADD_CARDS_NONE };
    EScenario scenario { EScenario::STANDARD };
    EChooseSidesMethod chooseSidesMethod { EChooseSidesMethod::CREATORUSSR };
    int32_t additionalInfluence { 0 };
    // Online: bits 0-3 the action round, bits 4-7 the turn; in a local save the turn itself.
    int32_t roundNumber { 0 };
    // Bit 0: the first player must decide; bit 1: the second.
    int32_t decisionPlayerFlags { 0 };
    // In match-request entries: the rating spread asked for (0 or below = any).
    int32_t currentTurnPlayerIndex { 0 };
    int32_t worldDataVersion { 0 };
    int32_t savedDataSize { 0 };
    ENetworkGameState gameState { ENetworkGameState::E_GAMESTATE_OFFLINE };
    // Online an ENetworkUserState; in a local save 1 human, 2 computer, 0 no player.
    uint16_t player1State { 0 };
    uint16_t player2State { 0 };
    uint16_t player1Rating { 0 };
    uint16_t player2Rating { 0 };
    // In match-request entries: seconds until the request expires; in open games nonzero while the
    // creator is online.
    uint32_t player1Timer { 0 };
    uint32_t player2Timer { 0 };
    // Time per player in seconds.
    uint32_t updateTime { 0 };
    // 0 or below = open seat.
    int32_t player1ID { 0 };
    int32_t player2ID { 0 };
    int32_t player1Avatar0 { 0 };
    int32_t player2Avatar0 { 0 };
    int32_t player1Avatar1 { 0 };
    int32_t player2Avatar1 { 0 };
    // Low 16 bits: players in; high 16 bits: players needed.
    uint32_t packedPlayerCount { 0 };
    std::string nobriskFooter {};

    constexpr int32_t OnlineTurnNumber() const { return (roundNumber >> 4) & 0xF; }
    constexpr int32_t OnlineActionRound() const { return roundNumber & 0xF; }
    constexpr uint32_t PlayersIn() const { return packedPlayerCount & 0xFFFF; }
    constexpr uint32_t PlayersNeeded() const { return packedPlayerCount >> 16; }
    // A staged game may start once every seat it needs is taken.
    constexpr bool MayStart() const { return PlayersIn() >= PlayersNeeded(); }

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Text(0, r.nobriskHeader, k_MarkerWidth);
        v.Field(8, r.saveFileVersionNumber);
        v.Text(12, r.player1Name, k_NameWidth);
        v.Text(44, r.player2Name, k_NameWidth);
        v.Field(76, r.player1Side);
        v.Field(80, r.player2Side);
        v.Field(84, r.gameID);
        v.Field(88, r.useOptionalCards);
        v.Field(92, r.scenario);
        v.Field(96, r.chooseSidesMethod);
        v.Field(100, r.additionalInfluence);
        v.Field(104, r.roundNumber);
        v.Field(108, r.decisionPlayerFlags);
        v.Field(112, r.currentTurnPlayerIndex);
        v.Field(116, r.worldDataVersion);
        v.Field(120, r.savedDataSize);
        v.Field(124, r.gameState);
        v.Field(128, r.player1State);
        v.Field(130, r.player2State);
        v.Field(132, r.player1Rating);
        v.Field(134, r.player2Rating);
        v.Field(136, r.player1Timer);
        v.Field(140, r.player2Timer);
        v.Field(144, r.updateTime);
        v.Field(148, r.player1ID);
        v.Field(152, r.player2ID);
        v.Field(156, r.player1Avatar0);
        v.Field(160, r.player2Avatar0);
        v.Field(164, r.player1Avatar1);
        v.Field(168, r.player2Avatar1);
        v.Field(172, r.packedPlayerCount);
        v.Text(176, r.nobriskFooter, k_MarkerWidth);
    }
};
static_assert(IsSoundLayout<ShortSaveStruct>());

}
