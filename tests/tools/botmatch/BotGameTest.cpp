/*
 * Plays bot games on a scripted fake library and checks what their Result reports: broken
 * invariants, a stuck game, the local seat's answers, card counts and decision times. Each test
 * fills the fake with records and batches of events, then runs Play() and reads the Result. The
 * order of the batches is the course of the game: a LoadProgress of 2 ends the loading, a GameOver
 * ends the game, and what a test is about mostly lies between. The timing test also replaces one
 * function of the fake's table with a scripted one that reads variables shared at file level.
 */
#include "tools/botmatch/BotGame.h"

#include "engine/records/GamePlayerRecords.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <functional>

namespace botmatch::test {

namespace {

using namespace engine::records;
using support::FakeKelvorLib;

constexpr int32_t k_World = static_cast<int32_t>(InstanceType::World);
constexpr int32_t k_Country = static_cast<int32_t>(InstanceType::Country);

// One row of the invariant test: m_Break spoils a fake that would otherwise play a sound game, and
// m_Error says how the first reported error must read.
struct Case
{
    const char* m_Name;
    std::function<void(FakeKelvorLib&)> m_Break;
    // Text the error must contain; empty for a sound game.
    const char* m_Error;
};

// The timing test does without these options, since there both seats answer as computers.
MatchOptions Options()
{
    MatchOptions options;
    options.m_bLocal = true;
    return options;
}

}

TEST(BotGameTest, EachBrokenInvariantIsReported)
{
    const std::vector<Case> cases {
        { "sound game", [](FakeKelvorLib&) {}, "" },
        { "turn past ten",
          [](FakeKelvorLib& fake) {
              fake.SetRecord("GetInstanceData", { k_World, 0 }, GameData::WorldData { .turnNumber = 11 });
          },
          "past the last turn" },
        { "negative influence",
          [](FakeKelvorLib& fake) {
              fake.SetRecord("GetInstanceData", { k_Country, 17 },
                             GameData::CountryData { .index = 17, .ussr_influence = -1 });
          },
          "influence below 0" },
        { "card in two places",
          [](FakeKelvorLib& fake) {
              // The same id in two lists is the whole fault; each list alone would be sound.
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_USSRHand) },
                                 std::vector<int32_t> { 104 });
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_Discarded) },
                                 std::vector<int32_t> { 104 });
          },
          "is in 2 places" },
        { "hand over its limit",
          [](FakeKelvorLib& fake) {
              fake.SetRecord("GetInstanceData", { k_World, 0 }, GameData::WorldData { .turnNumber = 2 });
              // Nine ids, 101 to 110 without 106, which is the 9 that the error must count.
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_USHand) },
                                 std::vector<int32_t> { 101, 102, 103, 104, 105, 107, 108, 109, 110 });
          },
          "holds 9 cards" },
        { "undispatched event",
          [](FakeKelvorLib& fake) {
              // The expected text names the event by its number, so it has to follow if the event
              // types are renumbered.
              fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::CardsAdded { .new_cards = 3 }) });
          },
          "undispatched type 23" },
        { "turn before the load completes",
          [](FakeKelvorLib& fake) {
              // A progress of 1 does not end the loading, only the 2 queued further down does, so
              // the TurnNumber behind it comes too early.
              fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 1.0f }),
                                 FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 1 }) });
          },
          "before the load is complete" },
    };
    for (const Case& test : cases) {
        FakeKelvorLib fake;
        fake.SetGameParameters(GameParameters {});
        // This runs before the events below are queued, so batches from m_Break are delivered
        // first. The row with the early TurnNumber depends on that order.
        test.m_Break(fake);
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
        fake.QueueEvents(
            { FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123, .win_type = GameOverType::VictoryPoints }) });
        const BotGame::Result result = BotGame(Options(), 0).Play();
        if (*test.m_Error == '\0') {
            EXPECT_TRUE(result.m_bFinished) << test.m_Name;
            // The message is only built when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(result.m_Errors.empty()) << test.m_Name << ": " << result.m_Errors.front();
            continue;
        }
        // An assertion, as front() below needs at least one error. It ends the whole test, so the
        // rows after a failing one are not run.
        ASSERT_FALSE(result.m_Errors.empty()) << test.m_Name;
        // Only the first error is compared; a broken game may report more after it.
        EXPECT_NE(result.m_Errors.front().find(test.m_Error), std::string::npos) << result.m_Errors.front();
    }
}

// After the load the fake has neither an option list nor a GameOver left, so Play() can only
// return by noticing that nothing moves. It must report this once and leave the game unfinished.
TEST(BotGameTest, AGameThatWaitsWithoutAListIsStuck)
{
    FakeKelvorLib fake;
    fake.SetGameParameters(GameParameters {});
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    const BotGame::Result result = BotGame(Options(), 0).Play();
    EXPECT_FALSE(result.m_bFinished);
    ASSERT_EQ(result.m_Errors.size(), 1u);
    EXPECT_NE(result.m_Errors.front().find("no option to choose"), std::string::npos);
}

TEST(BotGameTest, TheLocalSeatAnswersListsAndCommitsWhenAsked)
{
    FakeKelvorLib fake;
    fake.SetGameParameters(GameParameters {});
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    // The list comes after the load and before the request to commit, so the seat has to choose
    // first and commit afterwards. One list and one request must lead to exactly one call of each
    // kind.
    fake.QueueOptionList("Place 1 Influence",
                         { GameOption { .optionIndex = 0,
                                        .selectionID = 17,
                                        .selectionHint = SelectionHint::PLACE_INFLUENCE_COUNTRY } });
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::CommitPlayerDecision { .moveCount = 1 }) });
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123 }) });
    const BotGame::Result result = BotGame(Options(), 0).Play();
    EXPECT_TRUE(result.m_bFinished);
    EXPECT_TRUE(result.m_Errors.empty());
    EXPECT_EQ(fake.Calls("SelectGameOption").size(), 1u);
    EXPECT_EQ(fake.CommittedMoves().size(), 1u);
}

// The turn log's card events are counted by card, only within each item's used entries.
TEST(BotGameTest, CardStatsCountTheEventsOfTheTurnLog)
{
    FakeKelvorLib fake;
    fake.SetGameParameters(GameParameters {});
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123 }) });
    // Builds a log entry of the given type about one card; the other fields keep their defaults.
    const auto entry = [](GameEvent::EventType type, int32_t target) {
        return GameData::GameTurnLogEntry { .logType = static_cast<int32_t>(type), .logTargetInstanceID = target };
    };
    GameData::GameTurnLog first;
    // An action round that begins with card 174 is no card event, so this entry must not add to
    // the count of 74.
    first.entries[0] = entry(GameEvent::EventType::LogBeginActionRound, 174);
    first.entries[1] = entry(GameEvent::EventType::LogBeginCardEvent, 174);
    first.entries[2] = entry(GameEvent::EventType::LogBeginCardEvent, 161);
    // Past the used entries: not part of the log.
    first.entries[3] = entry(GameEvent::EventType::LogBeginCardEvent, 161);
    GameData::GameTurnLog second;
    second.entries[0] = entry(GameEvent::EventType::LogBeginCardEvent, 174);
    fake.SetResult("GetGameTurnLogCount", {}, 2);
    fake.SetRecord("GetGameTurnLogBuffer", { 0 }, first);
    // The result of the call is the number of used entries: 3 here, so entries[3] is left out
    // although it holds a valid card event.
    fake.SetResult("GetGameTurnLogBuffer", { 0 }, 3);
    fake.SetRecord("GetGameTurnLogBuffer", { 1 }, second);
    MatchOptions options = Options();
    options.m_bCardStats = true;
    const BotGame::Result result = BotGame(options, 0).Play();
    EXPECT_TRUE(result.m_Errors.empty());
    // Cards are counted under their instance id less 100, so 161 becomes 61 and 174 becomes 74.
    // Card 74 has one event in each of the two items, which makes 2; card 61 has one, as its
    // second lies past the used entries.
    EXPECT_EQ(result.m_CardEvents, (std::map<int32_t, int> { { 61, 1 }, { 74, 2 } }));
}

namespace {

// The computer `s_Thinker` thinks through UpdateGame calls 2 to 4, at 50 percent from call 3;
// its choice's events come with call 5.
int32_t s_Thinker = 0;
// The fake of the current round. ScriptedAIState follows this pointer without a check, so it must
// be set before Play() runs.
FakeKelvorLib* s_Fake = nullptr;

// With s_Ready its choice is ready at once: 100 percent from call 2.
bool s_Ready = false;

// Stands in the function table as a plain function pointer, which cannot carry captured state;
// hence the file-level variables. The answer follows from the number of UpdateGame calls the fake
// has recorded: for the thinking player call 2 gives 0 percent, calls 3 and 4 give 50, and call 5
// reports no thinking any more.
int32_t ScriptedAIState(int32_t playerID, void* data, int32_t size)
{
    const std::size_t calls = s_Fake->Calls("UpdateGame").size();
    const bool thinking = playerID == s_Thinker && calls >= 2 && calls <= 4;
    const float percentage = s_Ready ? 100.0f : calls >= 3 ? 50.0f : 0.0f;
    const GamePlayerAIState state { .userID = static_cast<uint32_t>(playerID),
                                    .isAIPlayer = 1,
                                    .isAIThinking = static_cast<uint16_t>(thinking ? 1 : 0),
                                    .aiThinkingPercentage = thinking ? percentage : 0.0f };
    state.Write({ static_cast<std::byte*>(data), static_cast<std::size_t>(size) });
    return 1;
}

}

TEST(BotGameTest, TimingMeasuresTheFirstLevelsDecisionsUntilTheirChoiceArrives)
{
    // Three rounds: the first level thinks for a while, the second level does, and the first level
    // has its choice ready at once.
    for (const auto& [thinker, ready] :
         { std::pair { 123, false }, std::pair { 456, false }, std::pair { 123, true } }) {
        FakeKelvorLib fake;
        s_Fake = &fake;
        s_Thinker = thinker;
        s_Ready = ready;
        fake.Table().GetGamePlayerAIState = &ScriptedAIState;
        fake.SetGameParameters(GameParameters {});
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
        // One empty batch for each of the calls 2 to 4 keeps the game waiting while the computer
        // thinks. The VPTrack batch then arrives with call 5 and ends the decision.
        for (int call = 2; call <= 4; ++call)
            fake.QueueEvents({});
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 1 }) });
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123 }) });
        MatchOptions options;
        options.m_bTiming = true;
        const BotGame::Result result = BotGame(options, 0).Play();
        EXPECT_TRUE(result.m_Errors.empty()) << thinker;
        if (thinker == 456) {
            // The second level's decisions are not the first level's figures.
            EXPECT_TRUE(result.m_Decisions.empty());
            continue;
        }
        ASSERT_EQ(result.m_Decisions.size(), 1u);
        if (ready) {
            // No frame passes for it: only the calls that made and delivered it count.
            EXPECT_LE(result.m_Decisions.front().m_Seconds, 2 * result.m_LongestCall);
            // Being at 100 percent at first sight counts as a choice made at once. The slower
            // round is seen at 0 and then at 50 percent, which counts as a search.
            EXPECT_FALSE(result.m_Decisions.front().m_bSearched);
            EXPECT_TRUE(result.m_Decisions.front().m_bAtOnce);
            continue;
        }
        // From the end of call 2 to the end of call 5: at least the three frames slept while it thought.
        EXPECT_GE(result.m_Decisions.front().m_Seconds, 3 * BotGame::k_FrameMs / 1000.0);
        EXPECT_TRUE(result.m_Decisions.front().m_bSearched);
        EXPECT_FALSE(result.m_Decisions.front().m_bAtOnce);
        EXPECT_GT(result.m_LongestCall, 0.0);
    }
    // The last fake was destroyed at the end of its round, so the pointer must not outlive the
    // loop.
    s_Fake = nullptr;
    s_Ready = false;
}

}
