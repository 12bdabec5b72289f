#pragma once

#include "kelvorlib/rules/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvorlib::rules::test {

// Loads the rules scripts of the source tree once for the whole test program and offers the
// helpers the tests share: starting games, answering by hint and id, setting up positions.
class RulesFixture : public ::testing::Test
{
protected:
    // Fails the test at once when the scripts do not load, instead of running on an empty database.
    void SetUp() override;
    static const RulesDatabase& Db();

    // A game whose set-up placements are answered with the first option each time.
    Engine StartedGame(uint64_t seed = 1, ChanceScript script = {});
    // A standard game in turn 1 after both headlines chose their first card: the USSR must
    // choose the card of action round 1.
    Engine AtFirstRound(uint64_t seed = 1);
    // Changes the state of a running game and lets the engine post the top task's decision again.
    static void Rearrange(Engine& engine, const std::function<void(GameState&)>& change);
    // Answers the pending decision with the option of that hint and id; fails the test when absent.
    static void Choose(Engine& engine, SelectionHint hint, int id = 0);
    static bool Offers(const Engine& engine, SelectionHint hint, int id);
    // Whether the card's event may occur for its owner on the position, as the rules ask it.
    static bool CanOccur(const GameState& state, int card, EPlayer owner);
    // The first option that answers (a popup's interface option does not).
    static int FirstAnswer(const Decision& decision);
    // Answers every pending decision with its first option until `done` holds or the game ends.
    static void AnswerFirstUntil(Engine& engine, const std::function<bool(const Engine&)>& done);
    // Takes the card from wherever it lies, so that a test can put it where it wants.
    static void TakeCard(GameState& state, int16_t card);
    // Clears the map and puts influence where the position says.
    static void SetInfluence(GameState& state, int country, int ussr, int us);
    // Influence in one country: the country, then the USSR's and the US's points.
    using Placement = std::array<int, 3>;
    static void SetInfluences(GameState& state, const std::vector<Placement>& placements);
    // Each country holds the points the placement says; a mismatch names the case and the country.
    static void ExpectInfluences(const GameState& state, const std::vector<Placement>& expected,
                                 const std::string& name);
    // A card's event run by its owner on a position of influence, and the influence it leaves.
    struct InfluenceEventCase
    {
        const char* m_Name;
        int m_Card;
        EPlayer m_Owner;
        std::vector<Placement> m_Before;
        std::vector<Placement> m_After;
    };
    static void ClearMap(GameState& state);
    // Puts exactly these cards in the side's hand, taken from wherever they lay.
    static void Hand(GameState& state, EPlayer side, std::vector<int16_t> cards);
    // The next die results; the seeded generator takes over after them.
    static void Dice(GameState& state, std::vector<int8_t> dice);
    static bool Contains(const std::vector<int16_t>& pile, int card);
    // The pending decision's option ids and hints, in list order.
    static std::vector<int> OptionIds(const Engine& engine);
    static std::vector<SelectionHint> OptionHints(const Engine& engine);
    // The turn log's entries, over all items, that pass the test.
    static int LogCount(const GameState& state, const std::function<bool(const TurnLogEntry&)>& test);

    // No influence, no cards in play, DEFCON 5, VP 0.
    static void ClearPosition(GameState& state);
    // Runs one card's event for its owner during the USSR's first round, on a cleared position
    // that `position` prepares.
    Engine Event(int card, EPlayer owner, const std::function<void(GameState&)>& position);
};

}
