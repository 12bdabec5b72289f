#pragma once

#include "kelvorlib/ai/InfluenceScorer.h"
#include "kelvorlib/rules/Engine.h"

#include <cstdint>
#include <vector>

namespace kelvorlib::ai {

// The computer opponent of the easy level. Cards and their uses are chosen by rules of thumb
// (operations value, whose event a card carries, scoring cards that must be played); influence
// picks are judged in place (InfluenceScorer), coup and realignment targets over their die
// results (RollScorer); every other choice (targets, effects, yes or no) is tried on a copy of the
// game and the position after it judged by PositionEvaluator. Copies roll their own dice, so the
// computer never sees a result before it happens. Statecraft bids follow a rule of thumb too: a card goes where it bids
// most, the dummy passes on the other crises while cards wait for theirs. Deterministic: the
// same game state always gets the same answer.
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
    // In a list where some picks end it and others do not, what follows the end (the rest of the
    // card's play) as one trial of the first ending pick shows it; it is the same for every
    // ending pick, and a list where all or none end needs none.
    static double EndOfPicksOffset(const rules::Engine& engine, const InfluenceScorer::Judgement& picks, uint64_t salt);
    // A statecraft bid is judged by the cards alone: a trial would see the opponent's face-down card.
    static double StatecraftScore(const rules::Engine& engine, const rules::Decision& decision,
                                  const rules::Option& option);
};

}
