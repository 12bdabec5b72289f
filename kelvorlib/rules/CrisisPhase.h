#pragma once

#include "kelvorlib/rules/Task.h"

#include <array>
#include <vector>

namespace kelvorlib::rules {

class GameContext;

// The crisis phase that a scenario may put between the starting position and the first deal
// (OSTREL): each side holds its five statecraft cards; the six crisis cards, shuffled, are
// resolved one at a time. For each, both sides commit a statecraft card face down, the cards
// are revealed together, a die plus both cards' modifiers gives a result from 1 to 6, and that
// result's row of the crisis card changes the set-up at once. A dummy card goes back to its
// hand, every other statecraft card and the crisis card leave the game.
//
// The phase runs as one Crisis task above the set-up; the results that reach beyond it (the
// Europe scoring card, Nationalist China, The China Card until turn 4) are applied through
// the hooks below, which the set-up and the turn call.
class CrisisPhase
{
public:
    // Puts the phase on the stack when the game's scenario has one that has not run yet.
    static bool Begin(GameContext& ctx);
    static EStep StepCrisis(GameContext& ctx, Task& task);

    // The starting deck as the results left it: Allied Berlin in place of Europe Scoring and
    // Nationalist China in the Early War set.
    static std::vector<int16_t> StartingDeck(const GameContext& ctx, std::vector<int16_t> deck);
    // After the first deal: Nationalist China joins the US hand.
    static void AfterDeal(GameContext& ctx);
    // The start of a turn: The China Card, kept out of play by the crisis, comes to the USSR.
    static void OnTurnStart(GameContext& ctx);

    // The modifier the statecraft card bids on the crisis card (signed: the USSR's pull down).
    static int Modifier(const GameContext& ctx, int statecraft, int crisis);
    static bool IsStatecraft(const GameContext& ctx, int card);
    static bool IsDummy(const GameContext& ctx, int card);
    // Europe scores with the Allied Berlin rule now.
    static bool AlliedBerlinApplies(const GameContext& ctx);

    // For the check of a saved game: the cards the phase and its results brought into the
    // game, and the cards a side may hold beyond the hand size.
    static void MarkGameCards(const GameContext& ctx, std::array<bool, k_CardCount>& inGame);
    static int ExtraHandCards(const GameContext& ctx, EPlayer side);

    static constexpr int k_EuropeScoring = 2;
    static constexpr int k_AlliedBerlin = 139;
    static constexpr int k_NationalistChina = 140;
    static constexpr int k_EastGermany = 16;
    static constexpr int k_ChinaCardReturnTurn = 4;
};

}
