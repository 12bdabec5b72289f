/*
 * Defines fixed-size binary records for world, country, card, die-roll, scoring, log, chat and
 * notification state. Each declared record names its byte size, and its Layout function passes the
 * members with their byte offsets to a visitor. Count marks a number that bounds the array or
 * arrays after it, Text a fixed-width string, and Field the rest. Larger records nest smaller
 * ones, so the size of an inner record fixes the offsets and size of the outer one. A member, its
 * offset and the declared size therefore have to change together.
 */
#pragma once

#include "engine/records/RecordIo.h"

// The state records that the library answers to the state queries. Player fields hold the
// library's player ids; sides are EPlayer unless a field says it counts 1 USSR, 2 US.
namespace engine::records::GameData {

// Instance ids of up to four cards that adjust a roll: low 16 bits the card instance id (below 100
// no card), high 16 bits the id of the player whose card it is (0 none).
constexpr int32_t AdjustCardInstanceID(int32_t packed)
{
    // For packed 131195, which is 2 * 65536 + 123, this gives card instance 123 and
    // AdjustCardPlayerID gives player 2.
    return packed & 0xFFFF;
}
constexpr int32_t AdjustCardPlayerID(int32_t packed)
{
    // The mask after the shift matters when the top bit is set: shifting a negative int32_t copies
    // the sign downwards, so -65536 would give -1, while the mask turns it into 65535.
    return (packed >> 16) & 0xFFFF;
}

// The side fields here count from 1, so they need 1 subtracted before they compare with EPlayer: a
// phasingPlayer of 2 is EPlayer::US, which is 1. Casting without that step would turn the USSR
// into the US.
struct WorldData
{
    KELVOR_RECORD(WorldData, 64)

    int32_t turnNumber { 0 };
    int32_t actionRound { 0 };
    // 1 USSR, 2 US.
    int32_t phasingPlayer { 0 };
    int32_t endOfTurn { 0 };
    // Above 0 the US leads.
    int32_t VPTrack { 0 };
    int32_t defconLevel { 0 };
    int32_t ussr_milops { 0 };
    int32_t us_milops { 0 };
    int32_t ussr_space { 0 };
    int32_t us_space { 0 };
    int32_t ussr_cardsspaced { 0 };
    int32_t us_cardsspaced { 0 };
    int32_t chinacard_ID { 0 };
    // 1 USSR, 2 US.
    int32_t chinacard_player { 0 };
    int32_t chinacard_faceup { 0 };
    int32_t reveal_card_list_player { 0 };

    // Self is deduced as const or non-const, so the same offsets serve a visitor that only reads
    // the record and one that writes into it. Keeping a single list means the two directions
    // cannot drift apart.
    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.turnNumber);
        v.Field(4, r.actionRound);
        v.Field(8, r.phasingPlayer);
        v.Field(12, r.endOfTurn);
        v.Field(16, r.VPTrack);
        v.Field(20, r.defconLevel);
        v.Field(24, r.ussr_milops);
        v.Field(28, r.us_milops);
        v.Field(32, r.ussr_space);
        v.Field(36, r.us_space);
        v.Field(40, r.ussr_cardsspaced);
        v.Field(44, r.us_cardsspaced);
        v.Field(48, r.chinacard_ID);
        v.Field(52, r.chinacard_player);
        v.Field(56, r.chinacard_faceup);
        v.Field(60, r.reveal_card_list_player);
    }
};
// A layout that fails the check stops the build. The assertion stands after the closing brace
// because the record type has to be complete before its Layout can be evaluated at compile time.
static_assert(IsSoundLayout<WorldData>());

// Ties a side to a library player id. The side starts at -1 and not at 0, because 0 is
// EPlayer::USSR and an unfilled record would otherwise look like an assigned seat.
struct PlayerData
{
    KELVOR_RECORD(PlayerData, 8)

    // EPlayer; -1 while sides are not yet assigned.
    int32_t superpower { -1 };
    int32_t playerID { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.superpower);
        v.Field(4, r.playerID);
    }
};
static_assert(IsSoundLayout<PlayerData>());

struct CountryData
{
    KELVOR_RECORD(CountryData, 20)

    // Below 3 the record names no map country.
    int32_t index { 0 };
    int32_t is_battleground { 0 };
    int32_t stability_value { 0 };
    int32_t ussr_influence { 0 };
    int32_t us_influence { 0 };

    // Index 2 gives false and 3 gives true, so a default record with index 0 is rejected as well.
    // There is no upper bound here: a caller that uses the index to address a table has to check
    // the table's end itself.
    constexpr bool IsMapCountry() const { return index >= 3; }

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.index);
        v.Field(4, r.is_battleground);
        v.Field(8, r.stability_value);
        v.Field(12, r.ussr_influence);
        v.Field(16, r.us_influence);
    }
};
static_assert(IsSoundLayout<CountryData>());

struct CardInPlayData
{
    KELVOR_RECORD(CardInPlayData, 20)

    int32_t ability_count { 0 };
    // The length 4 is repeated as the limit given to Count in Layout. Change both together, or the
    // limit no longer matches the slots that exist.
    std::array<int32_t, 4> ability_instance_id_list {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Count(0, r.ability_count, 4);
        v.Field(4, r.ability_instance_id_list);
    }
};
static_assert(IsSoundLayout<CardInPlayData>());

// The app sets the card; the library sets resolve_state, nonzero when the event cannot be played.
struct CardEventResolveState
{
    KELVOR_RECORD(CardEventResolveState, 8)

    int32_t card_instance_id { 0 };
    int32_t resolve_state { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // The card id is part of the layout although the app supplies it, because the record
        // carries the question and the answer in the same 8 bytes. Set it before the query.
        v.Field(0, r.card_instance_id);
        v.Field(4, r.resolve_state);
    }
};
static_assert(IsSoundLayout<CardEventResolveState>());

// Holds one coup from its inputs to its outcome: influence before, the parts of the roll, the
// effects on other tracks, and influence after. The before and after pairs are separate fields, so
// the change for a side is the difference between its two values.
struct PlayerCoupCountryState
{
    KELVOR_RECORD(PlayerCoupCountryState, 96)

    int32_t coup_player_index { 0 };
    int32_t coup_country_id { 0 };
    int32_t coup_country_stability { 0 };
    int32_t coup_country_before_influence_ussr { 0 };
    int32_t coup_country_before_influence_usa { 0 };
    int32_t coup_source_card_id { 0 };
    int32_t coup_operations_points { 0 };
    int32_t coup_operations_bonus { 0 };
    int32_t coup_operations_adjust_count { 0 };
    std::array<int32_t, 4> coup_operations_adjust_id {};
    // Die + operations points + bonus + die adjustment - target is the margin; above 0 succeeds.
    int32_t coup_stability_target { 0 };
    int32_t coup_die_roll_adjust { 0 };
    int32_t coup_gain_military_ops { 0 };
    int32_t coup_cuban_missile_crisis { 0 };
    int32_t coup_degrade_defcon { 0 };
    int32_t coup_current_defcon { 0 };
    int32_t coup_phasing_player { 0 };
    int32_t coup_die_reroll { 0 };
    // With die 4, operations 3, bonus 1, die adjustment -1 and target 6 the margin is 4 + 3 + 1 -
    // 1 - 6 = 1, a success. A die of 3 gives margin 0, which fails, because the margin has to be
    // above 0.
    int32_t coup_die_result { 0 };
    int32_t coup_country_after_influence_ussr { 0 };
    int32_t coup_country_after_influence_usa { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.coup_player_index);
        v.Field(4, r.coup_country_id);
        v.Field(8, r.coup_country_stability);
        v.Field(12, r.coup_country_before_influence_ussr);
        v.Field(16, r.coup_country_before_influence_usa);
        v.Field(20, r.coup_source_card_id);
        v.Field(24, r.coup_operations_points);
        v.Field(28, r.coup_operations_bonus);
        v.Count(32, r.coup_operations_adjust_count, 4);
        // Four ids of 4 bytes fill bytes 36 to 51, which is why the target follows at 52.
        v.Field(36, r.coup_operations_adjust_id);
        v.Field(52, r.coup_stability_target);
        v.Field(56, r.coup_die_roll_adjust);
        v.Field(60, r.coup_gain_military_ops);
        v.Field(64, r.coup_cuban_missile_crisis);
        v.Field(68, r.coup_degrade_defcon);
        v.Field(72, r.coup_current_defcon);
        v.Field(76, r.coup_phasing_player);
        v.Field(80, r.coup_die_reroll);
        v.Field(84, r.coup_die_result);
        v.Field(88, r.coup_country_after_influence_ussr);
        v.Field(92, r.coup_country_after_influence_usa);
    }
};
static_assert(IsSoundLayout<PlayerCoupCountryState>());

// Both sides roll in a realignment, so the adjustments, bonuses, adjacent countries and die
// results come in USSR and US pairs, while the list of adjusting cards is shared by the two.
struct PlayerRealignmentCountryState
{
    KELVOR_RECORD(PlayerRealignmentCountryState, 144)

    int32_t realign_player_index { 0 };
    int32_t realign_country_id { 0 };
    int32_t realign_country_before_influence_ussr { 0 };
    int32_t realign_country_before_influence_usa { 0 };
    int32_t realign_source_card_id { 0 };
    int32_t realign_roll_count { 0 };
    int32_t realign_roll_total { 0 };
    int32_t realign_die_roll_adjust_ussr { 0 };
    int32_t realign_die_roll_bonus_ussr { 0 };
    // Country ids, 0 = empty.
    std::array<int32_t, 8> realign_adjacent_control_ussr {};
    int32_t realign_die_roll_adjust_usa { 0 };
    int32_t realign_die_roll_bonus_usa { 0 };
    // Neither adjacent-control list has a count beside it, unlike war_adjacent_control. A reader
    // has to test the ids in all eight slots against 0 to find the used ones.
    std::array<int32_t, 8> realign_adjacent_control_usa {};
    int32_t realign_die_roll_adjust_count { 0 };
    // Entries are packed values, not plain card ids; split them with AdjustCardInstanceID and
    // AdjustCardPlayerID before looking up a card or a player.
    std::array<int32_t, 4> realign_die_roll_adjust_id {};
    // 0 before the roll: with either die 0 the record is a preview.
    int32_t realign_die_result_ussr { 0 };
    int32_t realign_die_result_usa { 0 };
    int32_t realign_country_after_influence_ussr { 0 };
    int32_t realign_country_after_influence_usa { 0 };

    // One missing die is enough: results 5 and 0 still make a preview, and only two nonzero dice
    // make a finished roll. Test this before showing the dice or the influence after the roll as
    // an outcome.
    constexpr bool IsPreview() const { return realign_die_result_ussr == 0 || realign_die_result_usa == 0; }

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.realign_player_index);
        v.Field(4, r.realign_country_id);
        v.Field(8, r.realign_country_before_influence_ussr);
        v.Field(12, r.realign_country_before_influence_usa);
        v.Field(16, r.realign_source_card_id);
        v.Field(20, r.realign_roll_count);
        v.Field(24, r.realign_roll_total);
        v.Field(28, r.realign_die_roll_adjust_ussr);
        v.Field(32, r.realign_die_roll_bonus_ussr);
        v.Field(36, r.realign_adjacent_control_ussr);
        v.Field(68, r.realign_die_roll_adjust_usa);
        v.Field(72, r.realign_die_roll_bonus_usa);
        v.Field(76, r.realign_adjacent_control_usa);
        // The US list of eight ids runs from 76 to 107, so the count sits at 108, its four slots
        // at 112 and the first die at 128.
        v.Count(108, r.realign_die_roll_adjust_count, 4);
        v.Field(112, r.realign_die_roll_adjust_id);
        v.Field(128, r.realign_die_result_ussr);
        v.Field(132, r.realign_die_result_usa);
        v.Field(136, r.realign_country_after_influence_ussr);
        v.Field(140, r.realign_country_after_influence_usa);
    }
};
static_assert(IsSoundLayout<PlayerRealignmentCountryState>());

struct PlayerWarCountryState
{
    KELVOR_RECORD(PlayerWarCountryState, 92)

    int32_t war_player_index { 0 };
    int32_t war_country_id { 0 };
    int32_t war_country_before_influence_ussr { 0 };
    int32_t war_country_before_influence_usa { 0 };
    int32_t war_source_card_id { 0 };
    // Succeeds when die + the three adjustments reach it.
    int32_t war_success_roll_target { 0 };
    int32_t war_victory_point_gain { 0 };
    int32_t war_military_ops_gain { 0 };
    int32_t war_die_adjust_opponent_control { 0 };
    int32_t war_die_adjust_chinese_civil_war { 0 };
    int32_t war_die_adjust_adjacent_control { 0 };
    int32_t war_adjacent_control_count { 0 };
    std::array<int32_t, 8> war_adjacent_control {};
    // Reaching the target is enough, unlike a coup, whose margin must be above 0. With target 4, a
    // die of 5 and adjustments of -1, 0 and 0 the total is 4 and the war succeeds; a die of 4
    // gives 3 and fails.
    int32_t war_die_result { 0 };
    int32_t war_country_after_influence_ussr { 0 };
    int32_t war_country_after_influence_usa { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.war_player_index);
        v.Field(4, r.war_country_id);
        v.Field(8, r.war_country_before_influence_ussr);
        v.Field(12, r.war_country_before_influence_usa);
        v.Field(16, r.war_source_card_id);
        v.Field(20, r.war_success_roll_target);
        v.Field(24, r.war_victory_point_gain);
        v.Field(28, r.war_military_ops_gain);
        v.Field(32, r.war_die_adjust_opponent_control);
        v.Field(36, r.war_die_adjust_chinese_civil_war);
        v.Field(40, r.war_die_adjust_adjacent_control);
        v.Count(44, r.war_adjacent_control_count, 8);
        v.Field(48, r.war_adjacent_control);
        v.Field(80, r.war_die_result);
        v.Field(84, r.war_country_after_influence_ussr);
        v.Field(88, r.war_country_after_influence_usa);
    }
};
static_assert(IsSoundLayout<PlayerWarCountryState>());

// Low rolls win here, the reverse of coups and wars: with trap_escape_roll_target 4, a roll of 4
// escapes and a roll of 5 does not.
struct PlayerTrapState
{
    KELVOR_RECORD(PlayerTrapState, 20)

    int32_t trap_player_index { 0 };
    int32_t trap_source_id { 0 };
    int32_t trap_required_operations_points { 0 };
    // A roll at or below this escapes.
    int32_t trap_escape_roll_target { 0 };
    int32_t trap_discard_card_id { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.trap_player_index);
        v.Field(4, r.trap_source_id);
        v.Field(8, r.trap_required_operations_points);
        v.Field(12, r.trap_escape_roll_target);
        v.Field(16, r.trap_discard_card_id);
    }
};
static_assert(IsSoundLayout<PlayerTrapState>());

// One side's half of a region score.
struct RegionScoreSide
{
    // This struct declares no record size and no Layout of its own.
    // GameRegionScoreState::LayoutSide places its members, so a member added here reaches the
    // bytes only when it is placed there as well.
    int32_t control_battleground_count { 0 };
    std::array<int32_t, 8> control_battleground_list {};
    int32_t control_nonbattleground_count { 0 };
    std::array<int32_t, 16> control_nonbattleground_list {};
    int32_t control_adjacent_to_enemy_count { 0 };
    std::array<int32_t, 4> control_adjacent_to_enemy_list {};
    // 0 no presence, 1 presence, 2 domination, 3 control.
    int32_t player_score_state { 0 };
    int32_t player_state_victory_points { 0 };
    int32_t region_victory_points { 0 };

    // The comparison goes member by member over whole arrays, so slots beyond a count take part
    // too. Two sides with the same counts and used entries still differ if an unused slot does.
    bool operator==(const RegionScoreSide&) const = default;
};

// Region numbers: 1 Europe, 2 Asia, 3 Middle East, 4 Africa, 5 Central America, 6 South America,
// 7 Southeast Asia. The two sides share one layout 136 bytes apart.
struct GameRegionScoreState
{
    KELVOR_RECORD(GameRegionScoreState, 284)

    int32_t score_region_index { 0 };
    // The region's scoring card number (without the 100).
    int32_t score_card_number { 0 };
    int32_t total_battleground_count { 0 };
    RegionScoreSide ussr {};
    RegionScoreSide usa {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.score_region_index);
        v.Field(4, r.score_card_number);
        v.Field(8, r.total_battleground_count);
        // Three 4-byte numbers come first, so the USSR half starts at 12. Adding the 136 bytes of
        // a side gives 148 for the US half, and 148 + 136 = 284 is the record size.
        LayoutSide(r.ussr, v, 12);
        LayoutSide(r.usa, v, 148);
    }

private:
    // Takes the visitor by lvalue reference, so both calls feed the same visitor object and none
    // of its state is lost between the halves.
    template <typename Side, typename V>
    static constexpr void LayoutSide(Side& s, V& v, std::size_t base)
    {
        v.Count(base + 0, s.control_battleground_count, 8);
        v.Field(base + 4, s.control_battleground_list);
        // Offsets are relative to the side's base: this count lies at 12 + 36 = 48 for the USSR
        // and at 148 + 36 = 184 for the US.
        v.Count(base + 36, s.control_nonbattleground_count, 16);
        v.Field(base + 40, s.control_nonbattleground_list);
        v.Count(base + 104, s.control_adjacent_to_enemy_count, 4);
        v.Field(base + 108, s.control_adjacent_to_enemy_list);
        v.Field(base + 124, s.player_score_state);
        v.Field(base + 128, s.player_state_victory_points);
        v.Field(base + 132, s.region_victory_points);
    }
};
static_assert(IsSoundLayout<GameRegionScoreState>());

// Eleven 2-byte fields make 22 bytes. They are uint16_t, unlike the 4-byte numbers of the other
// score records, and widening one would move every later region in GameFinalScoreState.
struct GameFinalRegionScoreState
{
    KELVOR_RECORD(GameFinalRegionScoreState, 22)

    uint16_t player_score_state_ussr { 0 };
    uint16_t region_victory_points_ussr { 0 };
    uint16_t player_score_state_usa { 0 };
    uint16_t region_victory_points_usa { 0 };
    uint16_t scoring_card_discarded { 0 };
    uint16_t scoring_card_removed { 0 };
    uint16_t defcon_restriction { 0 };
    uint16_t formosan_resolution_in_play { 0 };
    uint16_t shuttle_diplomacy_in_play { 0 };
    uint16_t chernobyl_in_play { 0 };
    uint16_t score_allied_berlin { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_score_state_ussr);
        v.Field(2, r.region_victory_points_ussr);
        v.Field(4, r.player_score_state_usa);
        v.Field(6, r.region_victory_points_usa);
        v.Field(8, r.scoring_card_discarded);
        v.Field(10, r.scoring_card_removed);
        v.Field(12, r.defcon_restriction);
        v.Field(14, r.formosan_resolution_in_play);
        v.Field(16, r.shuttle_diplomacy_in_play);
        v.Field(18, r.chernobyl_in_play);
        v.Field(20, r.score_allied_berlin);
    }
};
static_assert(IsSoundLayout<GameFinalRegionScoreState>());

struct GameFinalScoreState
{
    KELVOR_RECORD(GameFinalScoreState, 180)

    // By region number minus 1; element 7 carries no region.
    std::array<GameFinalRegionScoreState, 8> region {};
    // -1 USSR, 1 US, 0 none.
    int32_t china_card { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // Eight elements of 22 bytes take 176 bytes, which puts china_card at 176. Asia, region 2,
        // is element 1 and starts at byte 22.
        v.Field(0, r.region);
        // This counting matches neither EPlayer nor the 1 and 2 of WorldData. Cast to EPlayer, -1
        // would read as NONE and 0 as the USSR, so translate the value explicitly.
        v.Field(176, r.china_card);
    }
};
static_assert(IsSoundLayout<GameFinalScoreState>());

struct CrisisCardResolutionState
{
    KELVOR_RECORD(CrisisCardResolutionState, 104)

    int32_t crisis_result_index { 0 };
    int32_t crisis_card_instance_id { 0 };
    int32_t statecraft_card_ussr { 0 };
    int32_t statecraft_card_usa { 0 };
    int32_t statecraft_cards_revealed { 0 };
    int32_t die_roll { 0 };
    int32_t modifier_ussr { 0 };
    int32_t modifier_usa { 0 };
    int32_t final_result { 0 };
    int32_t resolved_crisis_card_count { 0 };
    // Runs parallel to resolved_crisis_card_result: the same index in both arrays names a card and
    // its result, and the one count covers both. Reordering one array alone would pair cards with
    // the wrong results.
    std::array<int32_t, 8> resolved_crisis_card_instance_id {};
    std::array<int32_t, 8> resolved_crisis_card_result {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.crisis_result_index);
        v.Field(4, r.crisis_card_instance_id);
        v.Field(8, r.statecraft_card_ussr);
        v.Field(12, r.statecraft_card_usa);
        v.Field(16, r.statecraft_cards_revealed);
        v.Field(20, r.die_roll);
        v.Field(24, r.modifier_ussr);
        v.Field(28, r.modifier_usa);
        v.Field(32, r.final_result);
        v.Count(36, r.resolved_crisis_card_count, 8);
        v.Field(40, r.resolved_crisis_card_instance_id);
        v.Field(72, r.resolved_crisis_card_result);
    }
};
static_assert(IsSoundLayout<CrisisCardResolutionState>());

struct GameTurnLogEntry
{
    KELVOR_RECORD(GameTurnLogEntry, 16)

    // A turn-log entry type, 100 to 129.
    int32_t logType { 0 };
    int32_t logSourceInstanceID { 0 };
    int32_t logTargetInstanceID { 0 };
    int32_t logData { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.logType);
        v.Field(4, r.logSourceInstanceID);
        v.Field(8, r.logTargetInstanceID);
        v.Field(12, r.logData);
    }
};
static_assert(IsSoundLayout<GameTurnLogEntry>());

// GetGameTurnLogBuffer answers how many entries are used.
struct GameTurnLog
{
    KELVOR_RECORD(GameTurnLog, 640)

    static constexpr int32_t k_MaxEntries = 40;

    // No count is stored in the record, so the number answered by the query has to be kept with
    // it; slots past that number are not log entries.
    std::array<GameTurnLogEntry, k_MaxEntries> entries {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // Forty entries of 16 bytes make the 640 bytes, so raising k_MaxEntries or growing an
        // entry changes the declared size.
        v.Field(0, r.entries);
    }
};
static_assert(IsSoundLayout<GameTurnLog>());

struct GameTurnPlayedCards
{
    KELVOR_RECORD(GameTurnPlayedCards, 88)

    int32_t action_round_count_ussr { 0 };
    std::array<int32_t, 10> played_cards_ussr {};
    int32_t action_round_count_usa { 0 };
    std::array<int32_t, 10> played_cards_usa {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Count(0, r.action_round_count_ussr, 10);
        v.Field(4, r.played_cards_ussr);
        // Each side has its own count, since the sides can have played different numbers of cards.
        // The US half starts at 44, after one 4-byte count and ten 4-byte slots.
        v.Count(44, r.action_round_count_usa, 10);
        v.Field(48, r.played_cards_usa);
    }
};
static_assert(IsSoundLayout<GameTurnPlayedCards>());

struct GameDeckCounts
{
    KELVOR_RECORD(GameDeckCounts, 12)

    int32_t draw_pile_count { 0 };
    int32_t discard_pile_count { 0 };
    int32_t removed_pile_count { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // These are passed as Field and not as Count because they bound no array in this record; a
        // pile may hold more cards than any list here.
        v.Field(0, r.draw_pile_count);
        v.Field(4, r.discard_pile_count);
        v.Field(8, r.removed_pile_count);
    }
};
static_assert(IsSoundLayout<GameDeckCounts>());

// The strings are std::string members, so the object in memory does not have the 212-byte shape of
// the record. Convert through Layout; copying raw bytes over the object would corrupt the strings.
struct ChatChannelMessageEntry
{
    KELVOR_RECORD(ChatChannelMessageEntry, 212)

    static constexpr std::size_t k_NameWidth = 32;
    static constexpr std::size_t k_TimestampWidth = 32;
    static constexpr std::size_t k_MessageWidth = 140;

    // Numbered from 1 within its channel.
    uint32_t chatMessageIndex { 0 };
    uint32_t chatUserID { 0 };
    std::string chatUserDisplayName {};
    std::string chatTimestamp {};
    std::string chatMessage {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.chatMessageIndex);
        v.Field(4, r.chatUserID);
        v.Text(8, r.chatUserDisplayName, k_NameWidth);
        v.Text(40, r.chatTimestamp, k_TimestampWidth);
        // The three widths chain the offsets: 8 + 32 = 40, 40 + 32 = 72, and 72 + 140 = 212, the
        // record size.
        v.Text(72, r.chatMessage, k_MessageWidth);
    }
};
static_assert(IsSoundLayout<ChatChannelMessageEntry>());

// NetworkGetChatChannelMessageList answers how many entries are used.
struct ChatChannelMessageList
{
    KELVOR_RECORD(ChatChannelMessageList, 6784)

    static constexpr int32_t k_MaxEntries = 32;

    std::array<ChatChannelMessageEntry, k_MaxEntries> entries {};

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        // Thirty-two messages of 212 bytes give 6784. As with the turn log, the used number comes
        // from the query's answer and not from the record.
        v.Field(0, r.entries);
    }
};
static_assert(IsSoundLayout<ChatChannelMessageList>());

// One notification channel: 0 e-mail, 1 iOS, 2 Android.
struct NotificationData
{
    // The channel number is not among the fields, so whoever holds the record has to remember
    // which channel it belongs to.
    KELVOR_RECORD(NotificationData, 8)

    int32_t available { 0 };
    int32_t enabled { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.available);
        v.Field(4, r.enabled);
    }
};
static_assert(IsSoundLayout<NotificationData>());

}
