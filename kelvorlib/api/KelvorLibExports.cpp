// The C entry points of libKelvorLib.so. Each checks what it is given and forwards to the runtime;
// no exception crosses this boundary. The online family answers "not connected": zero results
// and no events.

#include "engine/abi/KelvorLibAbi.h"
#include "kelvorlib/api/KelvorRuntime.h"
#include "kelvorlib/api/LibraryLog.h"
#include "kelvorlib/api/StateRecords.h"

#include <algorithm>
#include <exception>
#include <type_traits>

using kelvorlib::api::GameSession;
using kelvorlib::api::KelvorRuntime;
using kelvorlib::api::LibraryLog;
using kelvorlib::api::StateRecords;

namespace {

// A caller's buffer of maxDataSize bytes; empty for a null address or a negative size.
engine::records::ByteSpan Out(void* data, int32_t maxDataSize)
{
    if (data == nullptr || maxDataSize <= 0)
        return {};
    return { static_cast<std::byte*>(data), static_cast<std::size_t>(maxDataSize) };
}

// Runs a call against the current game; without one, or if the call fails, answers fallback.
template <typename Result, typename Call>
Result WithGame(const char* name, Result fallback, Call&& call)
{
    try
    {
        GameSession* game = KelvorRuntime::Instance().Game();
        if (game == nullptr)
            return fallback;
        return call(*game);
    }
    catch (const std::exception& error)
    {
        LibraryLog::Error("{} failed: {}", name, error.what());
        return fallback;
    }
}

template <typename Call>
void Guarded(const char* name, Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        LibraryLog::Error("{} failed: {}", name, error.what());
    }
}

}

extern "C" {

// Lifecycle

void Initialize(const char* data_path, int32_t)
{
    Guarded("Initialize", [&] { KelvorRuntime::Instance().Initialize(data_path); });
}

void Shutdown(void)
{
    KelvorRuntime::Instance().Shutdown();
}

void SetSaveDataFunc(KelvorSaveWorldDataFunc pOutputMessageFunc)
{
    KelvorRuntime::Instance().SetSaveDataFunc(pOutputMessageFunc);
}

void ExitCurrentGame(void)
{
    KelvorRuntime::Instance().ExitCurrentGame();
}

void SetDebugFunction(KelvorDebugFunc pDebugFunc)
{
    LibraryLog::SetDebugFunction(pDebugFunc);
}

// Game start, tutorial start, resume

void StartGame(const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData, uint32_t randomSeed)
{
    Guarded("StartGame",
            [&] { KelvorRuntime::Instance().StartGame(pGameParameters, numPlayers, pAppPlayerData, randomSeed); });
}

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
    Guarded("ResumeGame", [&] { KelvorRuntime::Instance().ResumeGame(pGameWorldData, size, WorldDataVersion); });
}

// Event pump and temporary move buffer

int32_t UpdateGame(void* pGameEvents, int32_t maxEvents)
{
    return WithGame("UpdateGame", 0, [&](GameSession& game) {
        return game.Update(Out(pGameEvents, maxEvents), KelvorRuntime::Instance().Callbacks());
    });
}

int32_t ForceUpdateStateMachineInput(void*, int32_t)
{
    return WithGame("ForceUpdateStateMachineInput", 0, [&](GameSession& game) {
        game.ForceUpdate(KelvorRuntime::Instance().Callbacks());
        return 0;
    });
}

int32_t HasTemporaryMoveBuffer(void)
{
    return WithGame("HasTemporaryMoveBuffer", 0, [](GameSession& game) { return game.HasMoveBuffer() ? 1 : 0; });
}

void CommitTemporaryMoveBuffer(void)
{
    WithGame("CommitTemporaryMoveBuffer", 0, [](GameSession& game) {
        game.Commit();
        return 0;
    });
}

void RevertTemporaryMoveBuffer(void)
{
    WithGame("RevertTemporaryMoveBuffer", 0, [](GameSession& game) {
        game.Revert();
        return 0;
    });
}

// Options

void SetGameOptionsListener(KelvorGameOptionsListenerFunc pGameOptionsListenerFunc)
{
    KelvorRuntime::Instance().SetGameOptionsListener(pGameOptionsListenerFunc);
}

void SelectGameOption(int32_t optionIndex)
{
    WithGame("SelectGameOption", 0, [&](GameSession& game) {
        game.Select(optionIndex, 0);
        return 0;
    });
}

void SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData)
{
    WithGame("SelectGameOptionWithData", 0, [&](GameSession& game) {
        game.Select(optionIndex, selectionData);
        return 0;
    });
}

void ResendGameOptionsList(void)
{
    WithGame("ResendGameOptionsList", 0, [](GameSession& game) {
        game.Resend(KelvorRuntime::Instance().Callbacks());
        return 0;
    });
}

// Identity

uint32_t GetCurrentGameID(void)
{
    return 0;
}

int32_t GetLocalPlayerIndex(void)
{
    return WithGame("GetLocalPlayerIndex", -1, [](GameSession& game) { return game.LocalPlayerId(); });
}

int32_t GetLocalPlayerInstanceID(void)
{
    return WithGame("GetLocalPlayerInstanceID", 0,
                    [](GameSession& game) { return game.PlayerInstanceId(game.LocalPlayerId()); });
}

int32_t GetLocalOpponentPlayerIndex(int32_t)
{
    return WithGame("GetLocalOpponentPlayerIndex", -1, [](GameSession& game) { return game.OpponentPlayerId(); });
}

int32_t GetLocalOpponentInstanceID(int32_t)
{
    return WithGame("GetLocalOpponentInstanceID", 0,
                    [](GameSession& game) { return game.PlayerInstanceId(game.OpponentPlayerId()); });
}

int32_t GetIsOnlineGame(void)
{
    return 0;
}

int32_t GetIsTutorialGame(void)
{
    return WithGame("GetIsTutorialGame", 0, [](GameSession& game) { return game.IsTutorial() ? 1 : 0; });
}

int32_t GetIsHotseatGame(void)
{
    return WithGame("GetIsHotseatGame", 0, [](GameSession& game) { return game.IsHotseat() ? 1 : 0; });
}

int32_t GetNewLocalPlayerID(void)
{
    return WithGame("GetNewLocalPlayerID", -1, [](GameSession& game) { return game.LocalPlayerId(); });
}

int32_t GetIsVariantGame(uint32_t scenario, uint32_t additionalCards)
{
    return scenario != 0 || additionalCards != 0 ? 1 : 0;
}

// State queries

const void* GetGameParameters(void)
{
    return WithGame("GetGameParameters", static_cast<const void*>(nullptr),
                    [](GameSession& game) { return static_cast<const void*>(game.ParametersRecord()); });
}

int32_t GetGamePlayerInfo(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerInfo", 0,
                    [&](GameSession& game) { return StateRecords::PlayerInfo(game, playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerTimer(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerTimer", 0,
                    [&](GameSession& game) { return StateRecords::PlayerTimer(game, playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerHandState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerHandState", 0,
                    [&](GameSession& game) { return StateRecords::HandState(game, playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerSpaceRaceState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerSpaceRaceState", 0, [&](GameSession& game) {
        return StateRecords::SpaceRaceState(game, playerID, Out(pData, maxDataSize));
    });
}

int32_t GetGamePlayerAIState(int32_t playerID, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGamePlayerAIState", 0,
                    [&](GameSession& game) { return StateRecords::AIState(game, playerID, Out(pData, maxDataSize)); });
}

int32_t GetGamePlayerCoupCountryState(int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize)
{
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

int32_t GetGamePlayerTrapState(int32_t, void*, int32_t)
{
    // No card of the game sets a trap yet.
    return 0;
}

int32_t GetGameCurrentScore(void)
{
    return WithGame("GetGameCurrentScore", 0, [](GameSession& game) { return game.Engine().State().m_VP; });
}

int32_t GetGameRegionScoreState(int32_t regionIndex, int32_t scoreCardNumber, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameRegionScoreState", 0, [&](GameSession& game) {
        return StateRecords::RegionScoreState(game, regionIndex, scoreCardNumber, Out(pData, maxDataSize));
    });
}

int32_t GetGameFinalScoreState(int32_t, void* pData, int32_t maxDataSize)
{
    return WithGame("GetGameFinalScoreState", 0,
                    [&](GameSession& game) { return StateRecords::FinalScoreState(game, Out(pData, maxDataSize)); });
}

int32_t GetCrisisCardResolutionState(void*, int32_t)
{
    // The crisis phase belongs to a scenario that cannot be started yet.
    return 0;
}

int32_t GetGameTurnLogCount(void)
{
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
    return WithGame("GetHeadlineInstance", 0,
                    [&](GameSession& game) { return StateRecords::HeadlineInstance(game, instanceType, pInstanceID); });
}

int32_t GetCardEventResolveState(int32_t cardCount, void* pCardData)
{
    if (pCardData == nullptr)
        return 0;
    return WithGame("GetCardEventResolveState", 0, [&](GameSession& game) {
        constexpr int32_t k_MaxCards = 16;
        const int32_t count = std::clamp(cardCount, 0, k_MaxCards);
        return StateRecords::CardEventResolveStates(game, count, Out(pCardData, count * 8));
    });
}

int32_t GetInstanceList(int32_t, int32_t instanceType, int32_t* pInstanceIDs, int32_t maxEvents)
{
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

// Online connection: not connected.

void NetworkCreate(void) {}
void NetworkDestroy(void) {}
void NetworkLogin(const char*, const char*, const char*) {}
void NetworkCreateAccount(const char*, const char*, const char*, const char*) {}
void NetworkSetLoginPassword(const char*, const char*) {}
void NetworkSetCreateAccount(const char*, const char*, const char*) {}
void NetworkConnect(const char*) {}
void NetworkDisconnect(void) {}
int32_t NetworkUpdate(void*, int32_t) { return 0; }
int32_t NetworkIsConnectedToServer(void) { return 0; }
int32_t NetworkIsCreatingAccount(void) { return 0; }
uint32_t NetworkGetLocalID(void) { return 0; }
uint32_t NetworkGetLocalAvatar(void) { return 0; }
uint32_t NetworkGetLocalRating(void) { return 0; }
const char* NetworkGetLocalName(void) { return ""; }
void NetworkSendLocalAvatarIndex(uint32_t, uint32_t) {}

// Online games and game lists: none without a connection.

void NetworkResumeGame(int32_t) {}
void NetworkGameFinished(void) {}
int32_t NetworkGetActiveGames(void*, int32_t) { return 0; }
int32_t NetworkGetCompletedGames(void*, int32_t) { return 0; }
int32_t NetworkGetGameStartingTimer(uint32_t) { return 0; }
int32_t NetworkGetGamePlayerTimers(uint32_t, void*) { return 0; }
int32_t NetworkGetGameResultData(uint32_t, void*, int32_t) { return 0; }
int32_t NetworkGameHasLocalPlayerMoves(uint32_t) { return 0; }
void NetworkRefreshAvailableGames(void) {}
int32_t NetworkGetAvailableGames(void*, int32_t) { return 0; }
int32_t NetworkIsRetreiveAvailableGameList(void) { return 0; }
void NetworkJoinGame(int32_t) {}
int32_t NetworkCreateGame(uint32_t, const uint32_t*, uint32_t, const void*, int32_t) { return 0; }
int32_t NetworkForfeitGame(uint32_t, int32_t) { return 0; }
void NetworkSetMonitorGame(uint32_t) {}
void NetworkClearMonitorGame(void) {}
void NetworkRequestGameMonitor(uint32_t) {}
int32_t NetworkDeleteGame(uint32_t) { return 0; }
int32_t NetworkWithdrawFromGame(uint32_t) { return 0; }
int32_t NetworkLaunchGame(uint32_t) { return 0; }
int32_t NetworkAcceptGameInvite(uint32_t) { return 0; }
int32_t NetworkGetGameWaitingCount(void) { return 0; }
uint32_t NetworkGetNextActiveGameID(uint32_t, uint32_t) { return 0; }
void NetworkRematchGame(uint32_t) {}
void NetworkSendPlayerParameters(const void*, uint32_t) {}

// Matchmaking, friends, profiles, chat, notifications: none without a connection.

int32_t NetworkGetMatchmakingGames(void*, int32_t) { return 0; }
int32_t NetworkDeleteMatchmakingGame(uint32_t) { return 0; }
int32_t NetworkRequestMatchmaking(uint32_t, uint32_t, uint32_t, const void*, uint32_t) { return 0; }
int32_t NetworkGetFriendsList(void*, int32_t) { return 0; }
int32_t NetworkAddFriendFromUserId(uint32_t) { return 0; }
int32_t NetworkAddFriendFromUsername(const char*) { return 0; }
int32_t NetworkRemoveFriendWithUserId(uint32_t) { return 0; }
void NetworkAddFriendFromEmail(const char*) {}
int32_t NetworkGetUserOnlineStatus(uint32_t) { return 0; }
void NetworkRequestUsersOnlineStatus(const uint32_t*, int32_t) {}
void NetworkRemotePlayerProfile(int32_t, void*) {}
void NetworkLocalPlayerProfile(void*) {}
void NetworkRequestPlayerProfile(uint32_t) {}
int32_t NetworkGetGameFriends(void*, int32_t) { return 0; }
int32_t NetworkGetNumGameFriends(void) { return 0; }
uint32_t NetworkGetChatChannelMessageCount(uint32_t) { return 0; }
uint32_t NetworkGetChatChannelMessageList(uint32_t, uint32_t, uint32_t, void*, int32_t) { return 0; }
void NetworkSubmitChatMessage(uint32_t, uint32_t, const char*) {}
void NetworkSubmitChatPosition(uint32_t, uint32_t) {}
uint32_t NetworkGetChatPosition(uint32_t) { return 0; }
uint32_t NetworkGetLastChatMessageIndex(uint32_t) { return 0; }
int32_t NetworkGetNotificationSetting(void*, int32_t) { return 0; }
int32_t NetworkSetNotificationSetting(int32_t, int32_t) { return 0; }
int32_t NetworkSetNotifyDeviceId(const void*, int32_t) { return 0; }
void NetworkConnectNewsletter(const char*, uint32_t) {}

}

// Every entry point of the interface is defined above with its exact signature.
#define KELVOR_CHECK_ENTRY_POINT(Result, Name, Parameters, Arguments) \
    static_assert(std::is_same_v<decltype(&Name), Result(*) Parameters>);
KELVOR_LIB_ENTRY_POINTS(KELVOR_CHECK_ENTRY_POINT)
#undef KELVOR_CHECK_ENTRY_POINT
