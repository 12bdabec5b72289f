/*
 * Plays games of the rules engine from the headline phase to the end of a turn or of the game and
 * checks the order of play, the dealing, the scoring and who wins. Most tests start an Engine at
 * the headlines or at the first action round, edit its state inside Rearrange, answer decisions
 * with Choose or AnswerFirstUntil, and then read engine.State(). Others skip the engine and call a
 * rule on a bare GameState through a GameContext. Throughout, side index 0 is the USSR and 1 the
 * US, and positive victory points favour the US. Cards are stored in hands and piles by card
 * number, while options and log entries carry instance ids, which are offset by
 * k_CardInstanceOffset.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/TurnSequence.h"

namespace kelvorlib::rules::test {

namespace {

constexpr int k_SocialistGovernments = 7; // USSR, 3 ops
constexpr int k_DuckAndCover = 4; // US, 3 ops
constexpr int k_Fidel = 8; // USSR, 2 ops
constexpr int k_EuropeScoring = 2;
constexpr int k_MideastScoring = 3;

// The cards whose events began, in order, in one log item.
std::vector<int> EventsOfItem(const GameState& state, int item)
{
    std::vector<int> cards;
    // Log targets are instance ids, so the offset is taken off to let the result be compared with
    // plain card numbers.
    for (const TurnLogEntry& entry : state.m_Log.Item(item))
        if (entry.m_Type == ELogType::BeginCardEvent)
            cards.push_back(entry.m_Target - k_CardInstanceOffset);
    return cards;
}

}

class FlowTest : public RulesFixture
{
protected:
    // Makes the USSR's current round the turn's last one, with or without the US round after it.
    static void LastRound(GameState& state, bool usRound = true)
    {
        // The round counter lives in the ActionRounds task, which may lie under other tasks, so
        // the whole stack is searched. The value 6 still leaves the US its round in a six-round
        // turn; 99 is past any round limit, so the turn ends once the USSR has played.
        for (Task& task : state.m_Tasks)
            if (task.m_Kind == ETask::ActionRounds)
                task.NextRound() = usRound ? 6 : 99;
    }
};

TEST_F(FlowTest, HeadlinesResolveByPrintedValueTheUSOnATie)
{
    struct Case
    {
        int16_t m_USSR;
        int16_t m_US;
        std::vector<int> m_Order;
    };
    // The expected order is independent of the order of choosing: the USSR always picks first
    // below, yet its card resolves first only where its printed value is strictly higher.
    const Case cases[] = {
        { k_SocialistGovernments, k_Fidel, { k_SocialistGovernments, k_Fidel } }, // 3 before 2
        { k_Fidel, k_DuckAndCover, { k_DuckAndCover, k_Fidel } }, // 2 after 3
        { k_SocialistGovernments, k_DuckAndCover, { k_DuckAndCover, k_SocialistGovernments } }, // tie: the US first
        { k_MideastScoring, k_Fidel, { k_Fidel, k_MideastScoring } }, // a scoring card counts 0
    };
    for (const Case& c : cases) {
        Engine engine = StartedGame();
        // Each card is taken from wherever the deal left it before it goes into a hand, so that no
        // card exists twice. The map and the other cards stay as dealt, because only the order of
        // the events is checked.
        Rearrange(engine, [&](GameState& state) {
            TakeCard(state, c.m_USSR);
            TakeCard(state, c.m_US);
            state.m_Hand[0].insert(state.m_Hand[0].begin(), c.m_USSR);
            state.m_Hand[1].insert(state.m_Hand[1].begin(), c.m_US);
        });
        // Both headline events are logged in the item that is last at this moment. Its index must
        // be read before the choices, since the action rounds that follow open further items.
        const int item = engine.State().m_Log.ItemCount() - 1;
        Choose(engine, SelectionHint::SELECT_HEADLINE_EVENT, InstanceId(c.m_USSR));
        Choose(engine, SelectionHint::SELECT_HEADLINE_EVENT, InstanceId(c.m_US));
        // The events may ask questions of their own. The first PlayCard prompt shows that both
        // headlines have resolved.
        AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::PlayCard; });
        std::vector<int> order = EventsOfItem(engine.State(), item);
        EXPECT_EQ(order, c.m_Order) << c.m_USSR << " vs " << c.m_US;
        // Slot 0 of a side's played cards is its headline, kept as an instance id. It depends on
        // who chose the card, not on which event ran first.
        EXPECT_EQ(engine.State().m_PlayedCards[1].m_Cards[0][0], InstanceId(c.m_USSR));
        EXPECT_EQ(engine.State().m_PlayedCards[1].m_Cards[1][0], InstanceId(c.m_US));
    }
}

// The front end shows one item per log item and reads the log again only when its revision
// moves: an item that starts empty (a round begun by a step that logs nothing) must move it too.
TEST_F(FlowTest, EveryChangeOfTheLogMovesItsRevision)
{
    TurnLog log;
    uint32_t revision = log.Revision();
    // Each call also takes the current revision as the new baseline, so it reports only changes
    // since the previous call. That is why it is called once below with its result dropped.
    const auto moved = [&] {
        const bool bMoved = log.Revision() != revision;
        revision = log.Revision();
        return bMoved;
    };
    log.NewItem();
    EXPECT_TRUE(moved()) << "a new empty item";
    log.Add(ELogType::RevealCard, 1, 101);
    EXPECT_TRUE(moved()) << "an entry";
    // Starts at 1 because one entry is already in the item: 1 + (k_MaxEntriesPerItem - 1) fills it
    // exactly, and the next entry has to spill over.
    for (int i = 1; i < TurnLog::k_MaxEntriesPerItem; ++i)
        log.Add(ELogType::RevealCard, 1, 101);
    moved();
    log.Add(ELogType::RevealCard, 1, 102);
    EXPECT_TRUE(moved()) << "an entry that starts a continuation item";
    // One item came from NewItem and one from the overflow; filling the first item to its limit
    // must not open another.
    EXPECT_EQ(log.ItemCount(), 2);
}

TEST_F(FlowTest, RoundsAlternateSixThenSevenPerTurn)
{
    // Turns 3 and 4 lie on both sides of the change from six to seven rounds.
    for (const int turn : { 1, 3, 4 }) {
        Engine engine = StartedGame(3);
        Rearrange(engine, [turn](GameState& state) { state.m_Turn = turn; });
        std::vector<std::pair<int, int>> rounds; // (round, side number)
        while (engine.State().m_Turn == turn) {
            // The events are drained on each pass, so a round announced once is counted once,
            // however many decisions are answered within it.
            for (const GameEvent& event : engine.TakeEvents())
                if (event.m_Type == EGameEvent::ActionRound && event.m_Fields[1] > 0 && event.m_Fields[2] == 0)
                    rounds.emplace_back(event.m_Fields[1], event.m_Fields[3]);
            // Keep the game going while the rounds are counted.
            if (std::abs(engine.State().m_VP) > 10 || engine.State().m_Defcon < 3)
                Rearrange(engine, [](GameState& state) {
                    // Arbitrary answers could otherwise reach 20 points or DEFCON 1 and end the
                    // game before the turn is complete.
                    state.m_VP = 0;
                    state.m_Defcon = 5;
                });
            ASSERT_FALSE(engine.State().m_GameOver);
            ASSERT_TRUE(engine.Select(FirstAnswer(*engine.Pending())));
        }
        const int expected = turn <= 3 ? 6 : 7;
        ASSERT_EQ(rounds.size(), static_cast<size_t>(2 * expected)) << "turn " << turn;
        // Entry i belongs to round i / 2 + 1 and side number i % 2 + 1, where 1 is the USSR and 2
        // the US. Entry 0 is (1, 1), entry 1 is (1, 2) and entry 11 is (6, 2).
        for (int i = 0; i < 2 * expected; ++i)
            EXPECT_EQ(rounds[i], std::make_pair(i / 2 + 1, i % 2 + 1)) << "turn " << turn << " entry " << i;
    }
}

TEST_F(FlowTest, MidWarCardsJoinAtTurnFour)
{
    Engine engine = StartedGame(5);
    const std::vector<int16_t> midWar = TurnSequence::PeriodSet(engine.Queries(), kelvorlib::data::EPeriod::MidWar);
    ASSERT_FALSE(midWar.empty());
    // Looks through the piles, both hands, the cards being resolved or in play and both headlines,
    // so a card that has merely moved on from the deck still counts as being in the game.
    auto inGame = [&](int16_t card) {
        const GameState& state = engine.State();
        auto has = [card](const std::vector<int16_t>& pile) {
            return std::find(pile.begin(), pile.end(), card) != pile.end();
        };
        return has(state.m_Deck) || has(state.m_Hand[0]) || has(state.m_Hand[1]) || has(state.m_Discard)
            || has(state.m_Removed) || has(state.m_Resolving) || state.IsInPlay(card) || state.m_Headline[0] == card
            || state.m_Headline[1] == card;
    };
    // The guard bounds the number of answers, so a game that stops advancing fails the turn check
    // below instead of looping forever.
    for (int guard = 0; guard < 20000 && !engine.State().m_GameOver && engine.State().m_Turn < 4; ++guard) {
        for (int16_t card : midWar)
            ASSERT_FALSE(inGame(card)) << card;
        if (std::abs(engine.State().m_VP) > 10 || engine.State().m_Defcon < 3)
            Rearrange(engine, [](GameState& state) {
                state.m_VP = 0;
                state.m_Defcon = 5;
            });
        // Scoring cards go first, so that no side loses by holding one at the end of a turn.
        const Decision& decision = *engine.Pending();
        const auto scoring
            = std::find_if(decision.m_Options.begin(), decision.m_Options.end(),
                           [](const Option& option) { return option.m_Hint == SelectionHint::PLAY_SCORING_CARD; });
        // Select takes the position of an option in the list, not its id, hence the iterator
        // difference.
        ASSERT_TRUE(engine.Select(scoring != decision.m_Options.end()
                                      ? static_cast<int>(scoring - decision.m_Options.begin())
                                      : FirstAnswer(decision)));
    }
    ASSERT_EQ(engine.State().m_Turn, 4);
    // The turn number can change before the new turn's preparations are done. The headline prompt
    // comes after the cards have been added and dealt.
    AnswerFirstUntil(engine, [](const Engine& e) { return e.Pending()->m_Prompt == EPrompt::ChooseHeadline; });
    for (int16_t card : midWar)
        EXPECT_TRUE(inGame(card)) << card;
    EXPECT_TRUE(engine.State().m_MidWarAdded);
}

TEST_F(FlowTest, DealReshufflesTheDiscardsWhenTheDeckRunsOut)
{
    GameState state;
    state.m_Turn = 1;
    // Turn 1 deals up to eight cards, so the USSR lacks one and the US two. With one card in the
    // deck and three discards, four cards meet a need of three and one is left over.
    state.m_Hand[0] = { 4, 5, 7, 8, 9, 10, 11 };
    state.m_Hand[1] = { 12, 13, 14, 15, 16, 17 };
    state.m_Deck = { 18 };
    state.m_Discard = { 19, 20, 21 };
    std::vector<GameEvent> events;
    GameContext ctx(Db(), state, &events);
    TurnSequence::Deal(ctx);
    // The USSR takes the deck's last card, then the reshuffled discards go on: US, US.
    EXPECT_EQ(state.m_Hand[0].size(), 8u);
    EXPECT_EQ(state.m_Hand[0].back(), 18);
    EXPECT_EQ(state.m_Hand[1].size(), 8u);
    EXPECT_EQ(state.m_Deck.size(), 1u);
    EXPECT_TRUE(state.m_Discard.empty());
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const GameEvent& e) { return e.m_Type == EGameEvent::Reshuffle; }),
              1);
    EXPECT_EQ(state.m_Log.Item(0).back().m_Type, ELogType::Reshuffle);

    // Both piles empty: dealing stops with a short hand.
    GameState dry;
    dry.m_Turn = 1;
    dry.m_Deck = { 18, 19, 20 };
    GameContext dryCtx(Db(), dry, nullptr);
    TurnSequence::Deal(dryCtx);
    // Three cards dealt in turn go to the USSR, the US and the USSR again.
    EXPECT_EQ(dry.m_Hand[0].size(), 2u);
    EXPECT_EQ(dry.m_Hand[1].size(), 1u);
}

TEST_F(FlowTest, HeldScoringCardsLoseOrDraw)
{
    struct Case
    {
        std::vector<int16_t> m_USSR;
        std::vector<int16_t> m_US;
        bool m_USRound; // the US still has the turn's last round
        bool m_GameOver;
        EPlayer m_Winner;
    };
    // The USSR plays Europe Scoring in each case. In the first it still holds Mideast Scoring at
    // the end and loses; in the second the US uses its round to play its only card, so nobody
    // holds one; in the third the US has no round left and keeps card 1.
    const Case cases[] = {
        { { k_EuropeScoring, k_MideastScoring }, {}, true, true, EPlayer::US },
        { { k_EuropeScoring }, { k_MideastScoring }, true, false, EPlayer::NONE },
        { { k_EuropeScoring, k_MideastScoring }, { 1 }, false, true, EPlayer::NONE }, // both hold one: a draw
    };
    for (const Case& c : cases) {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            // On an empty map the scoring cards bring no points, so only the held cards can decide
            // the game.
            ClearMap(state);
            state.m_VP = 0;
            for (int16_t card : { 1, 2, 3 })
                TakeCard(state, card);
            state.m_Hand[0] = c.m_USSR;
            state.m_Hand[1] = c.m_US;
            // Face down, the China card cannot be played, which leaves the listed cards as the
            // sides' only plays.
            state.m_ChinaFaceUp = false;
            LastRound(state, c.m_USRound);
        });
        Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(c.m_USSR.front()));
        AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Turn == 2; });
        EXPECT_EQ(engine.State().m_GameOver, c.m_GameOver);
        if (c.m_GameOver) {
            EXPECT_EQ(engine.State().m_GameOverType, GameOverType::HeldCards);
            EXPECT_EQ(engine.State().m_Winner, c.m_Winner);
        }
    }
}

TEST_F(FlowTest, MilitaryOperationsShortfallAtTheEndOfTheTurn)
{
    struct Case
    {
        int m_Defcon;
        int m_USSR, m_US;
        int m_VP;
    };
    // The result is the USSR's shortfall below DEFCON minus that of the US. For DEFCON 3 with 1
    // and 3 operations it is 2 - 0 = 2; for DEFCON 2 with 0 and 1 it is 2 - 1 = 1; for DEFCON 4
    // with 4 and 0 it is 0 - 4 = -4. Operations beyond the level, such as 7 at DEFCON 5, earn
    // nothing.
    const Case cases[] = { { 3, 1, 3, 2 }, { 2, 0, 1, 1 }, { 5, 5, 7, 0 }, { 4, 4, 0, -4 } };
    for (const Case& c : cases) {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            ClearMap(state);
            state.m_VP = 0;
            // With no cards to play, nothing but the end of the turn can change the points or
            // DEFCON.
            state.m_Hand = {};
            state.m_ChinaFaceUp = false;
            state.m_Defcon = c.m_Defcon;
            state.m_MilOps = { c.m_USSR, c.m_US };
            LastRound(state);
        });
        AnswerFirstUntil(engine, [](const Engine& e) { return e.State().m_Turn == 2; });
        EXPECT_EQ(engine.State().m_VP, c.m_VP) << c.m_Defcon << " " << c.m_USSR << " " << c.m_US;
        EXPECT_EQ(engine.State().m_MilOps, (std::array<int32_t, 2> { 0, 0 }));
        EXPECT_EQ(engine.State().m_Defcon, std::min(5, c.m_Defcon + 1)); // improved at the start of turn 2
        EXPECT_TRUE(engine.State().m_ChinaFaceUp);
    }
}

TEST_F(FlowTest, VictoryPointsEndTheGameAtTwenty)
{
    for (const int vp : { 19, -19 }) {
        GameState state;
        state.m_VP = vp;
        GameContext ctx(Db(), state, nullptr);
        // 19 + 1 and -19 - 1 just reach the limit, so the game must end at exactly 20 and not only
        // beyond it.
        ctx.ChangeVP(vp > 0 ? 1 : -1, 0);
        EXPECT_TRUE(state.m_GameOver);
        EXPECT_EQ(state.m_GameOverType, GameOverType::VictoryPoints);
        EXPECT_EQ(state.m_Winner, vp > 0 ? EPlayer::US : EPlayer::USSR);
    }
}

TEST_F(FlowTest, FinalScoringAfterTurnTen)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [](GameState& state) {
        ClearMap(state);
        state.m_Influence[45][1] = 4; // the US controls Japan: Asia presence 3 + 1
        state.m_VP = 0;
        state.m_Turn = 10;
        state.m_Hand = {};
        state.m_ChinaFaceUp = false;
        state.m_Defcon = 5;
        // Five operations at DEFCON 5 leave no shortfall, so the end of turn 10 adds no points of
        // its own before final scoring.
        state.m_MilOps = { 5, 5 };
        LastRound(state);
    });
    // The condition is never met, so the answers go on until the game itself ends.
    AnswerFirstUntil(engine, [](const Engine&) { return false; });
    const GameState& state = engine.State();
    EXPECT_TRUE(state.m_GameOver);
    EXPECT_EQ(state.m_GameOverType, GameOverType::FinalScoring);
    EXPECT_EQ(state.m_VP, 4 - 1); // the USSR holds the China card
    EXPECT_EQ(state.m_Winner, EPlayer::US);
}

TEST_F(FlowTest, ForfeitHandsTheGameToTheOpponent)
{
    Engine engine = AtFirstRound();
    // Forfeit takes a player id, not a side index, so the id is looked up for the US.
    engine.Forfeit(engine.State().m_SidePlayerId[1]);
    EXPECT_TRUE(engine.State().m_GameOver);
    EXPECT_EQ(engine.State().m_GameOverType, GameOverType::Forfeit);
    EXPECT_EQ(engine.State().m_Winner, EPlayer::USSR);
    EXPECT_EQ(engine.Pending(), nullptr);
}

TEST_F(FlowTest, SpaceRaceAbilitiesBelongToTheSideAhead)
{
    using kelvorlib::data::ESpaceRaceAbility;
    struct Case
    {
        int m_USSR, m_US;
        ESpaceRaceAbility m_Ability;
        bool m_USSRHolds, m_USHolds;
    };
    // A side holds an ability when it has reached the box and the opponent has not. With 5 against
    // 3 the USSR is past box 4 alone; with 8 against 7 it alone has reached box 8.
    const Case cases[] = {
        { 2, 0, ESpaceRaceAbility::SecondAttempt, true, false },
        { 2, 2, ESpaceRaceAbility::SecondAttempt, false, false }, // the opponent reached the box: gone for both
        { 5, 3, ESpaceRaceAbility::OpponentHeadlinesFirst, true, false },
        { 3, 6, ESpaceRaceAbility::DiscardAtTurnEnd, false, true },
        { 8, 7, ESpaceRaceAbility::ExtraActionRound, true, false },
    };
    for (const Case& c : cases) {
        GameState state;
        state.m_Space = { c.m_USSR, c.m_US };
        const GameContext ctx = GameContext::ForQueries(Db(), state);
        EXPECT_EQ(SpaceRace::HoldsAbility(ctx, EPlayer::USSR, c.m_Ability), c.m_USSRHolds) << c.m_USSR << "/" << c.m_US;
        EXPECT_EQ(SpaceRace::HoldsAbility(ctx, EPlayer::US, c.m_Ability), c.m_USHolds) << c.m_USSR << "/" << c.m_US;
    }
    GameState state;
    state.m_Space = { 2, 0 };
    // The second attempt of box 2 shows up as a limit of 2; the side without it keeps 1.
    EXPECT_EQ(SpaceRace::AttemptLimit(GameContext::ForQueries(Db(), state), EPlayer::USSR), 2);
    EXPECT_EQ(SpaceRace::AttemptLimit(GameContext::ForQueries(Db(), state), EPlayer::US), 1);
}

TEST_F(FlowTest, BoxFourMakesTheOpponentHeadlineFirst)
{
    Engine engine = StartedGame();
    GameState state = engine.State();
    // Restart the headline phase with the USSR on box 4.
    for (Task& task : state.m_Tasks)
        if (task.m_Kind == ETask::Headline)
            task = Task(ETask::Headline);
    state.m_Space = { 4, 0 };
    // Drops the question already stored in the copied state, so that Resume asks anew and takes
    // the changed space race position into account.
    state.m_HasPending = false;
    engine.Resume(state);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // The id is copied now because the answer replaces the pending decision.
    const int card = engine.Pending()->m_Options.front().m_Id;
    // Taken before the answer: the announcement must already be sent when the US is asked, not
    // once it has chosen.
    const std::vector<GameEvent> events = engine.TakeEvents();
    ASSERT_TRUE(engine.Select(0));
    EXPECT_EQ(engine.DecidingSide(), EPlayer::USSR);
    EXPECT_TRUE(engine.State().m_HeadlineRevealed[1]);
    EXPECT_EQ(engine.State().m_Headline[1], card - k_CardInstanceOffset);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const GameEvent& e) {
        return e.m_Type == EGameEvent::HeadlineAnnounce && e.m_Fields[0] == 1;
    }));
}

TEST_F(FlowTest, BoxSixDiscardAndBoxEightExtraRound)
{
    Engine engine = AtFirstRound();
    Rearrange(engine, [](GameState& state) {
        ClearMap(state);
        state.m_VP = 0;
        state.m_Hand = {};
        TakeCard(state, k_SocialistGovernments);
        TakeCard(state, k_Fidel);
        TakeCard(state, k_EuropeScoring);
        state.m_Hand[0] = { k_SocialistGovernments, k_Fidel, k_EuropeScoring };
        state.m_ChinaFaceUp = false;
        // Box 8 also lies past box 6, and the US has reached neither, so the USSR holds both
        // abilities at once.
        state.m_Space = { 8, 0 };
        LastRound(state);
    });
    Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(k_EuropeScoring));
    // The US passes its empty round; the USSR's extra round may be declined.
    ASSERT_EQ(engine.DecidingSide(), EPlayer::USSR);
    EXPECT_EQ(engine.State().m_ActionRound, 8);
    EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
    Choose(engine, SelectionHint::NONE, 0);
    // Box 6: discard one card or keep them.
    ASSERT_EQ(engine.Pending()->m_Prompt, EPrompt::SpaceRaceDiscard);
    EXPECT_TRUE(Offers(engine, SelectionHint::NONE, 0));
    EXPECT_TRUE(Offers(engine, SelectionHint::DISCARD_CARD_FROM_HAND, InstanceId(k_SocialistGovernments)));
    // The discard is logged in the item that is last now. The answer also starts turn 2, which may
    // add items, so the count is kept from before it.
    const GameState before = engine.State();
    Choose(engine, SelectionHint::DISCARD_CARD_FROM_HAND, InstanceId(k_Fidel));
    EXPECT_EQ(engine.State().m_Turn, 2);
    const TurnLog& log = engine.State().m_Log;
    const auto& cleanup = log.Item(before.m_Log.ItemCount() - 1);
    EXPECT_TRUE(std::any_of(cleanup.begin(), cleanup.end(), [](const TurnLogEntry& e) {
        return e.m_Type == ELogType::Discard && e.m_Target == InstanceId(k_Fidel);
    }));
}

TEST_F(FlowTest, DefectorsCancelsTheUSSRHeadline)
{
    Engine engine = StartedGame();
    Rearrange(engine, [](GameState& state) {
        TakeCard(state, k_SocialistGovernments);
        TakeCard(state, 103);
        state.m_Hand[0].insert(state.m_Hand[0].begin(), k_SocialistGovernments);
        state.m_Hand[1].insert(state.m_Hand[1].begin(), 103);
        ClearMap(state);
        // US influence that the cancelled event could have removed; finding 5 again below shows
        // that it had no effect.
        state.m_Influence[4] = { 0, 5 };
    });
    Choose(engine, SelectionHint::SELECT_HEADLINE_EVENT, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_HEADLINE_EVENT, InstanceId(103));
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard); // Socialist Governments asked nothing
    EXPECT_EQ(engine.State().Influence(4, EPlayer::US), 5);
    const auto& discard = engine.State().m_Discard;
    // Both cards end up in the discard pile, the cancelled one too.
    EXPECT_NE(std::find(discard.begin(), discard.end(), k_SocialistGovernments), discard.end());
    EXPECT_NE(std::find(discard.begin(), discard.end(), 103), discard.end());
}

}
