/*
 * Checks the exported calls of the built library from outside, with Google Test. One test loads
 * the shared object itself and looks up symbols; the others use a fixture that gives each test its
 * own LibraryDriver. A typical test starts a game from a fixed seed, pumps updates until an option
 * list or a commit request comes, answers it, and compares snapshots, events, deliveries or saves.
 * Play and PlayRandomly do the answering, so a recorded run can be repeated choice by choice. A
 * selection needs a following update, plain or forced, before its effect can be read.
 */
#include "tests/kelvorlib/api/LibraryDriver.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::records::EChooseSidesMethod;
using engine::records::SelectionHint;
using EventType = engine::records::GameEvent::EventType;
using PlayerType = LibraryDriver::PlayerType;

// Side number for LibraryDriver::Influence, which reads ussr_influence for 0 and us_influence for
// anything else.
constexpr int32_t k_Ussr = 0;

// Answers up to count lists with the positions choose gives and commits when asked; like the
// magnify panel, a card at an even position is followed by a forced update. Answers how many
// lists it answered.
int Play(LibraryDriver& driver, int count, const std::function<int32_t(std::size_t size)>& choose)
{
    int made = 0;
    while (made < count && driver.PumpUntilDecision()) {
        // A commit request is dealt with before any list and does not count towards made. Commit
        // leaves the new-list flag alone, so a list that came in the same batch can still be
        // returned by the next pump.
        if (driver.CommitAsked()) {
            driver.Commit();
            continue;
        }
        const int32_t position = choose(driver.List().size());
        // Copied before Select, because a later delivery replaces the list that List() refers to.
        const SelectionHint hint = driver.List()[position].selectionHint;
        driver.Select(position);
        if (hint == SelectionHint::PLAY_EVENT_CARD && position % 2 == 0)
            driver.ForceUpdate();
        ++made;
    }
    // Less than count when the pump gave up first, either because the game ended or because its
    // call limit ran out.
    return made;
}

// When choices is given, entry i holds the position of selection i of this run, counted from 0.
// Started right after StartGame, that numbering agrees with Save::m_Selections, which the resume
// test relies on.
void PlayRandomly(LibraryDriver& driver, std::mt19937& random, int count, std::vector<int32_t>* choices = nullptr)
{
    Play(driver, count, [&](std::size_t size) {
        // The size cannot be 0 here: the driver raises its new-list flag only for a non-empty
        // list, and Play asks for a position only after a pump that succeeded without a commit
        // request. With 5 options and a random value of 13 the position is 3.
        const auto position = static_cast<int32_t>(random() % size);
        if (choices != nullptr)
            choices->push_back(position);
        return position;
    });
}

bool Contains(const std::vector<EventType>& types, EventType type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Google Test builds a new fixture for each test, so the driver's constructor and destructor
// initialise and shut down the library around every one of them, and no events or saves carry
// over.
class EntryPointTest : public ::testing::Test
{
protected:
    LibraryDriver m_Driver;
};

TEST(LibraryExportsTest, EveryEntryPointIsExportedByItsName)
{
    void* module = dlopen(KELVOR_BINARY_DIR "/lib/libKelvorLib.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    std::vector<std::string> missing;
// The macro list is expanded with a lookup for each entry, and #Name turns the identifier into the
// string for dlsym. An entry point added to the list is therefore checked here without further
// edits.
#define KELVOR_LOOK_UP(Result, Name, Parameters, Arguments)                                                            \
    if (dlsym(module, #Name) == nullptr)                                                                               \
        missing.push_back(#Name);
    KELVOR_LIB_ENTRY_POINTS(KELVOR_LOOK_UP)
#undef KELVOR_LOOK_UP
    if (dlsym(module, "SetDebugFunction") == nullptr)
        missing.push_back("SetDebugFunction");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty vector. It reports just the first missing name.
    EXPECT_TRUE(missing.empty()) << missing.front();
    // The runtime behind the entry points stays inside the library.
    EXPECT_EQ(dlsym(module, "_ZN9kelvorlib3api13KelvorRuntime8InstanceEv"), nullptr);
    dlclose(module);
}

// Finds the batch of the last LoadProgress event, then requires each TurnNumber event to lie in a
// strictly later batch. If progress reaches 2 in batch 6, a turn event in batch 6 fails and one in
// batch 7 passes.
TEST_F(EntryPointTest, LoadCompletesAtTwoBeforeTheFirstTurn)
{
    m_Driver.StartGame(7, EChooseSidesMethod::CREATORUS, PlayerType::PlayerType_AI, PlayerType::PlayerType_AI);
    for (int call = 0; call < 50; ++call)
        m_Driver.Update();
    int completeBatch = 0;
    float last = 0.0f;
    for (const LibraryDriver::Event& event : m_Driver.Events()) {
        if (event.m_Type != EventType::LoadProgress)
            continue;
        last = engine::records::GameEvent::LoadProgress::Read(event.m_Record).progress;
        completeBatch = event.m_Batch;
    }
    EXPECT_EQ(last, 2.0f);
    int turns = 0;
    for (const LibraryDriver::Event& event : m_Driver.Events())
        if (event.m_Type == EventType::TurnNumber) {
            ++turns;
            EXPECT_GT(event.m_Batch, completeBatch);
        }
    // Without this the loop above would pass on a run that never reached a turn.
    EXPECT_GT(turns, 0);
}

// The driver stamps each delivery with the name of the call then running. A list sent during
// SelectGameOption, during a commit or between calls carries a different label and fails the
// lookup in the allowed set.
TEST_F(EntryPointTest, ListsArriveOnlyInsideTheThreeCalls)
{
    m_Driver.StartGame(11, EChooseSidesMethod::CREATORUSSR);
    std::mt19937 random(11);
    PlayRandomly(m_Driver, random, 150);
    ASSERT_FALSE(m_Driver.Deliveries().empty());
    const std::set<std::string> allowed { "UpdateGame", "ForceUpdateStateMachineInput", "ResendGameOptionsList" };
    for (const LibraryDriver::Delivery& delivery : m_Driver.Deliveries()) {
        EXPECT_TRUE(allowed.contains(delivery.m_During)) << "a list arrived during " << delivery.m_During;
        EXPECT_LE(delivery.m_Options.size(), 140u);
    }
}

TEST_F(EntryPointTest, SelectionTakesEffectAtTheNextUpdate)
{
    m_Driver.StartGame(3, EChooseSidesMethod::CREATORUSSR);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    // A copy, since the update further down may deliver another list while the country id is still
    // needed.
    const engine::records::GameOption option = m_Driver.List().front();
    ASSERT_EQ(option.selectionHint, SelectionHint::PLACE_INFLUENCE_COUNTRY);
    const int32_t before = m_Driver.Influence(option.selectionID, k_Ussr);
    m_Driver.Select(0);
    // Reading straight after Select shows that the call only queues the choice; the influence
    // point appears after the update.
    EXPECT_EQ(m_Driver.Influence(option.selectionID, k_Ussr), before);
    m_Driver.Update();
    EXPECT_EQ(m_Driver.Influence(option.selectionID, k_Ussr), before + 1);
}

TEST_F(EntryPointTest, OutOfRangeSelectionsAreIgnored)
{
    m_Driver.StartGame(3, EChooseSidesMethod::CREATORUSSR);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    const std::vector<int32_t> before = m_Driver.Snapshot();
    const auto size = static_cast<int32_t>(m_Driver.List().size());
    // Valid positions run from 0 to size - 1, so these are one below, one above and far beyond.
    // With 6 options they are -1, 6 and 1000.
    for (int32_t position : { -1, size, 1000 })
        m_Driver.Select(position);
    m_Driver.Update();
    EXPECT_EQ(m_Driver.Snapshot(), before);
    m_Driver.Resend();
    // Select clears the driver's new-list flag even for a position the library ignores, so a true
    // value here means that a non-empty list was delivered after the last attempt.
    EXPECT_TRUE(m_Driver.HasNewList());
}

TEST_F(EntryPointTest, RevertRestoresTheLastCommitAndOffersTheListAgain)
{
    m_Driver.StartGame(5, EChooseSidesMethod::CREATORUSSR);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    const std::vector<int32_t> before = m_Driver.Snapshot();
    // Copied because the driver overwrites its list at each delivery, and the comparison at the
    // end needs the first one.
    const std::vector<engine::records::GameOption> list = m_Driver.List();
    m_Driver.Select(0);
    // The selection is only carried out by an update, so this pump must come before the checks
    // that the state changed and that a temporary move exists.
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    EXPECT_TRUE(KelvorLib::HasTemporaryMoveBuffer());
    EXPECT_NE(m_Driver.Snapshot(), before);

    m_Driver.Revert();
    EXPECT_FALSE(KelvorLib::HasTemporaryMoveBuffer());
    EXPECT_EQ(m_Driver.Snapshot(), before);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    // Compares whole options in order, so the list has to return with the same entries at the same
    // positions.
    EXPECT_EQ(m_Driver.List(), list);
}

TEST_F(EntryPointTest, CommitRequestEndsItsBatchAndHoldsTheGame)
{
    m_Driver.StartGame(5, EChooseSidesMethod::CREATORUSSR);
    // The USSR set-up is the local player's: place every point, then the commit is asked.
    while (m_Driver.PumpUntilDecision() && !m_Driver.CommitAsked())
        m_Driver.Select(0);
    ASSERT_TRUE(m_Driver.CommitAsked());
    // The loop stops on the update that raised the request, so the last batch is the one holding
    // it. The request must be its final event, with nothing queued behind it.
    EXPECT_EQ(m_Driver.LastBatch().back(), EventType::CommitPlayerDecision);
    const std::vector<int32_t> held = m_Driver.Snapshot();
    // Several empty updates in a row show that the game waits for the commit and does not merely
    // pause for one call.
    for (int call = 0; call < 10; ++call)
        EXPECT_EQ(m_Driver.Update(), 0);
    EXPECT_EQ(m_Driver.Snapshot(), held);

    m_Driver.Commit();
    EXPECT_FALSE(KelvorLib::HasTemporaryMoveBuffer());
    EXPECT_TRUE(m_Driver.PumpUntilDecision());
}

TEST_F(EntryPointTest, ForceUpdateDeliversTheUseListAndCancelGoesBack)
{
    m_Driver.StartGame(9, EChooseSidesMethod::CREATORUSSR);
    std::mt19937 random(9);
    // Play on until the local player is offered a card to play.
    for (int step = 0; step < 300; ++step) {
        ASSERT_TRUE(m_Driver.PumpUntilDecision());
        if (m_Driver.CommitAsked()) {
            m_Driver.Commit();
            continue;
        }
        if (m_Driver.List().front().selectionHint == SelectionHint::PLAY_EVENT_CARD)
            break;
        m_Driver.Select(static_cast<int32_t>(random() % m_Driver.List().size()));
    }
    const std::vector<engine::records::GameOption> cards = m_Driver.List();
    ASSERT_EQ(cards.front().selectionHint, SelectionHint::PLAY_EVENT_CARD);
    const uint16_t card = cards.front().selectionID;

    m_Driver.Select(0);
    // No Update comes between Select and this call, so the list checked next can only come from
    // the selection or the forced update, and the delivery label settles which.
    m_Driver.ForceUpdate();
    ASSERT_TRUE(m_Driver.HasNewList());
    EXPECT_EQ(m_Driver.Deliveries().back().m_During, "ForceUpdateStateMachineInput");
    const auto cancel = m_Driver.Find(SelectionHint::CANCEL, 0);
    ASSERT_TRUE(cancel.has_value());
    // Every option must belong to the chosen card, apart from the cancel entry that Find located
    // with id 0.
    for (const engine::records::GameOption& option : m_Driver.List())
        EXPECT_TRUE(option.selectionID == card || option.selectionHint == SelectionHint::CANCEL);

    m_Driver.Select(*cancel);
    m_Driver.ForceUpdate();
    ASSERT_TRUE(m_Driver.HasNewList());
    // Cancelling has to bring back the same cards in the same order, because a caller answers by
    // position.
    EXPECT_EQ(m_Driver.List(), cards);
}

TEST_F(EntryPointTest, HotseatLocalPlayerFollowsTheDecider)
{
    m_Driver.StartGame(2, EChooseSidesMethod::CREATORUSSR, PlayerType::PlayerType_Human, PlayerType::PlayerType_Local);
    EXPECT_EQ(KelvorLib::GetIsHotseatGame(), 1);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    // Despite the names, these calls answer player ids (123 and 456 in the driver), not 0 or 1.
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), LibraryDriver::k_PlayerIds[0]);
    EXPECT_EQ(KelvorLib::GetLocalOpponentPlayerIndex(1), LibraryDriver::k_PlayerIds[1]);
    while (m_Driver.PumpUntilDecision() && !m_Driver.CommitAsked())
        m_Driver.Select(0);
    ASSERT_TRUE(m_Driver.CommitAsked());
    // The hand-over falls after the commit, never before.
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), LibraryDriver::k_PlayerIds[0]);
    m_Driver.Commit();
    // The new local player is read only after the pump following the commit, once the other side
    // has a decision to make.
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), LibraryDriver::k_PlayerIds[1]);
    EXPECT_EQ(KelvorLib::GetLocalOpponentPlayerIndex(1), LibraryDriver::k_PlayerIds[0]);
}

TEST_F(EntryPointTest, FinishedGameRepeatsItsResultUntilExit)
{
    m_Driver.StartGame(4, EChooseSidesMethod::CREATORUSSR, PlayerType::PlayerType_AI, PlayerType::PlayerType_AI);
    for (int call = 0; call < 100000 && !m_Driver.GameOver(); ++call)
        m_Driver.Update();
    ASSERT_TRUE(m_Driver.GameOver());
    for (int call = 0; call < 3; ++call) {
        // Calls Update directly, because PumpUntilDecision makes no calls once the driver has seen
        // GameOver.
        m_Driver.Update();
        EXPECT_TRUE(Contains(m_Driver.LastBatch(), EventType::GameOver));
    }
    KelvorLib::ExitCurrentGame();
    EXPECT_EQ(m_Driver.Update(), 0);
    EXPECT_EQ(KelvorLib::GetGameParameters(), nullptr);
}

TEST_F(EntryPointTest, SavesOnlyCommittedMovesWithAMatchingSummary)
{
    m_Driver.StartGame(6, EChooseSidesMethod::CREATORUSSR);
    std::mt19937 random(6);
    PlayRandomly(m_Driver, random, 40);
    // Stops the test if nothing was saved; the loop below would otherwise check nothing and pass.
    ASSERT_FALSE(m_Driver.Saves().empty());
    for (const LibraryDriver::Save& save : m_Driver.Saves()) {
        EXPECT_EQ(save.m_Summary.savedDataSize, static_cast<int32_t>(save.m_Blob.size()));
        EXPECT_EQ(save.m_Summary.nobriskHeader, "NOBRISK");
        EXPECT_EQ(save.m_Summary.player1ID, LibraryDriver::k_PlayerIds[0]);
        EXPECT_EQ(save.m_Summary.player2State, 2);
    }
}

// Plays a game while recording each choice, resumes from a save in the middle, replays the
// remaining choices and expects the same final snapshot. It depends on the resumed game offering
// the same lists, since choices are kept as positions.
TEST_F(EntryPointTest, ResumedGamesContinueExactlyAsTheOriginals)
{
    for (uint32_t seed : { 8u, 9u, 10u }) {
        m_Driver.StartGame(seed, seed % 2 == 0 ? EChooseSidesMethod::CREATORUS : EChooseSidesMethod::CREATORUSSR);
        std::mt19937 random(seed);
        std::vector<int32_t> choices;
        PlayRandomly(m_Driver, random, 60, &choices);
        // Lets the last selection take effect before the snapshot. The resumed run pumps the same
        // way, so both are read at the same point.
        m_Driver.PumpUntilDecision();
        const std::vector<int32_t> original = m_Driver.Snapshot();
        ASSERT_GE(m_Driver.Saves().size(), 2u);
        // Taken by value: the resumed game can append to Saves() and move its elements. With 5
        // saves this picks index 2, so there are moves both before and after it in the usual case.
        const LibraryDriver::Save save = m_Driver.Saves()[m_Driver.Saves().size() / 2];
        ASSERT_GT(save.m_Selections, 0);

        KelvorLib::ExitCurrentGame();
        m_Driver.Resume(save.m_Blob, save.m_Summary.worldDataVersion);
        ASSERT_NE(KelvorLib::GetGameParameters(), nullptr);
        // The save's selection count is also the index of the first choice it does not contain.
        // With 60 choices and a save made after 23, the replay uses entries 23 to 59, which makes
        // rest 37.
        auto next = static_cast<std::size_t>(save.m_Selections);
        const int rest = static_cast<int>(choices.size() - next);
        EXPECT_EQ(Play(m_Driver, rest, [&](std::size_t) { return choices[next++]; }), rest) << seed;
        m_Driver.PumpUntilDecision();
        EXPECT_EQ(m_Driver.Snapshot(), original) << seed;
    }
}

// A roll seen in a batch: who rolled, where, and the die.
struct Roll
{
    int32_t m_Player { 0 };
    int32_t m_Country { 0 };
    int32_t m_Die { 0 };
};

// Plays a computer game and, after each batch with a roll of the event type, checks that the
// player's record for that country shows the die until the next UpdateGame, then no die.
// dieShown answers the record's die, 0 also for a record not filled.
void CheckRollResultsShowForOneCall(LibraryDriver& driver, EventType type,
                                    const std::function<Roll(const LibraryDriver::Event&)>& decode,
                                    const std::function<int32_t(const Roll&)>& dieShown)
{
    // Counts completed checks, die shown and then gone. Three are enough to stop; the call limit
    // and the end of the game bound the search.
    int checked = 0;
    for (int call = 0; call < 100000 && !driver.GameOver() && checked < 3; ++call) {
        driver.Update();
        std::optional<Roll> roll;
        // If a batch holds several rolls of the type, the last one is kept.
        for (const LibraryDriver::Event& event : driver.LastBatchEvents())
            if (event.m_Type == type)
                roll = decode(event);
        if (!roll)
            continue;
        EXPECT_EQ(dieShown(*roll), roll->m_Die);
        driver.Update();
        // Another roll in this batch may have filled the same record again, so the check for no
        // die is skipped and the round is not counted. A die of 5 in batch 40 must read 5 then,
        // and 0 after batch 41 only if batch 41 has no such roll.
        if (Contains(driver.LastBatch(), type))
            continue;
        EXPECT_EQ(dieShown(*roll), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(EntryPointTest, CoupResultShowsUntilTheNextUpdateThenPreviewsAgain)
{
    m_Driver.StartGame(13, EChooseSidesMethod::CREATORUSSR, PlayerType::PlayerType_AI, PlayerType::PlayerType_AI);
    CheckRollResultsShowForOneCall(
        m_Driver, EventType::CoupRoll,
        [](const LibraryDriver::Event& event) {
            const auto roll = engine::records::GameEvent::CoupRoll::Read(event.m_Record);
            return Roll { roll.coup_player_index, roll.country_id, roll.roll };
        },
        [](const Roll& roll) {
            engine::RecordBuffer buffer(256);
            KelvorLib::GetGamePlayerCoupCountryState(roll.m_Player, roll.m_Country, buffer.Data(), buffer.Size());
            return buffer.Read<engine::records::GameData::PlayerCoupCountryState>().coup_die_result;
        });
}

TEST_F(EntryPointTest, WarResultShowsUntilTheNextUpdate)
{
    m_Driver.StartGame(14, EChooseSidesMethod::CREATORUSSR, PlayerType::PlayerType_AI, PlayerType::PlayerType_AI);
    CheckRollResultsShowForOneCall(
        m_Driver, EventType::WarRoll,
        [](const LibraryDriver::Event& event) {
            const auto roll = engine::records::GameEvent::WarRoll::Read(event.m_Record);
            return Roll { roll.player_index, roll.country_id, roll.roll };
        },
        [](const Roll& roll) {
            engine::RecordBuffer buffer(256);
            // A return of 0 means there is no record to decode, which counts as no die shown.
            if (KelvorLib::GetGamePlayerWarCountryState(roll.m_Player, roll.m_Country, buffer.Data(), buffer.Size())
                == 0)
                return 0;
            return buffer.Read<engine::records::GameData::PlayerWarCountryState>().war_die_result;
        });
}

struct BadBlob
{
    const char* m_Name;
    // Changes its own copy of the blob or of the version in place; the name identifies the case in
    // failure messages.
    std::function<void(std::vector<std::byte>&, int32_t&)> m_Damage;
};

TEST_F(EntryPointTest, DamagedBlobsAreRefused)
{
    m_Driver.StartGame(10, EChooseSidesMethod::CREATORUSSR);
    std::mt19937 random(10);
    PlayRandomly(m_Driver, random, 20);
    ASSERT_FALSE(m_Driver.Saves().empty());
    const LibraryDriver::Save save = m_Driver.Saves().back();

    // Each case makes one kind of damage. The flips XOR a single bit, so the byte is certain to
    // change, whatever it held before.
    const std::vector<BadBlob> cases {
        { "empty", [](std::vector<std::byte>& blob, int32_t&) { blob.clear(); } },
        { "header only", [](std::vector<std::byte>& blob, int32_t&) { blob.resize(20); } },
        { "truncated", [](std::vector<std::byte>& blob, int32_t&) { blob.resize(blob.size() / 2); } },
        { "one byte short", [](std::vector<std::byte>& blob, int32_t&) { blob.pop_back(); } },
        { "oversized", [](std::vector<std::byte>& blob, int32_t&) { blob.resize(blob.size() + 16); } },
        { "magic flipped", [](std::vector<std::byte>& blob, int32_t&) { blob[0] ^= std::byte { 1 }; } },
        { "length flipped", [](std::vector<std::byte>& blob, int32_t&) { blob[9] ^= std::byte { 4 }; } },
        { "payload flipped",
          [](std::vector<std::byte>& blob, int32_t&) { blob[blob.size() / 2] ^= std::byte { 0x10 }; } },
        { "last byte flipped", [](std::vector<std::byte>& blob, int32_t&) { blob.back() ^= std::byte { 0x80 }; } },
        { "wrong version", [](std::vector<std::byte>&, int32_t& version) { version += 1; } },
    };
    for (const BadBlob& bad : cases) {
        // Each case starts from a fresh copy, so damage does not add up.
        std::vector<std::byte> blob = save.m_Blob;
        int32_t version = save.m_Summary.worldDataVersion;
        bad.m_Damage(blob, version);
        m_Driver.Resume(blob, version);
        // A game was still running before the first case, so a null answer also shows that a
        // refused resume does not leave the old game in place.
        EXPECT_EQ(KelvorLib::GetGameParameters(), nullptr) << bad.m_Name;
        EXPECT_EQ(m_Driver.Update(), 0) << bad.m_Name;
    }
    // The control case: the same blob and version, undamaged, must resume, so the refusals above
    // are due to the damage.
    m_Driver.Resume(save.m_Blob, save.m_Summary.worldDataVersion);
    EXPECT_NE(KelvorLib::GetGameParameters(), nullptr);
}

TEST_F(EntryPointTest, StartIsRefusedWithoutRulesScripts)
{
    // Initialises again over the driver's own set-up, with a script path that does not exist.
    // Later tests are unaffected because their drivers initialise with the real path.
    KelvorLib::Initialize("/nonexistent/rules", 1);
    m_Driver.StartGame(1, EChooseSidesMethod::CREATORUSSR);
    EXPECT_EQ(KelvorLib::GetGameParameters(), nullptr);
    EXPECT_EQ(m_Driver.Update(), 0);
}

TEST_F(EntryPointTest, OnlineFamilyAnswersNotConnected)
{
    // Room for 64 records of 184 bytes and 32 records of 8 bytes; the calls below are given the
    // record counts, not the byte sizes.
    std::vector<std::byte> games(64 * 184);
    std::vector<std::byte> events(32 * 8);
    KelvorLib::NetworkCreate();
    KelvorLib::NetworkConnect("");
    EXPECT_EQ(KelvorLib::NetworkUpdate(events.data(), 32), 0);
    EXPECT_EQ(KelvorLib::NetworkGetActiveGames(games.data(), 64), 0);
    EXPECT_EQ(KelvorLib::NetworkGetLocalID(), 0u);
    EXPECT_EQ(KelvorLib::GetIsOnlineGame(), 0);
}

TEST_F(EntryPointTest, StateQueriesStayInsideTheirBuffers)
{
    m_Driver.StartGame(12, EChooseSidesMethod::CREATORUSSR);
    std::mt19937 random(12);
    PlayRandomly(m_Driver, random, 60);
    // Too-small buffers get what fits and nothing more.
    std::vector<std::byte> small(8 + 16, std::byte { 0xEE });
    KelvorLib::GetInstanceData(0, 0, small.data(), 8);
    KelvorLib::GetGameRegionScoreState(1, 0, small.data(), 8);
    KelvorLib::GetCardsInPlay(small.data(), 8);
    KelvorLib::GetGameTurnLogBuffer(0, small.data(), 8);
    EXPECT_TRUE(std::all_of(small.begin() + 8, small.end(), [](std::byte b) { return b == std::byte { 0xEE }; }));
    // The third slot is a guard: the call is given room for 2 ids, so it must still hold -7
    // afterwards.
    std::array<int32_t, 3> ids { -7, -7, -7 };
    EXPECT_LE(KelvorLib::GetInstanceList(KelvorLib::GetLocalPlayerIndex(), 5, ids.data(), 2), 2);
    EXPECT_EQ(ids[2], -7);
}

}

}
