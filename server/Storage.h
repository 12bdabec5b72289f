#pragma once

#include "engine/records/ENetworkGameState.h"
#include "engine/records/EPlayerSide.h"
#include "engine/records/GameParameters.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class SqliteStatement;
class StatementCache;

// Everything the server keeps, in one SQLite file in WAL mode. The services above see only these
// rows and calls; every statement is prepared with bound parameters. A change that must not be
// half done (a move with its clocks, a chat message with its number) runs in Transaction(), so a
// kill at any moment leaves either all of it or none; every write runs in one. Commits go to the
// log without a disk sync and without checkpoints: a WalFlusher does both off the event loop, and
// a DurabilityGate holds every reply until the writes before it are synced.
class Storage
{
public:
    enum class ETokenKind : int32_t
    {
        Session = 0,
        Activation = 1,
        Reset = 2,
        Newsletter = 3,
    };

    // The kinds of game a rating is kept for: the standard scenario and all others.
    enum class EGameKind : int32_t
    {
        Standard = 0,
        Other = 1,
    };

    struct User
    {
        int32_t m_Id { 0 };
        std::string m_Email;
        std::string m_Name;
        std::string m_PasswordHash;
        bool m_bActivated { false };
        uint16_t m_Avatar0 { 0 };
        uint16_t m_Avatar1 { 0 };
    };

    struct Stats
    {
        double m_Rating { 1500.0 };
        double m_Deviation { 350.0 };
        double m_Volatility { 0.06 };
        uint32_t m_Completed { 0 };
        uint32_t m_Forfeits { 0 };
        uint32_t m_WinsUs { 0 };
        uint32_t m_WinsUssr { 0 };
        uint32_t m_LossesUs { 0 };
        uint32_t m_LossesUssr { 0 };
    };

    // One online game; seat 0 is the creator. A player id of 0 is an open seat.
    struct Game
    {
        int32_t m_Id { 0 };
        engine::records::ENetworkGameState m_State { engine::records::ENetworkGameState::E_GAMESTATE_STAGING };
        engine::records::GameParameters m_Parameters;
        uint32_t m_Seconds { 0 };
        std::array<int32_t, 2> m_Players {};
        std::array<uint16_t, 2> m_UserStates {};
        std::array<engine::records::EPlayerSide, 2> m_Sides {};
        // Set when the seat's user deleted the finished game from their lists.
        std::array<bool, 2> m_Hidden {};
        uint32_t m_Seed { 0 };
        // Thinking time left per seat, and the moment the running clocks were last charged.
        std::array<int64_t, 2> m_ClockMs {};
        int64_t m_ClockSince { 0 };
        // The seat that won, or -1 (none yet, or a draw once over).
        int32_t m_Winner { -1 };
        int32_t m_ForfeitSeat { -1 };
        std::array<int32_t, 2> m_RatingBefore {};
        std::array<int32_t, 2> m_RatingAfter {};
        int32_t m_RoundNumber { 0 };
        int32_t m_DecisionFlags { 0 };
        int64_t m_Created { 0 };
    };

    // What a game list shows of a seated player.
    struct PlayerCard
    {
        std::string m_Name;
        uint16_t m_Avatar0 { 0 };
        uint16_t m_Avatar1 { 0 };
        double m_Rating { 1500.0 };
    };

    struct ListedGame
    {
        Game m_Game;
        // Empty for an open seat.
        std::array<std::optional<PlayerCard>, 2> m_Cards {};
    };

    struct Move
    {
        int32_t m_Seat { 0 };
        int32_t m_Position { 0 };
        uint32_t m_Data { 0 };
    };

    struct MatchRequest
    {
        int32_t m_Id { 0 };
        int32_t m_User { 0 };
        uint32_t m_Seconds { 0 };
        uint32_t m_Spread { 0 };
        engine::records::GameParameters m_Parameters;
        int64_t m_Expires { 0 };
    };

    struct ChatEntry
    {
        uint32_t m_Index { 0 };
        int32_t m_User { 0 };
        std::string m_Name;
        int64_t m_Time { 0 };
        std::string m_Text;
    };

    // Opens (creating when needed, readable by its owner only) the database at path; ":memory:"
    // for a private one.
    explicit Storage(const std::string& path);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Runs work inside one transaction (joining the one open, if any); an exception rolls it back
    // and is rethrown.
    void Transaction(const std::function<void()>& work);
    // Held by every transaction of this connection. The database takes one writer at a time; a
    // checkpointer in this process that must keep writes out takes its turn here, so neither side
    // sleeps in SQLite's busy handler waiting for the other.
    std::mutex& WriterTurn() { return m_WriterTurn; }
    // Frames in the database log as of the last commit (fewer once it started over).
    int LogFrames() const { return m_LogFrames.load(std::memory_order_relaxed); }
    // Counts of rows written: all so far, and those already committed (less while a transaction
    // is open). Both only grow.
    uint64_t WriteMark() const;
    uint64_t CommittedMark() const;

    // Users. CreateUser answers 0 when the e-mail or the name is taken (compared without case).
    int32_t CreateUser(const User& user);
    std::optional<User> UserById(int32_t id);
    std::optional<User> UserByEmail(std::string_view email);
    std::optional<User> UserByName(std::string_view name);
    void SetActivated(int32_t id);
    void SetPasswordHash(int32_t id, std::string_view hash);
    void SetAvatars(int32_t id, uint16_t avatar0, uint16_t avatar1);

    // Tokens are stored by their hash only.
    void AddToken(std::string_view hash, int32_t user, ETokenKind kind, int64_t expires);
    // The owner of a live token, which is deleted when single use is asked.
    std::optional<int32_t> UseToken(std::string_view hash, ETokenKind kind, int64_t now, bool singleUse);
    void DropTokens(int32_t user, ETokenKind kind);

    Stats StatsOf(int32_t user, EGameKind kind);
    void PutStats(int32_t user, EGameKind kind, const Stats& stats);
    // Completed games the user won and lost against the opponent.
    std::pair<uint32_t, uint32_t> HeadToHead(int32_t user, int32_t opponent);
    uint32_t GamesInProgress(int32_t user);

    // Friends, one direction each.
    bool AddFriend(int32_t user, int32_t friendId);
    bool RemoveFriend(int32_t user, int32_t friendId);
    bool IsFriend(int32_t user, int32_t friendId);
    std::vector<int32_t> Friends(int32_t user);

    int32_t InsertGame(const Game& game);
    void UpdateGame(const Game& game);
    void DeleteGame(int32_t id);
    std::optional<Game> GameById(int32_t id);
    // The user's games, newest first.
    std::vector<Game> GamesOf(int32_t user);
    // The user's games with their players, newest first.
    std::vector<ListedGame> ListedGamesOf(int32_t user);
    // Staged games with an open seat that the excluded user did not create, oldest first.
    std::vector<ListedGame> ListedOpenGames(int32_t excluded, std::size_t limit);
    std::vector<Game> GamesInState(engine::records::ENetworkGameState state);
    void AddMove(int32_t game, const Move& move);
    std::vector<Move> Moves(int32_t game);

    int32_t InsertMatchRequest(const MatchRequest& request);
    void DeleteMatchRequest(int32_t id);
    std::vector<MatchRequest> MatchRequests();

    // Appends a message and answers its number in the channel (from 1).
    uint32_t AddChat(uint32_t channel, const ChatEntry& entry);
    std::vector<ChatEntry> Chat(uint32_t channel, uint32_t first, uint32_t count);
    uint32_t LastChatIndex(uint32_t channel);
    void SetChatPosition(int32_t user, uint32_t channel, uint32_t position);
    uint32_t ChatPosition(int32_t user, uint32_t channel);

    bool Notification(int32_t user, int32_t index);
    void SetNotification(int32_t user, int32_t index, bool enabled);
    void SetDeviceId(int32_t user, std::string_view id);
    std::string DeviceId(int32_t user);
    void AddNewsletter(std::string_view email, uint32_t flags, std::string_view tokenHash);
    bool ConfirmNewsletter(std::string_view tokenHash);
    bool NewsletterConfirmed(std::string_view email);
    // Whether the address signed up at all, confirmed or not.
    bool NewsletterRequested(std::string_view email);

private:
    void Execute(std::string_view sql);
    // Runs the write in a transaction; whether it changed exactly one row.
    bool ChangesOneRow(const std::function<void()>& write);
    std::optional<User> OneUser(SqliteStatement& statement);
    std::vector<Game> ReadGames(SqliteStatement& statement);
    static std::string ListedGamesQuery(std::string_view where);
    std::vector<ListedGame> ReadListedGames(SqliteStatement& statement);
    void NeverReuseGameIds();

    sqlite3* m_Db { nullptr };
    // Before m_Db closes, every statement is finalized.
    std::unique_ptr<StatementCache> m_Statements;
    bool m_bInTransaction { false };
    uint64_t m_MarkAtBegin { 0 };
    std::mutex m_WriterTurn;
    std::atomic<int> m_LogFrames { 0 };
};

}
