#include "tools/botmatch/BotGame.h"

#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <functional>

namespace botmatch::test {

namespace {

using namespace engine::records;
using support::FakeKelvorLib;

constexpr int32_t k_World = static_cast<int32_t>(InstanceType::World);
constexpr int32_t k_Country = static_cast<int32_t>(InstanceType::Country);

struct Case
{
    const char* m_Name;
    std::function<void(FakeKelvorLib&)> m_Break;
    // Text the error must contain; empty for a sound game.
    const char* m_Error;
};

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
          [](FakeKelvorLib& fake) { fake.SetRecord("GetInstanceData", { k_World, 0 }, GameData::WorldData { .turnNumber = 11 }); },
          "past the last turn" },
        { "negative influence",
          [](FakeKelvorLib& fake) {
              fake.SetRecord("GetInstanceData", { k_Country, 17 }, GameData::CountryData { .index = 17, .ussr_influence = -1 });
          },
          "influence below 0" },
        { "card in two places",
          [](FakeKelvorLib& fake) {
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_USSRHand) },
                                 std::vector<int32_t> { 104 });
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_Discarded) },
                                 std::vector<int32_t> { 104 });
          },
          "is in 2 places" },
        { "hand over its limit",
          [](FakeKelvorLib& fake) {
              fake.SetRecord("GetInstanceData", { k_World, 0 }, GameData::WorldData { .turnNumber = 2 });
              fake.SetRecordList("GetInstanceList", { 0, static_cast<int32_t>(InstanceType::Cards_USHand) },
                                 std::vector<int32_t> { 101, 102, 103, 104, 105, 107, 108, 109, 110 });
          },
          "holds 9 cards" },
        { "undispatched event",
          [](FakeKelvorLib& fake) { fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::CardsAdded { .new_cards = 3 }) }); },
          "undispatched type 23" },
        { "turn before the load completes",
          [](FakeKelvorLib& fake) {
              fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 1.0f }),
                                 FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 1 }) });
          },
          "before the load is complete" },
    };
    for (const Case& test : cases)
    {
        FakeKelvorLib fake;
        fake.SetGameParameters(GameParameters {});
        test.m_Break(fake);
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
        fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123, .win_type = GameOverType::VictoryPoints }) });
        const BotGame::Result result = BotGame(Options(), 0).Play();
        if (*test.m_Error == '\0')
        {
            EXPECT_TRUE(result.m_bFinished) << test.m_Name;
            EXPECT_TRUE(result.m_Errors.empty()) << test.m_Name << ": " << result.m_Errors.front();
            continue;
        }
        ASSERT_FALSE(result.m_Errors.empty()) << test.m_Name;
        EXPECT_NE(result.m_Errors.front().find(test.m_Error), std::string::npos) << result.m_Errors.front();
    }
}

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
    fake.QueueOptionList("Place 1 Influence", { GameOption { .optionIndex = 0, .selectionID = 17,
                                                             .selectionHint = SelectionHint::PLACE_INFLUENCE_COUNTRY } });
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::CommitPlayerDecision { .moveCount = 1 }) });
    fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = 123 }) });
    const BotGame::Result result = BotGame(Options(), 0).Play();
    EXPECT_TRUE(result.m_bFinished);
    EXPECT_TRUE(result.m_Errors.empty());
    EXPECT_EQ(fake.Calls("SelectGameOption").size(), 1u);
    EXPECT_EQ(fake.CommittedMoves().size(), 1u);
}

}
