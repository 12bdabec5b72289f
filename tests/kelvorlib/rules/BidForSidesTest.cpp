#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/TurnSequence.h"

#include <algorithm>

namespace kelvorlib::rules::test {

using engine::records::EChooseSidesMethod;

namespace {

// A bid's datum: b + 1 for the US, -(b + 1) for the USSR.
uint32_t BidFor(EPlayer side, int bid)
{
    return static_cast<uint32_t>(side == EPlayer::US ? bid + 1 : -(bid + 1));
}

}

// What the bid reports (event and turn log) and how the loser's influence is placed.
class BidForSidesTest : public RulesFixture
{
protected:
    static Engine AfterBids(uint32_t seat0, uint32_t seat1, uint64_t seed = 1)
    {
        Engine engine(Db());
        GameSetup setup;
        setup.m_ChooseSides = EChooseSidesMethod::BID;
        setup.m_AdditionalInfluence = 5; // ignored with a bid
        setup.m_PlayerIds = { 11, 22 };
        setup.m_Seed = seed;
        engine.Start(setup);
        engine.TakeEvents();
        EXPECT_TRUE(engine.Select(0, seat0));
        EXPECT_TRUE(engine.Select(0, seat1));
        return engine;
    }
    static const TurnLogEntry* BidLog(const Engine& engine)
    {
        for (int i = 0; i < engine.State().m_Log.ItemCount(); ++i)
            for (const TurnLogEntry& entry : engine.State().m_Log.Item(i))
                if (entry.m_Type == ELogType::BiddingResult)
                    return &entry;
        return nullptr;
    }
};

TEST_F(BidForSidesTest, ResultsAreReportedByEventAndLog)
{
    struct Case
    {
        uint32_t m_Seat0, m_Seat1;
        int m_UssrPlayer;
        int m_TieBreaker; // 0: no tie; else 1 or 2 for the seat the draw chose
        int m_Extra; // signed extra influence, positive for the US
    };
    const Case cases[] = {
        { BidFor(EPlayer::US, 3), BidFor(EPlayer::USSR, 7), 22, 0, 0 },
        { BidFor(EPlayer::USSR, 2), BidFor(EPlayer::USSR, 9), 22, 0, 9 },
        { BidFor(EPlayer::US, 0), BidFor(EPlayer::US, 4), 11, 0, -4 },
        { BidFor(EPlayer::US, 6), BidFor(EPlayer::US, 6), -1, -1, -6 },
    };
    for (const Case& c : cases) {
        Engine engine = AfterBids(c.m_Seat0, c.m_Seat1);
        const std::vector<GameEvent> events = engine.TakeEvents();
        const auto result = std::find_if(events.begin(), events.end(),
                                         [](const GameEvent& e) { return e.m_Type == EGameEvent::BiddingResults; });
        ASSERT_NE(result, events.end());
        EPlayer side0 = EPlayer::NONE;
        EPlayer side1 = EPlayer::NONE;
        int bid0 = 0;
        int bid1 = 0;
        ASSERT_TRUE(TurnSequence::DecodeBid(c.m_Seat0, side0, bid0));
        ASSERT_TRUE(TurnSequence::DecodeBid(c.m_Seat1, side1, bid1));
        EXPECT_EQ(result->m_Fields[0], 11);
        EXPECT_EQ(result->m_Fields[1], bid0);
        EXPECT_EQ(result->m_Fields[2], Index(side0));
        EXPECT_EQ(result->m_Fields[3], 22);
        EXPECT_EQ(result->m_Fields[4], bid1);
        EXPECT_EQ(result->m_Fields[5], Index(side1));
        const GameState& state = engine.State();
        if (c.m_TieBreaker == 0) {
            EXPECT_EQ(result->m_Fields[6], 0);
            EXPECT_EQ(state.m_SidePlayerId[0], c.m_UssrPlayer);
        } else {
            // The draw's winner takes the side both wanted; the other seat plays the USSR.
            const int winnerSeat = result->m_Fields[6] - 1;
            ASSERT_TRUE(winnerSeat == 0 || winnerSeat == 1);
            EXPECT_EQ(state.m_SidePlayerId[1], winnerSeat == 0 ? 11 : 22);
        }
        EXPECT_EQ(state.m_AdditionalInfluence + state.m_BidInfluence, c.m_Extra);

        // The log names the USSR player's bid first, each with the side it wanted.
        const TurnLogEntry* log = BidLog(engine);
        ASSERT_NE(log, nullptr);
        const bool seat0Ussr = state.m_SidePlayerId[0] == 11;
        EXPECT_EQ(log->m_Source, seat0Ussr ? bid0 : bid1);
        EXPECT_EQ(log->m_Target, seat0Ussr ? bid1 : bid0);
        const EPlayer firstWanted = seat0Ussr ? side0 : side1;
        const EPlayer secondWanted = seat0Ussr ? side1 : side0;
        EXPECT_EQ(log->m_Data, (firstWanted == EPlayer::US ? 1u : 0u) | (secondWanted == EPlayer::US ? 2u : 0u));
    }
}

TEST_F(BidForSidesTest, TheLoserPlacesTheWinningBidAfterItsOwnPlacement)
{
    // Both want the USSR; seat 1 bids 3 more and wins: seat 0 plays the US with 3 extra points.
    Engine engine = AfterBids(BidFor(EPlayer::USSR, 1), BidFor(EPlayer::USSR, 3));
    EXPECT_EQ(engine.State().m_SidePlayerId[1], 11);
    AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::PlaceExtraInfluence; });
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    EXPECT_EQ(engine.Pending()->m_Value, 3);
    // Any country that already holds US influence, wherever it lies.
    for (int id : OptionIds(engine))
        EXPECT_GT(engine.State().Influence(id, EPlayer::US), 0) << id;
    EXPECT_TRUE(Offers(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Japan));
    for (int i = 0; i < 3; ++i)
        Choose(engine, SelectionHint::PLACE_INFLUENCE_COUNTRY, k_Japan);
    EXPECT_EQ(engine.State().Influence(k_Japan, EPlayer::US), 4);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::ChooseHeadline);
}

}
