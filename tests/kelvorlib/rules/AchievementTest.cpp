/*
 * Checks which achievements the rules engine reports, to whom and with what amount, for a handful
 * of card plays. Each test arranges a position, plays a card or runs its event, then compares the
 * whole list of reports, so a surplus report fails as much as a lacking one. The engine hands its
 * events out once, so leftovers from the setup have to be drained before the play under test.
 * Victory points are signed: negative favours the USSR, positive the US.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"

#include <string>
#include <vector>

namespace kelvorlib::rules::test {

namespace {

// OPEC's countries and Alliance For Progress' battlegrounds.
const std::vector<int> k_OpecCountries { 25, 30, 24, 33, 29, 32, 86 };
// The order matters, because Control takes countries from the front: 6 of these leaves out the
// last, 86.
const std::vector<int> k_AllianceCountries { 67, 72, 74, 80, 81, 85, 86 };

// One achievement report in comparable form. The defaulted equality lets EXPECT_EQ match whole
// vectors, order included.
struct Reported
{
    EAchievement m_Id;
    // Taken from the event's recipient, not from its numbered fields.
    EPlayer m_For;
    int32_t m_Amount;

    bool operator==(const Reported&) const = default;
};

// The achievement events the engine emitted since it last handed its events out.
std::vector<Reported> Achievements(Engine& engine)
{
    std::vector<Reported> reported;
    // This drains the whole stream, other event types included, so a second call sees nothing that
    // came before the first.
    for (const GameEvent& event : engine.TakeEvents())
        if (event.m_Type == EGameEvent::Achievement) {
            // An achievement carries two fields, its id and then its amount, and both are read
            // below.
            EXPECT_EQ(event.m_FieldCount, 2);
            reported.push_back({ static_cast<EAchievement>(event.m_Fields[0]), event.m_Recipient, event.m_Fields[1] });
        }
    return reported;
}

}

class AchievementTest : public RulesFixture
{
protected:
    // The side controls the first `controlled` of the countries (4 influence against none).
    static void Control(GameState& state, const std::vector<int>& countries, int controlled, EPlayer side)
    {
        // SetInfluence takes the USSR's amount before the US's. `controlled` must not exceed the
        // size of the list, as the index is not checked.
        for (int i = 0; i < controlled; ++i)
            SetInfluence(state, countries[i], side == EPlayer::USSR ? 4 : 0, side == EPlayer::US ? 4 : 0);
    }

    // The US's card choice of its first round, with the position changed as `position` says.
    Engine AtUsRound(const std::function<void(GameState&)>& position)
    {
        Engine engine = AtFirstRound();
        AnswerFirstUntil(engine, [](const Engine& e) {
            return e.DecidingSide() == EPlayer::US && e.Pending()->m_Prompt == EPrompt::PlayCard;
        });
        // The change comes after the engine has reached the US's decision, so the answers given on
        // the way there cannot disturb it. The TakeEvents that follows throws away the reports of
        // the setup.
        Rearrange(engine, position);
        engine.TakeEvents();
        return engine;
    }

    // The US's earlier plays of The Voice of America, one per turn from turn 1, in a game now in turn `turn`.
    static void EarlierVoicePlays(GameState& state, int plays, int turn)
    {
        state.m_Turn = turn;
        // Turn t is used directly as the index, and one card is added behind those already
        // recorded there. With 3 plays in turn 4, turns 1 to 3 get a card each and turn 4 is left
        // for the play under test, so `plays` should stay below `turn`.
        for (int t = 1; t <= plays; ++t) {
            TurnPlayedCards& played = state.m_PlayedCards[t];
            played.m_Cards[Index(EPlayer::US)][played.m_Count[Index(EPlayer::US)]++]
                = static_cast<int16_t>(InstanceId(k_VoiceOfAmerica));
        }
    }
};

// The threshold is a minimum: OPEC reports at 6 and at 7 VP with the same amount of 1, but not at
// 5. Alliance For Progress needs 7, so 6 gives an empty list.
TEST_F(AchievementTest, VictoryPointEventsCountWhenTheyGiveEnough)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        EPlayer m_Side;
        const std::vector<int>* m_Countries;
        int m_Controlled;
        std::vector<Reported> m_Expected;
    };
    const std::vector<Case> cases {
        { "OPEC, 6 VP",
          k_Opec,
          EPlayer::USSR,
          &k_OpecCountries,
          6,
          { { EAchievement::Gain6VPFromOPEC, EPlayer::USSR, 1 } } },
        { "OPEC, 7 VP",
          k_Opec,
          EPlayer::USSR,
          &k_OpecCountries,
          7,
          { { EAchievement::Gain6VPFromOPEC, EPlayer::USSR, 1 } } },
        { "OPEC, 5 VP", k_Opec, EPlayer::USSR, &k_OpecCountries, 5, {} },
        { "Alliance, 7 VP",
          k_AllianceForProgress,
          EPlayer::US,
          &k_AllianceCountries,
          7,
          { { EAchievement::Gain7VPFromAllianceForProgress, EPlayer::US, 1 } } },
        { "Alliance, 6 VP", k_AllianceForProgress, EPlayer::US, &k_AllianceCountries, 6, {} },
    };
    for (const Case& c : cases) {
        Engine engine = Event(c.m_Card, c.m_Side,
                              [&](GameState& state) { Control(state, *c.m_Countries, c.m_Controlled, c.m_Side); });
        // Each controlled country is worth 1 VP, so the count doubles as the expected score. The
        // absolute value covers both sides, since OPEC's points for the USSR are negative.
        EXPECT_EQ(std::abs(engine.State().m_VP), c.m_Controlled) << c.m_Name;
        EXPECT_EQ(Achievements(engine), c.m_Expected) << c.m_Name;
    }
}

// Arms Race has to give the full 3 VP and also to arrive through Missile Envy. The second case
// fails the first condition with 1 VP, and the third fails the other because the US plays the card
// itself.
TEST_F(AchievementTest, ArmsRaceCountsForThreeVPOnlyWhenMissileEnvyTookIt)
{
    struct Case
    {
        const char* m_Name;
        int m_Card;
        int m_UsMilOps;
        int m_ExpectedVP;
        std::vector<Reported> m_Expected;
    };
    const std::vector<Case> cases {
        { "taken, 3 VP",
          k_MissileEnvy,
          3,
          3,
          { { EAchievement::Gain3VPFromArmsRaceForcedMissileEnvy, EPlayer::US, 1 } } },
        { "taken, 1 VP", k_MissileEnvy, 2, 1, {} },
        { "played, 3 VP", k_ArmsRace, 3, 3, {} },
    };
    for (const Case& c : cases) {
        // DEFCON 3: three military operations meet the requirement; the USSR has none.
        Engine engine = Event(c.m_Card, EPlayer::US, [&](GameState& state) {
            state.m_Defcon = 3;
            // The USSR comes first. With 3 operations against 0 at DEFCON 3 the US gets 3 VP; with
            // 2 it is still ahead but misses the requirement and gets 1.
            state.m_MilOps = { 0, c.m_UsMilOps };
            Hand(state, EPlayer::USSR, { k_ArmsRace, k_Fidel });
        });
        EXPECT_EQ(engine.State().m_VP, c.m_ExpectedVP) << c.m_Name;
        EXPECT_EQ(Achievements(engine), c.m_Expected) << c.m_Name;
    }
}

// The 3 VP of We Will Bury You arrive with the US's next play, not with the event itself, so the
// test goes on to that play before it looks at score and reports.
TEST_F(AchievementTest, WeWillBuryYouCountsWhileU2IncidentIsInPlay)
{
    struct Case
    {
        const char* m_Name;
        bool m_U2InPlay;
        bool m_UsPlaysIntervention;
        int m_ExpectedVP;
        std::vector<Reported> m_Expected;
    };
    const std::vector<Case> cases {
        { "U2 in play",
          true,
          false,
          -3,
          { { EAchievement::Gain3VPFromWeWillBuryYouWhileU2InPlay, EPlayer::USSR, 1 } } },
        { "no U2", false, false, -3, {} },
        // UN Intervention cancels the 3 VP; U2 Incident gives its own 1.
        { "cancelled", true, true, -1, {} },
    };
    for (const Case& c : cases) {
        Engine engine = Event(k_WeWillBuryYou, EPlayer::USSR, [&](GameState& state) {
            if (c.m_U2InPlay)
                state.m_InPlay.push_back({ k_U2Incident, EPlayer::USSR, true });
            Hand(state, EPlayer::US, { k_UNIntervention, k_DuckAndCover, k_SocialistGovernments });
        });
        engine.TakeEvents();
        AnswerFirstUntil(engine, [](const Engine& e) {
            return e.DecidingSide() == EPlayer::US && e.Pending()->m_Prompt == EPrompt::PlayCard;
        });
        // Measuring from here leaves the score change of the US's play alone: -3 normally, or -1
        // when UN Intervention stops the 3 VP and U2 Incident gives the USSR its 1.
        const int vpBefore = engine.State().m_VP;
        if (c.m_UsPlaysIntervention) {
            Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_UNIntervention));
            Choose(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_UNIntervention));
            // UN Intervention needs a second card, an opponent's event whose operations are used
            // instead; Socialist Governments is in the hand for this.
            Choose(engine, SelectionHint::PLAY_EVENT_CARD_INTERVENTION, InstanceId(k_SocialistGovernments));
        } else {
            // Any use of a card other than UN Intervention would do to let the 3 VP through. No
            // influence has been placed yet when the score is read.
            Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_DuckAndCover));
            Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_DuckAndCover));
        }
        EXPECT_EQ(engine.State().m_VP - vpBefore, c.m_ExpectedVP) << c.m_Name;
        // The card leaves play in both branches, whether its points were given or cancelled.
        EXPECT_FALSE(engine.State().IsInPlay(k_WeWillBuryYou)) << c.m_Name;
        EXPECT_EQ(Achievements(engine), c.m_Expected) << c.m_Name;
    }
}

// The third play is reported once, so a fourth stays silent. The other achievement needs turn 10
// and round 8 together, and the last two cases each miss one of them. The card is used for
// operations throughout, so a play counts without its event.
TEST_F(AchievementTest, TheVoiceOfAmericaCountsTheUsOwnPlays)
{
    struct Case
    {
        const char* m_Name;
        int m_EarlierPlays;
        int m_Turn;
        int m_Round;
        std::vector<Reported> m_Expected;
    };
    const std::vector<Case> cases {
        { "third play", 2, 4, 1, { { EAchievement::PlayVoiceOfAmerica3TimesInOneGame, EPlayer::US, 1 } } },
        { "second play", 1, 4, 1, {} },
        { "fourth play", 3, 4, 1, {} },
        { "turn 10, round 8", 0, 10, 8, { { EAchievement::PlayVoiceOfAmericaAtTurn10AR8, EPlayer::US, 1 } } },
        { "turn 10, round 7", 0, 10, 7, {} },
        { "turn 9, round 8", 0, 9, 8, {} },
    };
    for (const Case& c : cases) {
        Engine engine = AtUsRound([&](GameState& state) {
            EarlierVoicePlays(state, c.m_EarlierPlays, c.m_Turn);
            state.m_ActionRound = c.m_Round;
            Hand(state, EPlayer::US, { k_VoiceOfAmerica, k_DuckAndCover });
        });
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_VoiceOfAmerica));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_VoiceOfAmerica));
        // The report is due as soon as the use is chosen, before any influence is placed.
        EXPECT_EQ(Achievements(engine), c.m_Expected) << c.m_Name;
    }
}

TEST_F(AchievementTest, TheVoiceOfAmericaHandedOverByMissileEnvyIsNoPlayOfTheUs)
{
    // Three plays before, so that counting this one too would report the third play again; the
    // US receives the card through its Missile Envy and uses its event.
    Engine engine = AtUsRound([&](GameState& state) {
        EarlierVoicePlays(state, 3, 4);
        Hand(state, EPlayer::US, { k_MissileEnvy, k_DuckAndCover });
        Hand(state, EPlayer::USSR, { k_VoiceOfAmerica, k_Blockade });
        // Two USSR points give the event of The Voice of America something to remove.
        SetInfluence(state, 30, 2, 0);
    });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_MissileEnvy));
    Choose(engine, SelectionHint::SELECT_PLAY_EVENT, InstanceId(k_MissileEnvy));
    // Missile Envy changes hands in return for the card it took.
    EXPECT_TRUE(Contains(engine.State().m_Hand[Index(EPlayer::USSR)], k_MissileEnvy));
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // The pending decision belongs to The Voice of America, which proves its event is under way
    // when the empty report list is read.
    EXPECT_EQ(engine.Pending()->m_Card, k_VoiceOfAmerica);
    EXPECT_TRUE(Achievements(engine).empty());
}

TEST_F(AchievementTest, AnEngineWithoutEventsReportsNothing)
{
    // The computer opponent's trial copies run events without a stream.
    Engine engine = AtFirstRound();
    engine.SetEventsEnabled(false);
    Rearrange(engine, [](GameState& state) {
        ClearPosition(state);
        TakeCard(state, k_Opec);
        // The card is taken, marked as resolving and given its event task by hand, which stands in
        // for playing it.
        state.m_Resolving.push_back(k_Opec);
        for (int country : k_OpecCountries)
            SetInfluence(state, country, 4, 0);
        state.m_Tasks.push_back(CardEvents::MakeEvent(k_Opec, EPlayer::USSR));
    });
    // The score shows that the event really ran. The same 7 VP earn a report in the first test, so
    // the silence below comes from the disabled events alone.
    EXPECT_EQ(engine.State().m_VP, -7);
    EXPECT_TRUE(engine.TakeEvents().empty());
}

}
