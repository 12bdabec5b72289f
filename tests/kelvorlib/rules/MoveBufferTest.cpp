/*
 * Plays short scripted moves through the rules engine and checks when a move stays provisional,
 * when it asks for a commit, and when it is settled without one. The fixture sets up a known first
 * round in which the USSR's choices are buffered, and the tests then pick options until the turn
 * would pass to the US. From there they call Commit or Revert and compare the state, the pending
 * decision and the events drained by TakeEvents. Events are taken at chosen moments, because
 * whether the queue is read before or after Commit decides what it holds.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"
#include "tests/kelvorlib/rules/RulesTestIds.h"

namespace kelvorlib::rules::test {

namespace {

int CountEvents(const std::vector<GameEvent>& events, EGameEvent type)
{
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.m_Type == type; }));
}

// Returns a pointer into the caller's vector, so the vector must be a named object that outlives
// the pointer; null means no such event, which callers assert against before reading fields.
const GameEvent* FindEvent(const std::vector<GameEvent>& events, EGameEvent type)
{
    for (const GameEvent& event : events)
        if (event.m_Type == type)
            return &event;
    return nullptr;
}

}

// The USSR (the player at this device) plays its first round; the US is someone else.
class MoveBufferTest : public RulesFixture
{
protected:
    // Dice stay empty for moves that roll nothing. Resetting m_NextDie makes the first roll read
    // the first scripted value. Events are drained last, so a test sees just those its own choices
    // cause.
    Engine LocalRound(std::vector<int8_t> dice = {})
    {
        Engine engine = AtFirstRound();
        Rearrange(engine, [&](GameState& state) {
            TakeCard(state, k_SocialistGovernments);
            state.m_Hand[0] = { k_SocialistGovernments };
            state.m_Defcon = 5;
            state.m_Script.m_Dice = dice;
            state.m_Script.m_NextDie = 0;
            state.m_InPlay.clear();
        });
        engine.SetBufferedSides(true, false);
        engine.TakeEvents();
        return engine;
    }

    // Spends the card's three operations points on one country, one point a choice, which ends the
    // USSR's part of the round and leaves the move waiting for Commit.
    static void PlayInfluence(Engine& engine)
    {
        Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
        Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments));
        for (int i = 0; i < 3; ++i)
            Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 17);
    }
};

TEST_F(MoveBufferTest, ProvisionalMoveAsksForACommitAndRevertsToItsStart)
{
    Engine engine = LocalRound();
    // Must be a copy: the engine's own state changes with each choice below.
    const GameState before = engine.State();
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    // The buffer opens with the first choice, but no commit is requested while the USSR still has
    // choices to make.
    EXPECT_TRUE(engine.HasMoveBuffer());
    EXPECT_FALSE(engine.AwaitingCommit());
    Choose(engine, SelectionHint::SELECT_OPERATIONS_INFLUENCE, InstanceId(k_SocialistGovernments));
    for (int i = 0; i < 3; ++i)
        Choose(engine, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, 17);
    // The decision now belongs to the US: nothing is offered until the move is committed or undone.
    EXPECT_TRUE(engine.AwaitingCommit());
    EXPECT_EQ(engine.Pending(), nullptr);
    const std::vector<GameEvent> events = engine.TakeEvents();
    const GameEvent* commit = FindEvent(events, EGameEvent::CommitPlayerDecision);
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->m_Fields[0], 5); // card, use and three points
    EXPECT_EQ(commit->m_Fields[1], 0);
    EXPECT_EQ(events.back().m_Type, EGameEvent::CommitPlayerDecision);

    engine.Revert();
    EXPECT_FALSE(engine.HasMoveBuffer());
    // Compares the whole state, so the hand and the scripted dice position must be restored along
    // with the influence.
    EXPECT_EQ(engine.State(), before);
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.Pending()->m_Prompt, EPrompt::PlayCard);

    PlayInfluence(engine);
    engine.Commit();
    EXPECT_FALSE(engine.HasMoveBuffer());
    ASSERT_NE(engine.Pending(), nullptr);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
    // Measured from the state before the reverted attempt: points left over from it would make the
    // difference 6 instead of 3.
    EXPECT_EQ(engine.State().Influence(17, EPlayer::USSR), before.Influence(17, EPlayer::USSR) + 3);
}

TEST_F(MoveBufferTest, ADieRollCommitsByItself)
{
    Engine engine = LocalRound({ 6 });
    Choose(engine, SelectionHint::PLAY_EVENT_CARD, InstanceId(k_SocialistGovernments));
    Choose(engine, SelectionHint::SELECT_OPERATIONS_COUP, InstanceId(k_SocialistGovernments));
    ASSERT_TRUE(engine.HasMoveBuffer());
    // The map is not cleared here, so the target is taken from what the engine offers rather than
    // fixed.
    const int target = engine.Pending()->m_Options.front().m_Id;
    Choose(engine, SelectionHint::SELECT_COUP_COUNTRY, target);
    // Nobody calls Commit: the coup's roll settles the move, and the turn passes to the US without
    // a request.
    EXPECT_FALSE(engine.HasMoveBuffer());
    EXPECT_FALSE(engine.AwaitingCommit());
    EXPECT_EQ(CountEvents(engine.TakeEvents(), EGameEvent::CommitPlayerDecision), 0);
    EXPECT_EQ(engine.DecidingSide(), EPlayer::US);
}

TEST_F(MoveBufferTest, CommitRightAfterTheSelectionWithdrawsTheRequest)
{
    Engine engine = LocalRound();
    PlayInfluence(engine);
    engine.Commit();
    // The queue is read only after Commit, so the request raised by the last point must have been
    // removed from it.
    EXPECT_EQ(CountEvents(engine.TakeEvents(), EGameEvent::CommitPlayerDecision), 0);
}

TEST_F(MoveBufferTest, AGameOverWaitsForTheCommit)
{
    Engine engine = LocalRound();
    Rearrange(engine, [](GameState& state) {
        // Negative points favour the USSR, so at -19 one scoring card is enough to end the game on
        // victory points.
        state.m_VP = -19;
        state.m_Hand[0] = { 3 };
        state.m_Influence[29][0] = 3;
    });
    engine.TakeEvents();
    Choose(engine, SelectionHint::PLAY_SCORING_CARD, InstanceId(3));
    // The state already says the game is over, while the GameOver event is held back until the
    // commit.
    EXPECT_TRUE(engine.State().m_GameOver);
    std::vector<GameEvent> events = engine.TakeEvents();
    EXPECT_EQ(CountEvents(events, EGameEvent::GameOver), 0);
    const GameEvent* commit = FindEvent(events, EGameEvent::CommitPlayerDecision);
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->m_Fields[1], engine.State().m_SidePlayerId[0]);
    engine.Commit();
    events = engine.TakeEvents();
    ASSERT_EQ(CountEvents(events, EGameEvent::GameOver), 1);
    EXPECT_EQ(FindEvent(events, EGameEvent::GameOver)->m_Fields[1], static_cast<int32_t>(GameOverType::VictoryPoints));
}

TEST_F(MoveBufferTest, HotSeatBuffersBothSides)
{
    Engine engine = LocalRound();
    engine.SetBufferedSides(true, true);
    PlayInfluence(engine);
    ASSERT_TRUE(engine.AwaitingCommit());
    engine.Commit();
    // Index 1 is the US side, whose choices are buffered too in this test, so its first selection
    // opens a new buffer.
    EXPECT_EQ(engine.DecidingPlayerId(), engine.State().m_SidePlayerId[1]);
    ASSERT_TRUE(engine.Select(0));
    EXPECT_TRUE(engine.HasMoveBuffer());
}

}
