/*
 * Checks the fixed-size records that StateRecords fills in from a game: traps, cards in play,
 * coups, realignments, scores, countries and the space race. Each test arranges a rules state,
 * sends it through a save and a resume with SessionOf, asks StateRecords to write a record into a
 * byte buffer and decodes it with Read. The writers are expected to return 1 with a record and 0
 * when there is none to show. In the state's paired arrays index 0 is the USSR and index 1 the US,
 * while the records name sides by player id.
 */
#include "kelvorlib/api/StateRecords.h"

#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"
#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/api/WorldBlob.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/RulesIds.h"
#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace kelvorlib::api::test {

namespace {

namespace GameData = engine::records::GameData;
using rules::EPlayer;

// Country ids, which are also the indexes into m_Influence; the ability that removes influence
// from a country is 1000 plus its id.
constexpr int k_WestGermany = 15;
constexpr int k_Turkey = 23;
constexpr int k_Iraq = 29;
constexpr int k_Iran = 30;
constexpr int k_Mexico = 67;
constexpr int k_Cuba = 74;
// Card number as the rules count it; records and options carry it plus 100, here 111.
constexpr int k_KoreanWar = 11; // 2 operations

// The game as a session would resume it from its save, so the records read the state through
// the same path as the entry points.
std::unique_ptr<GameSession> SessionOf(const rules::GameState& state)
{
    SessionSerializer::Contents contents;
    // The seats take their ids from the state, since a resume refuses seats that do not match the
    // game's players.
    contents.m_Seats[0] = { .m_PlayerId = state.m_SeatPlayerId[0], .m_Name = "First" };
    contents.m_Seats[1] = { .m_PlayerId = state.m_SeatPlayerId[1], .m_Name = "Second" };
    contents.m_State = state;
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::Resume(
        Database(), WorldBlob::Wrap(SessionSerializer::Write(contents)), WorldBlob::k_Version, error);
    // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that returns
    // a value; a refused state is reported here with its reason.
    EXPECT_NE(session, nullptr) << error;
    return session;
}

int32_t PlayerOf(const rules::GameState& state, EPlayer side)
{
    return state.m_SidePlayerId[rules::Index(side)];
}

// An adjusting card as the coup and realignment records pack it.
int32_t Packed(const rules::GameState& state, int card, EPlayer owner)
{
    // The owner's player id fills the upper 16 bits and the card's instance id the lower, so
    // instance ids must stay below 65536: player 2 with instance 142 gives 2 * 65536 + 142 =
    // 131214.
    return (PlayerOf(state, owner) << 16) | (card + rules::k_CardInstanceOffset);
}

// A card with the side it is in play for. The pair serves both to set up the table and to state
// which cards a record must name, where the owner becomes part of the packed id.
struct InPlay
{
    int m_Card;
    EPlayer m_Owner;
};

// Builds a late war game in which the given cards are the only ones in play; an empty list gives a
// bare table. Clearing comes before placing, or it would take the test's own cards away too.
rules::Engine WithInPlay(const std::vector<InPlay>& cards)
{
    rules::Engine engine = AtFirstRound(7);
    Rearrange(engine, [&](rules::GameState& state) {
        InLateWar(state);
        ClearInPlay(state);
        for (const InPlay& entry : cards)
            PutInPlay(state, entry.m_Card, entry.m_Owner);
    });
    return engine;
}

// Decodes a record from the front of the buffer. Taking the first bytes needs k_Size to be at most
// 512; whatever lies past the record is not looked at.
template <typename Record>
Record Read(const std::array<std::byte, 512>& buffer)
{
    return Record::Read(std::span(buffer).first(Record::k_Size));
}

}

TEST(StateRecordsTest, TrapRecordShowsTheTrapAndTheLastFailedDiscard)
{
    rules::Engine engine = AtFirstRound(3);
    Rearrange(engine, [](rules::GameState& state) {
        InLateWar(state);
        ClearInPlay(state);
        PutInPlay(state, rules::k_Quagmire, EPlayer::USSR);
        // The card is taken from wherever it lies before it goes to the US hand, because a resume
        // refuses a state with one card in two places.
        TakeCard(state, k_KoreanWar);
        state.m_Hand[1].push_back(k_KoreanWar);
        // With a US play as the top task the trapped side is the one to decide, which the check of
        // the prompt confirms.
        state.m_Tasks.back() = rules::CardPlay::MakePlay(EPlayer::US, 1, false);
    });
    ASSERT_EQ(engine.Pending()->m_Prompt, rules::EPrompt::Trap);
    const int32_t us = PlayerOf(engine.State(), EPlayer::US);
    std::array<std::byte, 512> buffer {};
    {
        const std::unique_ptr<GameSession> session = SessionOf(engine.State());
        ASSERT_EQ(StateRecords::TrapState(*session, us, buffer), 1);
        EXPECT_EQ(Read<GameData::PlayerTrapState>(buffer),
                  (GameData::PlayerTrapState { .trap_player_index = us,
                                               .trap_source_id = 142,
                                               .trap_required_operations_points = 2,
                                               .trap_escape_roll_target = 4,
                                               .trap_discard_card_id = 0 }));
        // The USSR plays freely.
        EXPECT_EQ(StateRecords::TrapState(*session, PlayerOf(engine.State(), EPlayer::USSR), buffer), 0);
    }
    struct Case
    {
        int8_t m_Die;
        int32_t m_Result;
        int32_t m_Discard;
    };
    // The dice lie on either side of the escape target of 4: a 5 fails and shows card 111 as the
    // discard, a 4 escapes and leaves no record.
    for (const Case& c : { Case { 5, 1, 100 + k_KoreanWar }, Case { 4, 0, 0 } }) {
        rules::Engine attempt = engine;
        Rearrange(attempt, [&](rules::GameState& state) {
            state.m_Script.m_Dice = { c.m_Die };
            // The next roll is read from this position, so it has to point at the die just put in.
            state.m_Script.m_NextDie = 0;
        });
        const int position = attempt.Pending()->Find(rules::SelectionHint::DISCARD_CARD_FOR_TRAP, 100 + k_KoreanWar);
        ASSERT_GE(position, 0);
        ASSERT_TRUE(attempt.Select(position));
        // A failed attempt keeps its discard through a save; an escape leaves no trap to show.
        const std::unique_ptr<GameSession> session = SessionOf(attempt.State());
        // An escape is expected to leave 0 as the discard, which needs the record of the failed
        // attempt wiped first.
        buffer = {};
        ASSERT_EQ(StateRecords::TrapState(*session, us, buffer), c.m_Result) << int { c.m_Die };
        EXPECT_EQ(Read<GameData::PlayerTrapState>(buffer).trap_discard_card_id, c.m_Discard) << int { c.m_Die };
    }
}

TEST(StateRecordsTest, MissileCrisisInPlayOffersTheThreatenedSidesRemovals)
{
    struct Case
    {
        const char* m_Name;
        int m_WestGermany;
        int m_Turkey;
        std::vector<int32_t> m_Abilities;
    };
    // A country is offered once it holds at least 2 US influence: 2 and 3 give abilities 1015 and
    // 1023 in that order, 1 and 2 give 1023 alone, 1 and 1 give none.
    const Case cases[] = {
        { "both countries", 2, 3, { 1000 + k_WestGermany, 1000 + k_Turkey } },
        { "Turkey only", 1, 2, { 1000 + k_Turkey } },
        { "too little influence", 1, 1, {} },
    };
    const auto crisis = static_cast<int32_t>(100 + rules::k_CubanMissileCrisis);
    for (const Case& c : cases) {
        // The USSR holds the crisis, so the US is the side under threat; the second card is there
        // for the check at the end of the loop.
        rules::Engine engine
            = WithInPlay({ { rules::k_CubanMissileCrisis, EPlayer::USSR }, { rules::k_Containment, EPlayer::US } });
        Rearrange(engine, [&](rules::GameState& state) {
            state.m_Influence[k_WestGermany] = { 0, static_cast<int16_t>(c.m_WestGermany) };
            state.m_Influence[k_Turkey] = { 0, static_cast<int16_t>(c.m_Turkey) };
            state.m_Influence[k_Cuba] = { 3, 0 }; // the USSR is not threatened: its removal is not offered
        });
        const std::unique_ptr<GameSession> session = SessionOf(engine.State());
        std::array<std::byte, 512> buffer {};
        const auto inPlay = static_cast<int32_t>(engine::records::InstanceType::Cards_InPlay);
        ASSERT_EQ(StateRecords::InstanceData(*session, inPlay, crisis, buffer), 1) << c.m_Name;
        const auto record = Read<GameData::CardInPlayData>(buffer);
        // The counts are compared first, since the comparison below covers just as many entries as
        // the case expects.
        ASSERT_EQ(record.ability_count, static_cast<int32_t>(c.m_Abilities.size())) << c.m_Name;
        EXPECT_TRUE(std::equal(c.m_Abilities.begin(), c.m_Abilities.end(), record.ability_instance_id_list.begin()))
            << c.m_Name;

        // Another card in play offers nothing; a card out of play has no record.
        buffer.fill(std::byte { 0xFF });
        // Every bit of the buffer was set beforehand, so equality with an empty record shows that
        // the zeros are written and not left over.
        ASSERT_EQ(StateRecords::InstanceData(*session, inPlay, 100 + rules::k_Containment, buffer), 1);
        EXPECT_EQ(Read<GameData::CardInPlayData>(buffer), GameData::CardInPlayData {});
        EXPECT_EQ(StateRecords::InstanceData(*session, inPlay, 100 + rules::k_SaltNegotiations, buffer), 0);
    }
}

TEST(StateRecordsTest, CoupRecordNamesTheCardsThatAdjustIt)
{
    struct Case
    {
        const char* m_Name;
        std::vector<InPlay> m_InPlay;
        EPlayer m_Side;
        int m_Country;
        // In the order the record must list them, which need not be the order of play: Death
        // Squads come before SALT though SALT is put in play first.
        std::vector<InPlay> m_Adjusting;
        int32_t m_DieAdjust;
        int32_t m_Crisis;
    };
    // SALT takes 1 off the die and a side's own Death Squads add 1 in Latin America, so both
    // together give 0, while the opponent's Death Squads take 1 off. Brezhnev Doctrine and Red
    // Scare/Purge are listed with no die change because they alter operations. The missile crisis
    // is not listed among the adjusting cards: it sets a flag of its own, and only when the side
    // making the coup is not its owner.
    const Case cases[] = {
        { "SALT Negotiations",
          { { rules::k_SaltNegotiations, EPlayer::US } },
          EPlayer::USSR,
          k_Iran,
          { { rules::k_SaltNegotiations, EPlayer::US } },
          -1,
          0 },
        { "own Death Squads and SALT",
          { { rules::k_SaltNegotiations, EPlayer::US }, { rules::k_LatinAmericanDeathSquads, EPlayer::USSR } },
          EPlayer::USSR,
          k_Mexico,
          { { rules::k_LatinAmericanDeathSquads, EPlayer::USSR }, { rules::k_SaltNegotiations, EPlayer::US } },
          0,
          0 },
        { "the opponent's Death Squads",
          { { rules::k_LatinAmericanDeathSquads, EPlayer::USSR } },
          EPlayer::US,
          k_Mexico,
          { { rules::k_LatinAmericanDeathSquads, EPlayer::USSR } },
          -1,
          0 },
        { "Death Squads outside Latin America",
          { { rules::k_LatinAmericanDeathSquads, EPlayer::USSR } },
          EPlayer::USSR,
          k_Iran,
          {},
          0,
          0 },
        { "operations modifiers",
          { { rules::k_BrezhnevDoctrine, EPlayer::USSR }, { rules::k_RedScarePurge, EPlayer::US } },
          EPlayer::USSR,
          k_Iran,
          { { rules::k_BrezhnevDoctrine, EPlayer::USSR }, { rules::k_RedScarePurge, EPlayer::US } },
          0,
          0 },
        { "Cuban Missile Crisis against the coup",
          { { rules::k_CubanMissileCrisis, EPlayer::US } },
          EPlayer::USSR,
          k_Iran,
          {},
          0,
          1 },
        { "Cuban Missile Crisis of the coup's side",
          { { rules::k_CubanMissileCrisis, EPlayer::US } },
          EPlayer::US,
          k_Iran,
          {},
          0,
          0 },
    };
    for (const Case& c : cases) {
        const rules::Engine engine = WithInPlay(c.m_InPlay);
        const rules::GameState& state = engine.State();
        const std::unique_ptr<GameSession> session = SessionOf(state);
        std::array<std::byte, 512> buffer {};
        ASSERT_EQ(StateRecords::CoupState(*session, PlayerOf(state, c.m_Side), c.m_Country, buffer), 1) << c.m_Name;
        const auto record = Read<GameData::PlayerCoupCountryState>(buffer);
        ASSERT_EQ(record.coup_operations_adjust_count, static_cast<int32_t>(c.m_Adjusting.size())) << c.m_Name;
        for (std::size_t i = 0; i < c.m_Adjusting.size(); ++i)
            EXPECT_EQ(record.coup_operations_adjust_id[i],
                      Packed(state, c.m_Adjusting[i].m_Card, c.m_Adjusting[i].m_Owner))
                << c.m_Name << " " << i;
        EXPECT_EQ(record.coup_die_roll_adjust, c.m_DieAdjust) << c.m_Name;
        EXPECT_EQ(record.coup_cuban_missile_crisis, c.m_Crisis) << c.m_Name;
    }
}

TEST(StateRecordsTest, RealignmentRecordNamesIranContraForTheUSOnly)
{
    const rules::Engine engine = WithInPlay({ { rules::k_IranContraScandal, EPlayer::USSR } });
    const rules::GameState& state = engine.State();
    const std::unique_ptr<GameSession> session = SessionOf(state);
    std::array<std::byte, 512> buffer {};
    ASSERT_EQ(StateRecords::RealignmentState(*session, PlayerOf(state, EPlayer::US), k_Iran, buffer), 1);
    auto record = Read<GameData::PlayerRealignmentCountryState>(buffer);
    ASSERT_EQ(record.realign_die_roll_adjust_count, 1);
    // The USSR owns the card and the US bears it, so the packed id carries the USSR's player
    // although the record is the US's.
    EXPECT_EQ(record.realign_die_roll_adjust_id[0], Packed(state, rules::k_IranContraScandal, EPlayer::USSR));
    EXPECT_EQ(record.realign_die_roll_bonus_usa, -1);

    // Cleared so that the zeros expected below cannot be confused with what the US record left
    // behind.
    buffer = {};
    ASSERT_EQ(StateRecords::RealignmentState(*session, PlayerOf(state, EPlayer::USSR), k_Iran, buffer), 1);
    record = Read<GameData::PlayerRealignmentCountryState>(buffer);
    EXPECT_EQ(record.realign_die_roll_adjust_count, 0);
    EXPECT_EQ(record.realign_die_roll_adjust_id[0], 0);
}

TEST(StateRecordsTest, ScoreRecordsShowTheLastingEffectsOnRegions)
{
    struct Case
    {
        const char* m_Name;
        std::vector<InPlay> m_InPlay;
        uint32_t m_Flags;
        std::array<int, 7> m_Formosan;
        std::array<int, 7> m_Shuttle;
        std::array<int, 7> m_Chernobyl;
    };
    const auto africa = static_cast<uint32_t>(rules::EGameFlag::ChernobylAfrica);
    // Index 1 is Asia, 2 the Middle East and 3 Africa, so Shuttle Diplomacy marks two regions and
    // the other effects one; entries left out are 0.
    const Case cases[] = {
        { "none", {}, 0, {}, {}, {} },
        { "Formosan Resolution", { { rules::k_FormosanResolution, EPlayer::US } }, 0, { 0, 1 }, {}, {} },
        { "Shuttle Diplomacy", { { rules::k_ShuttleDiplomacy, EPlayer::US } }, 0, {}, { 0, 1, 1 }, {} },
        { "Chernobyl on Africa", { { rules::k_Chernobyl, EPlayer::US } }, africa, {}, {}, { 0, 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        rules::Engine engine = WithInPlay(c.m_InPlay);
        // Chernobyl's card alone does not say which region it hit; that is kept in the flags, so
        // its case has to set both.
        Rearrange(engine, [&](rules::GameState& state) { state.m_Flags |= c.m_Flags; });
        const std::unique_ptr<GameSession> session = SessionOf(engine.State());
        std::array<std::byte, 512> buffer {};
        ASSERT_EQ(StateRecords::FinalScoreState(*session, buffer), 1);
        const auto record = Read<GameData::GameFinalScoreState>(buffer);
        for (int region = 0; region < 7; ++region) {
            EXPECT_EQ(record.region[region].formosan_resolution_in_play, c.m_Formosan[region])
                << c.m_Name << " " << region;
            EXPECT_EQ(record.region[region].shuttle_diplomacy_in_play, c.m_Shuttle[region])
                << c.m_Name << " " << region;
            EXPECT_EQ(record.region[region].chernobyl_in_play, c.m_Chernobyl[region]) << c.m_Name << " " << region;
        }
    }
}

// The scoring popup previews the scoring card's score: Shuttle Diplomacy leaves a USSR
// battleground out of it, though the running score still counts it.
TEST(StateRecordsTest, RegionScorePreviewAppliesShuttleDiplomacy)
{
    for (const bool shuttle : { false, true }) {
        rules::Engine engine = WithInPlay(shuttle ? std::vector<InPlay> { { rules::k_ShuttleDiplomacy, EPlayer::US } }
                                                  : std::vector<InPlay> {});
        Rearrange(engine, [](rules::GameState& state) {
            // With all other influence gone the USSR has just these two battlegrounds: 3 for
            // presence and 1 for each makes 5, or 4 once one is left out.
            for (auto& country : state.m_Influence)
                country = { 0, 0 };
            state.m_Influence[k_Iraq] = { 3, 0 };
            state.m_Influence[k_Iran] = { 2, 0 };
        });
        const std::unique_ptr<GameSession> session = SessionOf(engine.State());
        std::array<std::byte, 512> buffer {};
        ASSERT_EQ(StateRecords::RegionScoreState(*session, 3, 0, buffer), 1);
        // Iraq, the lower id, is left out; presence (3) and a battleground each.
        const auto preview = Read<GameData::GameRegionScoreState>(buffer);
        EXPECT_EQ(preview.ussr.control_battleground_count, shuttle ? 1 : 2);
        EXPECT_EQ(preview.ussr.control_battleground_list[0], shuttle ? k_Iran : k_Iraq);
        EXPECT_EQ(preview.ussr.region_victory_points, shuttle ? 4 : 5);

        buffer = {};
        ASSERT_EQ(StateRecords::FinalScoreState(*session, buffer), 1);
        // The final score counts regions from 0, so region 3 of the preview call is entry 2 here.
        EXPECT_EQ(Read<GameData::GameFinalScoreState>(buffer).region[2].region_victory_points_ussr, 5);
    }
}

}

namespace kelvorlib::api::test {

// The civil war box has a country record only in its scenario; the space race record names the
// abilities by box and shows which of the alternate track's abilities each side has used.
TEST(StateRecordsTest, ScenarioAndAlternateTrackRecords)
{
    namespace GameData = engine::records::GameData;
    const auto country = static_cast<int32_t>(engine::records::InstanceType::Country);
    const uint32_t alternate
        = static_cast<uint32_t>(engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE);
    for (const kelvorlib::data::EScenario scenario :
         { kelvorlib::data::EScenario::STANDARD, kelvorlib::data::EScenario::CCW }) {
        rules::Engine engine = AtFirstRound(2);
        Rearrange(engine, [&](rules::GameState& state) {
            state.m_Scenario = scenario;
            state.m_CardFlags = alternate;
            // The USSR stands on box 3 and the US on box 1, so the USSR is past box 2 but has yet
            // to reach box 4, and the two sides have different abilities ahead.
            state.m_Space = { 3, 1 };
            state.m_UsedInfluenceReduction = { false, true };
            state.m_UsedCoupReroll = { true, false };
            if (scenario == kelvorlib::data::EScenario::CCW)
                state.m_Influence[kelvorlib::data::k_ChineseCivilWarBox] = { 2, 0 };
        });
        const std::unique_ptr<GameSession> session = SessionOf(engine.State());
        ASSERT_NE(session, nullptr);
        std::array<std::byte, 512> buffer {};
        const bool ccw = scenario == kelvorlib::data::EScenario::CCW;
        // The same id is asked for in both scenarios, and a standard game has to answer that it
        // has no record.
        ASSERT_EQ(StateRecords::InstanceData(*session, country, kelvorlib::data::k_ChineseCivilWarBox, buffer),
                  ccw ? 1 : 0);
        if (ccw) {
            const auto box = Read<GameData::CountryData>(buffer);
            EXPECT_EQ(box.ussr_influence, 2);
            EXPECT_EQ(box.stability_value, 3);
        }

        const rules::GameState& state = engine.State();
        ASSERT_EQ(StateRecords::SpaceRaceState(*session, PlayerOf(state, EPlayer::USSR), buffer), 1);
        const auto ussr = Read<engine::records::GamePlayerSpaceRaceState>(buffer);
        EXPECT_EQ(ussr.space_race_next_level, 4);
        EXPECT_EQ(ussr.space_race_advance_gain_bonus, 4); // box 4: the coup reroll
        // The player fields describe whoever is asked about and the opponent fields the other
        // side, so the US's used reduction shows as the opponent's here and as the player's in the
        // US record.
        EXPECT_EQ(ussr.player_used_influence_reduction, 0);
        EXPECT_EQ(ussr.player_used_coup_reroll, 1);
        EXPECT_EQ(ussr.opponent_used_influence_reduction, 1);
        EXPECT_EQ(ussr.opponent_used_coup_reroll, 0);
        ASSERT_EQ(StateRecords::SpaceRaceState(*session, PlayerOf(state, EPlayer::US), buffer), 1);
        const auto us = Read<engine::records::GamePlayerSpaceRaceState>(buffer);
        EXPECT_EQ(us.space_race_next_level, 2);
        // The USSR reached box 2 first, so the US gains no ability there and just takes one away.
        EXPECT_EQ(us.space_race_advance_gain_bonus, 0);
        EXPECT_EQ(us.space_race_advance_remove_bonus, 2); // reaching box 2 ends the USSR's reduction
        EXPECT_EQ(us.player_used_influence_reduction, 1);
    }
}

}
