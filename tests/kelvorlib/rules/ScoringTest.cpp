/*
 * Checks region scoring, final scoring and a scoring card played from the hand. Most positions
 * come from a list of controlled countries that Position turns into influence, after which Scoring
 * is called directly without a running game. The table tests compare each side's level and points
 * separately, while the final scoring and card tests look at the net change of the VP track, where
 * USSR points count as negative. The last test goes through the engine to cover the path from the
 * player's choice to the discard pile and the reported event.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/rules/Scoring.h"

namespace kelvorlib::rules::test {

namespace {

// One row entry of a position: this side gets just enough influence in the country to control it.
struct Controlled
{
    int m_Country;
    EPlayer m_Side;
};

// Levels run from 0 for nothing through 1 for presence and 2 for domination to 3 for control. The
// points are each side's own total before the two are set against each other.
struct ScoreCase
{
    const char* m_Name;
    ERegion m_Region;
    std::vector<Controlled> m_Control;
    int m_USSRLevel, m_USSRVP;
    int m_USLevel, m_USVP;
    // Defaults to nobody, so that just the row for control of Europe has to name a winner.
    EPlayer m_WinsGame { EPlayer::NONE };
};

constexpr EPlayer R = EPlayer::USSR;
constexpr EPlayer A = EPlayer::US;

}

class ScoringTest : public RulesFixture
{
protected:
    // A state in which exactly the listed countries are controlled, each by the bare minimum.
    GameState Position(const std::vector<Controlled>& control)
    {
        GameState state;
        // With the opponent at zero, influence equal to the country's stability is the smallest
        // amount that gives control.
        for (const Controlled& entry : control)
            state.m_Influence[entry.m_Country][Index(entry.m_Side)]
                = static_cast<int16_t>(Db().Countries[entry.m_Country].Stability);
        return state;
    }
};

TEST_F(ScoringTest, RegionsScoreByTheirTables)
{
    // Expected points are the level's value plus 1 per battleground and 1 per controlled country
    // next to the enemy superpower. For the US in 7 and 17 that is 7 for domination, 1 for
    // battleground 17 and 2 because both border the USSR, 10 in all. Southeast Asia has no levels:
    // 39 counts 2 and 40 counts 1, so the USSR gets 3 at level 0.
    const ScoreCase cases[] = {
        { "empty Europe", ERegion::Europe, {}, 0, 0, 0, 0 },
        { "presence without a non-battleground", ERegion::Europe, { { 16, R }, { 17, R }, { 4, A } }, 1, 5, 1, 3 },
        { "domination", ERegion::Europe, { { 16, R }, { 17, R }, { 18, R }, { 4, A } }, 2, 9, 1, 3 },
        { "US next to the USSR", ERegion::Europe, { { 7, A }, { 17, A } }, 0, 0, 2, 7 + 1 + 2 },
        { "USSR next to the USA", ERegion::Europe, { { 3, R } }, 1, 4, 0, 0 },
        { "control of Europe wins",
          ERegion::Europe,
          { { 10, R }, { 12, R }, { 15, R }, { 16, R }, { 17, R } },
          3,
          0,
          0,
          0,
          R },
        { "equal countries: presence only",
          ERegion::Europe,
          { { 16, R }, { 18, R }, { 10, A }, { 4, A } },
          1,
          4,
          1,
          4 },
        { "Asia presence", ERegion::Asia, { { 48, R }, { 45, A } }, 1, 4, 1, 4 },
        { "Asia: Japan for the USSR", ERegion::Asia, { { 45, R } }, 1, 5, 0, 0 },
        { "Asia control",
          ERegion::Asia,
          { { 35, A }, { 36, A }, { 39, A }, { 45, A }, { 47, A }, { 48, A } },
          0,
          0,
          3,
          9 + 6 + 1 },
        { "Middle East example",
          ERegion::MiddleEast,
          { { 26, A }, { 30, A }, { 33, A }, { 31, A }, { 29, R }, { 28, R }, { 24, R } },
          1,
          5,
          2,
          8 },
        { "Africa presence", ERegion::Africa, { { 58, R } }, 1, 2, 0, 0 },
        { "Africa domination", ERegion::Africa, { { 58, R }, { 60, R }, { 63, A } }, 2, 4 + 1, 1, 1 },
        { "Africa: equal battlegrounds", ERegion::Africa, { { 58, R }, { 60, R }, { 55, A } }, 1, 1 + 1, 1, 1 + 1 },
        { "Central America control",
          ERegion::CentralAmerica,
          { { 67, A }, { 72, A }, { 74, A }, { 68, A } },
          0,
          0,
          3,
          5 + 3 },
        { "Cuba for the USSR", ERegion::CentralAmerica, { { 74, R } }, 1, 1 + 1 + 1, 0, 0 },
        { "South America presence", ERegion::SouthAmerica, { { 80, R }, { 81, R } }, 1, 2 + 2, 0, 0 },
        { "South America domination",
          ERegion::SouthAmerica,
          { { 80, R }, { 81, R }, { 79, R }, { 85, A } },
          2,
          5 + 2,
          1,
          2 + 1 },
        { "South America control",
          ERegion::SouthAmerica,
          { { 80, A }, { 81, A }, { 85, A }, { 86, A } },
          0,
          0,
          3,
          6 + 4 },
        { "Southeast Asia", ERegion::SoutheastAsia, { { 39, R }, { 40, R }, { 44, A } }, 0, 3, 0, 1 },
    };
    for (const ScoreCase& c : cases) {
        GameState state = Position(c.m_Control);
        const RegionScore score = Scoring::Score(GameContext::ForQueries(Db(), state), c.m_Region);
        EXPECT_EQ(score.m_Side[0].m_Level, c.m_USSRLevel) << c.m_Name;
        EXPECT_EQ(score.m_Side[0].m_VP, c.m_USSRVP) << c.m_Name;
        EXPECT_EQ(score.m_Side[1].m_Level, c.m_USLevel) << c.m_Name;
        EXPECT_EQ(score.m_Side[1].m_VP, c.m_USVP) << c.m_Name;
        EXPECT_EQ(score.m_WinsGame, c.m_WinsGame) << c.m_Name;
        // Control of Europe ends the game instead of paying points: the side's VP stay 0 in the
        // table, and the win shows in m_WinsGame and in a level value above 99.
        if (c.m_WinsGame != EPlayer::NONE) {
            EXPECT_GT(score.m_Side[Index(c.m_WinsGame)].m_LevelVP, 99) << c.m_Name;
        }
    }
}

TEST_F(ScoringTest, ScoreRecordsListTheControlledCountries)
{
    // Countries 16 and 17 are battlegrounds and 18 is not, which separates the two lists of the
    // USSR; 7 borders the USSR and so fills the US list of adjacent countries.
    GameState state = Position({ { 16, R }, { 17, R }, { 18, R }, { 7, A } });
    const RegionScore score = Scoring::Score(GameContext::ForQueries(Db(), state), ERegion::Europe);
    EXPECT_EQ(score.m_ScoringCard, 2);
    // This is the number of battlegrounds in the region, whoever controls them; the counts per
    // side follow.
    EXPECT_EQ(score.m_Battlegrounds, 5);
    EXPECT_EQ(score.m_Side[0].m_BattlegroundCount, 2);
    EXPECT_EQ(score.m_Side[0].m_Battlegrounds[0], 16);
    EXPECT_EQ(score.m_Side[0].m_Battlegrounds[1], 17);
    EXPECT_EQ(score.m_Side[0].m_OtherCount, 1);
    EXPECT_EQ(score.m_Side[0].m_Others[0], 18);
    EXPECT_EQ(score.m_Side[1].m_AdjacentToEnemyCount, 1);
    EXPECT_EQ(score.m_Side[1].m_AdjacentToEnemy[0], 7);
}

TEST_F(ScoringTest, FinalScoringDecidesBySignWithTheChinaCard)
{
    struct Case
    {
        int m_VP;
        EPlayer m_China;
        std::vector<Controlled> m_Control;
        EPlayer m_Winner;
        GameOverType m_Type;
    };
    // The China card is worth 1 VP to its holder. At 0 the USSR's card gives -1 and a USSR win,
    // while at 1 it gives 0, a draw. In the third row -19 plus 1 for the card, 4 for Asia and 3
    // for Europe leaves -11. In the fourth, control of Europe beats a US lead of 15.
    const Case cases[] = {
        { 0, EPlayer::USSR, {}, EPlayer::USSR, GameOverType::FinalScoring },
        { 1, EPlayer::USSR, {}, EPlayer::NONE, GameOverType::FinalScoring }, // a draw
        { -19, EPlayer::US, { { 45, A }, { 4, A } }, EPlayer::USSR, GameOverType::FinalScoring },
        { 15,
          EPlayer::US,
          { { 10, R }, { 12, R }, { 15, R }, { 16, R }, { 17, R } },
          EPlayer::USSR,
          GameOverType::EuropeControl },
        // Southeast Asia is not scored at the end: its countries count for Asia only.
        { 0, EPlayer::NONE, { { 39, R } }, EPlayer::USSR, GameOverType::FinalScoring },
    };
    for (const Case& c : cases) {
        GameState state = Position(c.m_Control);
        state.m_VP = c.m_VP;
        state.m_ChinaHolder = c.m_China;
        GameContext ctx(Db(), state, nullptr);
        // Taken from the position before final scoring changes the state, as the expected value
        // for the row with Thailand.
        const int asia = Scoring::Score(ctx, ERegion::Asia).NetVP();
        Scoring::FinalScoring(ctx);
        EXPECT_TRUE(state.m_GameOver);
        EXPECT_EQ(state.m_Winner, c.m_Winner) << c.m_VP;
        EXPECT_EQ(state.m_GameOverType, c.m_Type) << c.m_VP;
        // Picks out the Thailand row, the one case with a single controlled country. It starts at
        // 0 VP with no China card holder, so the final VP must equal the Asia score alone, -4.
        if (c.m_Type == GameOverType::FinalScoring && c.m_Control.size() == 1) {
            EXPECT_EQ(state.m_VP, asia); // Thailand: Asia presence and a battleground, nothing from Southeast Asia
        }
    }
}

TEST_F(ScoringTest, ScoringCardPlayedInARound)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [this](GameState& state) {
        ClearMap(state);
        state.m_VP = 0;
        // The card is first removed from wherever the deal put it, or it could lie in two places
        // once the hand is replaced.
        TakeCard(state, 3);
        state.m_Hand[0] = { 3 };
        state.m_Influence[29][0] = static_cast<int16_t>(Db().Countries[29].Stability); // Iraq for the USSR
    });
    // Card options are identified by instance id and not by the plain card number, so the number
    // has to be converted.
    Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(3));
    // Presence in the Middle East gives 3 and the battleground Iraq 1; the sum is negative because
    // the USSR scores it.
    EXPECT_EQ(engine.State().m_VP, -(3 + 1));
    EXPECT_EQ(engine.State().m_Discard.back(), 3);
    const std::vector<GameEvent> events = engine.TakeEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const GameEvent& event) {
        return event.m_Type == EGameEvent::ScoringCardPlayed && event.m_Fields[0] == InstanceId(3);
    }));
}

}
