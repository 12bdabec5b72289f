#include "kelvorlib/api/GameSession.h"
#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/api/WorldBlob.h"

#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvorlib::api::test {

namespace {

// A game the computer has played on both sides for a number of decisions, as the session saves
// it. The turn log is left out: it is text for the screen that the rules never read, and without
// it the damage below lands on the fields the engine runs on.
SessionSerializer::Contents PlayedContents(uint64_t seed, int decisions)
{
    rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_PlayerIds = { 11, 22 };
    const rules::Engine engine = PlayedByComputer(setup, decisions);
    SessionSerializer::Contents contents;
    contents.m_Seats[0] = { .m_PlayerId = 11, .m_Name = "First" };
    contents.m_Seats[1] = { .m_PlayerId = 22, .m_Type = Seat::PlayerType::PlayerType_AI, .m_Name = "Second" };
    contents.m_State = engine.State();
    contents.m_State.m_Log = rules::TurnLog {};
    return contents;
}

std::unique_ptr<GameSession> ResumeFrom(const std::vector<std::byte>& payload, std::string& error)
{
    return GameSession::Resume(Database(), WorldBlob::Wrap(payload), WorldBlob::k_Version, error);
}

// Plays a resumed game on with uniformly random answers (a bid for the US side when one is
// asked), committing the local seat's moves; false when it stalls.
bool PlaysOn(rules::Engine engine, rules::Random& chooser, int maxSelections)
{
    for (int i = 0; i < maxSelections && !engine.State().m_GameOver; ++i) {
        if (engine.AwaitingCommit())
            engine.Commit();
        const rules::Decision* decision = engine.Pending();
        if (decision == nullptr || decision->m_Options.empty())
            return false;
        const auto position = static_cast<int>(chooser.Below(static_cast<uint32_t>(decision->m_Options.size())));
        const bool bid = decision->m_Options[position].m_Hint == rules::SelectionHint::SELECT_BIDFORSIDES;
        if (!engine.Select(position, bid ? 1 + chooser.Below(5) : 0))
            return false;
    }
    return true;
}

}

// Blobs whose container is sound (the checksum is made for the damaged payload) reach the
// state check; each is refused with a reason or is a game that plays on. A crash or a sanitizer
// report fails the program.
TEST(ResumeFuzzTest, DamagedPayloadsWithGoodChecksumsAreRefusedOrPlayOn)
{
    int refused = 0;
    int resumed = 0;
    rules::Random random(20261227);
    for (const auto& [seed, decisions] : { std::pair { 1u, 20 }, std::pair { 2u, 90 }, std::pair { 3u, 160 } }) {
        const std::vector<std::byte> payload = SessionSerializer::Write(PlayedContents(seed, decisions));
        std::string error;
        ASSERT_NE(ResumeFrom(payload, error), nullptr) << error;
        for (int round = 0; round < 400; ++round) {
            std::vector<std::byte> damaged = payload;
            const int flips = 1 + static_cast<int>(random.Below(3));
            // Half the damage flips bits, half writes a small value that most fields accept.
            for (int i = 0; i < flips; ++i) {
                std::byte& target = damaged[random.Below(static_cast<uint32_t>(damaged.size()))];
                target = random.Below(2) == 0 ? target ^ std::byte(1 + random.Below(255)) : std::byte(random.Below(3));
            }
            error.clear();
            const std::unique_ptr<GameSession> session = ResumeFrom(damaged, error);
            if (session == nullptr) {
                EXPECT_FALSE(error.empty());
                ++refused;
                continue;
            }
            ++resumed;
            EXPECT_TRUE(PlaysOn(session->Engine(), random, 400)) << "seed " << seed << " round " << round;
        }
    }
    // Both outcomes occur: the damage is neither all caught by the container nor all harmless.
    EXPECT_GT(refused, 100);
    EXPECT_GT(resumed, 100);
}

// Crafted values inside a sound container that would have the engine index out of bounds or
// call a card procedure that does not exist.
TEST(ResumeFuzzTest, CraftedTaskStacksAreRefused)
{
    const SessionSerializer::Contents sound = PlayedContents(4, 30);
    ASSERT_FALSE(sound.m_State.m_Tasks.empty());
    const std::vector<std::pair<const char*, std::function<void(rules::GameState&)>>> cases {
        { "round of no side", [](rules::GameState& s) { s.m_Tasks.back().m_Side = rules::EPlayer::NONE; } },
        { "event of a card without one",
          [](rules::GameState& s) {
              s.m_Tasks.insert(s.m_Tasks.begin() + 1, rules::Task(rules::ETask::Event, rules::EPlayer::US, 112));
          } },
        { "option of country 120",
          [](rules::GameState& s) {
              s.m_Pending.m_Options.front() = { rules::SelectionHint::PLACE_INFLUENCE_COUNTRY, 120 };
          } },
        { "headline of side 2",
          [](rules::GameState& s) {
              rules::Task headline(rules::ETask::Headline);
              headline.m_Step = 2;
              headline.FirstSide() = 2;
              s.m_Tasks.insert(s.m_Tasks.begin() + 1, headline);
          } },
    };
    for (const auto& [name, damage] : cases) {
        SessionSerializer::Contents contents = sound;
        damage(contents.m_State);
        std::string error;
        EXPECT_EQ(ResumeFrom(SessionSerializer::Write(contents), error), nullptr) << name;
        EXPECT_NE(error.find("saved game refused"), std::string::npos) << name << ": " << error;
    }
}

}
