/*
 * Runs sessions between computer players and watches them from outside, as a front end would.
 * Update is called over and over while a worker searches, and the tests read the thinking state
 * and percentage between calls. One test splits the calls into separate decisions by comparing
 * game states and checks how each one progressed. The other only asks that a whole game reaches
 * its end.
 */
#include "kelvorlib/api/GameSession.h"

#include "tests/kelvorlib/api/ApiTestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvorlib::api::test {

namespace {

using Level = Seat::AIDifficultyLevel;

// Both seats are computers, so the game goes on through Update alone. The search settings are put
// in before the first Update.
std::unique_ptr<GameSession> ComputerGame(Level first, Level second, uint32_t seed)
{
    std::array<Seat, 2> seats;
    seats[0] = {
        .m_PlayerId = 123, .m_Type = Seat::PlayerType::PlayerType_AI, .m_Level = first, .m_Name = "A", .m_Avatars = {}
    };
    seats[1] = {
        .m_PlayerId = 456, .m_Type = Seat::PlayerType::PlayerType_AI, .m_Level = second, .m_Name = "B", .m_Avatars = {}
    };
    std::unique_ptr<GameSession> session
        = GameSession::Start(Database(), engine::records::GameParameters {}, seats, seed);
    session->SetSearch(1, 15, 60'000);
    return session;
}

// What the front end saw of one searched decision, call by call.
struct Decision
{
    std::vector<float> m_Percentages;
    bool m_ReturnedWhileThinking { false };
};

}

// The medium and hard computers think on a worker thread: UpdateGame returns while the search
// runs, the thinking record climbs to 100 and the choice lands on a later call.
TEST(ComputerThinkingTest, TheSearchRunsBetweenCallsAndItsChoiceArrivesLater)
{
    for (const Level level : { Level::AIDifficultyLevel_Hard, Level::AIDifficultyLevel_Medium }) {
        std::unique_ptr<GameSession> session = ComputerGame(level, level, 9);
        std::vector<std::byte> buffer(16384);
        const GameSession::Callbacks callbacks;
        std::vector<Decision> decisions;
        bool thinking = false;
        rules::GameState before;
        for (int call = 0; call < 100'000 && decisions.size() < 6; ++call) {
            session->Update(buffer, callbacks);
            const int32_t decider = session->Engine().DecidingPlayerId();
            // Decisions that need no search are left out, because they have no climb in percentage
            // to observe.
            const bool now = session->IsThinking(decider) && ai::HardOpponent::NeedsSearch(session->Engine());
            // An unchanged state means the choice has not landed yet, so the search seen on the
            // last call must still be on.
            if (thinking && session->Engine().State() == before) {
                ASSERT_TRUE(now) << "a search stopped without choosing";
            }
            // Two searches can follow each other with thinking true on both calls. The changed
            // state tells them apart; without it their percentages would run into one list and the
            // fall back from 100 would break the sorted check.
            if (now && !(thinking && session->Engine().State() == before)) {
                decisions.emplace_back();
                before = session->Engine().State();
            }
            thinking = now;
            if (!now)
                continue;
            Decision& decision = decisions.back();
            decision.m_Percentages.push_back(session->ThinkingPercentage(decider));
            // One reading under 100 is enough: it shows that Update came back before the search
            // was done.
            decision.m_ReturnedWhileThinking |= decision.m_Percentages.back() < 100.0f;
            // The second reading comes after a pause with no Update in between, so it can catch
            // progress that the worker made by itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            decision.m_Percentages.push_back(session->ThinkingPercentage(decider));
        }
        // The loop ends as soon as a sixth decision begins, so five complete ones remain after the
        // last is dropped.
        ASSERT_EQ(decisions.size(), 6u);
        // The last decision may still be thinking; the others ended with a choice.
        decisions.pop_back();
        for (const Decision& decision : decisions) {
            EXPECT_TRUE(decision.m_ReturnedWhileThinking);
            EXPECT_LT(decision.m_Percentages.front(), 100.0f);
            EXPECT_TRUE(std::is_sorted(decision.m_Percentages.begin(), decision.m_Percentages.end()));
            EXPECT_EQ(decision.m_Percentages.back(), 100.0f);
        }
    }
}

TEST(ComputerThinkingTest, AHardGameRunsToItsEnd)
{
    std::unique_ptr<GameSession> session
        = ComputerGame(Level::AIDifficultyLevel_Hard, Level::AIDifficultyLevel_Easy, 12);
    // Replaces the settings made in ComputerGame, before any Update has run.
    session->SetSearch(2, 1, 60'000);
    std::vector<std::byte> buffer(16384);
    // The cap turns a game that never ends into a failed check below instead of an endless loop.
    for (int call = 0; call < 200'000 && !session->Engine().State().m_GameOver; ++call) {
        session->Update(buffer, {});
        // Player 123 is the hard seat. The pause gives its search time to run; otherwise the loop
        // could use up its calls while waiting.
        if (session->IsThinking(123))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(session->Engine().State().m_GameOver);
}

}
