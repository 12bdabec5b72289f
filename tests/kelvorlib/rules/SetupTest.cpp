/*
 * Follows a game from Start to the first headline decision: fixed influence, deal, free
 * placements, extra influence and the choice of sides. The tests either inspect the state while
 * the first placement is still pending or answer decisions step by step and check who decides
 * next. Throughout, a positive extra influence belongs to the US and a negative one to the USSR.
 * With the bid method, both players bid before sides are assigned, so those decisions are tracked
 * by player id and not by side.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/TurnSequence.h"

#include <algorithm>

namespace kelvorlib::rules::test {

using engine::records::EChooseSidesMethod;

class SetupTest : public RulesFixture
{
protected:
    // Returns the offered countries in list order, so that callers also check the order; an option
    // that is not a country placement fails the test on the way.
    static std::vector<int> CountryIds(const Decision& decision)
    {
        std::vector<int> ids;
        for (const Option& option : decision.m_Options) {
            EXPECT_EQ(option.m_Hint, SelectionHint::PLACE_INFLUENCE_COUNTRY);
            ids.push_back(option.m_Id);
        }
        return ids;
    }
};

TEST_F(SetupTest, FixedInfluenceDealAndChinaCard)
{
    Engine engine(Db());
    engine.Start({});
    const GameState& state = engine.State();
    // Each row is the country, the USSR's points and the US's points, as they stand before any
    // free placement has been answered.
    const std::vector<std::array<int, 3>> fixed {
        { 28, 1, 0 }, { 29, 1, 0 }, { 48, 3, 0 }, { 16, 3, 0 }, { 7, 1, 0 },  { 3, 0, 2 },  { 4, 0, 5 },  { 30, 0, 1 },
        { 26, 0, 1 }, { 45, 0, 1 }, { 42, 0, 4 }, { 44, 0, 1 }, { 47, 0, 1 }, { 72, 0, 1 }, { 59, 0, 1 },
    };
    for (const auto& [country, ussr, us] : fixed) {
        EXPECT_EQ(state.Influence(country, EPlayer::USSR), ussr) << country;
        EXPECT_EQ(state.Influence(country, EPlayer::US), us) << country;
    }
    const GameContext ctx = engine.Queries();
    // Control is checked on fixed influence alone: 3 USSR points in 48 and 5 US points in 4, with
    // the opponent at 0 in both.
    EXPECT_TRUE(ctx.Controls(EPlayer::USSR, 48));
    EXPECT_TRUE(ctx.Controls(EPlayer::US, 4));
    EXPECT_EQ(state.m_ChinaHolder, EPlayer::USSR);
    EXPECT_TRUE(state.m_ChinaFaceUp);
    EXPECT_EQ(state.m_Turn, 1);
    // The deck holds the Early War cards that have events; both hands are dealt alternately up to 8.
    const size_t early = TurnSequence::PeriodSet(ctx, kelvorlib::data::EPeriod::EarlyWar).size();
    // Two hands of 8 take 16 cards; a smaller early set would be dealt out completely and leave
    // the deck empty.
    const size_t dealt = std::min<size_t>(early, 16);
    EXPECT_EQ(state.m_Hand[0].size() + state.m_Hand[1].size(), dealt);
    // The USSR receives the first card, so it gets the extra one when the count is odd: 15 cards
    // would split 8 and 7.
    EXPECT_EQ(state.m_Hand[0].size(), (dealt + 1) / 2);
    EXPECT_EQ(state.m_Deck.size(), early - dealt);
    for (int16_t card : TurnSequence::PeriodSet(ctx, kelvorlib::data::EPeriod::EarlyWar)) {
        // The China card belongs to a holder and is tracked outside the hands, so it must not be
        // shuffled into the deck.
        EXPECT_NE(card, k_ChinaCard);
        EXPECT_TRUE(CardEvents::HasEvent(ctx, card));
    }
}

TEST_F(SetupTest, FreePlacementsOfferTheirRegionsInOrder)
{
    Engine engine(Db());
    engine.Start({});
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    // Countries 7 and 14 appear in this list and in the US list below, because they belong to both
    // halves of Europe.
    EXPECT_EQ(CountryIds(*engine.Pending()), (std::vector<int> { 7, 14, 16, 17, 18, 19, 20, 21, 22 }));
    EXPECT_EQ(engine.PromptText(), "Place 1 Influence: 6 points left");
    // All six points go into one country, which shows that the placement has no limit per country.
    // Afterwards the decision must pass to the US.
    for (int i = 0; i < 6; ++i)
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 17);
    EXPECT_EQ(engine.State().Influence(17, EPlayer::USSR), 6);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    EXPECT_EQ(CountryIds(*engine.Pending()), (std::vector<int> { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23 }));
    for (int i = 0; i < 7; ++i)
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, 15);
    EXPECT_EQ(engine.State().Influence(15, EPlayer::US), 7);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
    // The set-up report carries the extra influence (none here).
    const auto& setupItem = engine.State().m_Log.Item(0);
    EXPECT_TRUE(std::any_of(setupItem.begin(), setupItem.end(), [](const TurnLogEntry& entry) {
        return entry.m_Type == ELogType::ReportSides && entry.m_Data == 0;
    }));
}

TEST_F(SetupTest, ExtraInfluenceGoesWhereTheSideAlreadyIs)
{
    // Covers both signs: 2 gives the US two points, -3 gives the USSR three.
    for (const int handicap : { 2, -3 }) {
        Engine engine(Db());
        GameSetup setup;
        setup.m_AdditionalInfluence = handicap;
        engine.Start(setup);
        const EPlayer receiver = handicap > 0 ? EPlayer::US : EPlayer::USSR;
        // The free placements of both sides come first; the helper answers them and stops at the
        // first extra point.
        AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::PlaceExtraInfluence; });
        ASSERT_EQ(engine.DecidingSide(), receiver);
        for (const Option& option : engine.Pending()->m_Options)
            EXPECT_GT(engine.State().Influence(option.m_Id, receiver), 0) << option.m_Id;
        int placed = 0;
        while (engine.Pending()->m_Prompt == EPrompt::PlaceExtraInfluence) {
            // Selects directly instead of through the helper so that the points can be counted.
            // The assert also leaves the loop when a choice is refused, which would otherwise
            // repeat forever.
            ASSERT_TRUE(engine.Select(0));
            ++placed;
        }
        EXPECT_EQ(placed, std::abs(handicap));
        AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::ChooseHeadline; });
        const auto& setupItem = engine.State().m_Log.Item(0);
        // The log field is unsigned, so the expected value is converted the same way: -3 is stored
        // as 4294967293.
        EXPECT_TRUE(std::any_of(setupItem.begin(), setupItem.end(), [handicap](const TurnLogEntry& entry) {
            return entry.m_Type == ELogType::ReportSides && entry.m_Data == static_cast<uint32_t>(handicap);
        }));
    }
}

TEST_F(SetupTest, SidesByMethod)
{
    struct Case
    {
        EChooseSidesMethod m_Method;
        uint64_t m_Seed;
    };
    // The random method is run with three seeds; for it the test checks only that both players are
    // seated on different sides, not which side a seed gives.
    for (const Case& c : { Case { EChooseSidesMethod::CREATORUSSR, 1 }, Case { EChooseSidesMethod::CREATORUS, 1 },
                           Case { EChooseSidesMethod::RANDOM, 1 }, Case { EChooseSidesMethod::RANDOM, 2 },
                           Case { EChooseSidesMethod::RANDOM, 3 } }) {
        Engine engine(Db());
        GameSetup setup;
        setup.m_ChooseSides = c.m_Method;
        setup.m_Seed = c.m_Seed;
        // The first id is the creator's, which is why the fixed methods look for 123 on the side
        // they name.
        setup.m_PlayerIds = { 123, 456 };
        engine.Start(setup);
        const auto& ids = engine.State().m_SidePlayerId;
        EXPECT_TRUE((ids[0] == 123 && ids[1] == 456) || (ids[0] == 456 && ids[1] == 123));
        if (c.m_Method == EChooseSidesMethod::CREATORUSSR) {
            EXPECT_EQ(ids[0], 123);
        } else if (c.m_Method == EChooseSidesMethod::CREATORUS) {
            EXPECT_EQ(ids[1], 123);
        }
        // The USSR makes the first free placement, so the first decision belongs to the player on
        // side 0.
        EXPECT_EQ(engine.DecidingPlayerId(), ids[0]);
    }
}

TEST_F(SetupTest, BidDecidesSidesAndExtraInfluence)
{
    struct Case
    {
        int32_t m_Seat0;
        int32_t m_Seat1;
        int m_Seat0Side; // side index of seat 0 afterwards; -1: the tie breaker decides
        int m_BidInfluence; // > 0 for the US
    };
    // The sign of a bid names the side wanted, positive for the US and negative for the USSR, and
    // its size is the bid plus 1, so that a bid of 0 still has a sign. In the third row both want
    // the USSR with 1 and 6: seat 1 gets it, and seat 0 plays the US with 6 extra points.
    const Case cases[] = {
        { 1 + 3, -(1 + 5), 1, 0 }, // different sides: no extra influence
        { 1 + 4, 1 + 2, 1, -4 }, // both US: seat 0 outbids, the USSR player gets 4
        { -(1 + 1), -(1 + 6), 1, 6 }, // both USSR: seat 1 outbids, seat 0 plays the US with 6
        { 1 + 3, 1 + 3, -1, -3 }, // tie for the US: random, the loser gets 3
    };
    for (const Case& c : cases) {
        Engine engine(Db());
        GameSetup setup;
        setup.m_ChooseSides = EChooseSidesMethod::BID;
        setup.m_PlayerIds = { 123, 456 };
        engine.Start(setup);
        ASSERT_NE(engine.Pending(), nullptr);
        EXPECT_EQ(engine.DecidingPlayerId(), 123);
        // There is a single option; the amount travels as the second argument of Select.
        ASSERT_EQ(engine.Pending()->m_Options.size(), 1u);
        // Zero names no side and 52 would stand for a bid of 51; both are refused, and the
        // decision stays with the same player.
        EXPECT_FALSE(engine.Select(0, 0));
        EXPECT_FALSE(engine.Select(0, 52));
        // The signed bid is passed through an unsigned parameter, so a negative one arrives as its
        // two's complement bits.
        ASSERT_TRUE(engine.Select(0, static_cast<uint32_t>(c.m_Seat0)));
        EXPECT_EQ(engine.DecidingPlayerId(), 456);
        ASSERT_TRUE(engine.Select(0, static_cast<uint32_t>(c.m_Seat1)));
        const GameState& state = engine.State();
        EXPECT_EQ(state.m_BidInfluence, c.m_BidInfluence);
        // On a tie the seat is drawn at random, so that row checks just the extra influence and
        // that the two sides have different players.
        if (c.m_Seat0Side >= 0) {
            EXPECT_EQ(state.m_SidePlayerId[c.m_Seat0Side], 123);
        }
        EXPECT_NE(state.m_SidePlayerId[0], state.m_SidePlayerId[1]);
    }
}

}
