/*
 * Saves a game's contents (seats, tutorial scripts and rules state) to bytes and reads them back,
 * expecting either an exact copy or a refusal with a reason. Games are played or arranged through
 * an engine, ContentsOf adds the seats and tutorial, and the result goes through Write and then
 * Read. Refusals are provoked by wrong values placed in the contents before writing, or by damage
 * to the written bytes. Payloads go straight to the serializer, so no container checksum stands
 * between the damage and the checks.
 */
#include "kelvorlib/api/SessionSerializer.h"

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/rules/RulesIds.h"
#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvorlib::api::test {

namespace {

// A game the computer has played on both sides for a number of decisions.
rules::Engine PlayedGame(uint64_t seed, int decisions)
{
    rules::GameSetup setup;
    setup.m_Seed = seed;
    // ContentsOf gives its seats the same two ids; a game whose seats name other players is
    // refused.
    setup.m_PlayerIds = { 123, 456 };
    setup.m_Script.m_Dice = { 3, 4 };
    return PlayedByComputer(setup, decisions);
}

SessionSerializer::Contents ContentsOf(const rules::Engine& engine)
{
    SessionSerializer::Contents contents;
    contents.m_Seats[0] = { .m_PlayerId = 123, .m_Name = "First", .m_Avatars = { 1, 2 } };
    contents.m_Seats[1] = { .m_PlayerId = 456, .m_Type = Seat::PlayerType::PlayerType_AI, .m_Name = "Second" };
    // Each script holds one selection, and the two differ, so a reader that swapped them would
    // fail the round trip's comparisons.
    contents.m_Tutorial
        = GameSession::Tutorial { .m_Setup
                                  = ai::TutorialScript({ { rules::SelectionHint::PLACE_INFLUENCE_COUNTRY, 15, 0 } }, 1),
                                  .m_Computer = ai::TutorialScript({ { rules::SelectionHint::CHOOSE_EFFECT, 0, 1 } }) };
    contents.m_State = engine.State();
    return contents;
}

}

TEST(SessionSerializerTest, PlayedGamesRoundTripExactly)
{
    // The seeds ask for 60, 120 and 180 decisions, so the saved states come from different depths
    // of play.
    for (uint64_t seed : { 1u, 2u, 3u }) {
        const rules::Engine engine = PlayedGame(seed, 60 * static_cast<int>(seed));
        const SessionSerializer::Contents contents = ContentsOf(engine);
        SessionSerializer::Contents read;
        std::string error;
        ASSERT_TRUE(SessionSerializer::Read(Database(), SessionSerializer::Write(contents), read, error)) << error;
        EXPECT_EQ(read.m_State, contents.m_State);
        EXPECT_EQ(read.m_Seats, contents.m_Seats);
        EXPECT_EQ(read.m_Tutorial->m_Setup, contents.m_Tutorial->m_Setup);
        EXPECT_EQ(read.m_Tutorial->m_Computer, contents.m_Tutorial->m_Computer);
    }
}

TEST(SessionSerializerTest, UnsoundStatesAreRefused)
{
    const rules::Engine engine = PlayedGame(4, 40);
    // Each case spoils a sound game in one respect and leaves the bytes well formed, so it is the
    // check of the values that has to refuse it.
    const std::vector<std::pair<const char*, std::function<void(rules::GameState&, std::array<Seat, 2>&)>>> cases {
        { "card in two places",
          [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Discard.push_back(s.m_Hand[0].front()); } },
        { "card that does not exist", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Removed.push_back(111); } },
        { "turn past the game", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Turn = 40; } },
        { "DEFCON 0", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Defcon = 0; } },
        { "negative influence", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Influence[17][0] = -1; } },
        { "decision without options",
          [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Pending.m_Options.clear(); } },
        { "players of another game", [](rules::GameState&, std::array<Seat, 2>& seats) { seats[0].m_PlayerId = 999; } },
        { "nothing to do",
          [](rules::GameState& s, std::array<Seat, 2>&) {
              s.m_Tasks.clear();
              s.m_HasPending = false;
          } },
        { "unknown game flag", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_Flags |= 1u << 30; } },
        { "trap discard without a trap", [](rules::GameState& s, std::array<Seat, 2>&) { s.m_TrapDiscard[1] = 11; } },
    };
    for (const auto& [name, damage] : cases) {
        SessionSerializer::Contents contents = ContentsOf(engine);
        // The first case copies the front card of this hand, which needs one to be there.
        ASSERT_FALSE(contents.m_State.m_Hand[0].empty());
        damage(contents.m_State, contents.m_Seats);
        SessionSerializer::Contents read;
        std::string error;
        // Write does not judge what it is given; the unsound state has to reach Read, where the
        // refusal is expected.
        EXPECT_FALSE(SessionSerializer::Read(Database(), SessionSerializer::Write(contents), read, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// The fields of the Mid and Late War effects that no early game sets: a trap with its last
// discard, a coup record under the Cuban Missile Crisis, flags of effects that last the game.
TEST(SessionSerializerTest, LastingEffectsRoundTrip)
{
    rules::Engine engine = AtFirstRound(6);
    Rearrange(engine, [](rules::GameState& state) {
        InLateWar(state);
        ClearInPlay(state);
        PutInPlay(state, rules::k_BearTrap, rules::EPlayer::US);
        // A discard without a trap is refused, so the Bear Trap above has to be in play for this
        // state to be read back.
        state.m_TrapDiscard[0] = 11;
        state.m_LastCoup.m_CubanMissileCrisis = true;
        state.m_Flags |= static_cast<uint32_t>(rules::EGameFlag::ChernobylAsia)
            | static_cast<uint32_t>(rules::EGameFlag::AwacsSale);
    });
    const SessionSerializer::Contents contents = ContentsOf(engine);
    SessionSerializer::Contents read;
    std::string error;
    ASSERT_TRUE(SessionSerializer::Read(Database(), SessionSerializer::Write(contents), read, error)) << error;
    EXPECT_EQ(read.m_State, contents.m_State);
    // Literal values show that the arranged fields were really in the saved state, which comparing
    // the two states alone would not.
    EXPECT_EQ(read.m_State.m_TrapDiscard[0], 11);
    EXPECT_TRUE(read.m_State.m_LastCoup.m_CubanMissileCrisis);
}

TEST(SessionSerializerTest, DamagedPayloadsNeverCrashAndWhatIsAcceptedIsWhatWasRead)
{
    const std::vector<std::byte> payload = SessionSerializer::Write(ContentsOf(PlayedGame(5, 30)));
    int accepted = 0;
    for (std::size_t at = 0; at < payload.size(); at += 3) {
        std::vector<std::byte> damaged = payload;
        // Inverting all eight bits guarantees that the byte changes, whatever it held.
        damaged[at] = ~damaged[at];
        SessionSerializer::Contents read;
        std::string error;
        if (!SessionSerializer::Read(Database(), damaged, read, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        // An accepted payload must write back to the same bytes, so the reader may neither ignore
        // a damaged byte nor quietly correct it.
        EXPECT_EQ(SessionSerializer::Write(read), damaged) << at;
    }
    // Sizes start at the empty payload and stay below the full one, so each prefix lacks at least
    // the last byte and must be refused.
    for (std::size_t size = 0; size < payload.size(); size += 13) {
        SessionSerializer::Contents read;
        std::string error;
        EXPECT_FALSE(SessionSerializer::Read(Database(), std::span(payload).first(size), read, error)) << size;
    }
    // Most single-byte damage lands in a field whose range it breaks; some is a legal value.
    EXPECT_LT(accepted, static_cast<int>(payload.size() / 3));
}

}

namespace kelvorlib::api::test {

// The scenario and the alternate track's per-turn state travel with the game; a game of the
// previous format has none of them and reads as a standard one.
TEST(SessionSerializerTest, ScenarioStateRoundTripsAndOldGamesReadAsStandard)
{
    rules::Engine engine = AtFirstRound(7);
    Rearrange(engine, [](rules::GameState& state) {
        state.m_Scenario = kelvorlib::data::EScenario::CCW;
        state.m_ChinaHolder = rules::EPlayer::NONE;
        state.m_Influence[kelvorlib::data::k_ChineseCivilWarBox][0] = 2;
        // The two arrays are mirror images, so mixing up the sides or the two abilities would show
        // in the comparison.
        state.m_UsedInfluenceReduction = { true, false };
        state.m_UsedCoupReroll = { false, true };
        state.m_LastCoup.m_Reroll = 4;
        state.m_LastWar.m_AdjustChineseCivilWar = -1;
    });
    const SessionSerializer::Contents contents = ContentsOf(engine);
    SessionSerializer::Contents read;
    std::string error;
    ASSERT_TRUE(SessionSerializer::Read(Database(), SessionSerializer::Write(contents), read, error)) << error;
    EXPECT_EQ(read.m_State, contents.m_State);

    const rules::Engine standard = PlayedGame(5, 30);
    SessionSerializer::Contents old = ContentsOf(standard);
    const std::vector<std::byte> current = SessionSerializer::Write(old);
    // The older format does not carry the scenario fields, so only a game that holds their
    // standard values can come back equal from it.
    const std::vector<std::byte> previous = SessionSerializer::Write(old, WorldBlob::k_OldestVersion);
    EXPECT_LT(previous.size(), current.size());
    ASSERT_TRUE(SessionSerializer::Read(Database(), previous, read, error, WorldBlob::k_OldestVersion)) << error;
    // The target still holds the civil war game from the first half, so equality also requires the
    // reader to replace the fields that the old payload lacks.
    EXPECT_EQ(read.m_State, old.m_State);
    EXPECT_EQ(read.m_State.m_Scenario, kelvorlib::data::EScenario::STANDARD);
    // Read as the other version, neither payload is a game.
    EXPECT_FALSE(SessionSerializer::Read(Database(), previous, read, error));
    // The caller names the format: Read goes by its last argument, the current one when left out,
    // so a payload must be read with the version it was written with.
    EXPECT_FALSE(SessionSerializer::Read(Database(), current, read, error, WorldBlob::k_OldestVersion));
}

}
