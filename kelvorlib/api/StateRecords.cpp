/*
 * Answers questions about a running game by copying parts of the session and its rules state into
 * flat records, which it writes as bytes into a buffer the caller supplies. Queries about a player
 * first turn the player id into a seat or a side and return 0 when there is none. Values that the
 * state does not hold, such as previews, scores and event checks, are computed on the spot by the
 * rules code. The session is taken as const throughout, so asking does not advance the game. The
 * return value is a count or a yes/no flag.
 */
#include "kelvorlib/api/StateRecords.h"

#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scenarios.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>

namespace kelvorlib::api {

namespace {

namespace GameData = engine::records::GameData;
using engine::records::InstanceType;
using rules::EPlayer;
using rules::ERegion;

// Returns the constant 1 so that a query can hand it straight on as its own result: one record
// written, against the 0 of its early exits. The record type's own Write lays out the bytes, so
// this works for every record that has one.
template <typename Record>
int32_t Put(const Record& record, StateRecords::Bytes out)
{
    record.Write(out);
    return 1;
}

// Sides and player ids are separate numberings. The state maps side index 0 (USSR) and 1 (US) to
// the id of whoever plays that side, and NONE gives -1 instead of indexing the two-entry table out
// of range.
int32_t PlayerIdOfSide(const rules::GameState& state, EPlayer side)
{
    return rules::IsSide(side) ? state.m_SidePlayerId[rules::Index(side)] : -1;
}

// Does the same for records that keep the side as a plain number, such as the phasing player of a
// coup record. Any value but 0 or 1 means no side and gives -1.
int32_t PlayerIdOfIndex(const rules::GameState& state, int32_t sideIndex)
{
    return sideIndex == 0 || sideIndex == 1 ? state.m_SidePlayerId[sideIndex] : -1;
}

// The card whose operations a coup or realignment preview uses: the one being played now.
int PreviewCard(const GameSession& game)
{
    // With no decision pending the card is 0, and the previews are still asked, with that 0 as
    // their card.
    const rules::Decision* decision = game.Engine().Pending();
    return decision != nullptr ? decision->m_Card : 0;
}

// A card number the database does not know gives None, the same answer as a card without a scoring
// region, so RegionScoreState needs just one test to reject both.
ERegion RegionOfCard(const rules::RulesDatabase& db, int card)
{
    const kelvorlib::data::CardData* data = db.Card(card);
    return data != nullptr ? data->ScoringRegion : ERegion::None;
}

// Serves the USSR and the US half of a region record alike, so both are filled by the same
// mapping. Each list goes over whole, and the count beside it tells how many of its entries count.
void FillSide(GameData::RegionScoreSide& out, const rules::SideRegionScore& side)
{
    out.control_battleground_count = side.m_BattlegroundCount;
    out.control_battleground_list = side.m_Battlegrounds;
    out.control_nonbattleground_count = side.m_OtherCount;
    out.control_nonbattleground_list = side.m_Others;
    out.control_adjacent_to_enemy_count = side.m_AdjacentToEnemyCount;
    out.control_adjacent_to_enemy_list = side.m_AdjacentToEnemy;
    out.player_score_state = side.m_Level;
    out.player_state_victory_points = side.m_LevelVP;
    out.region_victory_points = side.m_VP;
}

// The side of a player asking about a map country; none for anything else.
EPlayer TargetSide(const GameSession& game, int32_t playerId, int32_t country)
{
    // Both ends of the range are included. The check comes before the side is looked up, so the
    // coup, realignment and war queries reject a bad country and an unknown player with the single
    // IsSide test that follows.
    const bool mapCountry
        = country >= kelvorlib::data::k_FirstMapCountry && country <= kelvorlib::data::k_LastMapCountry;
    return mapCountry ? game.SideOf(playerId) : EPlayer::NONE;
}

// The roll's result while it still shows and belongs to this side and country, else the preview.
template <typename Record, typename Preview>
Record ResultOrPreview(bool shown, const Record& last, EPlayer side, int32_t country, Preview&& preview)
{
    // The preview is passed as a callable so that the rules are worked out just when the stored
    // roll does not apply. If the last coup was the US in country 30, a US query for 30 gets that
    // result while it is shown, but a US query for 12 or a USSR query for 30 gets a fresh preview.
    // The record keeps its side as an index, hence the conversion.
    return shown && last.m_Country == country && last.m_Side == rules::Index(side) ? last : preview();
}

bool CardIn(const std::vector<int16_t>& pile, int card)
{
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// The cards of a roll record's adjusting list: each entry packs a card instance id (low 16
// bits) with the id of the player whose card it is (high 16 bits, 0 for none).
struct AdjustList
{
    // Doubles as the next free position in m_Ids and never passes the array's size of 4. Unused
    // entries stay 0.
    int32_t m_Count { 0 };
    std::array<int32_t, 4> m_Ids {};

    // Appends, so several calls can gather cards from different sources into one list. Once four
    // entries are in, further cards are dropped: after three cards from a first call, a second
    // call with two cards adds the first of them and leaves out the other.
    void Add(const rules::GameState& state, const rules::ModifierCards& cards)
    {
        for (int32_t i = 0; i < cards.m_Count && m_Count < static_cast<int32_t>(m_Ids.size()); ++i) {
            const rules::ModifierCards::Entry& entry = cards.m_Entries[i];
            // An owner of NONE comes back as -1, which is raised to 0 here. Left at -1, the shift
            // below would fill the upper half with ones and the entry would read as player 65535.
            const int32_t player = std::max(0, PlayerIdOfSide(state, entry.m_Owner));
            // The shift is done unsigned so that a large player id cannot shift into a sign bit.
            // Player 2 with instance id 300 packs to 2 * 65536 + 300 = 131372. The instance id has
            // to fit in 16 bits, or its upper bits would mix with the player's.
            m_Ids[m_Count++] = static_cast<int32_t>((static_cast<uint32_t>(player) << 16)
                                                    | static_cast<uint32_t>(rules::InstanceId(entry.m_Card)));
        }
    }
};

}

int32_t StateRecords::PlayerInfo(const GameSession& game, int32_t playerId, Bytes out)
{
    const Seat* seat = game.SeatOf(playerId);
    // A player id without a seat writes nothing, so the caller must check for 0 before it reads
    // the buffer.
    if (seat == nullptr)
        return 0;
    return Put(engine::records::GamePlayerInfo { .userID = static_cast<uint32_t>(seat->m_PlayerId),
                                                 .forfeit = 0,
                                                 .avatarIndex0 = seat->m_Avatars[0],
                                                 .avatarIndex1 = seat->m_Avatars[1],
                                                 .displayName = seat->m_Name },
               out);
}

int32_t StateRecords::PlayerTimer(const GameSession& game, int32_t playerId, Bytes out)
{
    // Local games run without clocks.
    if (game.SeatOf(playerId) == nullptr)
        return 0;
    // Just the id is filled in; the remaining fields keep the values the record type gives them by
    // default.
    return Put(engine::records::GamePlayerTimer { .userID = static_cast<uint32_t>(playerId) }, out);
}

int32_t StateRecords::HandState(const GameSession& game, int32_t playerId, Bytes out)
{
    const EPlayer side = game.SideOf(playerId);
    // Having a seat is not enough here: the hands are stored by side, so a player without a side
    // must be turned away before Index is used.
    if (!rules::IsSide(side))
        return 0;
    const rules::GameState& state = game.Engine().State();
    // At most one of the two China card fields below can be 1. If this side holds the card face
    // down, face-up is 0 and face-down is 1; if the other side holds it, both are 0, whichever way
    // it lies.
    const bool holdsChina = state.m_ChinaHolder == side;
    return Put(
        engine::records::GamePlayerHandState {
            .userID = static_cast<uint32_t>(playerId),
            .handCardCount = static_cast<uint16_t>(state.m_Hand[rules::Index(side)].size()),
            .chinaCardFaceUp = static_cast<uint16_t>(holdsChina && state.m_ChinaFaceUp ? 1 : 0),
            .chinaCardFaceDown = static_cast<uint16_t>(holdsChina && !state.m_ChinaFaceUp ? 1 : 0) },
        out);
}

int32_t StateRecords::SpaceRaceState(const GameSession& game, int32_t playerId, Bytes out)
{
    const EPlayer side = game.SideOf(playerId);
    if (!rules::IsSide(side))
        return 0;
    // Standing works out the boxes, attempts and requirements as seen from this side. The four
    // used-ability flags are not part of it and are read from the state below.
    const rules::SpaceRaceRecord r = rules::SpaceRace::Standing(game.Engine().Queries(), side);
    const rules::GameState& state = game.Engine().State();
    // The flags are stored per side, while the record wants them as player and opponent. Looking
    // up the same array once with the side and once with its opponent does that turn, so both
    // players can be served from the same state.
    const auto used = [](const std::array<bool, 2>& flags, EPlayer who) { return flags[rules::Index(who)] ? 1 : 0; };
    return Put(
        engine::records::GamePlayerSpaceRaceState {
            .space_race_player_index = playerId,
            .space_race_current_level = r.m_CurrentBox,
            .space_race_opponent_level = r.m_OpponentBox,
            .space_race_remaining_attempts = r.m_AttemptsLeft,
            .space_race_next_level = r.m_NextBox,
            .space_race_required_ops = r.m_RequiredOps,
            .space_race_required_roll = r.m_RequiredRoll,
            .space_race_advance_victory_points = r.m_VictoryPoints,
            .space_race_advance_gain_bonus = r.m_GainBonus,
            .space_race_advance_remove_bonus = r.m_RemoveBonus,
            .player_used_influence_reduction = used(state.m_UsedInfluenceReduction, side),
            .player_used_coup_reroll = used(state.m_UsedCoupReroll, side),
            .opponent_used_influence_reduction = used(state.m_UsedInfluenceReduction, rules::Opponent(side)),
            .opponent_used_coup_reroll = used(state.m_UsedCoupReroll, rules::Opponent(side)) },
        out);
}

int32_t StateRecords::AIState(const GameSession& game, int32_t playerId, Bytes out)
{
    // The seat decides whether the player is a computer, while the thinking flag and percentage
    // come from the session, which is asked by player id.
    const Seat* seat = game.SeatOf(playerId);
    if (seat == nullptr)
        return 0;
    return Put(
        engine::records::GamePlayerAIState { .userID = static_cast<uint32_t>(playerId),
                                             .isAIPlayer = static_cast<uint16_t>(seat->IsComputer() ? 1 : 0),
                                             .isAIThinking = static_cast<uint16_t>(game.IsThinking(playerId) ? 1 : 0),
                                             .aiThinkingPercentage = game.ThinkingPercentage(playerId) },
        out);
}

int32_t StateRecords::CoupState(const GameSession& game, int32_t playerId, int32_t country, Bytes out)
{
    const EPlayer side = TargetSide(game, playerId, country);
    if (!rules::IsSide(side))
        return 0;
    const rules::GameState& state = game.Engine().State();
    // The lambda captures by reference, which is fine because ResultOrPreview calls it, if at all,
    // before it returns. From here on r is read the same way whether it holds a finished roll or a
    // preview.
    const rules::CoupRecord r = ResultOrPreview(game.ShowsCoupResult(), state.m_LastCoup, side, country, [&] {
        return rules::Operations::PreviewCoup(game.Engine().Queries(), side, country, PreviewCard(game));
    });
    // The lasting effects that change the coup's operations value or its die.
    AdjustList adjust;
    // Both calls fill the same four places, so the order matters: cards that change the operations
    // value go in first, and the die modifiers take what is left. The cards are looked up now,
    // also when r is the stored result of a roll already made.
    adjust.Add(state, rules::CardEvents::OpsModifierCards(game.Engine().Queries(), side));
    adjust.Add(state, rules::CardEvents::CoupDieModifierCards(game.Engine().Queries(), side, country));
    return Put(GameData::PlayerCoupCountryState { .coup_player_index = playerId,
                                                  .coup_country_id = r.m_Country,
                                                  .coup_country_stability = r.m_Stability,
                                                  .coup_country_before_influence_ussr = r.m_BeforeUSSR,
                                                  .coup_country_before_influence_usa = r.m_BeforeUS,
                                                  .coup_source_card_id = r.m_Card,
                                                  .coup_operations_points = r.m_Operations,
                                                  .coup_operations_bonus = r.m_OperationsBonus,
                                                  .coup_operations_adjust_count = adjust.m_Count,
                                                  .coup_operations_adjust_id = adjust.m_Ids,
                                                  .coup_stability_target = r.m_StabilityTarget,
                                                  .coup_die_roll_adjust = r.m_DieAdjust,
                                                  .coup_gain_military_ops = r.m_MilitaryOps,
                                                  .coup_cuban_missile_crisis = r.m_CubanMissileCrisis ? 1 : 0,
                                                  .coup_degrade_defcon = r.m_DegradesDefcon ? 1 : 0,
                                                  .coup_current_defcon = r.m_Defcon,
                                                  .coup_phasing_player = PlayerIdOfIndex(state, r.m_Phasing),
                                                  .coup_die_reroll = r.m_Reroll,
                                                  .coup_die_result = r.m_Die,
                                                  .coup_country_after_influence_ussr = r.m_AfterUSSR,
                                                  .coup_country_after_influence_usa = r.m_AfterUS },
               out);
}

int32_t StateRecords::RealignmentState(const GameSession& game, int32_t playerId, int32_t country, Bytes out)
{
    // From here the steps match CoupState: side, stored result or preview, then the list of
    // modifier cards.
    const EPlayer side = TargetSide(game, playerId, country);
    if (!rules::IsSide(side))
        return 0;
    const rules::GameState& state = game.Engine().State();
    const rules::RealignRecord r = ResultOrPreview(game.ShowsRealignResult(), state.m_LastRealign, side, country, [&] {
        return rules::Operations::PreviewRealign(game.Engine().Queries(), side, country, PreviewCard(game));
    });
    AdjustList adjust;
    // Unlike the coup's die modifiers, these are asked for by side alone, without the country. In
    // the record below, index 0 of each pair is the USSR and index 1 the US, regardless of which
    // side is asking.
    adjust.Add(state, rules::CardEvents::RealignDieModifierCards(game.Engine().Queries(), side));
    return Put(GameData::PlayerRealignmentCountryState { .realign_player_index = playerId,
                                                         .realign_country_id = r.m_Country,
                                                         .realign_country_before_influence_ussr = r.m_BeforeUSSR,
                                                         .realign_country_before_influence_usa = r.m_BeforeUS,
                                                         .realign_source_card_id = r.m_Card,
                                                         .realign_roll_count = r.m_RollsMade,
                                                         .realign_roll_total = r.m_RollsTotal,
                                                         .realign_die_roll_adjust_ussr = r.m_Adjust[0],
                                                         .realign_die_roll_bonus_ussr = r.m_Bonus[0],
                                                         .realign_adjacent_control_ussr = r.m_AdjacentControlled[0],
                                                         .realign_die_roll_adjust_usa = r.m_Adjust[1],
                                                         .realign_die_roll_bonus_usa = r.m_Bonus[1],
                                                         .realign_adjacent_control_usa = r.m_AdjacentControlled[1],
                                                         .realign_die_roll_adjust_count = adjust.m_Count,
                                                         .realign_die_roll_adjust_id = adjust.m_Ids,
                                                         .realign_die_result_ussr = r.m_Die[0],
                                                         .realign_die_result_usa = r.m_Die[1],
                                                         .realign_country_after_influence_ussr = r.m_AfterUSSR,
                                                         .realign_country_after_influence_usa = r.m_AfterUS },
               out);
}

int32_t StateRecords::WarState(const GameSession& game, int32_t playerId, int32_t country, Bytes out)
{
    const EPlayer side = TargetSide(game, playerId, country);
    if (!rules::IsSide(side))
        return 0;
    const rules::GameState& state = game.Engine().State();
    // The same three conditions that ResultOrPreview tests, needed here in advance because a war,
    // unlike a coup, has no preview for just any country.
    const bool shown
        = game.ShowsWarResult() && state.m_LastWar.m_Country == country && state.m_LastWar.m_Side == rules::Index(side);
    // The last task in the list must be a war of this side with the country among its targets. The
    // test for an empty list has to stay first, since calling back() on an empty vector is
    // undefined.
    const bool targeted = !state.m_Tasks.empty() && state.m_Tasks.back().m_Kind == rules::ETask::War
        && state.m_Tasks.back().m_Side == side && state.m_Tasks.back().m_Countries.Has(country);
    if (!shown && !targeted)
        return 0; // no war of this player is about the country
    // The preview runs just when shown is false, and the check above then guarantees that targeted
    // is true. That is what makes the back() inside the lambda valid; loosening the early return
    // would break it.
    const rules::WarRecord r = ResultOrPreview(shown, state.m_LastWar, side, country, [&] {
        return rules::Wars::Preview(game.Engine().Queries(), state.m_Tasks.back(), country);
    });
    return Put(GameData::PlayerWarCountryState { .war_player_index = playerId,
                                                 .war_country_id = r.m_Country,
                                                 .war_country_before_influence_ussr = r.m_BeforeUSSR,
                                                 .war_country_before_influence_usa = r.m_BeforeUS,
                                                 .war_source_card_id = r.m_Card,
                                                 .war_success_roll_target = r.m_TargetNumber,
                                                 .war_victory_point_gain = r.m_VictoryPoints,
                                                 .war_military_ops_gain = r.m_MilitaryOps,
                                                 .war_die_adjust_opponent_control = r.m_AdjustTargetControl,
                                                 .war_die_adjust_chinese_civil_war = r.m_AdjustChineseCivilWar,
                                                 .war_die_adjust_adjacent_control = r.m_AdjustAdjacentControl,
                                                 .war_adjacent_control_count = r.m_AdjacentCount,
                                                 .war_adjacent_control = r.m_Adjacent,
                                                 .war_die_result = r.m_Die,
                                                 .war_country_after_influence_ussr = r.m_AfterUSSR,
                                                 .war_country_after_influence_usa = r.m_AfterUS },
               out);
}

int32_t StateRecords::TrapState(const GameSession& game, int32_t playerId, Bytes out)
{
    const EPlayer side = game.SideOf(playerId);
    if (!rules::IsSide(side))
        return 0;
    const rules::GameContext ctx = game.Engine().Queries();
    // 0 means that no trap holds this side, and then there is no record to show.
    const int trap = rules::CardEvents::Trap(ctx, side);
    if (trap == 0)
        return 0;
    // The result of Card is used without a null test, which relies on Trap naming a card the
    // database has. The required operations and the escape roll come from that card's own event
    // parameters, so the two key strings below must match those in the card data.
    const kelvorlib::data::EventParameters& values = ctx.Card(trap)->Event;
    return Put(GameData::PlayerTrapState { .trap_player_index = playerId,
                                           .trap_source_id = rules::InstanceId(trap),
                                           .trap_required_operations_points = values.GetInt("trap_min_ops"),
                                           .trap_escape_roll_target = values.GetInt("escape_max_roll"),
                                           .trap_discard_card_id
                                           = rules::InstanceId(ctx.State().m_TrapDiscard[rules::Index(side)]) },
               out);
}

int32_t StateRecords::RegionScoreState(const GameSession& game, int32_t region, int32_t scoringCard, Bytes out)
{
    const rules::RulesDatabase& db = game.Engine().Database();
    // Region 0 names the region by its scoring card (a card number, or an instance id as the
    // scoring event's handler passes it).
    ERegion id = ERegion::None;
    // A region from 1 to 7 wins and the card is then ignored. Otherwise the card decides: region 0
    // with a scoring card's number finds that card's region, and so does an out-of-range region
    // such as 9 as long as the card is above 0. Region 9 with card 0 stays None and returns 0. A
    // card value above k_CardInstanceOffset is taken as an instance id and reduced to the card
    // number first.
    if (region >= 1 && region <= 7)
        id = static_cast<ERegion>(region);
    else if (region == 0 || scoringCard > 0)
        id = RegionOfCard(
            db, scoringCard > rules::k_CardInstanceOffset ? scoringCard - rules::k_CardInstanceOffset : scoringCard);
    if (id == ERegion::None)
        return 0;
    // The popup shows the score of the region's scoring card, which Shuttle Diplomacy changes.
    const rules::RegionScore score = rules::Scoring::Score(game.Engine().Queries(), id, true);
    // The index is the region that was found, not the argument, so a caller who passed 0 and a
    // card learns from the record which region it got.
    GameData::GameRegionScoreState record { .score_region_index = static_cast<int32_t>(id),
                                            .score_card_number = score.m_ScoringCard,
                                            .total_battleground_count = score.m_Battlegrounds };
    FillSide(record.ussr, score.m_Side[0]);
    FillSide(record.usa, score.m_Side[1]);
    return Put(record, out);
}

int32_t StateRecords::FinalScoreState(const GameSession& game, Bytes out)
{
    const rules::GameContext ctx = game.Engine().Queries();
    const rules::GameState& state = ctx.State();
    GameData::GameFinalScoreState record;
    // Region numbers start at 1 and the record's array at 0, so region 7 lands in entry 6. Score
    // is called here without the third argument that RegionScoreState sets to true.
    for (int region = 1; region <= 7; ++region) {
        const rules::RegionScore score = rules::Scoring::Score(ctx, static_cast<ERegion>(region));
        GameData::GameFinalRegionScoreState& entry = record.region[region - 1];
        entry.player_score_state_ussr = static_cast<uint16_t>(score.m_Side[0].m_Level);
        // The field is unsigned, so a negative score is raised to 0 first; a plain cast would turn
        // -1 into 65535.
        entry.region_victory_points_ussr = static_cast<uint16_t>(std::max(0, score.m_Side[0].m_VP));
        entry.player_score_state_usa = static_cast<uint16_t>(score.m_Side[1].m_Level);
        entry.region_victory_points_usa = static_cast<uint16_t>(std::max(0, score.m_Side[1].m_VP));
        // Both flags are 0 while the scoring card is in neither pile, for instance when it is
        // still in the deck or in a hand.
        entry.scoring_card_discarded = static_cast<uint16_t>(CardIn(state.m_Discard, score.m_ScoringCard) ? 1 : 0);
        entry.scoring_card_removed = static_cast<uint16_t>(CardIn(state.m_Removed, score.m_ScoringCard) ? 1 : 0);
        entry.defcon_restriction = static_cast<uint16_t>(ctx.DefconClosesRegion(static_cast<ERegion>(region)) ? 1 : 0);
        // The card being in play is not tied to a region in the state, so the flag is limited to
        // Asia here. The Allied Berlin flag below is limited to Europe in the same way.
        const bool formosa = score.m_Region == ERegion::Asia && state.IsInPlay(rules::k_FormosanResolution);
        entry.formosan_resolution_in_play = static_cast<uint16_t>(formosa ? 1 : 0);
        entry.shuttle_diplomacy_in_play = static_cast<uint16_t>(score.m_ShuttleDiplomacy ? 1 : 0);
        entry.chernobyl_in_play = static_cast<uint16_t>(score.m_Chernobyl ? 1 : 0);
        const bool berlin = score.m_Region == ERegion::Europe && state.m_Crisis.m_AlliedBerlin;
        entry.score_allied_berlin = static_cast<uint16_t>(berlin ? 1 : 0);
    }
    // Signed by side: -1 for the USSR, 1 for the US and 0 when neither holds the card.
    record.china_card = state.m_ChinaHolder == EPlayer::USSR ? -1 : state.m_ChinaHolder == EPlayer::US ? 1 : 0;
    return Put(record, out);
}

int32_t StateRecords::CrisisResolutionState(const GameSession& game, Bytes out)
{
    const rules::CrisisState& crisis = game.Engine().State().m_Crisis;
    // Outside a crisis there is nothing to resolve, and the 0 keeps leftover values from being
    // shown as a current one.
    if (crisis.m_Phase == rules::ECrisisPhase::None)
        return 0;
    GameData::CrisisCardResolutionState record { .crisis_result_index = crisis.m_Index,
                                                 .crisis_card_instance_id = rules::InstanceId(crisis.m_Card),
                                                 .statecraft_card_ussr = rules::InstanceId(crisis.m_Committed[0]),
                                                 .statecraft_card_usa = rules::InstanceId(crisis.m_Committed[1]),
                                                 .statecraft_cards_revealed = crisis.m_Revealed ? 1 : 0,
                                                 .die_roll = crisis.m_Die,
                                                 .modifier_ussr = crisis.m_Modifier[0],
                                                 .modifier_usa = crisis.m_Modifier[1],
                                                 .final_result = crisis.m_Result,
                                                 .resolved_crisis_card_count = crisis.m_ResolvedCount };
    // The card and its result share an index in both arrays, so they must be filled together. The
    // count must not exceed the length of either array in the record; entries past it keep their
    // initial values.
    for (int i = 0; i < crisis.m_ResolvedCount; ++i) {
        record.resolved_crisis_card_instance_id[i] = rules::InstanceId(crisis.m_ResolvedCards[i]);
        record.resolved_crisis_card_result[i] = crisis.m_ResolvedResults[i];
    }
    return Put(record, out);
}

int32_t StateRecords::TurnLogCount(const GameSession& game)
{
    // Counts items, not entries: a single item is a list of entries, which TurnLogItem returns
    // together.
    return game.Engine().State().m_Log.ItemCount();
}

int32_t StateRecords::TurnLogItem(const GameSession& game, int32_t index, Bytes out)
{
    const std::vector<rules::TurnLogEntry>& item = game.Engine().State().m_Log.Item(index);
    GameData::GameTurnLog record;
    // The record has room for k_MaxEntries entries. A longer item loses its tail, and the returned
    // count is the shortened one, so it matches what is in the buffer.
    const auto count = static_cast<int32_t>(std::min<std::size_t>(item.size(), GameData::GameTurnLog::k_MaxEntries));
    for (int32_t i = 0; i < count; ++i)
        record.entries[i] = { .logType = static_cast<int32_t>(item[i].m_Type),
                              .logSourceInstanceID = item[i].m_Source,
                              .logTargetInstanceID = item[i].m_Target,
                              .logData = static_cast<int32_t>(item[i].m_Data) };
    // Written even when the item is empty, so here a result of 0 means a record without entries
    // rather than an untouched buffer. That is also why Put, with its fixed 1, is not used.
    record.Write(out);
    return count;
}

int32_t StateRecords::TurnPlayedCards(const GameSession& game, int32_t turn, Bytes out)
{
    const auto& turns = game.Engine().State().m_PlayedCards;
    // The index counts from 0. The negative test comes first, and the size is cast to a signed
    // type so that the comparison stays signed.
    if (turn < 0 || turn >= static_cast<int32_t>(turns.size()))
        return 0;
    const rules::TurnPlayedCards& played = turns[turn];
    GameData::GameTurnPlayedCards record { .action_round_count_ussr = played.m_Count[0],
                                           .action_round_count_usa = played.m_Count[1] };
    // The whole array is copied, not just the rounds counted in m_Count, so the record's arrays
    // must be at least as long as the ones in the state.
    std::copy(played.m_Cards[0].begin(), played.m_Cards[0].end(), record.played_cards_ussr.begin());
    std::copy(played.m_Cards[1].begin(), played.m_Cards[1].end(), record.played_cards_usa.begin());
    return Put(record, out);
}

int32_t StateRecords::DeckCounts(const GameSession& game, Bytes out)
{
    const rules::GameState& state = game.Engine().State();
    return Put(GameData::GameDeckCounts { .draw_pile_count = static_cast<int32_t>(state.m_Deck.size()),
                                          .discard_pile_count = static_cast<int32_t>(state.m_Discard.size()),
                                          .removed_pile_count = static_cast<int32_t>(state.m_Removed.size()) },
               out);
}

int32_t StateRecords::CardsInPlay(const GameSession& game, Bytes out)
{
    const rules::GameState& state = game.Engine().State();
    using engine::records::GameEvent::CardInPlayStatus;
    // Rounds down, so a partial record at the end of the buffer is not used. With room for two
    // records and three cards in play, the first two are written and 2 is returned; an empty
    // buffer gives 0.
    const std::size_t fits = out.size() / CardInPlayStatus::k_Size;
    std::size_t written = 0;
    for (const rules::CardInPlay& entry : state.m_InPlay) {
        if (written == fits)
            break;
        const int32_t id = rules::InstanceId(entry.m_Card);
        // The card stands as its own source, so both ids are the same. The duration is 0 for an
        // effect that ends with the turn and 1 for one that stays, and an entry without an owner
        // gets -1.
        CardInPlayStatus { .cardinplay_instance_id = id,
                           .sourcecard_instance_id = id,
                           .owner_index = PlayerIdOfSide(state, entry.m_Owner),
                           .duration_type = entry.m_UntilEndOfTurn ? 0 : 1,
                           .inplay = 1 }
            .Write(out.subspan(written * CardInPlayStatus::k_Size, CardInPlayStatus::k_Size));
        ++written;
    }
    return static_cast<int32_t>(written);
}

int32_t StateRecords::HeadlineInstance(const GameSession& game, int32_t instanceType, int32_t* instanceId)
{
    // Turns the instance type into a side index, 0 for the USSR and 1 for the US. Any other type
    // becomes -1 and is refused before the output is touched.
    const int side = instanceType == static_cast<int32_t>(InstanceType::Cards_USSRHeadline) ? 0
        : instanceType == static_cast<int32_t>(InstanceType::Cards_USHeadline)              ? 1
                                                                                            : -1;
    if (side < 0 || instanceId == nullptr)
        return 0;
    const rules::GameState& state = game.Engine().State();
    *instanceId = rules::InstanceId(state.m_Headline[side]);
    // The id has already been stored by now, whatever this returns. The result tells whether a
    // headline has been chosen and revealed, so a caller must look at it before showing the card.
    return state.m_Headline[side] != 0 && state.m_HeadlineRevealed[side] ? 1 : 0;
}

int32_t StateRecords::CardEventResolveStates(const GameSession& game, int32_t cardCount, Bytes cards)
{
    using GameData::CardEventResolveState;
    const rules::GameContext ctx = game.Engine().Queries();
    // Judged for the local player, since the call names no player of its own.
    const EPlayer side = game.SideOf(game.LocalPlayerId());
    if (!rules::IsSide(side))
        return 0;
    // Limited both by the caller's count, with a negative one taken as 0, and by the whole records
    // that fit the buffer.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, cardCount)),
                                                    cards.size() / CardEventResolveState::k_Size);
    for (std::size_t i = 0; i < count; ++i) {
        const auto slot = cards.subspan(i * CardEventResolveState::k_Size, CardEventResolveState::k_Size);
        // The buffer is input as well as output: each record arrives with its card id filled in
        // and goes back to the same place with resolve_state changed.
        CardEventResolveState entry = CardEventResolveState::Read(slot);
        const int card = entry.card_instance_id - rules::k_CardInstanceOffset;
        const bool known = ctx.Card(card) != nullptr;
        const EPlayer owner = known ? rules::CardEvents::EventOwner(ctx, card, side) : EPlayer::NONE;
        // 0 stands for an event that can occur and 1 for one that cannot, the reverse of the usual
        // flag. An unknown card also gets 1, and the known test must stay in front so that
        // CanOccur is not asked about it.
        entry.resolve_state = known && rules::CardEvents::CanOccur(ctx, card, owner) ? 0 : 1;
        entry.Write(slot);
    }
    // Means that the query was answered, not how many records were changed; it is 1 even when
    // count is 0.
    return 1;
}

int32_t StateRecords::InstanceList(const GameSession& game, int32_t instanceType, int32_t* ids, int32_t maxIds)
{
    if (ids == nullptr || maxIds <= 0)
        return 0;
    const rules::GameState& state = game.Engine().State();
    std::vector<int32_t> list;
    const auto cards = [&](const std::vector<int16_t>& pile) {
        for (int16_t card : pile)
            list.push_back(rules::InstanceId(card));
    };
    switch (static_cast<InstanceType>(instanceType)) {
    case InstanceType::Player:
        // Player instances are seat numbers counted from 1, not player ids. InstanceData takes the
        // same 1 and 2 and turns them into the id.
        list = { 1, 2 };
        break;
    case InstanceType::Cards_USSRHand:
        cards(state.m_Hand[0]);
        break;
    case InstanceType::Cards_USHand:
        cards(state.m_Hand[1]);
        break;
    case InstanceType::Cards_Deck:
        cards(state.m_Deck);
        break;
    case InstanceType::Cards_Discarded:
        cards(state.m_Discard);
        break;
    case InstanceType::Cards_Removed:
        cards(state.m_Removed);
        break;
    case InstanceType::Cards_InPlay:
        for (const rules::CardInPlay& entry : state.m_InPlay)
            list.push_back(rules::InstanceId(entry.m_Card));
        break;
    case InstanceType::Cards_USSRHeadline:
    case InstanceType::Cards_USHeadline: {
        // The comparison serves as the index: false picks entry 0, the USSR headline, and true
        // picks entry 1. A headline not chosen yet is 0 and leaves the list empty.
        const int16_t card = state.m_Headline[instanceType == static_cast<int32_t>(InstanceType::Cards_USHeadline)];
        if (card != 0)
            list.push_back(rules::InstanceId(card));
        break;
    }
    case InstanceType::Cards_Resolving:
        cards(state.m_Resolving);
        break;
    case InstanceType::Cards_Revealed:
        cards(state.m_Revealed);
        break;
    default:
        break;
    }
    // maxIds is known to be positive from the check at the top, so the cast cannot turn a negative
    // number into a huge limit. A longer list is cut to fit, and the return value gives the number
    // of ids stored, not the full length.
    const auto count = std::min<std::size_t>(list.size(), static_cast<std::size_t>(maxIds));
    std::copy_n(list.begin(), count, ids);
    return static_cast<int32_t>(count);
}

int32_t StateRecords::InstanceData(const GameSession& game, int32_t instanceType, int32_t instanceId, Bytes out)
{
    const rules::GameState& state = game.Engine().State();
    switch (static_cast<InstanceType>(instanceType)) {
    case InstanceType::World:
        // There is one world, so instanceId is not looked at. Note the two numberings: the phasing
        // player and the China card's holder are given as side numbers, but the player whose cards
        // are revealed is given as a player id, with -1 for none.
        return Put(GameData::WorldData { .turnNumber = state.m_Turn,
                                         .actionRound = state.m_ActionRound,
                                         .phasingPlayer = rules::SideNumber(state.m_Phasing),
                                         .endOfTurn = state.m_EndOfTurn ? 1 : 0,
                                         .VPTrack = state.m_VP,
                                         .defconLevel = state.m_Defcon,
                                         .ussr_milops = state.m_MilOps[0],
                                         .us_milops = state.m_MilOps[1],
                                         .ussr_space = state.m_Space[0],
                                         .us_space = state.m_Space[1],
                                         .ussr_cardsspaced = state.m_Spaced[0],
                                         .us_cardsspaced = state.m_Spaced[1],
                                         .chinacard_ID = rules::InstanceId(rules::k_ChinaCard),
                                         .chinacard_player = rules::SideNumber(state.m_ChinaHolder),
                                         .chinacard_faceup = state.m_ChinaFaceUp ? 1 : 0,
                                         .reveal_card_list_player = PlayerIdOfSide(state, state.m_RevealPlayer) },
                   out);
    case InstanceType::Player: {
        if (instanceId < 1 || instanceId > 2)
            return 0;
        // Instance 1 is the first seat and instance 2 the second. The superpower is looked up
        // through the seat's player, so it does not depend on the seating order.
        const int32_t playerId = game.Seats()[instanceId - 1].m_PlayerId;
        return Put(
            GameData::PlayerData { .superpower = static_cast<int32_t>(game.SideOf(playerId)), .playerID = playerId },
            out);
    }
    case InstanceType::Country: {
        const kelvorlib::data::CountryData* country = game.Engine().Database().Country(instanceId);
        // The Chinese Civil War box is on the table only in its scenario.
        const bool civilWarBox = instanceId == kelvorlib::data::k_ChineseCivilWarBox
            && rules::Scenarios::Setup(game.Engine().Queries()).ChineseCivilWarBox;
        // The null test has to come first because the box test above looks at the id alone.
        // Outside its scenario the box is answered like an unknown country.
        if (country == nullptr || !(country->IsMapCountry() || civilWarBox))
            return 0;
        return Put(GameData::CountryData { .index = country->Id,
                                           .is_battleground = country->Battleground ? 1 : 0,
                                           .stability_value = country->Stability,
                                           .ussr_influence = state.Influence(country->Id, EPlayer::USSR),
                                           .us_influence = state.Influence(country->Id, EPlayer::US) },
                   out);
    }
    case InstanceType::Cards_InPlay: {
        const int card = instanceId - rules::k_CardInstanceOffset;
        // A card that has left play since the caller listed it gives 0 rather than a record
        // without abilities.
        if (!state.IsInPlay(card))
            return 0;
        // The abilities the card's effect offers, whichever side may use them.
        GameData::CardInPlayData record;
        const rules::GameContext ctx = game.Engine().Queries();
        for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
            std::vector<rules::Option> abilities;
            rules::CardEvents::AddAbilities(ctx, side, abilities);
            // AddAbilities offers the options of every card that applies to the side, so those of
            // other cards are filtered out here. The size test stops at the end of the record's
            // list, and ability_count is both the count and the next free position.
            for (const rules::Option& ability : abilities)
                if (rules::CardEvents::AbilityCard(ability.m_Id) == card
                    && record.ability_count < static_cast<int32_t>(record.ability_instance_id_list.size()))
                    record.ability_instance_id_list[record.ability_count++] = ability.m_Id;
        }
        return Put(record, out);
    }
    default:
        // Types that InstanceList can list, such as the deck or a hand, have no record of their
        // own here and also end up at 0.
        return 0;
    }
}

}
