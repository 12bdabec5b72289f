/*
 * Checks the scripted engine double by driving it through the static KelvorLib calls. A test first
 * queues events, option lists or saves, or cans records and results under an entry name and key;
 * it then makes the call and checks the bytes, callbacks or call log that come back. Queued items
 * wait until a later call such as UpdateGame or NetworkUpdate takes them, while canned records
 * answer directly. Handlers are set through static functions and so outlive a test, which is why
 * the fixture clears them.
 */
#include "tests/support/FakeKelvorLib.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameEventReader.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::KelvorLib;
using engine::RecordBuffer;
using support::FakeKelvorLib;
using namespace engine::records;
namespace GD = engine::records::GameData;
namespace GE = engine::records::GameEvent;

// Serves both as the player argument of a call and as the key its canned record is stored under,
// so the two cannot drift apart.
constexpr int32_t k_Local = 123;
// Large enough that the short batches here arrive in one update; the test of split batches passes
// a size of its own.
constexpr int32_t k_EventBufferSize = 16384;

// GoogleTest builds a new fixture for each test, so scripts, deliveries and recorded calls do not
// carry over from one test to the next.
class FakeKelvorLibTest : public ::testing::Test
{
protected:
    // Runs after the test body but before m_Fake and m_Received are destroyed. The handlers hold
    // this or references to locals of the test body, so they must be dropped before another test
    // can trigger a callback.
    void TearDown() override
    {
        KelvorLib::SetGameOptionsHandler({});
        KelvorLib::SetSaveDataHandler({});
    }

    // Holds the lists in order of arrival, so an index here is the number of the delivery.
    std::vector<FakeKelvorLib::OptionList> m_Received;
    void ListenForOptions()
    {
        // Must be called before the update that is meant to deliver, since lists are held back
        // while no handler is set.
        KelvorLib::SetGameOptionsHandler(
            [this](int32_t playerID, std::string_view prompt, std::span<const GameOption> options) {
                // The prompt and options come as views, so they are copied into owning containers
                // to stay readable after the callback returns.
                m_Received.push_back({ playerID, std::string(prompt), { options.begin(), options.end() } });
            });
    }

    // No test installs the fake by hand: constructing this member is what routes the KelvorLib
    // calls to it.
    FakeKelvorLib m_Fake;
};

TEST_F(FakeKelvorLibTest, AScriptedBatchComesThroughUpdateGameRecordByRecord)
{
    // The four events differ in type, so the reader has to find each boundary from the type it has
    // just read.
    m_Fake.QueueEvents({
        FakeKelvorLib::Encode(GE::TurnNumber { .isSimulating = 0, .turn_number = 1, .ussr_hand = 8, .usa_hand = 8 }),
        FakeKelvorLib::Encode(GE::CountryInfluence { .id = 22, .ussr_influence = 0, .us_influence = 4 }),
        FakeKelvorLib::Encode(GE::CardLocation { .id = 106, .location = ECardLocation::USHAND }),
        FakeKelvorLib::Encode(GE::LoadProgress { .progress = 2.0f }),
    });
    std::vector<std::byte> buffer(k_EventBufferSize);
    // The result is a number of events, not of bytes. It is asserted before reading because the
    // Next() results below are dereferenced unchecked.
    const int32_t count = KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize);
    ASSERT_EQ(count, 4);

    // The buffer is far larger than the batch and carries no end mark, so the reader depends on
    // this count to stop.
    GameEventReader reader(buffer, count);
    EXPECT_EQ(GameEventReader::As<GE::TurnNumber>(*reader.Next()).ussr_hand, 8);
    EXPECT_EQ(GameEventReader::As<GE::CountryInfluence>(*reader.Next()), (GE::CountryInfluence { 22, 0, 4 }));
    EXPECT_EQ(GameEventReader::As<GE::CardLocation>(*reader.Next()).location, ECardLocation::USHAND);
    EXPECT_EQ(GameEventReader::As<GE::LoadProgress>(*reader.Next()).progress, 2.0f);
    EXPECT_FALSE(reader.Next());
    // The first call has emptied the queue, so a second one reports no events instead of repeating
    // the batch.
    EXPECT_EQ(KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize), 0);
}

TEST_F(FakeKelvorLibTest, ABatchLargerThanTheBufferContinuesInTheNextUpdate)
{
    m_Fake.QueueEvents({
        FakeKelvorLib::Encode(GE::VPTrack { .vp_track = 1 }),
        FakeKelvorLib::Encode(GE::VPTrack { .vp_track = 2 }),
        FakeKelvorLib::Encode(GE::VPTrack { .vp_track = 3 }),
    });
    // A VPTrack event takes 8 bytes, 4 for the type and 4 for the value. Twenty bytes therefore
    // hold two events, and the 4 left over cannot take a third.
    std::vector<std::byte> buffer(20);
    EXPECT_EQ(KelvorLib::UpdateGame(buffer.data(), 20), 2);
    EXPECT_EQ(KelvorLib::UpdateGame(buffer.data(), 20), 1);
    // The second update writes from the start of the buffer again, so the third event replaces the
    // first. Skipping its 4 type bytes leaves the record, whose value is 3.
    EXPECT_EQ(GE::VPTrack::Read(std::span(buffer).subspan(4)).vp_track, 3);
}

// Each state query, its canned record and the buffer size the front end passes.
struct StateQuery
{
    // Names the entry point for the fake's lookup and also labels a failure in the loop over the
    // queries.
    const char* entry;
    // Stores the canned record in the fake; it has to run before readsBack.
    std::function<void(FakeKelvorLib&)> can;
    // Makes the call into a new buffer and tells whether the decoded record equals the canned one.
    std::function<bool()> readsBack;
};

// Ties one record type to its script and its check, then hides the type behind two std::function
// members so that queries for different records fit in one array. The key lists the call's
// arguments without the buffer and its size.
template <typename Record>
StateQuery Query(const char* entry, std::vector<int64_t> key, Record record, std::size_t bufferSize,
                 std::function<int32_t(RecordBuffer&)> call)
{
    // Both closures capture by value, because they run after this function's parameters are gone.
    // The entry pointer is copied as a pointer, which is fine for the string literals passed here.
    return { entry, [=](FakeKelvorLib& fake) { fake.SetRecord(entry, key, record); },
             [=] {
                 RecordBuffer buffer(bufferSize);
                 // The result of the call is ignored; the comparison of the record decides. This
                 // also lets a call that returns nothing take part.
                 call(buffer);
                 return buffer.Read<Record>() == record;
             } };
}

TEST_F(FakeKelvorLibTest, EveryStateRecordReadsBackThroughTheCallSurface)
{
    // These five records are built ahead of the table because they need nested fields or array
    // elements set, or are too long to read well inside it.
    GD::GameRegionScoreState region { .score_region_index = 7, .score_card_number = 38, .total_battleground_count = 0 };
    region.usa.region_victory_points = 8;
    GD::GameFinalScoreState finalScore { .china_card = 1 };
    finalScore.region[0].region_victory_points_ussr = 5;
    GD::GameTurnLog log;
    log.entries[0] = { 110, 105, 22, 3 };
    GD::CardInPlayData inPlay { .ability_count = 1, .ability_instance_id_list = { 201, 0, 0, 0 } };
    GD::PlayerRealignmentCountryState realign { .realign_player_index = k_Local, .realign_country_id = 22 };
    realign.realign_adjacent_control_usa[0] = 21;

    // Each record has at least one nonzero field, so a call that leaves the zeroed buffer alone
    // fails the comparison. GetInstanceData appears four times with different keys and record
    // types, which shows that records are found by the whole key and not by the entry name alone.
    // A new query needs the key to match the arguments in its lambda.
    const StateQuery queries[] = {
        Query(
            "GetGamePlayerInfo", { k_Local },
            GamePlayerInfo { .userID = 123, .forfeit = 0, .avatarIndex0 = 1, .avatarIndex1 = 2, .displayName = "Ann" },
            256, [](RecordBuffer& b) { return KelvorLib::GetGamePlayerInfo(k_Local, b.Data(), b.Size()); }),
        Query("GetGamePlayerTimer", { k_Local }, GamePlayerTimer { 123, 30, 5, 9, 1 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerTimer(k_Local, b.Data(), b.Size()); }),
        Query("GetGamePlayerHandState", { k_Local }, GamePlayerHandState { 123, 8, 1, 0 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerHandState(k_Local, b.Data(), b.Size()); }),
        Query("GetGamePlayerSpaceRaceState", { k_Local },
              GamePlayerSpaceRaceState { .space_race_player_index = 123, .space_race_required_roll = 3 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerSpaceRaceState(k_Local, b.Data(), b.Size()); }),
        Query("GetGamePlayerAIState", { 456 }, GamePlayerAIState { 456, 1, 1, 37.5f }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerAIState(456, b.Data(), b.Size()); }),
        Query(
            "GetGamePlayerCoupCountryState", { k_Local, 22 },
            GD::PlayerCoupCountryState { .coup_player_index = 123, .coup_country_id = 22, .coup_die_result = 4 }, 256,
            [](RecordBuffer& b) { return KelvorLib::GetGamePlayerCoupCountryState(k_Local, 22, b.Data(), b.Size()); }),
        Query("GetGamePlayerRealignmentCountryState", { k_Local, 22 }, realign, 256,
              [](RecordBuffer& b) {
                  // The key has two parts here, player and country, in the order of the arguments.
                  return KelvorLib::GetGamePlayerRealignmentCountryState(k_Local, 22, b.Data(), b.Size());
              }),
        Query("GetGamePlayerWarCountryState", { k_Local, 40 },
              GD::PlayerWarCountryState { .war_player_index = 123, .war_country_id = 40, .war_die_result = 6 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerWarCountryState(k_Local, 40, b.Data(), b.Size()); }),
        Query("GetGamePlayerTrapState", { k_Local }, GD::PlayerTrapState { 123, 142, 2, 4, 0 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGamePlayerTrapState(k_Local, b.Data(), b.Size()); }),
        Query("GetGameRegionScoreState", { 7, 138 }, region, 512,
              [](RecordBuffer& b) { return KelvorLib::GetGameRegionScoreState(7, 138, b.Data(), b.Size()); }),
        Query("GetGameFinalScoreState", { 0 }, finalScore, 512,
              [](RecordBuffer& b) { return KelvorLib::GetGameFinalScoreState(0, b.Data(), b.Size()); }),
        Query("GetCrisisCardResolutionState", {},
              GD::CrisisCardResolutionState { .crisis_card_instance_id = 241, .die_roll = 5 }, 512,
              [](RecordBuffer& b) { return KelvorLib::GetCrisisCardResolutionState(b.Data(), b.Size()); }),
        Query("GetGameTurnLogBuffer", { 0 }, log, 4096,
              [](RecordBuffer& b) { return KelvorLib::GetGameTurnLogBuffer(0, b.Data(), b.Size()); }),
        Query("GetGameTurnPlayedCards", { 1 },
              GD::GameTurnPlayedCards { .action_round_count_ussr = 1, .played_cards_ussr = { 108 } }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGameTurnPlayedCards(1, b.Data(), b.Size()); }),
        Query("GetGameDeckCounts", {}, GD::GameDeckCounts { 20, 3, 1 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetGameDeckCounts(b.Data(), b.Size()); }),
        Query("GetInstanceData", { 0, 0 }, GD::WorldData { .turnNumber = 3, .defconLevel = 4, .chinacard_player = 2 },
              256, [](RecordBuffer& b) { return KelvorLib::GetInstanceData(0, 0, b.Data(), b.Size()); }),
        Query("GetInstanceData", { 1, 9 }, GD::PlayerData { .superpower = 1, .playerID = 123 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetInstanceData(1, 9, b.Data(), b.Size()); }),
        Query("GetInstanceData", { 2, 22 }, GD::CountryData { 22, 1, 3, 0, 4 }, 256,
              [](RecordBuffer& b) { return KelvorLib::GetInstanceData(2, 22, b.Data(), b.Size()); }),
        Query("GetInstanceData", { 8, 301 }, inPlay, 256,
              [](RecordBuffer& b) { return KelvorLib::GetInstanceData(8, 301, b.Data(), b.Size()); }),
        Query("NetworkGetGameResultData", { 77 },
              NetworkGameResultData { .result_player_data = { { { 5, 1, 1500, 1516 }, { 6, 2, 1490, 1474 } } } }, 256,
              [](RecordBuffer& b) { return KelvorLib::NetworkGetGameResultData(77, b.Data(), b.Size()); }),
        Query("NetworkGetNotificationSetting", { 2 }, GD::NotificationData { 1, 1 }, 256,
              [](RecordBuffer& b) { return KelvorLib::NetworkGetNotificationSetting(b.Data(), 2); }),
        Query("NetworkRemotePlayerProfile", { 5 },
              NetworkPlayerProfileInfo { .userID = 5, .wins_vs = 2, .displayName = "Eve" }, 108,
              [](RecordBuffer& b) {
                  // This call takes no size and gives no result. The buffer must therefore be big
                  // enough beforehand, and the lambda returns a 0 that Query ignores.
                  KelvorLib::NetworkRemotePlayerProfile(5, b.Data());
                  return 0;
              }),
    };
    for (const StateQuery& query : queries) {
        // Names the query in a failure message, since the expectation below is the same line for
        // all of them. Queries that share an entry name also share this label.
        SCOPED_TRACE(query.entry);
        // Records are canned one at a time, just before their own call, so earlier ones are still
        // in place when later queries run.
        query.can(m_Fake);
        EXPECT_TRUE(query.readsBack());
    }
    // The log counts calls, one for each of the four GetInstanceData queries.
    EXPECT_EQ(m_Fake.Calls("GetInstanceData").size(), 4u);
    // Arguments are numbered from zero and include the buffer: 7 is argument 0, 138 is 1, the
    // pointer is 2 and the size 512 is 3.
    EXPECT_EQ(m_Fake.Calls("GetGameRegionScoreState").at(0).Int(1), 138);
    EXPECT_EQ(m_Fake.Calls("GetGameRegionScoreState").at(0).Int(3), 512);
}

// The unit of the capacity differs between these calls: elements for GetInstanceList, bytes for
// GetCardsInPlay and records for NetworkGetActiveGames. Mixing them up would misstate the room in
// the buffer.
TEST_F(FakeKelvorLibTest, ListsAreCutToTheCapacityPassed)
{
    m_Fake.SetRecordList("GetInstanceList", { k_Local, 5 }, std::vector<int32_t> { 101, 102, 103 });
    // The vector has one slot more than the capacity passed below, and -1 is no queued id, so a
    // write beyond the capacity would show in the third slot.
    std::vector<int32_t> ids(3, -1);
    EXPECT_EQ(KelvorLib::GetInstanceList(k_Local, 5, ids.data(), 2), 2);
    EXPECT_EQ(ids, (std::vector<int32_t> { 101, 102, -1 }));

    std::vector<GE::CardInPlayStatus> inPlay(60, GE::CardInPlayStatus { .cardinplay_instance_id = 301, .inplay = 1 });
    m_Fake.SetRecordList("GetCardsInPlay", {}, inPlay);
    RecordBuffer buffer(1024);
    // The size is in bytes: 1024 bytes hold 51 whole records of 20 bytes, which is 1020, and the
    // remaining 4 bytes stay unused. The other nine of the 60 records are cut off.
    EXPECT_EQ(KelvorLib::GetCardsInPlay(buffer.Data(), buffer.Size()), 51);

    m_Fake.SetRecordList("NetworkGetActiveGames", {}, std::vector<ShortSaveStruct>(3, ShortSaveStruct { .gameID = 9 }));
    // The call below is told 64 records, so the buffer has to be 64 times the record size in
    // bytes.
    RecordBuffer games(64 * ShortSaveStruct::k_Size);
    const int32_t count = KelvorLib::NetworkGetActiveGames(games.Data(), 64);
    // Asserted rather than expected, because the third element is accessed next.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(games.ReadList<ShortSaveStruct>(count).at(2).gameID, 9);
}

TEST_F(FakeKelvorLibTest, NetworkEventsBeyondTheCountWaitForTheNextUpdate)
{
    // Forty events against room for 32 force a split: the first update takes 32 and leaves 8 for
    // the second.
    m_Fake.QueueNetworkEvents(
        std::vector<NetworkEvent>(40, NetworkEvent { NetworkEvent::EventType::Event_UpdatedGameList, 0 }));
    // NetworkUpdate is given a number of events, so the byte size has to be worked out here to
    // match the 32 passed below.
    RecordBuffer events(32 * NetworkEvent::k_Size);
    EXPECT_EQ(KelvorLib::NetworkUpdate(events.Data(), 32), 32);
    EXPECT_EQ(KelvorLib::NetworkUpdate(events.Data(), 32), 8);
    EXPECT_EQ(events.Read<NetworkEvent>().type, NetworkEvent::EventType::Event_UpdatedGameList);
}

// Walks two queued lists through the calls that may or may not deliver: an update without a
// listener, an update with one, a selection, a forced input update and a resend. The order
// matters, as each step relies on what the previous ones left in the queue.
TEST_F(FakeKelvorLibTest, OptionListsComeOnlyAtTheAllowedMoments)
{
    m_Fake.QueueOptionList("Choose a headline",
                           { GameOption { .optionIndex = 0,
                                          .selectionID = 106,
                                          .selectionHint = SelectionHint::SELECT_HEADLINE_EVENT,
                                          .isHidden = 0,
                                          .optionText = "Headline" } },
                           k_Local);
    // Leaves out the player argument, which the first list passes explicitly.
    m_Fake.QueueOptionList(
        "Place influence",
        { GameOption { .selectionID = 22, .selectionHint = SelectionHint::PLACE_INFLUENCE_COUNTRY } });
    std::vector<std::byte> buffer(k_EventBufferSize);

    // No listener: nothing is delivered and nothing is lost.
    KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize);
    EXPECT_TRUE(m_Fake.Deliveries().empty());

    ListenForOptions();
    KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize);
    // Two lists were waiting, yet one update hands over just the first.
    ASSERT_EQ(m_Received.size(), 1u);
    EXPECT_EQ(m_Received[0].prompt, "Choose a headline");
    EXPECT_EQ(m_Received[0].options.at(0).selectionHint, SelectionHint::SELECT_HEADLINE_EVENT);
    EXPECT_EQ(m_Received[0].options.at(0).optionText, "Headline");

    KelvorLib::SelectGameOption(0);
    // Making a selection is not a moment for delivery, so the second list is still waiting.
    EXPECT_EQ(m_Received.size(), 1u);
    // Called with no input data; it is used here purely as the second kind of call that may
    // deliver a list.
    KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
    ASSERT_EQ(m_Received.size(), 2u);
    // Each delivery remembers the entry point it happened in, so a test can check when a list came
    // as well as what was in it.
    EXPECT_EQ(m_Fake.Deliveries().at(1).during, "ForceUpdateStateMachineInput");

    KelvorLib::ResendGameOptionsList();
    ASSERT_EQ(m_Received.size(), 3u);
    // Both lists have been delivered by now, so the resend repeats the latest one and adds a third
    // delivery.
    EXPECT_EQ(m_Received[2].prompt, "Place influence");
}

// The first half fills and reverts the buffer, the second fills and commits it. Doing both in one
// test shows that reverted moves do not turn up in a later commit.
TEST_F(FakeKelvorLibTest, SelectionsWaitInTheMoveBufferUntilCommitOrRevert)
{
    KelvorLib::SelectGameOption(2);
    KelvorLib::SelectGameOptionWithData(0, 3);
    // Two selections are waiting but the answer is 1, so this is a flag and not a count.
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 1);
    KelvorLib::RevertTemporaryMoveBuffer();
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 0);
    // Reverting empties the buffer without passing anything on as committed.
    EXPECT_TRUE(m_Fake.CommittedMoves().empty());

    KelvorLib::SelectGameOptionWithData(1, 4);
    KelvorLib::CommitTemporaryMoveBuffer();
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 0);
    // Position 1 with data 4 is the one selection made since the revert; the earlier two are gone.
    EXPECT_EQ(m_Fake.CommittedMoves(), (std::vector<FakeKelvorLib::Selection> { { 1, 4u } }));
}

TEST_F(FakeKelvorLibTest, TheSaveCallbackDeliversBlobAndSummary)
{
    std::vector<std::byte> saved;
    ShortSaveStruct summary;
    // Captures locals by reference, so nothing may trigger a save after the body ends and before
    // TearDown clears the handler.
    KelvorLib::SetSaveDataHandler([&](std::span<const std::byte> blob, const ShortSaveStruct& header) {
        // The blob is a view, so its bytes are copied while the callback is still running.
        saved.assign(blob.begin(), blob.end());
        summary = header;
    });
    // Queueing does not call the handler; the save waits for an update.
    m_Fake.QueueSave({ std::byte { 1 }, std::byte { 2 }, std::byte { 3 } },
                     ShortSaveStruct { .player1Name = "Ann", .roundNumber = 4, .worldDataVersion = 7 });
    std::vector<std::byte> buffer(k_EventBufferSize);
    // The handler runs inside this call, which is why its results can be checked on the next lines
    // without waiting.
    KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize);
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(summary.worldDataVersion, 7);
    EXPECT_EQ(summary.player1Name, "Ann");
}

TEST_F(FakeKelvorLibTest, CallsAreRecordedWithTheirArguments)
{
    KelvorLib::Initialize("/data/Lua", 8);
    // The text holds a two-byte UTF-8 character, so the log must keep the bytes as they are. The
    // escape ends at A9 because y is not a hexadecimal digit.
    KelvorLib::NetworkSubmitChatMessage(0, 3, "h\xC3\xA9y");
    KelvorLib::NetworkConnect(nullptr);
    // Compares the entire log in call order, so it also shows that building the fixture records no
    // call of its own.
    EXPECT_EQ(m_Fake.CallNames(),
              (std::vector<std::string> { "Initialize", "NetworkSubmitChatMessage", "NetworkConnect" }));
    EXPECT_EQ(m_Fake.Calls("Initialize").at(0).Text(0), "/data/Lua");
    EXPECT_EQ(m_Fake.Calls("Initialize").at(0).Int(1), 8);
    EXPECT_EQ(m_Fake.Calls("NetworkSubmitChatMessage").at(0).Text(2), "h\xC3\xA9y");
    // A null string is looked at through its address, which keeps it distinct from an empty text.
    EXPECT_EQ(m_Fake.Calls("NetworkConnect").at(0).Address(0), nullptr);
}

// Swaps one table entry for a lambda that decodes the raw memory, to show that the typed StartGame
// overload lays out its records as the native side reads them.
TEST_F(FakeKelvorLibTest, TypedStartGamePassesNativePlayerRecords)
{
    // The table holds plain function pointers, and a lambda converts to one only if it captures
    // nothing. Static variables can be reached without a capture.
    static std::vector<AppPlayerData> s_Players;
    static GameParameters s_Parameters;
    m_Fake.Table().StartGame = [](const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData,
                                  uint32_t) {
        // The raw pointer carries no length, so the record's own size bounds the read. Decoding
        // here also makes a copy before the call returns.
        s_Parameters = GameParameters::Read({ static_cast<const std::byte*>(pGameParameters), GameParameters::k_Size });
        // The length of the array follows from the player count. The count is widened before the
        // multiplication, so the product is computed in size_t.
        s_Players = ReadRecords<AppPlayerData>({ static_cast<const std::byte*>(pAppPlayerData),
                                                 static_cast<std::size_t>(numPlayers) * AppPlayerData::k_Size },
                                               numPlayers);
    };
    // The two players fill different fields, so fields left at their defaults have to survive the
    // round trip as well.
    const std::vector<AppPlayerData> players {
        { .id = 123,
          .userAvatars = { 1, 2 },
          .playerType = AppPlayerData::PlayerType::PlayerType_Local,
          .name = "Ann" },
        { .id = 456,
          .playerType = AppPlayerData::PlayerType::PlayerType_AI,
          .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Hard,
          .name = "Computer" },
    };
    const GameParameters parameters { .scenario = EScenario::LATEWAR, .chooseSidesMethod = EChooseSidesMethod::RANDOM };
    KelvorLib::StartGame(parameters, players, 99);
    EXPECT_EQ(s_Parameters, parameters);
    EXPECT_EQ(s_Players, players);
}

TEST_F(FakeKelvorLibTest, HeadlineAndResolveStatesAnswerInPlace)
{
    // The value written through the pointer and the value returned are scripted separately, under
    // the same key 9.
    m_Fake.SetRecordList("GetHeadlineInstance", { 9 }, std::vector<int32_t> { 117 });
    m_Fake.SetResult("GetHeadlineInstance", { 9 }, 1);
    int32_t headline = 0;
    EXPECT_EQ(KelvorLib::GetHeadlineInstance(9, &headline), 1);
    EXPECT_EQ(headline, 117);
    int32_t none = 0;
    // Nothing is scripted for key 10, so the call answers 0 and the output is still 0.
    EXPECT_EQ(KelvorLib::GetHeadlineInstance(10, &none), 0);
    EXPECT_EQ(none, 0);

    // Gives card 105 the state 1 and says nothing about 106.
    m_Fake.SetResolveStates({ { 105, 1 } });
    std::vector<GD::CardEventResolveState> hand { { 105, 0 }, { 106, 0 } };
    // This buffer is both input and output: the caller writes the cards, and the call fills in
    // their states where they stand.
    RecordBuffer cards(hand.size() * GD::CardEventResolveState::k_Size);
    WriteRecords<GD::CardEventResolveState>(
        hand, { static_cast<std::byte*>(cards.Data()), static_cast<std::size_t>(cards.Size()) });
    EXPECT_EQ(KelvorLib::GetCardEventResolveState(2, cards.Data()), 1);
    // Only the scripted card changes, from 0 to 1. Card 106 keeps its 0, and the order stays as
    // the caller wrote it.
    EXPECT_EQ(cards.ReadList<GD::CardEventResolveState>(2),
              (std::vector<GD::CardEventResolveState> { { 105, 1 }, { 106, 0 } }));
}

TEST_F(FakeKelvorLibTest, ChatMessagesComeFromTheFirstIndexOn)
{
    std::vector<GD::ChatChannelMessageEntry> messages;
    // Message indexes start at 1 here, so they are one ahead of the position in the vector.
    for (uint32_t i = 1; i <= 3; ++i)
        messages.push_back({ .chatMessageIndex = i, .chatUserID = 5, .chatMessage = "m" + std::to_string(i) });
    m_Fake.SetChatMessages(77, messages);
    RecordBuffer list(8192);
    // Asking from index 2 on skips m1 and yields m2 and m3, hence a count of 2.
    const uint32_t count = KelvorLib::NetworkGetChatChannelMessageList(77, 2, 32, list.Data(), list.Size());
    ASSERT_EQ(count, 2u);
    const auto entries = list.Read<GD::ChatChannelMessageList>().entries;
    EXPECT_EQ(entries[0].chatMessage, "m2");
    EXPECT_EQ(entries[1].chatMessageIndex, 3u);
    // Index 4 is one past the last message, which gives an empty answer and not an error.
    EXPECT_EQ(KelvorLib::NetworkGetChatChannelMessageList(77, 4, 32, list.Data(), list.Size()), 0u);
}

}
