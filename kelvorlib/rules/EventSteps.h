#pragma once

#include "kelvorlib/data/EventParameters.h"
#include "kelvorlib/rules/RulesTypes.h"
#include "kelvorlib/rules/Task.h"

#include <vector>

namespace kelvorlib::rules {

class GameContext;

}

// What the events of several periods share: reading a card's event values, the track and
// operations arithmetic of events, and the steps that several cards' entries drive with their
// values alone (picks among listed countries, fixed changes in one country).
namespace kelvorlib::rules::event_steps {

const kelvorlib::data::EventParameters& Values(const GameContext& ctx, int card);
// VP that `side` gains, as a change of the track.
int Gain(EPlayer side, int vp);
// The map's countries that pass the test.
CountrySet Matching(const GameContext& ctx, bool (*test)(const GameContext&, int));
// Granted operations and free coups use the side's lasting operations modifiers.
int GrantedValue(const GameContext& ctx, EPlayer side, int value);
void SetOccurred(GameContext& ctx, EGameFlag flag);
void DiscardFromHand(GameContext& ctx, EPlayer side, int card);
// The entry's influence picks among its countries, its region or the empty countries.
EStep PlacePicks(GameContext& ctx, Task& task);
// The entry's fixed changes of influence in its one country.
EStep ChangeOneCountry(GameContext& ctx, Task& task);
// The follow-up of an event that first changed one country: `picks` choices of `mode` among the
// entry's "then_countries", at most `perCountry` a country (0 = no limit).
void PushThenPicks(GameContext& ctx, const Task& task, EPlayer side, int picks, EPickMode mode, int perCountry);

}
