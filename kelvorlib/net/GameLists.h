#pragma once

#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvorlib::net {

class ServerSession;

// The local user's games as the server lists them (active, completed, open to join), their
// timers and results, and the requests that change those lists: create, join, the actions of one
// game, forfeit. Every answer fetches the lists again; a fetch asked for while one runs is folded
// into one more fetch after it.
class GameLists
{
public:
    explicit GameLists(ServerSession& session) : m_Session(session) { }

    const std::vector<engine::records::ShortSaveStruct>& Active() const { return m_Active; }
    const std::vector<engine::records::ShortSaveStruct>& Completed() const { return m_Completed; }
    const std::vector<engine::records::ShortSaveStruct>& Available() const { return m_Available; }
    int32_t StartingSeconds(uint32_t gameId) const;
    std::vector<engine::records::GamePlayerTimer> PlayerTimers(uint32_t gameId) const;
    // The timers a seat view brought, newer than the list's.
    void SetPlayerTimers(uint32_t gameId, std::vector<engine::records::GamePlayerTimer> timers);
    // False until the result has arrived; asks for it on the first call.
    bool Result(uint32_t gameId, engine::records::NetworkGameResultData& result);
    int32_t WaitingCount() const { return m_Waiting; }
    // Whether the active game waits for the local user's decision.
    bool HasLocalMoves(uint32_t gameId) const;
    // The next active game of those kinds that waits for the local user; 0 until the server said.
    uint32_t NextActive(uint32_t scenarioFlags, uint32_t cardFlags);

    void RefreshAvailable();
    bool IsRefreshingAvailable() const { return m_bRefreshingAvailable; }
    void Join(int32_t gameId);
    bool Create(uint32_t invitedUser, uint32_t seconds, const engine::records::GameParameters& parameters);
    // A request of one game id whose answer only refreshes the lists.
    bool Action(std::string_view type, uint32_t gameId);
    bool Forfeit(uint32_t gameId, bool lastPlayer);

    void Fetch();
    // The server deleted an active game.
    void OnDeleted();
    void OnLogin(bool otherUser);
    void OnDrop();

private:
    using Kinds = std::pair<uint32_t, uint32_t>;

    void AskNextActive(Kinds kinds);

    ServerSession& m_Session;
    std::vector<engine::records::ShortSaveStruct> m_Active;
    std::vector<engine::records::ShortSaveStruct> m_Completed;
    std::map<uint32_t, std::vector<engine::records::GamePlayerTimer>> m_Timers;
    std::vector<engine::records::ShortSaveStruct> m_Available;
    std::map<uint32_t, std::optional<engine::records::NetworkGameResultData>> m_Results;
    // By scenario and card flags.
    std::map<Kinds, uint32_t> m_NextActive;
    int32_t m_Waiting { 0 };
    bool m_bRefreshingAvailable { false };
    bool m_bFetching { false };
    bool m_bDirty { false };
    bool m_bCreatePending { false };
    bool m_bJoinPending { false };
};

}
