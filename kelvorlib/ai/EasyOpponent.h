#pragma once

#include "kelvorlib/rules/Engine.h"

#include <cstdint>
#include <vector>

namespace kelvorlib::ai {

// The computer opponent of the easy level. Cards and their uses are chosen by rules of thumb
// (operations value, whose event a card carries, scoring cards that must be played); every other
// choice (targets, effects, yes or no) is tried on a copy of the game and the position after it
// judged by PositionEvaluator. Copies roll their own dice, so the computer never sees a result
// before it happens. Deterministic: the same game state always gets the same answer.
class EasyOpponent
{
public:
    struct Choice
    {
        int m_Position { 0 };
        uint32_t m_Data { 0 };
    };

    // A choice for the engine's pending decision, which must exist.
    static Choice Choose(const rules::Engine& engine);
    // The score of each option of the pending decision (higher is better); an option that is no
    // answer (a popup's interface option) scores k_NoAnswer.
    static std::vector<double> Scores(const rules::Engine& engine);

    static constexpr double k_NoAnswer = -1.0e300;

private:
    static double CardScore(const rules::Engine& engine, const rules::Decision& decision, const rules::Option& option);
    static double UseScore(const rules::Engine& engine, const rules::Decision& decision, const rules::Option& option);
    static double TrialScore(const rules::Engine& engine, int position, uint64_t salt);
};

}
