#pragma once

#include "kelvorlib/rules/Engine.h"

#include <chrono>

namespace kelvorlib::ai {

// One computer player's thinking time for a whole game, shared out over its decisions by what
// each one is worth. A decision's stake is its weight (a card to play or a coup target counts
// more than the third point of an influence placement, the Late War more than the Early War)
// times how far apart its options look once the search has tried them; its time is that share of
// what is left against the weight of the decisions the rest of the game should still bring. The
// time a decision took is charged after it, so the game never thinks longer than the budget.
class ThinkingBudget
{
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit ThinkingBudget(Duration total) : m_Total(total) { }

    // The weight of the engine's pending decision, which must exist.
    static double Weight(const rules::Engine& engine);
    // The time for a decision of that stake now; never more than is left.
    Duration Allot(const rules::GameState& state, double stake) const;
    void Charge(Duration spent) { m_Spent += spent; }

    Duration Total() const { return m_Total; }
    Duration Spent() const { return m_Spent; }
    Duration Left() const { return m_Spent >= m_Total ? Duration::zero() : m_Total - m_Spent; }

    // The weight the decisions of the game should still bring, from the state's turn and round on.
    static double WeightToCome(const rules::GameState& state);

private:
    Duration m_Total;
    Duration m_Spent { Duration::zero() };
};

}
