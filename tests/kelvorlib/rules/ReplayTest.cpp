/*
 * Checks that a game is fully determined by its setup and the positions chosen, and that a copied
 * state carries all that is needed to go on. Play drives an engine with a seeded chooser, and its
 * answers are then fed to, or compared with, a second engine. The last test fixes the draw order
 * and dice by script.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

namespace kelvorlib::rules::test {

class ReplayTest : public RulesFixture
{
protected:
    // Plays a game with answers from a seeded chooser and records each position chosen.
    static std::vector<int> Play(Engine& engine, uint64_t chooserSeed, int maxSelections)
    {
        // The chooser is separate from the game's own generator, so choosing answers does not
        // disturb draws or rolls.
        Random chooser(chooserSeed);
        std::vector<int> positions;
        while (!engine.State().m_GameOver && static_cast<int>(positions.size()) < maxSelections) {
            const Decision* decision = engine.Pending();
            if (!decision)
                break;
            positions.push_back(static_cast<int>(chooser.Below(static_cast<uint32_t>(decision->m_Options.size()))));
            engine.Select(positions.back());
        }
        return positions;
    }
};

TEST_F(ReplayTest, SeedAndChoicesReplayTheGameExactly)
{
    for (uint64_t seed : { 11u, 12u, 13u }) {
        GameSetup setup;
        setup.m_Seed = seed;
        Engine original(Db());
        original.Start(setup);
        const std::vector<int> positions = Play(original, seed * 3, 4000);
        const std::vector<GameEvent> events = original.TakeEvents();

        // The replay gets positions only. If an option list came out in another order, the same
        // position would mean another choice and the states would part.
        Engine replay(Db());
        replay.Start(setup);
        for (int position : positions)
            ASSERT_TRUE(replay.Select(position));
        EXPECT_EQ(replay.State(), original.State()) << seed;
        EXPECT_EQ(replay.TakeEvents(), events) << seed;
    }
}

TEST_F(ReplayTest, AStateCopyContinuesLikeTheOriginal)
{
    GameSetup setup;
    setup.m_Seed = 21;
    Engine original(Db());
    original.Start(setup);
    Play(original, 5, 120);
    Engine resumed(Db());
    // Only the GameState crosses over. Anything that affects play but is kept elsewhere in the
    // engine would make the two runs differ.
    resumed.Resume(original.State());
    const std::vector<int> a = Play(original, 9, 300);
    const std::vector<int> b = Play(resumed, 9, 300);
    EXPECT_EQ(a, b);
    EXPECT_EQ(original.State(), resumed.State());
}

TEST_F(ReplayTest, ScriptedDrawOrderAndDice)
{
    ChanceScript script;
    script.m_DrawOrder = { 7, 4, 8, 5, 9, 10, 2, 3 };
    script.m_Dice = { 2, 5 };
    Engine engine(Db());
    GameSetup setup;
    setup.m_Script = script;
    engine.Start(setup);
    const GameState& state = engine.State();
    // The USSR takes the 1st, 3rd, ... cards of the order, the US the 2nd, 4th, ...
    EXPECT_EQ(std::vector<int16_t>(state.m_Hand[0].begin(), state.m_Hand[0].begin() + 4),
              (std::vector<int16_t> { 7, 8, 9, 2 }));
    EXPECT_EQ(std::vector<int16_t>(state.m_Hand[1].begin(), state.m_Hand[1].begin() + 4),
              (std::vector<int16_t> { 4, 5, 10, 3 }));
    // Rolling on a copy leaves the engine's script where it was. Dealing has used no dice, so the
    // first roll gives the first scripted value.
    GameState copy = state;
    GameContext ctx(Db(), copy, nullptr);
    EXPECT_EQ(ctx.RollDie(), 2);
    EXPECT_EQ(ctx.RollDie(), 5);
    // After the list the seeded generator takes over.
    const int die = ctx.RollDie();
    EXPECT_GE(die, 1);
    EXPECT_LE(die, 6);
}

}
