// The C entry points of libKelvorLib.so. Each checks what it is given and forwards to the runtime
// or, for the online family, to the online client; no exception crosses this boundary.

#include "engine/abi/KelvorLibAbi.h"
#include "engine/records/EUpdateFriendReply.h"
#include "kelvorlib/api/KelvorRuntime.h"
#include "kelvorlib/api/LibraryLog.h"
#include "kelvorlib/api/StateRecords.h"
#include "kelvorlib/net/OnlineClient.h"
#include "protocol/MessageTypes.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>

using kelvorlib::api::GameSession;
using kelvorlib::api::KelvorRuntime;
using kelvorlib::api::LibraryLog;
using kelvorlib::api::OnlineGameSession;
using kelvorlib::api::StateRecords;
using kelvorlib::net::OnlineClient;

namespace {

// A caller's buffer of maxDataSize bytes; empty for a null address or a negative size.
engine::records::ByteSpan Out(void* data, int32_t maxDataSize)
{
    // The sign is tested before the cast below: a size of -1 turned into std::size_t would become
    // the largest value of that type, and the span would claim far more memory than the caller
    // owns.
    if (data == nullptr || maxDataSize <= 0)
        return {};
    return { static_cast<std::byte*>(data), static_cast<std::size_t>(maxDataSize) };
}

// Runs a call against the current game; without one, or if the call fails, answers fallback.
template <typename Result, typename Call>
Result WithGame(const char* name, Result fallback, Call&& call)
{
    // Result is deduced from fallback, so the fallback's type fixes what the entry point returns
    // and the call's own result is converted to it. Instance() and Game() stand inside the try as
    // well, so a failure in them ends in the same log line and fallback.
    try {
        // The game is looked up anew on each call and never kept, because starting, resuming or
        // leaving a game replaces or removes it between calls.
        GameSession* game = KelvorRuntime::Instance().Game();
        if (game == nullptr)
            return fallback;
        return call(*game);
    } catch (const std::exception& error) {
        LibraryLog::Error("{} failed: {}", name, error.what());
        return fallback;
    }
}

// Runs a call that drives the game: on the online session when the current game is an online
// one, else on the local game; without a game, or if the call fails, answers fallback.
template <typename Result, typename Local, typename Online>
Result Drive(const char* name, Result fallback, Local&& local, Online&& online)
{
    try {
        // The online session is asked first: while there is one, the local callable is not used,
        // whatever Game() would return. A generic lambda taking auto& can serve as both callables,
        // since it is instantiated once for each session type.
        if (OnlineGameSession* game = KelvorRuntime::Instance().Online())
            return online(*game);
        GameSession* game = KelvorRuntime::Instance().Game();
        if (game == nullptr)
            return fallback;
        return local(*game);
    } catch (const std::exception& error) {
        LibraryLog::Error("{} failed: {}", name, error.what());
        return fallback;
    }
}

// For calls that must work without a game or a client, among them those that create one. There is
// no result to fall back on, so a failure shows only in the log.
template <typename Call>
void Guarded(const char* name, Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        LibraryLog::Error("{} failed: {}", name, error.what());
    }
}

// The online client lives from NetworkCreate on; without it the online calls answer "not connected".
std::unique_ptr<OnlineClient> g_Online;

// The counterpart of WithGame for the online client. Result again comes from the fallback, which
// is why unsigned answers pass 0u and entry points returning nothing pass a 0 that they then drop.
// The fallback covers both a client that does not exist and a call that threw, so the caller
// cannot tell the two apart.
template <typename Result, typename Call>
Result WithClient(const char* name, Result fallback, Call&& call)
{
    try {
        if (!g_Online)
            return fallback;
        return call(*g_Online);
    } catch (const std::exception& error) {
        LibraryLog::Error("{} failed: {}", name, error.what());
        return fallback;
    }
}

// Building a string_view from a null pointer is undefined, so null becomes an empty view. The view
// owns nothing: it points at the caller's characters, which must end in a zero and stay in place
// while the view is used.
std::string_view Text(const char* text)
{
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// A caller's array of count records; empty for a null address or a count below 1.
template <typename Record>
engine::records::ByteSpan Records(void* data, int32_t count)
{
    // The division tests for overflow before the multiplication is done. With a record of 64 bytes
    // the largest count let through is 33,554,431, which makes 2,147,483,584 bytes and still fits
    // an int32_t; one more would not. A count beyond the limit is turned into size 0, hence an
    // empty span, rather than being cut down to the limit.
    return Out(data,
               count > 0 && count <= INT32_MAX / static_cast<int32_t>(Record::k_Size)
                   ? count * static_cast<int32_t>(Record::k_Size)
                   : 0);
}

// Shared by the calls that hand out a list. maxCount counts records, not bytes; Records turns it
// into the byte span that bounds the writing, and a null address leaves that span empty.
template <typename Record>
int32_t WriteList(const std::vector<Record>& records, void* data, int32_t maxCount)
{
    return static_cast<int32_t>(engine::records::WriteRecords(std::span(records), Records<Record>(data, maxCount)));
}

// A record into a buffer whose size the call does not pass: the record's own size.
template <typename Record>
void WriteFixed(const Record& record, void* data)
{
    // Since the caller gives no size, its buffer must have room for at least Record::k_Size bytes;
    // nothing here can check that. A null address skips the write.
    if (data != nullptr)
        engine::records::WriteRecord(record, { static_cast<std::byte*>(data), Record::k_Size });
}

// Shared by game creation and matchmaking, so both read the caller's game parameters in the same
// way.
engine::records::GameParameters Parameters(const void* data, int32_t size)
{
    // Without usable input the answer is a default-constructed record, not a failure, so the
    // request that asked for the parameters still goes ahead.
    if (data == nullptr || size <= 0)
        return {};
    // At most 16 bytes are read, the size of the parameter record: a size of 40 gives a span of
    // 16, a size of 8 gives a span of 8. The cast is sound because sizes of 0 and below have
    // already returned.
    return engine::records::ReadRecord<engine::records::GameParameters>(
        { static_cast<const std::byte*>(data), static_cast<std::size_t>(std::min<int32_t>(size, 16)) });
}

// For requests that consist of a message type and a game id alone. The answer 0 can mean that
// Action declined, that it threw or that there is no client.
int32_t GameAction(const char* name, std::string_view type, uint32_t gameId)
{
    return WithClient(name, 0, [&](OnlineClient& client) { return client.Games().Action(type, gameId) ? 1 : 0; });
}

// The longest ForceUpdateStateMachineInput waits for the server's answer to a selection.
constexpr std::chrono::milliseconds k_ForceUpdateWait { 1000 };

// How an online game reaches the server: through the client alive at the time of the call.
OnlineGameSession::Transport OnlineTransport()
{
    // Neither function captures the client; both look at g_Online when they run. A session may
    // therefore hold on to its transport after NetworkDestroy: sending a move then answers false
    // instead of reaching a destroyed client.
    return { .m_SendMove
             = [](uint32_t gameId, int32_t position,
                  uint32_t data) { return g_Online && g_Online->Monitor().SendMove(gameId, position, data); },
             .m_Await =
                 [](const std::function<bool()>& done) {
                     // Without a client there is nobody to wait for, so the wait returns at once
                     // and done is not called. With one, k_ForceUpdateWait bounds the wait.
                     if (g_Online)
                         g_Online->Session().Await(done, k_ForceUpdateWait);
                 } };
}

}

extern "C" {

// Lifecycle

void Initialize(const char* data_path, int32_t processor_count)
{
    // The path and the processor count go on as given. The entry point returns nothing, so a
    // failed initialization is visible only in the log.
    Guarded("Initialize", [&] { KelvorRuntime::Instance().Initialize(data_path, processor_count); });
}

// Ends the runtime only. The online client is held by g_Online in this file, outside the runtime,
// and lives on until NetworkDestroy.
void Shutdown(void)
{
    KelvorRuntime::Instance().Shutdown();
}

// The game does not keep this function itself: the calls that drive it fetch the runtime's
// Callbacks() each time and pass them along.
void SetSaveDataFunc(KelvorSaveWorldDataFunc pOutputMessageFunc)
{
    KelvorRuntime::Instance().SetSaveDataFunc(pOutputMessageFunc);
}

void ExitCurrentGame(void)
{
    KelvorRuntime::Instance().ExitCurrentGame();
}

// Goes to LibraryLog and not to the runtime. The wrappers above write the exceptions they catch to
// that same log.
void SetDebugFunction(KelvorDebugFunc pDebugFunc)
{
    LibraryLog::SetDebugFunction(pDebugFunc);
}

// Game start, tutorial start, resume

void StartGame(const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData, uint32_t randomSeed)
{
    // The caller gets no result. Whether a game is there afterwards shows in the queries:
    // GetLocalPlayerIndex, for one, answers -1 without a game.
    Guarded("StartGame",
            [&] { KelvorRuntime::Instance().StartGame(pGameParameters, numPlayers, pAppPlayerData, randomSeed); });
}

// Each array comes with a count of its elements, not of its bytes: the draw order has 16-bit
// elements and the die results are single bytes. The count stands directly before its array, so
// two pairs are easily swapped when this list changes, and with most of them the compiler would
// not notice.
void StartTutorial(const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData, uint32_t randomSeed,
                   int32_t tutorialSetupStepCount, const void* tutorialSetupSteps, int32_t tutorialAIStepCount,
                   const void* tutorialAISteps, int32_t drawDeckOrderCount, const uint16_t* drawDeckOrder,
                   int32_t randomDieResultCount, const uint8_t* randomDieResults)
{
    Guarded("StartTutorial", [&] {
        KelvorRuntime::Instance().StartTutorial(pGameParameters, numPlayers, pAppPlayerData, randomSeed,
                                                tutorialSetupStepCount, tutorialSetupSteps, tutorialAIStepCount,
                                                tutorialAISteps, drawDeckOrderCount, drawDeckOrder,
                                                randomDieResultCount, randomDieResults);
    });
}

void ResumeGame(const void* pGameWorldData, int32_t size, int32_t WorldDataVersion)
{
    // Address, size and version are passed on without a look at the blob. GameSession::Resume is
    // where an unsound saved game is turned down with a reason; this call has no way to return
    // that reason.
    Guarded("ResumeGame", [&] { KelvorRuntime::Instance().ResumeGame(pGameWorldData, size, WorldDataVersion); });
}

// Event pump and temporary move buffer

int32_t UpdateGame(void* pGameEvents, int32_t maxEvents)
{
    // Despite its name, maxEvents is used as the buffer's size in bytes: 1000 gives the session a
    // span of 1000 bytes, not room for 1000 events. NetworkUpdate differs, as its maxEvents does
    // count records.
    const auto update
        = [&](auto& game) { return game.Update(Out(pGameEvents, maxEvents), KelvorRuntime::Instance().Callbacks()); };
    return Drive("UpdateGame", 0, update, update);
}

// Both parameters stay unnamed because no events are written here: ForceUpdate is given the
// callbacks but no buffer. In an online game the call can block for as long as k_ForceUpdateWait
// while the server's answer is awaited.
int32_t ForceUpdateStateMachineInput(void*, int32_t)
{
    const auto force = [](auto& game) {
        game.ForceUpdate(KelvorRuntime::Instance().Callbacks());
        return 0;
    };
    return Drive("ForceUpdateStateMachineInput", 0, force, force);
}

// An online move is final once the server has it: there is never a buffer to commit or undo.
int32_t HasTemporaryMoveBuffer(void)
{
    // The answer 0 has several causes: no buffered move, an online game, no game or a failed call.
    return Drive(
        "HasTemporaryMoveBuffer", 0, [](GameSession& game) { return game.HasMoveBuffer() ? 1 : 0; },
        [](OnlineGameSession&) { return 0; });
}

void CommitTemporaryMoveBuffer(void)
{
    // Drive needs a result type, so both callables return a 0 that is dropped. The online one is
    // deliberately empty, which lets the caller use the same sequence of calls for either kind of
    // game.
    Drive(
        "CommitTemporaryMoveBuffer", 0,
        [](GameSession& game) {
            game.Commit();
            return 0;
        },
        [](OnlineGameSession&) { return 0; });
}

void RevertTemporaryMoveBuffer(void)
{
    // Built like the commit above: it acts on a local game, does nothing for an online one, and
    // does not ask HasMoveBuffer first, so that case is left to the session.
    Drive(
        "RevertTemporaryMoveBuffer", 0,
        [](GameSession& game) {
            game.Revert();
            return 0;
        },
        [](OnlineGameSession&) { return 0; });
}

// Options

void SetGameOptionsListener(KelvorGameOptionsListenerFunc pGameOptionsListenerFunc)
{
    // The listener reaches a game through Callbacks(), which only UpdateGame,
    // ForceUpdateStateMachineInput and ResendGameOptionsList pass on. Option lists therefore
    // arrive from within those three calls, on the thread that made them, and not from a
    // selection.
    KelvorRuntime::Instance().SetGameOptionsListener(pGameOptionsListenerFunc);
}

void SelectGameOption(int32_t optionIndex)
{
    // An option without extra data is the general selection with data 0, so both entry points take
    // the same path.
    SelectGameOptionWithData(optionIndex, 0);
}

void SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData)
{
    // In a local game Select only records the choice. It takes effect when the game is next
    // driven, so a caller that selects and then queries the state at once still sees the state
    // before the move.
    const auto select = [&](auto& game) {
        game.Select(optionIndex, selectionData);
        return 0;
    };
    Drive("SelectGameOptionWithData", 0, select, select);
}

void ResendGameOptionsList(void)
{
    // Select gets no callbacks, but Resend does, because it has to call the options listener
    // itself.
    const auto resend = [](auto& game) {
        game.Resend(KelvorRuntime::Instance().Callbacks());
        return 0;
    };
    Drive("ResendGameOptionsList", 0, resend, resend);
}

// Identity

// A local game has no id.
uint32_t GetCurrentGameID(void)
{
    // The answer 0 cannot be mistaken for an online game, since NetworkResumeGame refuses ids
    // below 1. It does not tell a local game from no game at all. Both callables return unsigned
    // values to match the 0u fallback.
    return Drive(
        "GetCurrentGameID", 0u, [](GameSession&) { return 0u; }, [](OnlineGameSession& game) { return game.GameId(); });
}

int32_t GetLocalPlayerIndex(void)
{
    // The fallback is -1 and not 0, so that having no game does not look like a player id of 0.
    const auto local = [](auto& game) { return game.LocalPlayerId(); };
    return Drive("GetLocalPlayerIndex", -1, local, local);
}

int32_t GetLocalPlayerInstanceID(void)
{
    // Two steps on the same session: the local player's id, then the instance id belonging to it.
    // Asking one session for both keeps them consistent.
    const auto instance = [](auto& game) { return game.PlayerInstanceId(game.LocalPlayerId()); };
    return Drive("GetLocalPlayerInstanceID", 0, instance, instance);
}

// The parameter is ignored: the opponent is taken relative to the session's own local player, not
// to an index the caller names.
int32_t GetLocalOpponentPlayerIndex(int32_t)
{
    const auto opponent = [](auto& game) { return game.OpponentPlayerId(); };
    return Drive("GetLocalOpponentPlayerIndex", -1, opponent, opponent);
}

int32_t GetLocalOpponentInstanceID(int32_t)
{
    // Same two steps as for the local player, starting from the opponent's id; the parameter is
    // ignored here too.
    const auto instance = [](auto& game) { return game.PlayerInstanceId(game.OpponentPlayerId()); };
    return Drive("GetLocalOpponentInstanceID", 0, instance, instance);
}

int32_t GetIsOnlineGame(void)
{
    // The very test by which Drive picks its path, so an answer of 1 means that the driving calls
    // go to the online session.
    return KelvorRuntime::Instance().Online() != nullptr ? 1 : 0;
}

int32_t GetIsTutorialGame(void)
{
    // A game counts as a tutorial when its session holds tutorial scripts; nothing in the game's
    // rules state is consulted.
    return WithGame("GetIsTutorialGame", 0, [](GameSession& game) { return game.IsTutorial() ? 1 : 0; });
}

int32_t GetIsHotseatGame(void)
{
    // Hotseat means that neither seat is a computer. A person against the computer gives 0, and so
    // does having no game.
    return WithGame("GetIsHotseatGame", 0, [](GameSession& game) { return game.IsHotseat() ? 1 : 0; });
}

int32_t GetNewLocalPlayerID(void)
{
    // Gives the same answer as GetLocalPlayerIndex, so a change to how the local player is found
    // must reach both.
    const auto local = [](auto& game) { return game.LocalPlayerId(); };
    return Drive("GetNewLocalPlayerID", -1, local, local);
}

int32_t GetIsVariantGame(uint32_t scenario, uint32_t additionalCards)
{
    // Judged by the arguments alone, so it works without a game: scenario 0 with additional cards
    // 0 gives 0, while scenario 0 with additional cards 2 gives 1.
    return scenario != 0 || additionalCards != 0 ? 1 : 0;
}

// State queries

const void* GetGameParameters(void)
{
    // The address points into the session's own 16-byte record. The caller must not free it and
    // must not use it once the game has ended or been replaced. The cast of nullptr makes Result a
    // const void*; a bare nullptr would deduce std::nullptr_t, which cannot carry an address.
    return WithGame("GetGameParameters", static_cast<const void*>(nullptr),
                    [](GameSession& game) { return static_cast<const void*>(game.ParametersRecord()); });
}

int32_t GetGamePlayerInfo(int32_t playerID, void* pData, int32_t maxDataSize)
{
    // Goes through Drive because the online session fills this record itself. The same holds for
    // the timer and the AI state; the other state records are built from the object Game()
    // returns.
    return Drive(
        "GetGamePlayerInfo", 0,
        [&](GameSession& game) { return StateRecords::PlayerInfo(game, playerID, Out(pData, maxDataSize)); },
        [&](OnlineGameSession& game) { return game.PlayerInfo(playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerTimer(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return Drive(
        "GetGamePlayerTimer", 0,
        [&](GameSession& game) { return StateRecords::PlayerTimer(game, playerID, Out(pData, maxDataSize)); },
        [&](OnlineGameSession& game) { return game.PlayerTimer(playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerHandState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    // No separate online path: the record comes from whatever Game() returns. The player id is
    // passed on as given, so handling ids out of range is up to StateRecords.
    return WithGame("GetGamePlayerHandState", 0, [&](GameSession& game) {
        return StateRecords::HandState(game, playerID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerSpaceRaceState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerSpaceRaceState", 0, [&](GameSession& game) {
        return StateRecords::SpaceRaceState(game, playerID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerAIState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    // For a local game the session offers IsThinking and ThinkingPercentage for this record; an
    // online session answers by its own AIState.
    return Drive(
        "GetGamePlayerAIState", 0,
        [&](GameSession& game) { return StateRecords::AIState(game, playerID, Out(pData, maxDataSize)); },
        [&](OnlineGameSession& game) { return game.AIState(playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerCoupCountryState(int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize)
{
    // The country id goes on unchecked, as the player id does; here only the address and size of
    // the buffer are tested. The realignment and war queries below follow the same pattern and
    // differ in the record they ask for.
    return WithGame("GetGamePlayerCoupCountryState", 0, [&](GameSession& game) {
        return StateRecords::CoupState(game, playerID, countryID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerRealignmentCountryState(int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerRealignmentCountryState", 0, [&](GameSession& game) {
        return StateRecords::RealignmentState(game, playerID, countryID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerWarCountryState(int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerWarCountryState", 0, [&](GameSession& game) {
        return StateRecords::WarState(game, playerID, countryID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerTrapState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerTrapState", 0, [&](GameSession& game) {
        return StateRecords::TrapState(game, playerID, Out(pData, maxDataSize));
    });
}

int32_t GetGameCurrentScore(void)
{
    // Read directly from the engine's state. Without a game the answer is also 0, so it cannot be
    // told from a real score of 0.
    return WithGame("GetGameCurrentScore", 0, [](GameSession& game) { return game.Engine().State().m_VP; });
}

int32_t GetGameRegionScoreState(int32_t regionIndex, int32_t scoreCardNumber, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameRegionScoreState", 0, [&](GameSession& game) {
        return StateRecords::RegionScoreState(game, regionIndex, scoreCardNumber, Out(pData, maxDataSize));
    });
}

// The first parameter is ignored: the record covers the current game's final score whatever value
// is passed.
int32_t GetGameFinalScoreState(int32_t, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameFinalScoreState", 0,
                    [&](GameSession& game) { return StateRecords::FinalScoreState(game, Out(pData, maxDataSize)); });
}

int32_t GetCrisisCardResolutionState(void* pData, int32_t maxDataSize)
{
    return WithGame("GetCrisisCardResolutionState", 0, [&](GameSession& game) {
        return StateRecords::CrisisResolutionState(game, Out(pData, maxDataSize));
    });
}

int32_t GetGameTurnLogCount(void)
{
    // The count and the entries are fetched by separate calls, so a count holds only until the
    // game is driven again.
    return WithGame("GetGameTurnLogCount", 0, [](GameSession& game) { return StateRecords::TurnLogCount(game); });
}

int32_t GetGameTurnLogBuffer(int32_t logIndex, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameTurnLogBuffer", 0, [&](GameSession& game) {
        return StateRecords::TurnLogItem(game, logIndex, Out(pData, maxDataSize));
    });
}

int32_t GetGameTurnPlayedCards(int32_t turnNumber, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameTurnPlayedCards", 0, [&](GameSession& game) {
        return StateRecords::TurnPlayedCards(game, turnNumber, Out(pData, maxDataSize));
    });
}

int32_t GetGameDeckCounts(void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameDeckCounts", 0,
                    [&](GameSession& game) { return StateRecords::DeckCounts(game, Out(pData, maxDataSize)); });
}

int32_t GetPendingDefconLevel(int32_t)
{
    // The state already holds the buffered moves, so its DEFCON is the level they leave.
    return WithGame("GetPendingDefconLevel", 0, [](GameSession& game) { return game.Engine().State().m_Defcon; });
}

int32_t GetCardsInPlay(void* pData, int32_t maxDataSize)
{
    return WithGame("GetCardsInPlay", 0,
                    [&](GameSession& game) { return StateRecords::CardsInPlay(game, Out(pData, maxDataSize)); });
}

int32_t GetHeadlineInstance(int32_t instanceType, int32_t* pInstanceID)
{
    // The result goes through the caller's bare pointer to a single int32_t, without a span; Out
    // has no part in this call, so a null address reaches StateRecords as it is.
    return WithGame("GetHeadlineInstance", 0,
                    [&](GameSession& game) { return StateRecords::HeadlineInstance(game, instanceType, pInstanceID); });
}

int32_t GetCardEventResolveState(int32_t cardCount, void* pCardData)
{
    // Checked before the game is looked up, so a null address answers 0 whether or not there is a
    // game.
    if (pCardData == nullptr)
        return 0;
    return WithGame("GetCardEventResolveState", 0, [&](GameSession& game) {
        constexpr int32_t k_MaxCards = 16;
        // The caller gives a number of cards and no byte size. Clamping turns a negative count
        // into 0 and keeps the product below small.
        const int32_t count = std::clamp(cardCount, 0, k_MaxCards);
        // Each card takes 8 bytes: 3 cards give a span of 24 bytes, 40 cards are cut to 16 and
        // give 128, and -2 becomes 0 and gives an empty span. The caller's buffer must really hold
        // 8 bytes for each card it announces, up to 16 cards.
        return StateRecords::CardEventResolveStates(game, count, Out(pCardData, count * 8));
    });
}

int32_t GetInstanceList(int32_t, int32_t instanceType, int32_t* pInstanceIDs, int32_t maxEvents)
{
    // The entry point's first parameter is ignored. The id array and its limit are passed on as a
    // plain pointer and number, so checking them is left to StateRecords.
    return WithGame("GetInstanceList", 0, [&](GameSession& game) {
        return StateRecords::InstanceList(game, instanceType, pInstanceIDs, maxEvents);
    });
}

int32_t GetInstanceData(int32_t instanceType, int32_t instanceID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetInstanceData", 0, [&](GameSession& game) {
        return StateRecords::InstanceData(game, instanceType, instanceID, Out(pData, maxDataSize));
    });
}

// Online connection

void NetworkCreate(void)
{
    Guarded("NetworkCreate", [] {
        // A second call keeps the client there is, along with its connection and handlers, instead
        // of replacing it.
        if (g_Online)
            return;
        g_Online = std::make_unique<OnlineClient>(kelvorlib::net::NetSettings::FromEnvironment());
        // The handler looks up the online session when a view arrives and captures none, since
        // sessions come and go while the client stays. A view that arrives with no online game
        // open is dropped.
        g_Online->Monitor().OnSeatView = [](const protocol::SeatViewMessage& view, bool whole) {
            if (OnlineGameSession* game = KelvorRuntime::Instance().Online())
                game->Receive(view, whole);
        };
        // A refusal can arrive after the player has moved on to another game, so the ids are
        // compared: a refusal for game 7 while game 9 is open must not undo anything in game 9.
        g_Online->Monitor().OnMoveRefused = [](uint32_t gameId) {
            OnlineGameSession* game = KelvorRuntime::Instance().Online();
            if (game != nullptr && game->GameId() == gameId)
                game->MoveRefused();
        };
    });
}

void NetworkDestroy(void)
{
    // Destroys the client; from here on the online calls answer their fallbacks until
    // NetworkCreate is called again. Calling this twice does no harm, as resetting an empty
    // pointer does nothing. An open online session is not closed by it, but its transport can no
    // longer send.
    g_Online.reset();
}

void NetworkLogin(const char* pLoginEmail, const char* pLoginPassword, const char*)
{
    // The credentials must be set before Connect, which is given none of its own. The last
    // parameter of the entry point is ignored.
    WithClient("NetworkLogin", 0, [&](OnlineClient& client) {
        client.Session().SetLoginPassword(Text(pLoginEmail), Text(pLoginPassword));
        client.Session().Connect();
        return 0;
    });
}

void NetworkCreateAccount(const char* pLoginEmail, const char* pLoginPassword, const char* pLoginUsername, const char*)
{
    // The same order as in NetworkLogin, but with the data for a new account in place of a login.
    WithClient("NetworkCreateAccount", 0, [&](OnlineClient& client) {
        client.Session().SetCreateAccount(Text(pLoginEmail), Text(pLoginPassword), Text(pLoginUsername));
        client.Session().Connect();
        return 0;
    });
}

void NetworkSetLoginPassword(const char* pLoginEmail, const char* pLoginPassword)
{
    // Stores the credentials without connecting; NetworkConnect follows as a separate call.
    WithClient("NetworkSetLoginPassword", 0, [&](OnlineClient& client) {
        client.Session().SetLoginPassword(Text(pLoginEmail), Text(pLoginPassword));
        return 0;
    });
}

void NetworkSetCreateAccount(const char* pLoginEmail, const char* pLoginPassword, const char* pLoginUsername)
{
    WithClient("NetworkSetCreateAccount", 0, [&](OnlineClient& client) {
        client.Session().SetCreateAccount(Text(pLoginEmail), Text(pLoginPassword), Text(pLoginUsername));
        return 0;
    });
}

// Passes no credentials, so they have to be set beforehand by NetworkSetLoginPassword or
// NetworkSetCreateAccount. The parameter is ignored.
void NetworkConnect(const char*)
{
    WithClient("NetworkConnect", 0, [](OnlineClient& client) {
        client.Session().Connect();
        return 0;
    });
}

void NetworkDisconnect(void)
{
    // Ends the connection but keeps the client, so NetworkConnect can follow without another
    // NetworkCreate.
    WithClient("NetworkDisconnect", 0, [](OnlineClient& client) {
        client.Session().Disconnect();
        return 0;
    });
}

int32_t NetworkUpdate(void* pNetworkEvents, int32_t maxEvents)
{
    // maxEvents counts records here. Records turns it into bytes for the span, and the plain count
    // is passed along as well.
    return WithClient("NetworkUpdate", 0, [&](OnlineClient& client) {
        return client.Update(Records<engine::records::NetworkEvent>(pNetworkEvents, maxEvents), maxEvents);
    });
}

int32_t NetworkIsConnectedToServer(void)
{
    return WithClient("NetworkIsConnectedToServer", 0,
                      [](OnlineClient& client) { return client.Session().IsConnected() ? 1 : 0; });
}

int32_t NetworkIsCreatingAccount(void)
{
    return WithClient("NetworkIsCreatingAccount", 0,
                      [](OnlineClient& client) { return client.Session().IsCreatingAccount() ? 1 : 0; });
}

uint32_t NetworkGetLocalID(void)
{
    return WithClient("NetworkGetLocalID", 0u, [](OnlineClient& client) { return client.Session().LocalId(); });
}

uint32_t NetworkGetLocalAvatar(void)
{
    return WithClient("NetworkGetLocalAvatar", 0u, [](OnlineClient& client) { return client.Players().LocalAvatar(); });
}

uint32_t NetworkGetLocalRating(void)
{
    return WithClient("NetworkGetLocalRating", 0u, [](OnlineClient& client) { return client.Players().LocalRating(); });
}

const char* NetworkGetLocalName(void)
{
    // The characters belong to the library: the caller must not free them and should copy them
    // before a call that may change the name or destroy the client. Without a client the answer is
    // an empty literal and not null, so the caller can read it either way.
    return WithClient("NetworkGetLocalName", "",
                      [](OnlineClient& client) { return client.Session().LocalName().c_str(); });
}

void NetworkSendLocalAvatarIndex(uint32_t avatarIndex0, uint32_t avatarIndex1)
{
    WithClient("NetworkSendLocalAvatarIndex", 0, [&](OnlineClient& client) {
        client.Players().SendLocalAvatars(avatarIndex0, avatarIndex1);
        return 0;
    });
}

// Online games and game lists

void NetworkResumeGame(int32_t gameIndex)
{
    Guarded("NetworkResumeGame", [&] {
        KelvorRuntime& runtime = KelvorRuntime::Instance();
        // All three conditions are tested before anything is started. The order matters: g_Online
        // has to be known to exist before its session is asked. gameIndex is a game id, and
        // testing its sign first keeps -1 from becoming 4,294,967,295 in the cast below.
        if (!g_Online || !g_Online->Session().IsConnected() || gameIndex <= 0) {
            // A refusal also leaves the current game; otherwise the queries would go on answering
            // for the previous game as if it were the one asked for.
            runtime.ExitCurrentGame();
            LibraryLog::Error("online game {} refused: not logged in, or no game id", gameIndex);
            return;
        }
        const auto gameId = static_cast<uint32_t>(gameIndex);
        // The session has to exist before the monitor asks for the game, because the seat view
        // handler drops views while there is no online session. If StartOnline answers false,
        // nothing is requested.
        if (runtime.StartOnline(gameId, static_cast<int32_t>(g_Online->Session().LocalId()), OnlineTransport()))
            g_Online->Monitor().Resume(gameId);
    });
}

void NetworkGameFinished(void)
{
    // The id comes from the open session and not from the caller, so this can only report the game
    // being shown. Without an online game no message is sent. GameAction's result is dropped.
    if (OnlineGameSession* game = KelvorRuntime::Instance().Online())
        GameAction("NetworkGameFinished", protocol::msg::k_FinishGame, game->GameId());
}

int32_t NetworkGetActiveGames(void* pGames, int32_t maxGames)
{
    return WithClient("NetworkGetActiveGames", 0,
                      [&](OnlineClient& client) { return WriteList(client.Games().Active(), pGames, maxGames); });
}

int32_t NetworkGetCompletedGames(void* pGames, int32_t maxGames)
{
    return WithClient("NetworkGetCompletedGames", 0,
                      [&](OnlineClient& client) { return WriteList(client.Games().Completed(), pGames, maxGames); });
}

int32_t NetworkGetGameStartingTimer(uint32_t gameID)
{
    return WithClient("NetworkGetGameStartingTimer", 0,
                      [&](OnlineClient& client) { return client.Games().StartingSeconds(gameID); });
}

int32_t NetworkGetGamePlayerTimers(uint32_t gameID, void* pTimers)
{
    // The caller passes no size, so its buffer must have room for two timer records, which is the
    // limit given here.
    return WithClient("NetworkGetGamePlayerTimers", 0,
                      [&](OnlineClient& client) { return WriteList(client.Games().PlayerTimers(gameID), pTimers, 2); });
}

int32_t NetworkGetGameResultData(uint32_t gameID, void* pData, int32_t maxDataSize)
{
    return WithClient("NetworkGetGameResultData", 0, [&](OnlineClient& client) {
        engine::records::NetworkGameResultData result;
        // Without a result for this game the answer is 0 and the caller's buffer stays untouched.
        if (!client.Games().Result(gameID, result))
            return 0;
        engine::records::WriteRecord(result, Out(pData, maxDataSize));
        return 1;
    });
}

int32_t NetworkGameHasLocalPlayerMoves(uint32_t gameID)
{
    return WithClient("NetworkGameHasLocalPlayerMoves", 0,
                      [&](OnlineClient& client) { return client.Games().HasLocalMoves(gameID) ? 1 : 0; });
}

void NetworkRefreshAvailableGames(void)
{
    // Returns no list. The games are read through NetworkGetAvailableGames, and
    // NetworkIsRetreiveAvailableGameList tells whether a refresh is still running.
    WithClient("NetworkRefreshAvailableGames", 0, [](OnlineClient& client) {
        client.Games().RefreshAvailable();
        return 0;
    });
}

int32_t NetworkGetAvailableGames(void* pGames, int32_t maxGames)
{
    return WithClient("NetworkGetAvailableGames", 0,
                      [&](OnlineClient& client) { return WriteList(client.Games().Available(), pGames, maxGames); });
}

int32_t NetworkIsRetreiveAvailableGameList(void)
{
    return WithClient("NetworkIsRetreiveAvailableGameList", 0,
                      [](OnlineClient& client) { return client.Games().IsRefreshingAvailable() ? 1 : 0; });
}

void NetworkJoinGame(int32_t gameIndex)
{
    WithClient("NetworkJoinGame", 0, [&](OnlineClient& client) {
        client.Games().Join(gameIndex);
        return 0;
    });
}

int32_t NetworkCreateGame(uint32_t, const uint32_t* invitationIds, uint32_t startPlayerTime,
                          const void* pGameParameters, int32_t paramSize)
{
    return WithClient("NetworkCreateGame", 0, [&](OnlineClient& client) {
        // Only the first id of the array is read, so a non-null address must point to at least one
        // value. A null address becomes 0, the same as an array whose first id is 0.
        const uint32_t invited = invitationIds != nullptr ? invitationIds[0] : 0;
        return client.Games().Create(invited, startPlayerTime, Parameters(pGameParameters, paramSize)) ? 1 : 0;
    });
}

int32_t NetworkForfeitGame(uint32_t gameID, int32_t bLastPlayer)
{
    // The flag arrives as an int32_t; a value other than 0 counts as true.
    return WithClient("NetworkForfeitGame", 0,
                      [&](OnlineClient& client) { return client.Games().Forfeit(gameID, bLastPlayer != 0) ? 1 : 0; });
}

void NetworkSetMonitorGame(uint32_t gameID)
{
    WithClient("NetworkSetMonitorGame", 0, [&](OnlineClient& client) {
        client.Monitor().Monitor(gameID);
        return 0;
    });
}

void NetworkClearMonitorGame(void)
{
    WithClient("NetworkClearMonitorGame", 0, [](OnlineClient& client) {
        client.Monitor().Clear();
        return 0;
    });
}

void NetworkRequestGameMonitor(uint32_t gameID)
{
    // The same operation as NetworkSetMonitorGame under a second name; forwarding keeps the two
    // from drifting apart.
    NetworkSetMonitorGame(gameID);
}

int32_t NetworkDeleteGame(uint32_t gameID)
{
    // This and the three calls below differ only in the message type they send; GameAction does
    // the rest.
    return GameAction("NetworkDeleteGame", protocol::msg::k_DeleteGame, gameID);
}

int32_t NetworkWithdrawFromGame(uint32_t gameID)
{
    return GameAction("NetworkWithdrawFromGame", protocol::msg::k_WithdrawGame, gameID);
}

int32_t NetworkLaunchGame(uint32_t gameID)
{
    return GameAction("NetworkLaunchGame", protocol::msg::k_LaunchGame, gameID);
}

int32_t NetworkAcceptGameInvite(uint32_t gameID)
{
    return GameAction("NetworkAcceptGameInvite", protocol::msg::k_AcceptInvite, gameID);
}

int32_t NetworkGetGameWaitingCount(void)
{
    return WithClient("NetworkGetGameWaitingCount", 0,
                      [](OnlineClient& client) { return client.Games().WaitingCount(); });
}

uint32_t NetworkGetNextActiveGameID(uint32_t allowedScenarioFlags, uint32_t allowedAdditionalCardFlags)
{
    return WithClient("NetworkGetNextActiveGameID", 0u, [&](OnlineClient& client) {
        return client.Games().NextActive(allowedScenarioFlags, allowedAdditionalCardFlags);
    });
}

void NetworkRematchGame(uint32_t gameID)
{
    // Sends the request like the calls above, but the entry point returns nothing, so the caller
    // does not learn whether it was accepted for sending.
    GameAction("NetworkRematchGame", protocol::msg::k_RematchGame, gameID);
}

// No message carries player parameters.
void NetworkSendPlayerParameters(const void*, uint32_t)
{ }

// Matchmaking

int32_t NetworkGetMatchmakingGames(void* pGameBuffer, int32_t maxGames)
{
    return WithClient("NetworkGetMatchmakingGames", 0, [&](OnlineClient& client) {
        return WriteList(client.Matches().Requests(), pGameBuffer, maxGames);
    });
}

int32_t NetworkDeleteMatchmakingGame(uint32_t requestID)
{
    return WithClient("NetworkDeleteMatchmakingGame", 0,
                      [&](OnlineClient& client) { return client.Matches().Delete(requestID) ? 1 : 0; });
}

int32_t NetworkRequestMatchmaking(uint32_t startPlayerTimer, uint32_t maxRatingRange, uint32_t maxWaitTime,
                                  const void* pGameParameters, uint32_t gameParameterSize)
{
    return WithClient("NetworkRequestMatchmaking", 0, [&](OnlineClient& client) {
        // The size is unsigned here, while Parameters takes a signed one. Taking the minimum first
        // keeps the cast in range: 4,294,967,295 becomes 16, whereas casting it directly would
        // give -1 and be read as no parameters at all.
        const auto parameters
            = Parameters(pGameParameters, static_cast<int32_t>(std::min<uint32_t>(gameParameterSize, 16)));
        return client.Matches().Request(startPlayerTimer, maxRatingRange, maxWaitTime, parameters) ? 1 : 0;
    });
}

// Friends and profiles

int32_t NetworkGetFriendsList(void* pFriendsBuffer, int32_t maxFriends)
{
    return WithClient("NetworkGetFriendsList", 0, [&](OnlineClient& client) {
        return WriteList(client.Friends().Entries(), pFriendsBuffer, maxFriends);
    });
}

int32_t NetworkAddFriendFromUserId(uint32_t friendID)
{
    return WithClient("NetworkAddFriendFromUserId", 0,
                      [&](OnlineClient& client) { return client.Friends().AddById(friendID) ? 1 : 0; });
}

int32_t NetworkAddFriendFromUsername(const char* userName)
{
    // Answers a reply code and not 1 or 0, so the fallback is the code for failure; a plain 0
    // would not follow the meaning of the other return values.
    return WithClient("NetworkAddFriendFromUsername",
                      static_cast<int32_t>(engine::records::EUpdateFriendReply::E_UPDATE_FRIEND_FAILED),
                      [&](OnlineClient& client) { return client.Friends().Add(Text(userName)); });
}

int32_t NetworkRemoveFriendWithUserId(uint32_t exFriendID)
{
    return WithClient("NetworkRemoveFriendWithUserId", 0,
                      [&](OnlineClient& client) { return client.Friends().Remove(exFriendID) ? 1 : 0; });
}

void NetworkAddFriendFromEmail(const char* pEmail)
{
    // Unlike the calls by id and by name, this one returns nothing, so the caller cannot learn the
    // outcome from it.
    WithClient("NetworkAddFriendFromEmail", 0, [&](OnlineClient& client) {
        client.Friends().AddByEmail(Text(pEmail));
        return 0;
    });
}

int32_t NetworkGetUserOnlineStatus(uint32_t userId)
{
    return WithClient("NetworkGetUserOnlineStatus", 0, [&](OnlineClient& client) {
        return static_cast<int32_t>(client.Players().OnlineStatus(userId));
    });
}

void NetworkRequestUsersOnlineStatus(const uint32_t* pUsers, int32_t numUsers)
{
    // Tested before the cast to std::size_t below, where a negative number would become a huge
    // length.
    if (pUsers == nullptr || numUsers <= 0)
        return;
    WithClient("NetworkRequestUsersOnlineStatus", 0, [&](OnlineClient& client) {
        // At most 12 users are asked for in one call: of 30 ids the first 12 go out and the other
        // 18 are ignored, so a longer list has to be split by the caller.
        client.Players().RequestOnlineStatus(std::span(pUsers, static_cast<std::size_t>(std::min(numUsers, 12))));
        return 0;
    });
}

void NetworkRemotePlayerProfile(int32_t userID, void* c)
{
    // The caller must provide a buffer for a whole profile record, as no size is passed. Without a
    // client the buffer stays as it was, and the void return does not say so.
    WithClient("NetworkRemotePlayerProfile", 0, [&](OnlineClient& client) {
        WriteFixed(client.Players().Profile(static_cast<uint32_t>(userID)), c);
        return 0;
    });
}

void NetworkLocalPlayerProfile(void* c)
{
    // The local profile is an ordinary profile looked up by the session's own id, so both calls
    // write the same kind of record.
    WithClient("NetworkLocalPlayerProfile", 0, [&](OnlineClient& client) {
        WriteFixed(client.Players().Profile(client.Session().LocalId()), c);
        return 0;
    });
}

void NetworkRequestPlayerProfile(uint32_t userID)
{
    // Only requests the profile; it is read with NetworkRemotePlayerProfile.
    WithClient("NetworkRequestPlayerProfile", 0, [&](OnlineClient& client) {
        client.Players().RequestProfile(userID);
        return 0;
    });
}

// The friends one can invite to a game are the friend list.
int32_t NetworkGetGameFriends(void* pFriendsBuffer, int32_t maxFriends)
{
    return NetworkGetFriendsList(pFriendsBuffer, maxFriends);
}

int32_t NetworkGetNumGameFriends(void)
{
    // Counts the same list that NetworkGetFriendsList writes, so the caller can size its buffer
    // from this answer as long as the list does not change in between.
    return WithClient("NetworkGetNumGameFriends", 0,
                      [](OnlineClient& client) { return static_cast<int32_t>(client.Friends().Entries().size()); });
}

// Chat

uint32_t NetworkGetChatChannelMessageCount(uint32_t channelID)
{
    return WithClient("NetworkGetChatChannelMessageCount", 0u,
                      [&](OnlineClient& client) { return client.Chat().Count(channelID); });
}

uint32_t NetworkGetChatChannelMessageList(uint32_t channelID, uint32_t firstMessageIndex, uint32_t maxMessageCount,
                                          void* pData, int32_t maxDataSize)
{
    return WithClient("NetworkGetChatChannelMessageList", 0u, [&](OnlineClient& client) {
        using engine::records::GameData::ChatChannelMessageList;
        // Two limits apply: this one caps the number of messages at k_MaxEntries whatever the
        // caller asks for, and the byte span below bounds what is written into the buffer.
        const auto count = std::min<uint32_t>(maxMessageCount, ChatChannelMessageList::k_MaxEntries);
        const auto entries = client.Chat().List(channelID, firstMessageIndex, count);
        return static_cast<uint32_t>(engine::records::WriteRecords(std::span(entries), Out(pData, maxDataSize)));
    });
}

void NetworkSubmitChatMessage(uint32_t channelID, uint32_t chatLength, const char* chatMessage)
{
    WithClient("NetworkSubmitChatMessage", 0, [&](OnlineClient& client) {
        // Text measures the message up to its terminating zero, so the message must have one even
        // though chatLength is passed as well.
        client.Chat().Submit(channelID, chatLength, Text(chatMessage));
        return 0;
    });
}

void NetworkSubmitChatPosition(uint32_t channelID, uint32_t chatPositionIndex)
{
    WithClient("NetworkSubmitChatPosition", 0, [&](OnlineClient& client) {
        client.Chat().SubmitPosition(channelID, chatPositionIndex);
        return 0;
    });
}

uint32_t NetworkGetChatPosition(uint32_t channelID)
{
    return WithClient("NetworkGetChatPosition", 0u,
                      [&](OnlineClient& client) { return client.Chat().Position(channelID); });
}

uint32_t NetworkGetLastChatMessageIndex(uint32_t channelID)
{
    return WithClient("NetworkGetLastChatMessageIndex", 0u,
                      [&](OnlineClient& client) { return client.Chat().LastIndex(channelID); });
}

// Notifications and newsletter

int32_t NetworkGetNotificationSetting(void* pGameParameters, int32_t index)
{
    // The answer 1 says that there was a client and the record was handled without an exception;
    // it is not the setting's value, which is in the record.
    return WithClient("NetworkGetNotificationSetting", 0, [&](OnlineClient& client) {
        WriteFixed(client.Notifications().Setting(index), pGameParameters);
        return 1;
    });
}

int32_t NetworkSetNotificationSetting(int32_t index, int32_t bEnabled)
{
    return WithClient("NetworkSetNotificationSetting", 0,
                      [&](OnlineClient& client) { return client.Notifications().Set(index, bEnabled != 0) ? 1 : 0; });
}

int32_t NetworkSetNotifyDeviceId(const void* pId, int32_t idLen)
{
    // The length is checked before it is cast to an unsigned size. The id is passed on as raw
    // bytes with a length, so zero bytes within it do not cut it short as they would in a text.
    if (pId == nullptr || idLen <= 0)
        return 0;
    return WithClient("NetworkSetNotifyDeviceId", 0, [&](OnlineClient& client) {
        return client.Notifications().SetDeviceId(
                   { static_cast<const std::byte*>(pId), static_cast<std::size_t>(idLen) })
            ? 1
            : 0;
    });
}

void NetworkConnectNewsletter(const char* pNewsletterEmail, uint32_t newsletterFlags)
{
    // A null email reaches the client as empty text. The call needs the client, but does not
    // itself check for a connection.
    WithClient("NetworkConnectNewsletter", 0, [&](OnlineClient& client) {
        client.Notifications().ConnectNewsletter(Text(pNewsletterEmail), newsletterFlags);
        return 0;
    });
}
}

// Every entry point of the interface is defined above with its exact signature.
#define KELVOR_CHECK_ENTRY_POINT(Result, Name, Parameters, Arguments)                                                  \
    static_assert(std::is_same_v<decltype(&Name), Result(*) Parameters>);
// Expands to one static_assert for each entry point in the interface's list, comparing the type of
// the function's address with the listed result and parameters. A changed parameter type thus
// stops the build instead of surfacing as a wrong call at run time. The checks add no code to the
// library.
KELVOR_LIB_ENTRY_POINTS(KELVOR_CHECK_ENTRY_POINT)
#undef KELVOR_CHECK_ENTRY_POINT
