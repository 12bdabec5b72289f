/*
 * Drives two online game sessions, one for each seat, against a rules host in the same process,
 * with no socket between them. A session's move is queued in m_Sent by its transport, ServeMoves
 * applies the queue to the host, and fresh views go back in through Receive. Update then drains a
 * session's event records and lets it hand option lists to OnOptions, which keeps them in g_Lists
 * for the tests to choose from. A session reports nothing until it has received a whole view, so a
 * test that plays calls Resume first.
 */
#include "kelvorlib/api/OnlineGameSession.h"
#include "kelvorlib/data/ScriptLoader.h"
#include "server/RulesGameHost.h"

#include "engine/records/GameEventReader.h"
#include "engine/records/GameOption.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kelvorlib::api {
namespace {

using engine::records::GameEvent::EventType;
using Clock = OnlineGameSession::Clock;

constexpr uint32_t k_GameId = 42;
constexpr std::array<int32_t, 2> k_Users { 101, 202 };

// The lists each session delivered, by the local player the callback names.
std::map<int32_t, std::vector<engine::records::GameOption>> g_Lists;

// The callback gets no pointer to the fixture, so its result has to land in a map at namespace
// scope. The byte length is built from the count: three options span 3 * k_Size bytes. A later
// list for the same player replaces the earlier one.
void OnOptions(int32_t playerId, const char*, int32_t count, const void* options)
{
    g_Lists[playerId] = engine::records::ReadRecords<engine::records::GameOption>(
        { static_cast<const std::byte*>(options),
          static_cast<std::size_t>(count) * engine::records::GameOption::k_Size },
        count);
}

// Two seats' sessions against the server's own rules host, the "server" being this fixture:
// moves go straight to the host and each seat gets the view the server would push.
class OnlineSession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto loaded = data::ScriptLoader::Load(std::string(KELVOR_SOURCE_DIR) + "/kelvorlib/scripts");
        ASSERT_TRUE(loaded.Ok()) << loaded.Error;
        s_Db = loaded.Database;
    }

    void SetUp() override
    {
        // The map outlives the fixture, so without this a list from an earlier test would pass for
        // one delivered in this test.
        g_Lists.clear();
        std::array<server::GameHost::Player, 2> players {
            server::GameHost::Player { k_Users[0], "ann", { 1, 2 }, 1500 },
            server::GameHost::Player { k_Users[1], "bob", { 3, 4 }, 1500 }
        };
        engine::records::GameParameters parameters;
        m_Host = std::make_unique<server::RulesGameHost>(*s_Db, parameters, players, 77);
        for (int seat = 0; seat < 2; ++seat) {
            // The lambdas capture seat by value because the session keeps calling them after the
            // loop variable is gone.
            OnlineGameSession::Transport transport {
                .m_SendMove =
                    [this, seat](uint32_t game, int32_t position, uint32_t data) {
                        // The row is kept even when the link is down; only the return value tells
                        // the session whether its move went out.
                        m_Sent.push_back({ static_cast<int32_t>(game), seat, position, static_cast<int32_t>(data) });
                        return m_bConnected;
                    },
                .m_Await =
                    [this](const std::function<bool()>& done) {
                        // The host is in the same process, so there is nothing to wait for: the
                        // queue is served at once and done must hold right after. A condition that
                        // stays false fails the test instead of hanging it.
                        ServeMoves();
                        EXPECT_TRUE(done());
                    },
            };
            m_Sessions[seat] = std::make_unique<OnlineGameSession>(*s_Db, k_GameId, k_Users[seat], transport);
        }
    }

    protocol::SeatViewMessage View(int seat)
    {
        server::GameHost::SeatView view = m_Host->TakeView(seat);
        // A bit mask, bit 0 for seat 0 and bit 1 for seat 1. The decider below becomes 0 for masks
        // 1 and 3, 1 for mask 2, and -1 for mask 0, when nobody has to decide.
        const int32_t deciders = m_Host->DecisionSeats();
        return { .m_GameId = static_cast<int32_t>(k_GameId),
                 .m_Seat = seat,
                 .m_View = std::move(view.m_View),
                 .m_Events = std::move(view.m_Events),
                 .m_Prompt = std::move(view.m_Prompt),
                 .m_Options = std::move(view.m_Options),
                 .m_Decider = (deciders & 1) ? 0 : ((deciders & 2) ? 1 : -1),
                 .m_bOver = m_Host->IsOver(),
                 .m_Timers = {},
                 .m_Opponent = k_Users[1 - seat],
                 .m_OpponentStatus = 3 };
    }

    // Each session joins with its whole view, as a resume answers it.
    void Resume()
    {
        for (int seat = 0; seat < 2; ++seat) {
            auto view = View(seat);
            // The whole view already holds the state these events led to, so the session starts
            // from the state alone.
            view.m_Events.clear();
            m_Sessions[seat]->Receive(view, true);
        }
    }

    // Applies the moves sent so far and pushes both seats their views, as the server does.
    void ServeMoves()
    {
        // Receive must not send a move from inside this loop: growing m_Sent would invalidate the
        // iteration.
        for (const auto& move : m_Sent) {
            // The flag is sticky, so one refusal in a long game is still visible at the end. With
            // |= the call is made even when the flag is already set.
            m_bRefused |= !m_Host->Apply(move[1], move[2], static_cast<uint32_t>(move[3]));
            // Views go out after each move, not once for the whole queue, so that each seat gets
            // them in the order the server would push them.
            for (int seat = 0; seat < 2; ++seat)
                m_Sessions[seat]->Receive(View(seat), false);
        }
        m_Sent.clear();
    }

    // One UpdateGame: the records it wrote as (type, record) pairs.
    std::vector<EventType> Update(int seat)
    {
        // Only the types are kept, in the order they were written. Option lists do not appear
        // among them; they reach g_Lists through the callback during the same call.
        std::vector<std::byte> buffer(16384);
        const int32_t count = m_Sessions[seat]->Update(buffer, { .m_Options = &OnOptions, .m_Save = nullptr });
        std::vector<EventType> types;
        engine::records::GameEventReader reader(buffer, count);
        while (const auto event = reader.Next())
            types.push_back(event->type);
        return types;
    }

    static std::shared_ptr<const rules::RulesDatabase> s_Db;
    std::unique_ptr<server::RulesGameHost> m_Host;
    std::array<std::unique_ptr<OnlineGameSession>, 2> m_Sessions;
    // Each row is game, seat, position, data, in the order ServeMoves and the tests index it.
    std::vector<std::array<int32_t, 4>> m_Sent;
    bool m_bConnected { true };
    bool m_bRefused { false };
};

std::shared_ptr<const rules::RulesDatabase> OnlineSession::s_Db;

TEST_F(OnlineSession, TheLoadCompletesFirstAndTheStateIsTheSeatsView)
{
    EXPECT_EQ(m_Sessions[0]->Mirror(), nullptr);
    EXPECT_TRUE(Update(0).empty()) << "nothing before the server's view";
    Resume();
    EXPECT_EQ(Update(0), (std::vector { EventType::LoadProgress, EventType::LoadProgress }));
    for (int seat = 0; seat < 2; ++seat) {
        GameSession* mirror = m_Sessions[seat]->Mirror();
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(m_Sessions[seat]->LocalPlayerId(), k_Users[seat]);
        EXPECT_EQ(m_Sessions[seat]->OpponentPlayerId(), k_Users[1 - seat]);
        EXPECT_EQ(mirror->LocalPlayerId(), k_Users[seat]) << "the mirror's local player is the seat's";
        EXPECT_FALSE(mirror->IsHotseat());
        // The seat number is not used as an index into the state: the side is looked up from the
        // player, and 1 - own is then the other one.
        const int own = rules::Index(mirror->SideOf(k_Users[seat]));
        EXPECT_EQ(mirror->Engine().State().m_Hand[own], m_Host->FullState().m_Hand[own]);
        // Only the sizes are compared for the other hand, since this seat's view is not expected
        // to tell which cards the opponent holds.
        EXPECT_EQ(mirror->Engine().State().m_Hand[1 - own].size(), m_Host->FullState().m_Hand[1 - own].size());
        std::array<std::byte, 256> record {};
        ASSERT_EQ(m_Sessions[seat]->AIState(k_Users[1 - seat], record), 1);
        EXPECT_EQ(engine::records::GamePlayerAIState::Read(record).isAIPlayer, 0) << "the opponent is a person";
    }
}

TEST_F(OnlineSession, ASelectionGoesOutAtTheNextUpdateAndTheNextListComesWithTheView)
{
    Resume();
    // Picks seat 0 when its bit is set and otherwise takes seat 1 to be the one deciding.
    const int seat = m_Host->DecisionSeats() & 1 ? 0 : 1;
    // The list has to be delivered by an Update before a selection counts, as
    // SelectionsWithoutAWaitingListAreIgnored shows.
    Update(seat);
    ASSERT_FALSE(g_Lists[k_Users[seat]].empty()) << "the deciding seat gets its list";
    EXPECT_TRUE(g_Lists[k_Users[1 - seat]].empty()) << "the other seat gets none";
    m_Sessions[seat]->Select(1, 0);
    EXPECT_TRUE(m_Sent.empty()) << "a selection is only recorded";
    // This also removes the empty entry that the lookup of the other seat has just created, so the
    // later check for an empty map means that no callback came.
    g_Lists.clear();
    Update(seat);
    ASSERT_EQ(m_Sent.size(), 1u);
    EXPECT_EQ(m_Sent[0], (std::array<int32_t, 4> { static_cast<int32_t>(k_GameId), seat, 1, 0 }));
    EXPECT_TRUE(m_Sessions[seat]->IsAwaitingServer());
    EXPECT_TRUE(g_Lists.empty()) << "no list while the server has the move";
    ServeMoves();
    EXPECT_FALSE(m_Sessions[seat]->IsAwaitingServer());
    EXPECT_FALSE(Update(1 - seat).empty()) << "the other seat gets the move's events";
}

TEST_F(OnlineSession, ForcedUpdateAnswersWithTheServersNextList)
{
    Resume();
    const int seat = m_Host->DecisionSeats() & 1 ? 0 : 1;
    Update(seat);
    const auto before = m_Host->FullState().m_Log.Revision();
    m_Sessions[seat]->Select(0, 0);
    g_Lists.clear();
    // Unlike Update, this goes through m_Await, which serves the move and delivers both views
    // before it returns. The session is therefore no longer waiting on the next lines.
    m_Sessions[seat]->ForceUpdate({ .m_Options = &OnOptions, .m_Save = nullptr });
    EXPECT_NE(m_Host->FullState().m_Log.Revision(), before) << "the move reached the server";
    EXPECT_FALSE(m_Sessions[seat]->IsAwaitingServer());
    const int next = m_Host->DecisionSeats() & 1 ? 0 : 1;
    // The move may pass the decision to the other seat, in which case no list is expected here.
    // Using count avoids creating an entry, as operator[] would.
    EXPECT_EQ(g_Lists.count(k_Users[seat]) == 1, next == seat) << "the list the move leads to, when it is the seat's";
}

TEST_F(OnlineSession, SelectionsWithoutAWaitingListAreIgnored)
{
    Resume();
    const int seat = m_Host->DecisionSeats() & 1 ? 0 : 1;
    // The host already wants a decision from this seat, but the session has not handed its list
    // out yet. The Update that follows delivers that list.
    m_Sessions[seat]->Select(0, 0);
    Update(seat);
    EXPECT_TRUE(m_Sent.empty()) << "before the list went out";
    const auto count = static_cast<int32_t>(g_Lists[k_Users[seat]].size());
    // Valid positions run from 0 to count - 1. With three options, the loop tries -1, 3 and 103.
    for (int32_t position : { -1, count, count + 100 }) {
        m_Sessions[seat]->Select(position, 0);
        Update(seat);
        EXPECT_TRUE(m_Sent.empty()) << "position " << position;
    }
    m_Sessions[1 - seat]->Select(0, 0);
    Update(1 - seat);
    EXPECT_TRUE(m_Sent.empty()) << "the seat without a decision";
    // From here the transport returns false, so the session must not go on waiting for an answer.
    m_bConnected = false;
    m_Sessions[seat]->Select(0, 0);
    Update(seat);
    EXPECT_FALSE(m_Sessions[seat]->IsAwaitingServer()) << "a move that cannot go out waits for nothing";
}

// Both seats play through their sessions until the end: every move is one the server takes, no
// commit is ever asked for, each mirror ends where the server's game ends, and the result comes
// again at every call.
TEST_F(OnlineSession, TwoSessionsPlayAGameToItsEnd)
{
    Resume();
    // A fixed seed makes a failing game play out the same way again.
    std::mt19937 random(5);
    std::array<int, 2> gameOvers {};
    // Each seat must report the end at least twice, which shows that the result is repeated. The
    // step limit only keeps a stuck game from running on; the check after the loop then fails.
    for (int step = 0; step < 20000 && !(gameOvers[0] > 1 && gameOvers[1] > 1); ++step) {
        for (int seat = 0; seat < 2; ++seat) {
            for (EventType type : Update(seat)) {
                EXPECT_NE(type, EventType::CommitPlayerDecision);
                gameOvers[seat] += type == EventType::GameOver ? 1 : 0;
            }
            auto& list = g_Lists[k_Users[seat]];
            if (!list.empty()) {
                m_Sessions[seat]->Select(static_cast<int32_t>(random() % list.size()), 0);
                // A list is answered once. The next selection has to wait until a new list is
                // delivered.
                list.clear();
            }
        }
        ServeMoves();
    }
    ASSERT_TRUE(m_Host->IsOver());
    EXPECT_FALSE(m_bRefused) << "every move was one the server took";
    EXPECT_GT(gameOvers[0], 1);
    EXPECT_GT(gameOvers[1], 1);
    for (int seat = 0; seat < 2; ++seat) {
        const rules::GameState& mirror = m_Sessions[seat]->Mirror()->Engine().State();
        EXPECT_EQ(mirror.m_VP, m_Host->FullState().m_VP);
        EXPECT_EQ(mirror.m_Turn, m_Host->FullState().m_Turn);
        EXPECT_EQ(mirror.m_Winner, m_Host->FullState().m_Winner);
        EXPECT_EQ(mirror.m_GameOverType, m_Host->FullState().m_GameOverType);
    }
}

TEST_F(OnlineSession, AForfeitShowsInThePlayerRecords)
{
    Resume();
    m_Host->Forfeit(1);
    // ServeMoves pushes views only after a move, and a forfeit is none, so they are delivered by
    // hand.
    for (int seat = 0; seat < 2; ++seat)
        m_Sessions[seat]->Receive(View(seat), false);
    std::array<std::byte, 256> record {};
    for (int seat = 0; seat < 2; ++seat) {
        // Both records are read through seat 0's session, covering the local player as well as the
        // opponent.
        ASSERT_EQ(m_Sessions[0]->PlayerInfo(k_Users[seat], record), 1);
        const auto info = engine::records::GamePlayerInfo::Read(record);
        EXPECT_EQ(info.forfeit, seat == 1 ? 1u : 0u);
        EXPECT_EQ(info.displayName, seat == 0 ? "ann" : "bob");
    }
    // The first call drains the load and whatever else is pending, so the second shows the
    // repeated result alone.
    Update(0);
    EXPECT_EQ(Update(0), std::vector { EventType::GameOver }) << "a finished game repeats its result";
}

TEST_F(OnlineSession, TheRunningClockCountsDownBetweenViews)
{
    auto view = View(0);
    view.m_Timers = { { .userID = 101, .timerHours = 1, .timerMinutes = 0, .timerSeconds = 10, .timerIsActive = 1 },
                      { .userID = 202, .timerHours = 30, .timerMinutes = 2, .timerSeconds = 3, .timerIsActive = 0 } };
    // The same instant is given as the time of receipt and as the base of each query, so the test
    // does not depend on real time passing.
    const auto at = Clock::now();
    m_Sessions[0]->Receive(view, true, at);
    struct Case
    {
        int32_t m_Player;
        std::chrono::seconds m_Later;
        int m_Filled;
        uint16_t m_Hours, m_Minutes, m_Seconds;
    };
    // The running clock starts at 1:00:10: after 5 seconds it reads 1:00:05, after 11 seconds
    // 0:59:59, and after two hours it stops at zero. The inactive clock stays at 30:02:03. Player
    // 303 is not in the view, so no record is filled.
    for (const Case& c :
         { Case { 101, std::chrono::seconds(5), 1, 1, 0, 5 }, Case { 101, std::chrono::seconds(11), 1, 0, 59, 59 },
           Case { 101, std::chrono::hours(2), 1, 0, 0, 0 }, Case { 202, std::chrono::hours(2), 1, 30, 2, 3 },
           Case { 303, std::chrono::seconds(0), 0, 0, 0, 0 } }) {
        // Zeroed anew for each case, so a player without a clock reads back as zeros and not as
        // the previous case's time.
        std::array<std::byte, 256> record {};
        EXPECT_EQ(m_Sessions[0]->PlayerTimer(c.m_Player, record, at + c.m_Later), c.m_Filled);
        const auto timer = engine::records::GamePlayerTimer::Read(record);
        EXPECT_EQ(timer.timerHours, c.m_Hours) << c.m_Player << " after " << c.m_Later.count();
        EXPECT_EQ(timer.timerMinutes, c.m_Minutes);
        EXPECT_EQ(timer.timerSeconds, c.m_Seconds);
    }
}

TEST_F(OnlineSession, AViewOfAnotherGameOrOfNoSoundGameIsDropped)
{
    auto other = View(0);
    other.m_GameId = k_GameId + 1;
    m_Sessions[0]->Receive(other, true);
    EXPECT_EQ(m_Sessions[0]->Mirror(), nullptr);
    auto broken = View(0);
    // Half of the view's bytes cannot make up a game, though the game id is right. The session
    // must stay without a mirror, not keep a partial one.
    broken.m_View.resize(broken.m_View.size() / 2);
    m_Sessions[0]->Receive(broken, true);
    EXPECT_EQ(m_Sessions[0]->Mirror(), nullptr);
    EXPECT_TRUE(Update(0).empty()) << "the game has not loaded";
}

}
}
