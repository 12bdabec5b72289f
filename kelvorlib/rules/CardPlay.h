#pragma once

#include "kelvorlib/rules/Option.h"
#include "kelvorlib/rules/Task.h"

#include <vector>

namespace kelvorlib::rules {

class GameContext;

// One action round of one side: the choice of the card (or a pass), the choice of its use
// (event, the opponent's event first, the three kinds of operation, the space race, CANCEL),
// the opponent's event after the operations, and the card's disposal. The lists follow the
// decision protocol: the round's card list, the use list, the revealed card after the
// opponent's event taken first and the reduced use list.
class CardPlay
{
public:
    static constexpr int k_ExtraRound = 8;

    static Task MakePlay(EPlayer side, int round, bool optional);
    static EStep StepPlay(GameContext& ctx, Task& task);

    // The round's card list for the side (hand order, then the face-up China card, then Pass where
    // allowed), appended to `options`.
    static void RoundOptions(const GameContext& ctx, EPlayer side, bool optional, std::vector<Option>& options);
    // The use list of a card the side has chosen; `revealed` gives the reduced list after the opponent's event.
    static std::vector<Option> UseOptions(const GameContext& ctx, EPlayer side, int card, bool revealed);
    // The same appended to `options`.
    static void UseOptions(const GameContext& ctx, EPlayer side, int card, bool revealed, std::vector<Option>& options);
    // What a chosen use option uses the card for; a scoring card's option counts as its event.
    static EUse UseOf(SelectionHint hint);
};

}
