/*
 * Checks which feats leave a game session as achievement events. A position in which both feats
 * are one card play away is built once, written as a save and resumed as a session with the seats
 * each case wants. The test then answers two decisions, the card and its use, and drains the
 * session's event batches after each. The feat must show only after the second answer, and only if
 * the side that earned it is played at this device.
 */
#include "kelvorlib/api/GameSession.h"

#include "engine/records/GameEvent.h"
#include "engine/records/GameEventReader.h"
#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/api/WorldBlob.h"
#include "kelvorlib/rules/RulesIds.h"
#include "tests/kelvorlib/api/ApiTestGames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvorlib::api::test {

namespace {

using engine::records::GameEvent::AchievementData;
using engine::records::GameEvent::EventType;
using rules::EPlayer;
using rules::SelectionHint;

// Country 86 stands last in both lists. FeatPosition uses just the first six here and all seven of
// the other list, so 86 goes to the US.
const std::vector<int> k_OpecCountries { 25, 30, 24, 33, 29, 32, 86 };
const std::vector<int> k_AllianceCountries { 67, 72, 74, 80, 81, 85, 86 };

void IgnoreOptions(int32_t, const char*, int32_t, const void*)
{ }

// The USSR to choose its first card of turn 8 holding OPEC and Alliance For Progress, with six of
// OPEC's countries its own and every battleground of Alliance For Progress the US's.
rules::GameState FeatPosition()
{
    rules::Engine engine = AtFirstRound(7);
    // The order matters: InLateWar and ClearInPlay first put the cards into ordinary piles, and
    // only then are the two wanted cards taken out and the hand changed.
    Rearrange(engine, [](rules::GameState& state) {
        InLateWar(state);
        ClearInPlay(state);
        for (auto& influence : state.m_Influence)
            influence = { 0, 0 };
        // Influence is written as USSR first, US second. Six countries held by the USSR are what
        // make the -6 points expected of OPEC below.
        for (int i = 0; i < 6; ++i)
            state.m_Influence[k_OpecCountries[i]] = { 4, 0 };
        for (int country : k_AllianceCountries)
            state.m_Influence[country] = { 0, 4 };
        std::vector<int16_t>& hand = state.m_Hand[rules::Index(EPlayer::USSR)];
        for (int i = 0; i < 2; ++i) {
            const int card = i == 0 ? rules::k_Opec : rules::k_AllianceForProgress;
            // TakeCard erases the card from every pile, this hand included, so it must run before
            // the card is written to hand[i]; the other way round it would remove the card just
            // placed.
            TakeCard(state, card);
            // The card that gives up its slot goes to the deck, so it is not lost from the game.
            state.m_Deck.push_back(hand[i]);
            hand[i] = static_cast<int16_t>(card);
        }
    });
    // Rearrange makes the engine post its decision again; this confirms that it is still the
    // choice of a card.
    EXPECT_EQ(engine.Pending()->m_Prompt, rules::EPrompt::PlayCard);
    return engine.State();
}

std::unique_ptr<GameSession> SessionOf(const rules::GameState& state, bool ussrComputer, bool usComputer)
{
    SessionSerializer::Contents contents;
    contents.m_State = state;
    for (int seat = 0; seat < 2; ++seat) {
        const int32_t player = state.m_SeatPlayerId[seat];
        // Seats and sides are numbered separately, so the seat's player id is matched with the
        // USSR's to find which flag applies.
        const bool computer = player == state.m_SidePlayerId[rules::Index(EPlayer::USSR)] ? ussrComputer : usComputer;
        contents.m_Seats[seat]
            = { .m_PlayerId = player,
                .m_Type = computer ? Seat::PlayerType::PlayerType_AI : Seat::PlayerType::PlayerType_Local,
                .m_Name = "Player" };
    }
    std::string error;
    // The state goes through the save format and back, so the session starts as one loaded from a
    // save does.
    std::unique_ptr<GameSession> session = GameSession::Resume(
        Database(), WorldBlob::Wrap(SessionSerializer::Write(contents)), WorldBlob::k_Version, error);
    EXPECT_NE(session, nullptr) << error;
    return session;
}

// The achievement records of the batches UpdateGame hands out.
std::vector<AchievementData> Pump(GameSession& session)
{
    std::vector<std::byte> buffer(16384);
    const GameSession::Callbacks callbacks { .m_Options = &IgnoreOptions, .m_Save = nullptr };
    std::vector<AchievementData> found;
    // Each call gets the same buffer, so its records are read out before the next call.
    for (int call = 0; call < 3; ++call) {
        const int32_t count = session.Update(buffer, callbacks);
        engine::records::GameEventReader reader(buffer, count);
        while (const auto event = reader.Next())
            if (event->type == EventType::Achievement)
                found.push_back(engine::records::GameEventReader::As<AchievementData>(*event));
    }
    return found;
}

void Answer(GameSession& session, SelectionHint hint, int id)
{
    // Select takes a position in the option list, not a card id, so the option is looked up by
    // hint and id first. A failed assertion leaves only this helper, not the test that called it.
    const int position = session.Engine().Pending()->Find(hint, id);
    ASSERT_GE(position, 0);
    session.Select(position, 0);
}

}

// A feat reaches the front end as its achievement event only when its player sits at this device.
TEST(AchievementEventTest, FeatsGoOutForThePlayersAtThisDevice)
{
    struct Case
    {
        const char* m_Name;
        bool m_UsComputer;
        int m_Card;
        SelectionHint m_Use;
        // The change in the score, which counts up for the US and down for the USSR.
        int m_VP;
        std::vector<AchievementData> m_Expected;
    };
    // The USSR plays both cards. OPEC is its own event and scores for itself; Alliance is the
    // opponent's event, so the 7 points and the feat are the US's, and whether the US seat is a
    // computer decides if the event goes out.
    const std::vector<Case> cases {
        { "own OPEC",
          true,
          rules::k_Opec,
          SelectionHint::SELECT_PLAY_EVENT,
          -6,
          { { .achievementID = static_cast<int32_t>(rules::EAchievement::Gain6VPFromOPEC), .data = 1 } } },
        { "the computer's Alliance",
          true,
          rules::k_AllianceForProgress,
          SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT,
          7,
          {} },
        { "hotseat Alliance",
          false,
          rules::k_AllianceForProgress,
          SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT,
          7,
          { { .achievementID = static_cast<int32_t>(rules::EAchievement::Gain7VPFromAllianceForProgress),
              .data = 1 } } },
    };
    const rules::GameState position = FeatPosition();
    for (const Case& c : cases) {
        std::unique_ptr<GameSession> session = SessionOf(position, false, c.m_UsComputer);
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(Pump(*session).empty()) << c.m_Name;
        Answer(*session, SelectionHint::PLAY_EVENT_CARD, c.m_Card + rules::k_CardInstanceOffset);
        EXPECT_TRUE(Pump(*session).empty()) << c.m_Name;
        Answer(*session, c.m_Use, c.m_Card + rules::k_CardInstanceOffset);
        EXPECT_EQ(Pump(*session), c.m_Expected) << c.m_Name;
        // The score moves in the computer's case as well, which shows that the feat happened and
        // only its event was held back.
        EXPECT_EQ(session->Engine().State().m_VP - position.m_VP, c.m_VP) << c.m_Name;
    }
}

}
