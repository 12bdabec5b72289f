/*
 * Runs one set of behavioural checks against each KelvorLib implementation supplied as a test
 * parameter. SetUp builds and starts the implementation; tests then call the static KelvorLib
 * functions and pump UpdateGame until an option list arrives. Listener turns the lists into
 * Delivery records in the static s_Deliveries, tagged with the name of the call in progress, so
 * tests can check both what came and when. Functions that fill caller memory get a buffer with
 * sentinel bytes behind it, which exposes writes beyond the size passed.
 */
#include "tests/engine/contract/KelvorLibContract.h"

#include "engine/KelvorBufferSizes.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEventReader.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"
#include "engine/records/NetworkEvent.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace contract {

using engine::KelvorLib;
using namespace engine::records;
namespace GD = engine::records::GameData;

namespace {

// The library takes sizes as int32_t, so the conversion is done once here.
constexpr auto k_EventBufferSize = static_cast<int32_t>(engine::k_EventBufferSize);
constexpr int32_t k_MaxOptions = engine::k_MaxGameOptions;
// Must differ from zero, the value GuardedBuffer puts in the usable part, so that stray zero
// writes are noticed too.
constexpr std::byte k_Sentinel { 0xEE };

// A text whose terminator lies beyond width counts as unterminated, even if a NUL follows in the
// next field.
bool HasNulWithin(const std::byte* field, std::size_t width)
{
    return std::memchr(field, 0, width) != nullptr;
}

// Checks from the given index to the end of the buffer. Callers pass the same size they gave
// GuardedBuffer, so the range covers just the guard.
bool SentinelIntact(const std::vector<std::byte>& buffer, std::size_t from)
{
    return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
                       [](std::byte b) { return b == k_Sentinel; });
}

// A zero-filled buffer of size bytes followed by sentinel bytes that the library must not touch.
std::vector<std::byte> GuardedBuffer(std::size_t size)
{
    // With 64 spare bytes a moderate overrun still lands in memory the vector owns, where
    // SentinelIntact can report it.
    std::vector<std::byte> buffer(size + 64, k_Sentinel);
    std::fill_n(buffer.begin(), size, std::byte { 0 });
    return buffer;
}

}

// Leaves the listener unset; tests that want lists install it themselves, which is what lets one
// of them examine the null case.
void KelvorLibContract::SetUp()
{
    // s_Deliveries is static because the callback has no object to work on, so it outlives a test
    // and must be emptied before the next.
    s_Deliveries.clear();
    m_Library = GetParam().make();
    m_Library->Start();
}

void KelvorLibContract::TearDown()
{
    // Removed before Stop, so that nothing delivered during shutdown can add to the shared list.
    KelvorLib::SetGameOptionsListener(nullptr);
    m_Library->Stop();
    m_Library.reset();
}

// Called by the library with a raw option table. The options are decoded into values during the
// call, so the tests never have to go back to pOptions.
void KelvorLibContract::Listener(int32_t, const char* pOptionPrompt, int32_t numOptions, const void* pOptions)
{
    // count keeps the number exactly as the library passed it, even if negative or too large, so
    // that the list-size test can judge it. bTextsEndInside starts true and turns false at the
    // first unterminated text.
    Delivery delivery { .during = s_CurrentCall,
                        .options = {},
                        .bTextsEndInside = true,
                        .bPromptPresent = pOptionPrompt != nullptr,
                        .count = numOptions };
    // Keeps the loop inside the table whatever the library claims: -1 becomes 0, and anything
    // above k_MaxOptions becomes k_MaxOptions.
    const int32_t readable = std::clamp(numOptions, 0, k_MaxOptions);
    const auto* bytes = static_cast<const std::byte*>(pOptions);
    // A null table yields a delivery without options instead of a crash, while count still shows
    // what was announced.
    for (int32_t i = 0; i < readable && bytes != nullptr; ++i) {
        const std::byte* option = bytes + static_cast<std::size_t>(i) * GameOption::k_Size;
        // Offset 9 is where GameOption.optionText starts, as the layout tests also state. The
        // check works on the raw bytes, because a decoded string no longer shows whether the
        // terminator was there.
        delivery.bTextsEndInside = delivery.bTextsEndInside && HasNulWithin(option + 9, GameOption::k_TextWidth);
        delivery.options.push_back(GameOption::Read({ option, GameOption::k_Size }));
    }
    s_Deliveries.push_back(std::move(delivery));
}

// size is passed apart from the buffer so that a test can announce fewer bytes than it owns and
// watch the rest. The buffer must hold at least size bytes.
int32_t KelvorLibContract::Update(std::vector<std::byte>& buffer, int32_t size)
{
    return Within("UpdateGame", [&] { return KelvorLib::UpdateGame(buffer.data(), size); });
}

// Advances the game until one more list has arrived and returns false if the implementation's own
// limit is reached first. Events written on the way are discarded, so tests about events call
// Update themselves.
bool KelvorLibContract::PumpUntilNewList()
{
    std::vector<std::byte> buffer(k_EventBufferSize);
    // Success is measured against this count, so lists delivered earlier do not satisfy the wait.
    const std::size_t before = s_Deliveries.size();
    for (int32_t i = 0; i < m_Library->MaxUpdatesPerDecision() && s_Deliveries.size() == before; ++i) {
        std::fill(buffer.begin(), buffer.end(), std::byte { 0 });
        Update(buffer, k_EventBufferSize);
    }
    return s_Deliveries.size() > before;
}

TEST_P(KelvorLibContract, NothingIsDeliveredWhileTheListenerIsNull)
{
    // Set first and then cleared, so the test covers removing a listener as well as never having
    // one.
    KelvorLib::SetGameOptionsListener(&Listener);
    KelvorLib::SetGameOptionsListener(nullptr);
    std::vector<std::byte> buffer(k_EventBufferSize);
    for (int i = 0; i < 50; ++i)
        Update(buffer, k_EventBufferSize);
    Within("ResendGameOptionsList", [] { KelvorLib::ResendGameOptionsList(); });
    EXPECT_TRUE(s_Deliveries.empty());

    KelvorLib::SetGameOptionsListener(&Listener);
    Within("ResendGameOptionsList", [] { KelvorLib::ResendGameOptionsList(); });
    // Either route is accepted: the resend may deliver at once, or the first list may still need
    // updates. Pumping starts only if the resend brought nothing.
    EXPECT_TRUE(!s_Deliveries.empty() || PumpUntilNewList()) << "no list once a listener was set";
}

TEST_P(KelvorLibContract, ListsArriveOnlyInsideTheCallsThatMayDeliverThem)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    const std::size_t before = s_Deliveries.size();
    // The selection must be silent; its follow-up list is expected from the pumping below, so the
    // count is compared before pumping resumes.
    Within("SelectGameOption", [] { KelvorLib::SelectGameOption(0); });
    EXPECT_EQ(s_Deliveries.size(), before) << "a list delivered inside SelectGameOption is lost";
    ASSERT_TRUE(PumpUntilNewList()) << "the choice led to no further list";
    // Goes over the whole history of the test, including the first list, not just the latest
    // delivery.
    for (const Delivery& delivery : s_Deliveries)
        EXPECT_TRUE(delivery.during == "UpdateGame" || delivery.during == "ForceUpdateStateMachineInput"
                    || delivery.during == "ResendGameOptionsList")
            << "delivered during " << delivery.during;
}

TEST_P(KelvorLibContract, ASelectionWithDataDeliversNoList)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    const std::size_t before = s_Deliveries.size();
    Within("SelectGameOptionWithData", [] { KelvorLib::SelectGameOptionWithData(0, 0); });
    EXPECT_EQ(s_Deliveries.size(), before);
}

TEST_P(KelvorLibContract, ForceUpdateDeliversTheFollowUpListBeforeItReturns)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    // The position comes from the implementation, based on the list just received, where other
    // tests simply take option 0.
    const int32_t position = m_Library->FollowUpPosition(s_Deliveries.back().options);
    Within("SelectGameOption", [&] { KelvorLib::SelectGameOption(position); });
    // Counted after the selection, so a list delivered inside SelectGameOption could not pass for
    // the one expected from the forced update.
    const std::size_t before = s_Deliveries.size();
    // Null and 0 leave no room for events; the list has to arrive through the listener all the
    // same.
    Within("ForceUpdateStateMachineInput", [] { return KelvorLib::ForceUpdateStateMachineInput(nullptr, 0); });
    ASSERT_GT(s_Deliveries.size(), before);
    EXPECT_EQ(s_Deliveries.back().during, "ForceUpdateStateMachineInput");
}

TEST_P(KelvorLibContract, ResendDeliversTheCurrentListAgain)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    // A copy, not a reference: the resend appends to s_Deliveries, which may reallocate and in any
    // case changes what back() refers to.
    const std::vector<GameOption> current = s_Deliveries.back().options;
    Within("ResendGameOptionsList", [] { KelvorLib::ResendGameOptionsList(); });
    // Has to hold before the comparison below means anything; without a new delivery, back() would
    // still be the old list and would equal itself.
    ASSERT_EQ(s_Deliveries.back().during, "ResendGameOptionsList");
    EXPECT_EQ(s_Deliveries.back().options, current);
}

TEST_P(KelvorLibContract, OptionListsFitTheTableAndTheirTextsEndInsideTheirFields)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    for (const Delivery& delivery : s_Deliveries) {
        EXPECT_TRUE(delivery.bPromptPresent);
        EXPECT_TRUE(delivery.bTextsEndInside);
        EXPECT_GE(delivery.count, 0);
        EXPECT_LE(delivery.count, k_MaxOptions);
    }
}

// maxEvents of UpdateGame is a byte size: only whole records of dispatched types, never past it.
TEST_P(KelvorLibContract, UpdateGameWritesWholeDispatchedRecordsWithinTheByteSize)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    // Small enough that two 56-byte SpaceRaceRoll records cannot fit in one call, so the library
    // has to stop at record boundaries and carry on in a later call.
    constexpr int32_t k_Small = 64;
    int32_t total = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::byte> buffer = GuardedBuffer(k_Small);
        const int32_t count = Update(buffer, k_Small);
        // Asserted before the count is used, since a negative one makes no sense as the reader's
        // number of records.
        ASSERT_GE(count, 0);
        ASSERT_TRUE(SentinelIntact(buffer, k_Small)) << "UpdateGame wrote past the byte size";
        // The reader sees just the 64 announced bytes, so a record running into the guard cannot
        // be read as complete.
        GameEventReader reader(std::span<const std::byte>(buffer).first(k_Small), count);
        int32_t walked = 0;
        while (const auto event = reader.Next()) {
            EXPECT_TRUE(GameEvent::DispatchedRecordSize(event->type))
                << "undispatched type " << static_cast<int32_t>(event->type);
            ++walked;
        }
        // The walk ends when the reader has no further whole record. If the library reported 3 and
        // the third was cut off, walked would stay at 2.
        ASSERT_EQ(walked, count) << "a record was cut at the end of the buffer";
        total += count;
    }
    // Without this, a library that never produced an event would pass each check in the loop.
    EXPECT_GT(total, 0) << "no events came at all";
}

// One row per query function. size serves both as the usable buffer length and as the byte size
// passed to call, so the guard starts right where the library must stop.
struct GuardedQuery
{
    const char* name;
    std::size_t size;
    std::function<void(void*, int32_t)> call;
    // Offset and width of each text field, which must end inside its width.
    std::vector<std::pair<std::size_t, std::size_t>> texts;
};

TEST_P(KelvorLibContract, StateRecordsStayInsideTheByteSizePassed)
{
    const int32_t local = KelvorLib::GetLocalPlayerIndex();
    // The one text listed is the display name in GamePlayerInfo, at offset 12 and 32 bytes wide. A
    // new query whose record has texts needs its offsets here, or their terminators go unchecked.
    const GuardedQuery queries[] = {
        { "GetGamePlayerInfo",
          GamePlayerInfo::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerInfo(local, p, n); },
          { { 12, 32 } } },
        { "GetGamePlayerTimer",
          GamePlayerTimer::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerTimer(local, p, n); },
          {} },
        { "GetGamePlayerHandState",
          GamePlayerHandState::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerHandState(local, p, n); },
          {} },
        { "GetGamePlayerSpaceRaceState",
          GamePlayerSpaceRaceState::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerSpaceRaceState(local, p, n); },
          {} },
        { "GetGamePlayerAIState",
          GamePlayerAIState::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerAIState(local, p, n); },
          {} },
        { "GetGamePlayerTrapState",
          GD::PlayerTrapState::k_Size,
          [=](void* p, int32_t n) { KelvorLib::GetGamePlayerTrapState(local, p, n); },
          {} },
        { "GetGameDeckCounts",
          GD::GameDeckCounts::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetGameDeckCounts(p, n); },
          {} },
        { "GetGameFinalScoreState(false)",
          GD::GameFinalScoreState::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetGameFinalScoreState(0, p, n); },
          {} },
        { "GetGameFinalScoreState(true)",
          GD::GameFinalScoreState::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetGameFinalScoreState(1, p, n); },
          {} },
        { "GetCrisisCardResolutionState",
          GD::CrisisCardResolutionState::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetCrisisCardResolutionState(p, n); },
          {} },
        { "GetGameRegionScoreState",
          GD::GameRegionScoreState::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetGameRegionScoreState(1, 0, p, n); },
          {} },
        { "GetGameTurnPlayedCards",
          GD::GameTurnPlayedCards::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetGameTurnPlayedCards(1, p, n); },
          {} },
        { "GetInstanceData(World)",
          GD::WorldData::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetInstanceData(0, 0, p, n); },
          {} },
        { "GetInstanceData(Country)",
          GD::CountryData::k_Size,
          [](void* p, int32_t n) { KelvorLib::GetInstanceData(2, 22, p, n); },
          {} },
    };
    for (const GuardedQuery& query : queries) {
        SCOPED_TRACE(query.name);
        std::vector<std::byte> buffer = GuardedBuffer(query.size);
        query.call(buffer.data(), static_cast<int32_t>(query.size));
        EXPECT_TRUE(SentinelIntact(buffer, query.size)) << "wrote past the byte size";
        // The buffer starts as zeros, so a field the library leaves alone passes as an empty text.
        for (const auto& [offset, width] : query.texts)
            EXPECT_TRUE(HasNulWithin(buffer.data() + offset, width)) << "text at " << offset << " has no NUL";
    }
}

TEST_P(KelvorLibContract, InstanceListsStopAtTheCountPassed)
{
    const int32_t local = KelvorLib::GetLocalPlayerIndex();
    for (const InstanceType type :
         { InstanceType::Player, InstanceType::Cards_USSRHand, InstanceType::Cards_USHand, InstanceType::Cards_Deck,
           InstanceType::Cards_Discarded, InstanceType::Cards_Removed, InstanceType::Cards_Resolving,
           InstanceType::Cards_Revealed }) {
        SCOPED_TRACE(static_cast<int32_t>(type));
        // 147 usable cells plus four that must keep -1.
        std::vector<int32_t> ids(147 + 4, -1);
        const int32_t all = KelvorLib::GetInstanceList(local, static_cast<int32_t>(type), ids.data(), 147);
        EXPECT_GE(all, 0);
        EXPECT_LE(all, 147);
        EXPECT_TRUE(std::all_of(ids.begin() + 147, ids.end(), [](int32_t id) { return id == -1; }));

        std::vector<int32_t> one(2, -1);
        const int32_t first = KelvorLib::GetInstanceList(local, static_cast<int32_t>(type), one.data(), 1);
        // The result is the number of ids written, not the number available: with 8 cards and room
        // for 1 it must be 1, and with an empty list 0.
        EXPECT_EQ(first, std::min(all, 1));
        EXPECT_EQ(one[1], -1);
    }
}

TEST_P(KelvorLibContract, CardsInPlayAreWholeRecordsInsideTheByteSize)
{
    // Room for two records and ten bytes more. The size is in bytes, so the remainder must not be
    // counted as a third card.
    constexpr std::size_t k_Size = 2 * GameEvent::CardInPlayStatus::k_Size + 10;
    std::vector<std::byte> buffer = GuardedBuffer(k_Size);
    const int32_t count = KelvorLib::GetCardsInPlay(buffer.data(), static_cast<int32_t>(k_Size));
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 2);
    EXPECT_TRUE(SentinelIntact(buffer, k_Size));
}

TEST_P(KelvorLibContract, AHeadlineCellLeftAtZeroReadsAsNoHeadline)
{
    for (const InstanceType type : { InstanceType::Cards_USSRHeadline, InstanceType::Cards_USHeadline }) {
        // Set to 0 beforehand because the library may leave the cell untouched, and 0 is what the
        // branch below takes as no headline.
        int32_t card = 0;
        const int32_t revealed = KelvorLib::GetHeadlineInstance(static_cast<int32_t>(type), &card);
        if (card == 0)
            EXPECT_EQ(revealed, 0) << "revealed without a headline card";
        else
            EXPECT_GT(card, 100) << "not a card instance id";
    }
}

TEST_P(KelvorLibContract, TurnLogItemsHoldAtMostFortyEntries)
{
    const int32_t count = KelvorLib::GetGameTurnLogCount();
    EXPECT_GE(count, 0);
    // At most 64 items are examined, which bounds the test's work if the log is long.
    for (int32_t i = 0; i < std::min(count, 64); ++i) {
        std::vector<std::byte> buffer = GuardedBuffer(4096);
        const int32_t entries = KelvorLib::GetGameTurnLogBuffer(i, buffer.data(), 4096);
        EXPECT_GE(entries, 0);
        EXPECT_LE(entries, GD::GameTurnLog::k_MaxEntries);
        EXPECT_TRUE(SentinelIntact(buffer, 4096));
    }
}

TEST_P(KelvorLibContract, NetworkUpdateWritesAtMostTheCountPassed)
{
    std::vector<std::byte> buffer = GuardedBuffer(NetworkEvent::k_Size);
    // The second argument is a number of records here, not a byte size as in the state queries, so
    // 1 matches a buffer of one NetworkEvent.
    const int32_t count = KelvorLib::NetworkUpdate(buffer.data(), 1);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 1);
    EXPECT_TRUE(SentinelIntact(buffer, NetworkEvent::k_Size));
}

TEST_P(KelvorLibContract, RevertLeavesNoProvisionalMoves)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    Within("SelectGameOption", [] { KelvorLib::SelectGameOption(0); });
    // Follows directly after a selection with no update in between, so the revert meets whatever
    // that selection left pending.
    KelvorLib::RevertTemporaryMoveBuffer();
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 0);
}

TEST_P(KelvorLibContract, NothingArrivesOnceTheGameIsExited)
{
    KelvorLib::SetGameOptionsListener(&Listener);
    ASSERT_TRUE(PumpUntilNewList());
    // A choice is made just before leaving, so the exit also has to drop whatever it left pending;
    // the last check looks at that.
    Within("SelectGameOption", [] { KelvorLib::SelectGameOption(0); });
    KelvorLib::ExitCurrentGame();
    // Taken after the exit, so only later deliveries count. The listener stays installed, which
    // means silence must come from the library and not from a missing callback.
    const std::size_t before = s_Deliveries.size();
    std::vector<std::byte> buffer(k_EventBufferSize);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Update(buffer, k_EventBufferSize), 0);
    Within("ResendGameOptionsList", [] { KelvorLib::ResendGameOptionsList(); });
    EXPECT_EQ(s_Deliveries.size(), before);
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 0);
}

}
