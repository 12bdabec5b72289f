/*
 * Describes the native interface once, as a list of rows, and expands that list into the exported
 * declarations and into a struct of function pointers. The front end expands the same rows into
 * its entry point indices and forwarding methods, so one new row reaches all of them. A row's
 * fourth column must repeat the parameter names of its third in the same order, since the
 * forwarding call is built from it. Control enters through these functions and returns through the
 * callback types, whose addresses the library receives by way of SetSaveDataFunc,
 * SetGameOptionsListener and SetDebugFunction. Callbacks carry no context pointer, so the receiver
 * must keep its own state.
 */
#pragma once

/*
 * The byte-level interface of libKelvorLib.so: the 116 C entry points that the front end calls and
 * the callbacks that come back. Both sides include this header, so a signature cannot drift.
 *
 * Conventions of every entry point:
 *  - integers and results are 32 bits; a "bool" is an int32_t passed as 0 or 1, read as nonzero;
 *  - a text is a NUL-terminated UTF-8 string owned by the caller and valid only during the call;
 *  - records never cross by value: the caller passes a zero-filled buffer and its size in BYTES
 *    (maxDataSize), except the list calls (NetworkGetActiveGames and the like, NetworkGetFriendsList,
 *    NetworkUpdate, GetInstanceList), which take an element COUNT and return how many they wrote;
 *  - the record layouts are those of engine/records (little-endian, natural alignment);
 *  - callbacks run only inside a call into the library, on the calling thread; their addresses are
 *    valid only during the callback. No option list is delivered inside SelectGameOption or
 *    SelectGameOptionWithData, nor while the listener is null.
 */

#include <stdint.h>

#if defined(_WIN32)
/* On Windows the attribute puts the function into the export table of the DLL being built, where
   it can be found by name. It stands in front of the result type in each declaration, so a
   definition that sees this header needs no attribute of its own. */
#define KELVOR_API __declspec(dllexport)
#else
/* Keeps the function in the dynamic symbol table even when the library is compiled with hidden
   visibility as the default. The front end finds entry points with dlsym, so a hidden one would
   come back as null, be logged as not found and answer with zero. The extern "C" block below
   matters for the same reason: without C linkage a C++ compiler would mangle the names, and a
   lookup of the plain text StartGame would fail. C linkage also rules out overloads, so each name
   can stand for one signature only. */
#define KELVOR_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* pOptions addresses numOptions consecutive 64-byte GameOption records; playerID is informative. */
typedef void (*KelvorGameOptionsListenerFunc)(int32_t playerID, const char* pOptionPrompt, int32_t numOptions,
                                              const void* pOptions);
/* pSaveData addresses the world blob of size bytes, pShortSave a 184-byte ShortSaveStruct. */
typedef void (*KelvorSaveWorldDataFunc)(const void* pSaveData, int32_t size, const void* pShortSave);
/* A line of the library's own diagnostics. */
typedef void (*KelvorDebugFunc)(const char* str);

/*
 * Every entry point as X(result, name, (parameters), (arguments)). The list is the single source of
 * the declarations below, of the front end's dispatch table and of test doubles.
 */
#define KELVOR_LIB_ENTRY_POINTS(X)                                                                                     \
    /* Lifecycle */                                                                                                    \
    X(void, Initialize, (const char* data_path, int32_t processorCount), (data_path, processorCount))                  \
    X(void, Shutdown, (void), ())                                                                                      \
    X(void, SetSaveDataFunc, (KelvorSaveWorldDataFunc pOutputMessageFunc), (pOutputMessageFunc))                       \
    X(void, ExitCurrentGame, (void), ())                                                                               \
    /* Game start, tutorial start, resume; pGameParameters is a 16-byte GameParameters, pAppPlayerData \
       numPlayers 52-byte AppPlayerData, the tutorial steps 6-byte TutorialAIStep records. */               \
    X(void, StartGame,                                                                                                 \
      (const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData, uint32_t randomSeed),              \
      (pGameParameters, numPlayers, pAppPlayerData, randomSeed))                                                       \
    X(void, StartTutorial,                                                                                             \
      (const void* pGameParameters, int32_t numPlayers, const void* pAppPlayerData, uint32_t randomSeed,               \
       int32_t tutorialSetupStepCount, const void* tutorialSetupSteps, int32_t tutorialAIStepCount,                    \
       const void* tutorialAISteps, int32_t drawDeckOrderCount, const uint16_t* drawDeckOrder,                         \
       int32_t randomDieResultCount, const uint8_t* randomDieResults),                                                 \
      (pGameParameters, numPlayers, pAppPlayerData, randomSeed, tutorialSetupStepCount, tutorialSetupSteps,            \
       tutorialAIStepCount, tutorialAISteps, drawDeckOrderCount, drawDeckOrder, randomDieResultCount,                  \
       randomDieResults))                                                                                              \
    X(void, ResumeGame, (const void* pGameWorldData, int32_t size, int32_t WorldDataVersion),                          \
      (pGameWorldData, size, WorldDataVersion))                                                                        \
    /* Event pump and temporary move buffer; maxEvents of UpdateGame is a byte size. */                                \
    X(int32_t, UpdateGame, (void* pGameEvents, int32_t maxEvents), (pGameEvents, maxEvents))                           \
    X(int32_t, ForceUpdateStateMachineInput, (void* pGameEvents, int32_t maxEvents), (pGameEvents, maxEvents))         \
    X(int32_t, HasTemporaryMoveBuffer, (void), ())                                                                     \
    X(void, CommitTemporaryMoveBuffer, (void), ())                                                                     \
    X(void, RevertTemporaryMoveBuffer, (void), ())                                                                     \
    /* Options; optionIndex is the 0-based position in the last delivered list. */                                     \
    X(void, SetGameOptionsListener, (KelvorGameOptionsListenerFunc pGameOptionsListenerFunc),                          \
      (pGameOptionsListenerFunc))                                                                                      \
    X(void, SelectGameOption, (int32_t optionIndex), (optionIndex))                                                    \
    X(void, SelectGameOptionWithData, (int32_t optionIndex, uint32_t selectionData), (optionIndex, selectionData))     \
    X(void, ResendGameOptionsList, (void), ())                                                                         \
    /* Identity */                                                                                                     \
    X(uint32_t, GetCurrentGameID, (void), ())                                                                          \
    X(int32_t, GetLocalPlayerIndex, (void), ())                                                                        \
    X(int32_t, GetLocalPlayerInstanceID, (void), ())                                                                   \
    X(int32_t, GetLocalOpponentPlayerIndex, (int32_t opponent_index), (opponent_index))                                \
    X(int32_t, GetLocalOpponentInstanceID, (int32_t opponent_index), (opponent_index))                                 \
    X(int32_t, GetIsOnlineGame, (void), ())                                                                            \
    X(int32_t, GetIsTutorialGame, (void), ())                                                                          \
    X(int32_t, GetIsHotseatGame, (void), ())                                                                           \
    X(int32_t, GetNewLocalPlayerID, (void), ())                                                                        \
    X(int32_t, GetIsVariantGame, (uint32_t scenario, uint32_t additionalCards), (scenario, additionalCards))           \
    /* State queries */                                                                                                \
    X(const void*, GetGameParameters, (void), ())                                                                      \
    X(int32_t, GetGamePlayerInfo, (int32_t playerID, void* pData, int32_t maxDataSize),                                \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGamePlayerTimer, (int32_t playerID, void* pData, int32_t maxDataSize),                               \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGamePlayerHandState, (int32_t playerID, void* pData, int32_t maxDataSize),                           \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGamePlayerSpaceRaceState, (int32_t playerID, void* pData, int32_t maxDataSize),                      \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGamePlayerAIState, (int32_t playerID, void* pData, int32_t maxDataSize),                             \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGamePlayerCoupCountryState, (int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize), \
      (playerID, countryID, pData, maxDataSize))                                                                       \
    X(int32_t, GetGamePlayerRealignmentCountryState,                                                                   \
      (int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize),                                         \
      (playerID, countryID, pData, maxDataSize))                                                                       \
    X(int32_t, GetGamePlayerWarCountryState, (int32_t playerID, int32_t countryID, void* pData, int32_t maxDataSize),  \
      (playerID, countryID, pData, maxDataSize))                                                                       \
    X(int32_t, GetGamePlayerTrapState, (int32_t playerID, void* pData, int32_t maxDataSize),                           \
      (playerID, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGameCurrentScore, (void), ())                                                                        \
    X(int32_t, GetGameRegionScoreState,                                                                                \
      (int32_t regionIndex, int32_t scoreCardNumber, void* pData, int32_t maxDataSize),                                \
      (regionIndex, scoreCardNumber, pData, maxDataSize))                                                              \
    X(int32_t, GetGameFinalScoreState, (int32_t bFinalScoring, void* pData, int32_t maxDataSize),                      \
      (bFinalScoring, pData, maxDataSize))                                                                             \
    X(int32_t, GetCrisisCardResolutionState, (void* pData, int32_t maxDataSize), (pData, maxDataSize))                 \
    X(int32_t, GetGameTurnLogCount, (void), ())                                                                        \
    X(int32_t, GetGameTurnLogBuffer, (int32_t logIndex, void* pData, int32_t maxDataSize),                             \
      (logIndex, pData, maxDataSize))                                                                                  \
    X(int32_t, GetGameTurnPlayedCards, (int32_t turnNumber, void* pData, int32_t maxDataSize),                         \
      (turnNumber, pData, maxDataSize))                                                                                \
    X(int32_t, GetGameDeckCounts, (void* pData, int32_t maxDataSize), (pData, maxDataSize))                            \
    X(int32_t, GetPendingDefconLevel, (int32_t playerID), (playerID))                                                  \
    X(int32_t, GetCardsInPlay, (void* pData, int32_t maxDataSize), (pData, maxDataSize))                               \
    X(int32_t, GetHeadlineInstance, (int32_t instanceType, int32_t * pInstanceID), (instanceType, pInstanceID))        \
    X(int32_t, GetCardEventResolveState, (int32_t cardCount, void* pCardData), (cardCount, pCardData))                 \
    X(int32_t, GetInstanceList, (int32_t playerID, int32_t instanceType, int32_t * pInstanceIDs, int32_t maxEvents),   \
      (playerID, instanceType, pInstanceIDs, maxEvents))                                                               \
    X(int32_t, GetInstanceData, (int32_t instanceType, int32_t instanceID, void* pData, int32_t maxDataSize),          \
      (instanceType, instanceID, pData, maxDataSize))                                                                  \
    /* Online connection; maxEvents of NetworkUpdate is a count of 8-byte NetworkEvent records. */                     \
    X(void, NetworkCreate, (void), ())                                                                                 \
    X(void, NetworkDestroy, (void), ())                                                                                \
    X(void, NetworkLogin, (const char* pLoginEmail, const char* pLoginPassword, const char* platformAccount),          \
      (pLoginEmail, pLoginPassword, platformAccount))                                                                  \
    X(void, NetworkCreateAccount,                                                                                      \
      (const char* pLoginEmail, const char* pLoginPassword, const char* pLoginUsername, const char* platformAccount),  \
      (pLoginEmail, pLoginPassword, pLoginUsername, platformAccount))                                                  \
    X(void, NetworkSetLoginPassword, (const char* pLoginEmail, const char* pLoginPassword),                            \
      (pLoginEmail, pLoginPassword))                                                                                   \
    X(void, NetworkSetCreateAccount,                                                                                   \
      (const char* pLoginEmail, const char* pLoginPassword, const char* pLoginUsername),                               \
      (pLoginEmail, pLoginPassword, pLoginUsername))                                                                   \
    X(void, NetworkConnect, (const char* platformAccount), (platformAccount))                                          \
    X(void, NetworkDisconnect, (void), ())                                                                             \
    X(int32_t, NetworkUpdate, (void* pNetworkEvents, int32_t maxEvents), (pNetworkEvents, maxEvents))                  \
    X(int32_t, NetworkIsConnectedToServer, (void), ())                                                                 \
    X(int32_t, NetworkIsCreatingAccount, (void), ())                                                                   \
    X(uint32_t, NetworkGetLocalID, (void), ())                                                                         \
    X(uint32_t, NetworkGetLocalAvatar, (void), ())                                                                     \
    X(uint32_t, NetworkGetLocalRating, (void), ())                                                                     \
    X(const char*, NetworkGetLocalName, (void), ())                                                                    \
    X(void, NetworkSendLocalAvatarIndex, (uint32_t avatarIndex0, uint32_t avatarIndex1), (avatarIndex0, avatarIndex1)) \
    /* Online games and game lists; the list calls take a count of 184-byte ShortSaveStruct entries. */                \
    X(void, NetworkResumeGame, (int32_t gameIndex), (gameIndex))                                                       \
    X(void, NetworkGameFinished, (void), ())                                                                           \
    X(int32_t, NetworkGetActiveGames, (void* pGames, int32_t maxGames), (pGames, maxGames))                            \
    X(int32_t, NetworkGetCompletedGames, (void* pGames, int32_t maxGames), (pGames, maxGames))                         \
    X(int32_t, NetworkGetGameStartingTimer, (uint32_t gameID), (gameID))                                               \
    X(int32_t, NetworkGetGamePlayerTimers, (uint32_t gameID, void* pTimers), (gameID, pTimers))                        \
    X(int32_t, NetworkGetGameResultData, (uint32_t gameID, void* pData, int32_t maxDataSize),                          \
      (gameID, pData, maxDataSize))                                                                                    \
    X(int32_t, NetworkGameHasLocalPlayerMoves, (uint32_t gameID), (gameID))                                            \
    X(void, NetworkRefreshAvailableGames, (void), ())                                                                  \
    X(int32_t, NetworkGetAvailableGames, (void* pGames, int32_t maxGames), (pGames, maxGames))                         \
    X(int32_t, NetworkIsRetreiveAvailableGameList, (void), ())                                                         \
    X(void, NetworkJoinGame, (int32_t gameIndex), (gameIndex))                                                         \
    X(int32_t, NetworkCreateGame,                                                                                      \
      (uint32_t maxPlayerCount, const uint32_t* invitationIds, uint32_t startPlayerTime, const void* pGameParameters,  \
       int32_t paramSize),                                                                                             \
      (maxPlayerCount, invitationIds, startPlayerTime, pGameParameters, paramSize))                                    \
    X(int32_t, NetworkForfeitGame, (uint32_t gameID, int32_t bLastPlayer), (gameID, bLastPlayer))                      \
    X(void, NetworkSetMonitorGame, (uint32_t gameID), (gameID))                                                        \
    X(void, NetworkClearMonitorGame, (void), ())                                                                       \
    X(void, NetworkRequestGameMonitor, (uint32_t gameID), (gameID))                                                    \
    X(int32_t, NetworkDeleteGame, (uint32_t gameID), (gameID))                                                         \
    X(int32_t, NetworkWithdrawFromGame, (uint32_t gameID), (gameID))                                                   \
    X(int32_t, NetworkLaunchGame, (uint32_t gameID), (gameID))                                                         \
    X(int32_t, NetworkAcceptGameInvite, (uint32_t gameID), (gameID))                                                   \
    X(int32_t, NetworkGetGameWaitingCount, (void), ())                                                                 \
    X(uint32_t, NetworkGetNextActiveGameID, (uint32_t allowedScenarioFlags, uint32_t allowedAdditionalCardFlags),      \
      (allowedScenarioFlags, allowedAdditionalCardFlags))                                                              \
    X(void, NetworkRematchGame, (uint32_t gameID), (gameID))                                                           \
    X(void, NetworkSendPlayerParameters, (const void* pGameParameters, uint32_t gameParameterSize),                    \
      (pGameParameters, gameParameterSize))                                                                            \
    /* Matchmaking */                                                                                                  \
    X(int32_t, NetworkGetMatchmakingGames, (void* pGameBuffer, int32_t maxGames), (pGameBuffer, maxGames))             \
    X(int32_t, NetworkDeleteMatchmakingGame, (uint32_t requestID), (requestID))                                        \
    X(int32_t, NetworkRequestMatchmaking,                                                                              \
      (uint32_t startPlayerTimer, uint32_t maxRatingRange, uint32_t maxWaitTime, const void* pGameParameters,          \
       uint32_t gameParameterSize),                                                                                    \
      (startPlayerTimer, maxRatingRange, maxWaitTime, pGameParameters, gameParameterSize))                             \
    /* Friends and profiles; the friend lists take a count of 44-byte FriendInfo entries, the profile \
       calls a 108-byte buffer without a size. */                \
    X(int32_t, NetworkGetFriendsList, (void* pFriendsBuffer, int32_t maxFriends), (pFriendsBuffer, maxFriends))        \
    X(int32_t, NetworkAddFriendFromUserId, (uint32_t friendID), (friendID))                                            \
    X(int32_t, NetworkAddFriendFromUsername, (const char* userName), (userName))                                       \
    X(int32_t, NetworkRemoveFriendWithUserId, (uint32_t exFriendID), (exFriendID))                                     \
    X(void, NetworkAddFriendFromEmail, (const char* pEmail), (pEmail))                                                 \
    X(int32_t, NetworkGetUserOnlineStatus, (uint32_t userId), (userId))                                                \
    X(void, NetworkRequestUsersOnlineStatus, (const uint32_t* pUsers, int32_t numUsers), (pUsers, numUsers))           \
    X(void, NetworkRemotePlayerProfile, (int32_t userID, void* c), (userID, c))                                        \
    X(void, NetworkLocalPlayerProfile, (void* c), (c))                                                                 \
    X(void, NetworkRequestPlayerProfile, (uint32_t userID), (userID))                                                  \
    X(int32_t, NetworkGetGameFriends, (void* pFriendsBuffer, int32_t maxFriends), (pFriendsBuffer, maxFriends))        \
    X(int32_t, NetworkGetNumGameFriends, (void), ())                                                                   \
    /* Chat; chatLength counts 16-bit text units. */                                                                   \
    X(uint32_t, NetworkGetChatChannelMessageCount, (uint32_t channelID), (channelID))                                  \
    X(uint32_t, NetworkGetChatChannelMessageList,                                                                      \
      (uint32_t channelID, uint32_t firstMessageIndex, uint32_t maxMessageCount, void* pData, int32_t maxDataSize),    \
      (channelID, firstMessageIndex, maxMessageCount, pData, maxDataSize))                                             \
    X(void, NetworkSubmitChatMessage, (uint32_t channelID, uint32_t chatLength, const char* chatMessage),              \
      (channelID, chatLength, chatMessage))                                                                            \
    X(void, NetworkSubmitChatPosition, (uint32_t channelID, uint32_t chatPositionIndex),                               \
      (channelID, chatPositionIndex))                                                                                  \
    X(uint32_t, NetworkGetChatPosition, (uint32_t channelID), (channelID))                                             \
    X(uint32_t, NetworkGetLastChatMessageIndex, (uint32_t channelID), (channelID))                                     \
    /* Notifications and newsletter; pGameParameters receives an 8-byte NotificationData. */                           \
    X(int32_t, NetworkGetNotificationSetting, (void* pGameParameters, int32_t index), (pGameParameters, index))        \
    X(int32_t, NetworkSetNotificationSetting, (int32_t index, int32_t bEnabled), (index, bEnabled))                    \
    X(int32_t, NetworkSetNotifyDeviceId, (const void* pId, int32_t idLen), (pId, idLen))                               \
    X(void, NetworkConnectNewsletter, (const char* pNewsletterEmail, uint32_t newsletterFlags),                        \
      (pNewsletterEmail, newsletterFlags))

#define KELVOR_DECLARE_ENTRY_POINT(Result, Name, Parameters, Arguments) KELVOR_API Result Name Parameters;
/* Turns each row into a prototype; the arguments column is not used here. The row for
   GetPendingDefconLevel, for example, becomes KELVOR_API int32_t GetPendingDefconLevel (int32_t
   playerID). Rows without parameters say (void), which in C declares a function that takes none,
   where empty parentheses could leave the parameters unspecified. A library source that includes
   this header and defines an entry point with different parameters is rejected by the compiler.
   The front end calls through looked-up addresses and not through these prototypes, so its
   forwarding code does not have to be linked against the library. */
KELVOR_LIB_ENTRY_POINTS(KELVOR_DECLARE_ENTRY_POINT)
#undef KELVOR_DECLARE_ENTRY_POINT

/* Optional: a library may export it; the front end registers no handler of its own. */
KELVOR_API void SetDebugFunction(KelvorDebugFunc pDebugFunc);

/* One address per entry point, for a caller that binds them by name or a test double in process. */
#define KELVOR_ENTRY_POINT_MEMBER(Result, Name, Parameters, Arguments) Result(*Name) Parameters;
/* Holds one function pointer per row, in the order of the list. Inserting or moving a row shifts
   the members behind it and changes the front end's entry point indices, so code that shares such
   a table in one process must be built from the same list. Binding from a library file goes by
   name and does not depend on the order. A table may leave members null: the front end then logs
   the entry at its first call and answers with zero. SetDebugFunction is not in the list and so
   has no member here. */
typedef struct KelvorLibEntryPoints
{
    /* Each member has the same name as its entry point, which lets the front end form the member
       pointer, the index and the lookup text from one token. The row for GetCurrentGameID, for
       example, becomes uint32_t(*GetCurrentGameID) (void). The parentheses around the star and the
       name make the member a pointer to a function; without them the line would declare a function
       that returns a pointer. Parameter types are part of the pointer type, so a test double with
       another signature cannot be assigned without a cast. */
    KELVOR_LIB_ENTRY_POINTS(KELVOR_ENTRY_POINT_MEMBER)
} KelvorLibEntryPoints;
#undef KELVOR_ENTRY_POINT_MEMBER

#ifdef __cplusplus
}
#endif
