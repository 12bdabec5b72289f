/*
 * Plays one whole game on the rules library and returns its winner, move count, optional timings
 * and card events, and the faults found on the way. Play starts the game and then loops:
 * UpdateGame fills the event buffer, ReadBatch turns the records into flags, the thinking state is
 * polled, the invariants are checked, and last a commit request or an option list is answered.
 * Option lists arrive through a static callback that finds the running game in s_Current, so two
 * games must not play at once. The first recorded error ends the loop.
 */
#include "tools/botmatch/BotGame.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEventReader.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace botmatch {

namespace {

using engine::KelvorLib;
using engine::RecordBuffer;
using engine::records::AppPlayerData;
using engine::records::InstanceType;
using engine::records::SelectionHint;
namespace GameEvent = engine::records::GameEvent;
namespace GameData = engine::records::GameData;

constexpr int32_t k_EventBufferSize = 16384;
constexpr int32_t k_RecordBufferSize = 256;
// Capacity of the array that takes the card ids of one list.
constexpr int32_t k_MaxCards = 147;
constexpr int32_t k_FirstCountry = 3;
constexpr int32_t k_LastCountry = 87;
constexpr int32_t k_FinalTurn = 10;
// The library tells the seats apart by these ids: the winner and the thinking player are matched
// against them, not against seat numbers.
constexpr std::array<int32_t, 2> k_PlayerIds { 123, 456 };
constexpr int32_t k_CardInstanceOffset = 100;

// Hand limits by turn: 8 cards in the Early War, 9 from turn 4.
int HandLimit(int turn)
{
    return turn <= 3 ? 8 : 9;
}

// The US starts turn 1 with a ninth card when the Chinese Civil War crisis ended on 6
// (Nationalist China joins its hand after the deal).
int CrisisExtraCards(int side, int turn)
{
    constexpr int32_t k_ChineseCivilWar = 246;
    constexpr int32_t k_NationalistChinaToHand = 6;
    RecordBuffer buffer(GameData::CrisisCardResolutionState::k_Size);
    // Side 1 is the US, as in the hands array of CheckInvariants. The library is asked only for
    // that side in turn 1, and an answer of 0 counts as no extra card.
    if (side != 1 || turn != 1 || KelvorLib::GetCrisisCardResolutionState(buffer.Data(), buffer.Size()) == 0)
        return 0;
    const auto crisis = buffer.Read<GameData::CrisisCardResolutionState>();
    // Ids and results are parallel arrays, so the result at the index of the crisis is its own. A
    // crisis that is not in the list gives no extra card.
    for (int32_t i = 0; i < crisis.resolved_crisis_card_count; ++i)
        if (crisis.resolved_crisis_card_instance_id[static_cast<std::size_t>(i)] == k_ChineseCivilWar)
            return crisis.resolved_crisis_card_result[static_cast<std::size_t>(i)] == k_NationalistChinaToHand ? 1 : 0;
    return 0;
}

// The choices after which AnswerList may ask for the follow-up list at once.
bool FollowsWithForceUpdate(SelectionHint hint)
{
    return hint == SelectionHint::PLAY_EVENT_CARD || hint == SelectionHint::PLAY_EVENT_CARD_REVEALED
        || hint == SelectionHint::CANCEL;
}

}

// Set only while Play runs; a list that arrives at another time is dropped.
BotGame* BotGame::s_Current = nullptr;

// The 64-bit product cannot wrap before the modulus brings it into the positive int32 range. With
// m_Seed 1, game 0 gets seed 1000003 and game 1 gets 1000004. m_Random is built from m_GameSeed,
// so the class must declare m_GameSeed first.
BotGame::BotGame(const MatchOptions& options, int index)
    : m_Options(options)
    , m_Index(index)
    , m_GameSeed(static_cast<uint32_t>((static_cast<uint64_t>(options.m_Seed) * 1'000'003u + index) % 2'147'483'647u))
    , m_Random(m_GameSeed)
    , m_Buffer(k_EventBufferSize)
{ }

void BotGame::OnOptions(int32_t, const char*, int32_t count, const void* options)
{
    if (s_Current == nullptr)
        return;
    // A null pointer or a count of 0 or less becomes an empty byte range, so nothing is read from
    // it.
    const std::size_t n = options != nullptr && count > 0 ? static_cast<std::size_t>(count) : 0;
    s_Current->m_List = engine::records::ReadRecords<engine::records::GameOption>(
        { static_cast<const std::byte*>(options), n * engine::records::GameOption::k_Size }, count);
    // An empty list also withdraws the flag of a list not yet answered, so AnswerList always has
    // an option to pick.
    s_Current->m_bNewList = !s_Current->m_List.empty();
}

void BotGame::StartGame()
{
    using engine::records::EAdditionalCardFlags;
    using engine::records::EChooseSidesMethod;
    engine::records::GameParameters parameters;
    parameters.additionalCardFlags = static_cast<EAdditionalCardFlags>(m_Options.CardFlags());
    parameters.scenario = m_Options.m_Scenario;
    // Without a method the creator's side alternates, so every seat plays both sides over a match.
    parameters.chooseSidesMethod = m_Options.m_Sides.value_or(m_Index % 2 == 0 ? EChooseSidesMethod::CREATORUSSR
                                                                               : EChooseSidesMethod::CREATORUS);

    std::array<AppPlayerData, 2> players;
    const std::array<MatchOptions::Level, 2> levels { m_Options.m_Level, m_Options.m_VsLevel };
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        players[seat].id = k_PlayerIds[seat];
        players[seat].name = seat == 0 ? "Bot A" : "Bot B";
        players[seat].playerType = AppPlayerData::PlayerType::PlayerType_AI;
        players[seat].aiDifficultyLevel = levels[seat];
    }
    // Seat 0 becomes a local player here, whose choices come as option lists that AnswerList picks
    // from.
    if (m_Options.m_bLocal) {
        players[0].playerType = AppPlayerData::PlayerType::PlayerType_Local;
        players[0].aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy;
    }
    KelvorLib::StartGame(parameters, players, m_GameSeed);
}

// Leaves the loop by break or by its condition, never by return, so that the clean-up at the end
// runs however the game ended.
BotGame::Result BotGame::Play()
{
    // The callback needs s_Current, and StartGame may already send a list, so both are set before
    // the game starts.
    s_Current = this;
    KelvorLib::SetGameOptionsListener(&BotGame::OnOptions);
    StartGame();
    // This error makes the loop condition false from the start, so UpdateGame is not called
    // without a game.
    if (KelvorLib::GetGameParameters() == nullptr)
        Error("the library started no game");

    int idle = 0;
    for (int call = 0; call < k_MaxCalls && m_Result.m_Errors.empty(); ++call) {
        const auto callStart = std::chrono::steady_clock::now();
        const int32_t count = KelvorLib::UpdateGame(m_Buffer.data(), k_EventBufferSize);
        const auto callEnd = std::chrono::steady_clock::now();
        if (!ReadBatch(count))
            break;
        // ComputerThinking writes these two only when a seat is thinking; otherwise they stay 0.
        float thinking = 0.0f;
        int32_t thinker = 0;
        const bool computer = ComputerThinking(thinking, thinker);
        if (m_Options.m_bTiming) {
            m_Result.m_LongestCall
                = std::max(m_Result.m_LongestCall, std::chrono::duration<double>(callEnd - callStart).count());
            TimeDecision(computer, thinker, thinking, count, callEnd,
                         std::chrono::duration<double>(callEnd - callStart).count());
        }
        // A choice that is ready (a decision that needed no search) is taken on the next call at once.
        if (computer && thinking < 100.0f)
            std::this_thread::sleep_for(std::chrono::milliseconds(k_FrameMs));
        // A computer's choice shows as its thinking ending or starting over.
        if (m_LastThinking > 0.0f && (!computer || thinking < m_LastThinking))
            ++m_Result.m_Moves;
        // Keeps the percentage for the next call's comparison, with 0 for no thinking. A change
        // from 60 to 80 is the same decision going on, while a fall from 60 to 10 counts as a
        // move.
        m_LastThinking = computer ? thinking : 0.0f;

        // Runs after each batch once the game is loaded and before this call's own answer, so a
        // fault shows up close to the call that caused it.
        if (m_bLoadComplete)
            CheckInvariants();
        // Checked ahead of the answers below, so nothing is selected in a finished game.
        if (m_bGameOver) {
            m_Result.m_bFinished = true;
            break;
        }
        // Events, a new list, a commit request or a thinking computer each reset the count; only
        // an unbroken run of more than k_MaxIdleCalls empty calls is an error.
        const bool progressed = count > 0 || m_bNewList || m_bCommitAsked || computer;
        idle = progressed ? 0 : idle + 1;
        if (idle > k_MaxIdleCalls) {
            Error("the game waits with no option to choose");
            break;
        }
        // The commit goes out before a new list is answered, so the choice below is made after it.
        if (m_bCommitAsked) {
            m_bCommitAsked = false;
            KelvorLib::CommitTemporaryMoveBuffer();
        }
        if (m_bNewList)
            AnswerList();
    }
    // Reached without a result or an error only when k_MaxCalls ran out.
    if (!m_Result.m_bFinished && m_Result.m_Errors.empty())
        Error("the game does not end");
    // Reads the log of the current game, so it must come before ExitCurrentGame.
    if (m_Options.m_bCardStats)
        CountCardEvents();
    KelvorLib::ExitCurrentGame();
    KelvorLib::SetGameOptionsListener(nullptr);
    s_Current = nullptr;
    return m_Result;
}

// Returns false when the loop must stop at once. A fault in the order of events is only recorded,
// and the rest of the batch is still read.
bool BotGame::ReadBatch(int32_t count)
{
    if (count < 0) {
        Error(fmt::format("UpdateGame answered {} records", count));
        return false;
    }
    engine::records::GameEventReader reader(m_Buffer, count);
    int32_t read = 0;
    while (const auto event = reader.Next()) {
        ++read;
        if (!GameEvent::DispatchedRecordSize(event->type)) {
            Error(fmt::format("event record of undispatched type {}", static_cast<int>(event->type)));
            return false;
        }
        switch (event->type) {
        case GameEvent::EventType::LoadProgress: {
            const float progress = engine::records::GameEventReader::As<GameEvent::LoadProgress>(*event).progress;
            // Exactly 2.0 means loaded; any other value, 1.0 included, sets the flag back to
            // false.
            m_bLoadComplete = progress == 2.0f;
            break;
        }
        case GameEvent::EventType::TurnNumber:
            if (!m_bLoadComplete)
                Error("turn events before the load is complete");
            break;
        case GameEvent::EventType::CommitPlayerDecision:
            m_bCommitAsked = true;
            // The counter already includes this record, so the two are equal only on the last one.
            if (read != count)
                Error("a commit request is not the last record of its batch");
            break;
        case GameEvent::EventType::GameOver: {
            m_bGameOver = true;
            const int32_t winner = engine::records::GameEventReader::As<GameEvent::GameOver>(*event).winner;
            // The winner comes as a player id: 123 gives seat 0, 456 seat 1, and any other value
            // -1.
            m_Result.m_WinnerSeat = winner == k_PlayerIds[0] ? 0 : winner == k_PlayerIds[1] ? 1 : -1;
            break;
        }
        default:
            break;
        }
    }
    // Catches a reader that stopped early, such as after 4 of 5 records.
    if (read != count) {
        Error(fmt::format("the reader took {} of {} records", read, count));
        return false;
    }
    return true;
}

void BotGame::AnswerList()
{
    // Cleared before the selection, so that a list sent during the calls below sets it again and
    // is answered in its turn.
    m_bNewList = false;
    std::uniform_int_distribution<std::size_t> pick(0, m_List.size() - 1);
    const std::size_t position = pick(m_Random);
    // Copied, because a list arriving during the selection replaces m_List, and the hint is still
    // needed afterwards.
    const engine::records::GameOption option = m_List[position];
    ++m_Result.m_Moves;
    if (option.selectionHint == SelectionHint::SELECT_BIDFORSIDES) {
        // A bid of 0 to 5 for either side: b + 1 for the US, -(b + 1) for the USSR.
        const int32_t bid = static_cast<int32_t>(m_Random() % 6) + 1;
        // A bid of 5 goes as 6 for the US or -6 for the USSR; the cast keeps the bits of the
        // negative number.
        KelvorLib::SelectGameOptionWithData(static_cast<int32_t>(position),
                                            static_cast<uint32_t>(m_Random() % 2 == 0 ? bid : -bid));
        KelvorLib::CommitTemporaryMoveBuffer();
        return;
    }
    KelvorLib::SelectGameOption(static_cast<int32_t>(position));
    // Half the time as the magnify panel does: the follow-up list at once.
    if (FollowsWithForceUpdate(option.selectionHint) && m_Random() % 2 == 0)
        KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
}

// Times the decisions of seat 0 only. m_DecisionStart holds a value while one is open. The first
// block closes it, the second opens one and the third notes its progress, in this order so that a
// single call can end one decision and begin the next.
void BotGame::TimeDecision(bool computer, int32_t thinker, float progress, int32_t count,
                           std::chrono::steady_clock::time_point now, double callSeconds)
{
    // While a computer thinks a batch is empty: the first events are its choice's. A choice that
    // shows nothing (a hidden headline) shows as the thinking passing on or starting over.
    if (m_DecisionStart && (count > 0 || !computer || thinker != k_PlayerIds[0] || progress < m_DecisionProgress)) {
        // A choice that was ready when it first showed took no time between the calls: what it
        // took is in the call that made it and the one that delivered it.
        const double seconds = m_ReadyCallSeconds ? *m_ReadyCallSeconds + callSeconds
                                                  : std::chrono::duration<double>(now - *m_DecisionStart).count();
        m_Result.m_Decisions.push_back(
            { .m_Seconds = seconds, .m_bSearched = m_bDecisionSearched, .m_bAtOnce = m_ReadyCallSeconds.has_value() });
        m_DecisionStart.reset();
    }
    if (!m_DecisionStart && computer && thinker == k_PlayerIds[0]) {
        m_DecisionStart = now;
        m_bDecisionSearched = false;
        m_DecisionProgress = 0.0f;
        // Progress of 100 at first sight means the choice was made inside this call. With 0.02 s
        // here and 0.01 s in the call that delivers it, the decision took 0.03 s.
        m_ReadyCallSeconds = progress >= 100.0f ? std::optional<double>(callSeconds) : std::nullopt;
    }
    if (m_DecisionStart) {
        // Progress strictly between 0 and 100 must be seen at least once; a jump from 0 to 100
        // does not count as a search.
        m_bDecisionSearched |= progress > 0.0f && progress < 100.0f;
        m_DecisionProgress = progress;
    }
}

// Asks for both seats and leaves the outputs untouched when neither thinks. If both do, the later
// id, 456, is the one reported.
bool BotGame::ComputerThinking(float& progress, int32_t& player) const
{
    bool thinking = false;
    for (int32_t id : k_PlayerIds) {
        RecordBuffer buffer(k_RecordBufferSize);
        KelvorLib::GetGamePlayerAIState(id, buffer.Data(), buffer.Size());
        const auto state = buffer.Read<engine::records::GamePlayerAIState>();
        if (state.isAIThinking != 0) {
            thinking = true;
            progress = state.aiThinkingPercentage;
            player = id;
        }
    }
    return thinking;
}

void BotGame::CheckInvariants()
{
    RecordBuffer world(k_RecordBufferSize);
    KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::World), 0, world.Data(), world.Size());
    const auto worldData = world.Read<GameData::WorldData>();
    if (worldData.turnNumber > k_FinalTurn)
        Error(fmt::format("turn {} is past the last turn", worldData.turnNumber));

    for (int32_t country = k_FirstCountry; country <= k_LastCountry; ++country) {
        RecordBuffer buffer(k_RecordBufferSize);
        KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::Country), country, buffer.Data(), buffer.Size());
        const auto data = buffer.Read<GameData::CountryData>();
        if (data.ussr_influence < 0 || data.us_influence < 0)
            Error(fmt::format("influence below 0 in country {}", country));
    }

    // Every card sits in one place: hands, piles, headlines, the resolving area, in play.
    std::array<int, 256> places {};
    std::array<int32_t, k_MaxCards> ids {};
    // Adds one list to the tally and returns its length. The ids array is reused by each call, so
    // its content is tallied before the next one. The mask keeps the index inside the 256 slots,
    // and ids below 256 keep their own slot.
    const auto countList = [&](InstanceType type) {
        const int32_t n = KelvorLib::GetInstanceList(KelvorLib::GetLocalPlayerIndex(), static_cast<int32_t>(type),
                                                     ids.data(), k_MaxCards);
        for (int32_t i = 0; i < n; ++i)
            ++places[static_cast<std::size_t>(ids[i]) & 0xFF];
        return n;
    };
    // Index 0 is the USSR and 1 the US, the same side numbers the hand check below passes to
    // CrisisExtraCards.
    const int32_t hands[2] = { countList(InstanceType::Cards_USSRHand), countList(InstanceType::Cards_USHand) };
    for (InstanceType type : { InstanceType::Cards_Deck, InstanceType::Cards_Discarded, InstanceType::Cards_Removed,
                               InstanceType::Cards_USSRHeadline, InstanceType::Cards_USHeadline,
                               InstanceType::Cards_Resolving, InstanceType::Cards_InPlay })
        countList(type);
    // Meaningful only after all the lists above are tallied: a card in both a hand and the
    // discards has count 2.
    for (std::size_t card = 0; card < places.size(); ++card)
        if (places[card] > 1)
            Error(fmt::format("card {} is in {} places", card, places[card]));
    // In turn 1 the US may hold 8 + 1 = 9 cards after that crisis result and the USSR 8; from turn
    // 4 both may hold 9.
    for (int side = 0; side < 2; ++side)
        if (hands[side] > HandLimit(worldData.turnNumber) + CrisisExtraCards(side, worldData.turnNumber))
            Error(fmt::format("hand {} holds {} cards in turn {}", side, hands[side], worldData.turnNumber));
}

void BotGame::CountCardEvents()
{
    const int32_t items = KelvorLib::GetGameTurnLogCount();
    for (int32_t item = 0; item < items; ++item) {
        RecordBuffer buffer(GameData::GameTurnLog::k_Size);
        const int32_t used = KelvorLib::GetGameTurnLogBuffer(item, buffer.Data(), buffer.Size());
        const auto log = buffer.Read<GameData::GameTurnLog>();
        // Capped at the record's array size, so a larger answer from the library cannot lead past
        // the entries.
        for (int32_t i = 0; i < std::min(used, GameData::GameTurnLog::k_MaxEntries); ++i) {
            const GameData::GameTurnLogEntry& entry = log.entries[static_cast<std::size_t>(i)];
            // Counted by card number without the instance offset: instance 246 is counted under
            // 146.
            if (entry.logType == static_cast<int32_t>(GameEvent::EventType::LogBeginCardEvent))
                ++m_Result.m_CardEvents[entry.logTargetInstanceID - k_CardInstanceOffset];
        }
    }
}

// Besides noting the fault, this stops the game, since Play goes on only while m_Errors is empty.
// The index and seed tell which game to repeat.
void BotGame::Error(const std::string& what)
{
    m_Result.m_Errors.push_back(fmt::format("game {} (seed {}): {}", m_Index, m_GameSeed, what));
}

}
