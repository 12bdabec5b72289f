#pragma once

#include "kelvorlib/rules/RulesTypes.h"

#include <vector>

namespace kelvorlib::rules {

class GameContext;

// The scenario a game starts from and the rules only some scenarios have. The set-up data
// (turn, tracks, influence, The China Card, removed cards, effects in play, the starting deck)
// comes from the scenario's row of the rules scripts; the set-up procedure asks here what the
// game's scenario puts where. The Chinese Civil War of CCW lives here too: its box 87, which
// only the USSR fills, and the war modifier while it is unresolved.
class Scenarios
{
public:
    // The game's scenario row; the standard one for a scenario the scripts do not define.
    static const kelvorlib::data::ScenarioSetup& Setup(const GameContext& ctx);

    // The position before the deal: turn, tracks, fixed influence, The China Card, the cards
    // out of the game and the effects already in play.
    static void PlaceStartingPosition(GameContext& ctx);
    // The cards shuffled into the draw pile at the start, each with an event and in an enabled set.
    static std::vector<int16_t> StartingDeck(const GameContext& ctx);
    // The card set is in this game: the standard cards always, the others by their card-set flag.
    static bool SetInGame(const GameContext& ctx, kelvorlib::data::ECardSet set);

    // CCW while the USSR has not yet won the civil war.
    static bool CivilWarOpen(const GameContext& ctx);
    // The side may place operations influence in box 87 now.
    static bool TakesCivilWarInfluence(const GameContext& ctx, EPlayer side);
    // The civil war is won the moment the USSR controls the box: the box empties and closes,
    // and the USSR receives The China Card face down.
    static void CheckCivilWar(GameContext& ctx);
    // The die modifier of a war the attacker makes against the country (-1 for a USSR war in
    // Asia while the civil war is open).
    static int CivilWarWarModifier(const GameContext& ctx, EPlayer attacker, int country);
};

}
