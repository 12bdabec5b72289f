// The lasting effects of the Mid War cards that the core rules ask of them: the traps, Cuban
// Missile Crisis and its removal, Missile Envy's duty, and the reactions to a chosen play and to
// the start and end of a round (We Will Bury You, Flower Power, The Voice of America, NORAD).
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/EventSteps.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"

#include <algorithm>
#include <array>
#include <string>

namespace kelvorlib::rules {

namespace {

using namespace event_steps;
using kelvorlib::data::EventParameters;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

// Answers the rules' questions about lasting effects and applies their consequences, working from
// the in-play entries, flags and hands in the game state. Amounts and country lists come from each
// card's event parameters. An ability travels out as an option id from AddAbilities and back
// through UseAbility, which checks it against a freshly built list. A trapped round goes from Trap
// to TrapOptions to TrapDiscard, which may end the trap. OnRoundEnd must see the round's DEFCON
// flag before OnRoundStart clears it.
constexpr std::array<int, 2> k_TrapCards { k_Quagmire, k_BearTrap };

// Any other text gives NONE, so Trap then matches neither the USSR nor the US.
EPlayer SideNamed(const std::string& name)
{
    return name == "USSR" ? EPlayer::USSR : name == "US" ? EPlayer::US : EPlayer::NONE;
}

bool Contains(const std::vector<int16_t>& pile, int card)
{
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// Every value but USSR, even NONE, maps to the US flag, so the side must be real; MissileEnvyDuty
// tests IsSide first.
EGameFlag DutyFlag(EPlayer side)
{
    return side == EPlayer::USSR ? EGameFlag::MissileEnvyDutyUSSR : EGameFlag::MissileEnvyDutyUS;
}

// Null both when the card is not in play and when the side itself owns it. The result points into
// the game state, so do not keep it across a change to the cards in play.
const CardInPlay* EffectAgainst(const GameContext& ctx, int card, EPlayer side)
{
    const CardInPlay* entry = ctx.State().FindInPlay(card);
    return entry && entry->m_Owner == Opponent(side) ? entry : nullptr;
}

// The countries where the side may end Cuban Missile Crisis by removing its own influence.
std::vector<int> MissileCrisisCountries(const GameContext& ctx, EPlayer side)
{
    std::vector<int> countries;
    if (!EffectAgainst(ctx, k_CubanMissileCrisis, side))
        return countries;
    const EventParameters& values = Values(ctx, k_CubanMissileCrisis);
    // Holding exactly the amount to remove is enough: if cancel_remove were 2, a country with 2
    // influence qualifies and one with 1 does not.
    for (int country : values.GetIntList(side == EPlayer::USSR ? "cancel_ussr_countries" : "cancel_us_countries"))
        if (ctx.State().Influence(country, side) >= values.GetInt("cancel_remove"))
            countries.push_back(country);
    return countries;
}

// The achievement's turn and round (the extra round of the last turn) and its number of plays.
constexpr int k_VoiceOfAmericaTurn = 10;
constexpr int k_VoiceOfAmericaRound = 8;
constexpr int k_VoiceOfAmericaPlays = 3;

// The US has chosen The Voice of America for a headline or a round, or an event handed it the
// card. Only the US's own plays count: they are on the record of played cards, where the card
// is then the last one the US played this turn.
void OnVoiceOfAmericaPlayed(GameContext& ctx, bool actionRound)
{
    const GameState& state = ctx.State();
    const int us = Index(EPlayer::US);
    const auto instance = static_cast<int16_t>(InstanceId(k_VoiceOfAmerica));
    // The turn indexes the record directly, so it is held within it: with 11 entries, a turn of 12
    // would read entry 10.
    const int turn = std::clamp(state.m_Turn, 0, static_cast<int>(state.m_PlayedCards.size()) - 1);
    const TurnPlayedCards& thisTurn = state.m_PlayedCards[turn];
    // The count is tested first because with no plays the last index would be -1.
    if (thisTurn.m_Count[us] == 0 || thisTurn.m_Cards[us][thisTurn.m_Count[us] - 1] != instance)
        return;
    int plays = 0;
    // Only the first m_Count entries of each turn are counted; the current play is already among
    // them.
    for (const TurnPlayedCards& played : state.m_PlayedCards)
        plays += static_cast<int>(
            std::count(played.m_Cards[us].begin(), played.m_Cards[us].begin() + played.m_Count[us], instance));
    // Equality grants this on the third play alone; a fourth does not ask for it again.
    if (plays == k_VoiceOfAmericaPlays)
        ctx.Achieve(EAchievement::PlayVoiceOfAmerica3TimesInOneGame, EPlayer::US);
    if (actionRound && state.m_Turn == k_VoiceOfAmericaTurn && state.m_ActionRound == k_VoiceOfAmericaRound)
        ctx.Achieve(EAchievement::PlayVoiceOfAmericaAtTurn10AR8, EPlayer::US);
}

}

// False only for the side that owns Nuclear Subs while it is in play; the other side's coups still
// degrade DEFCON.
bool CardEvents::CoupDegradesDefcon(const GameContext& ctx, EPlayer side)
{
    const CardInPlay* subs = ctx.State().FindInPlay(k_NuclearSubs);
    return !subs || subs->m_Owner != side;
}

bool CardEvents::CoupLoses(const GameContext& ctx, EPlayer side)
{
    return EffectAgainst(ctx, k_CubanMissileCrisis, side) != nullptr;
}

// The country is carried inside the id: country 12 becomes k_AbilityIdBase + 12, and AbilityCard
// and UseAbility subtract the base to get 12 back.
void CardEvents::AddAbilities(const GameContext& ctx, EPlayer side, std::vector<Option>& options)
{
    for (int country : MissileCrisisCountries(ctx, side))
        options.push_back({ SelectionHint::USE_ABILITY, static_cast<uint16_t>(k_AbilityIdBase + country) });
}

// Checks only that the id falls in the map's range, not that the ability is available now; 0 means
// no card.
int CardEvents::AbilityCard(int abilityId)
{
    const int country = abilityId - k_AbilityIdBase;
    return country >= k_FirstMapCountry && country <= k_LastMapCountry ? k_CubanMissileCrisis : 0;
}

void CardEvents::UseAbility(GameContext& ctx, EPlayer side, int abilityId)
{
    const int country = abilityId - k_AbilityIdBase;
    // The list is rebuilt from the current state, so an id that no longer qualifies changes
    // nothing.
    const std::vector<int> countries = MissileCrisisCountries(ctx, side);
    if (std::find(countries.begin(), countries.end(), country) == countries.end())
        return;
    ctx.RemoveInfluence(country, side, Values(ctx, k_CubanMissileCrisis).GetInt("cancel_remove"), k_CubanMissileCrisis);
    ctx.EndInPlay(k_CubanMissileCrisis);
}

// The trapped side comes from the card's parameters, not from the entry's owner. Returns 0 when
// the side is free; if both traps named it, Quagmire would come first.
int CardEvents::Trap(const GameContext& ctx, EPlayer side)
{
    for (int trap : k_TrapCards)
        if (ctx.State().IsInPlay(trap) && SideNamed(Values(ctx, trap).GetText("trapped_side")) == side)
            return trap;
    return 0;
}

std::vector<Option> CardEvents::TrapOptions(const GameContext& ctx, EPlayer side, int trap)
{
    const int minimum = Values(ctx, trap).GetInt("trap_min_ops");
    const std::vector<int16_t>& hand = ctx.State().m_Hand[Index(side)];
    std::vector<Option> options { { SelectionHint::TRAP_INTERFACE, static_cast<uint16_t>(InstanceId(trap)) } };
    // Compares the Operations in the card data, not ctx.OpsValue, so modifiers to the side's
    // operations play no part.
    for (int16_t card : hand)
        if (!ctx.IsScoringCard(card) && ctx.Card(card)->Operations >= minimum)
            options.push_back({ SelectionHint::DISCARD_CARD_FOR_TRAP, static_cast<uint16_t>(InstanceId(card)) });
    for (int16_t card : hand)
        if (ctx.IsScoringCard(card))
            options.push_back({ SelectionHint::PLAY_SCORING_CARD_FOR_TRAP, static_cast<uint16_t>(InstanceId(card)) });
    // The trap card's own entry is always first, so a size of 1 means the hand offered neither a
    // discard nor a scoring card. Only then may the round be skipped.
    if (options.size() == 1)
        options.push_back({ SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP, 0, false, EOptionText::Pass });
    return options;
}

void CardEvents::TrapDiscard(GameContext& ctx, EPlayer side, int trap, int card)
{
    const EventParameters& values = Values(ctx, trap);
    // The card leaves the hand and is discarded before the roll, so it is spent whether or not the
    // side escapes.
    ctx.TakeFromHand(side, card);
    ctx.PushResolving(card, side);
    ctx.ToDiscard(card);
    const int roll = ctx.RollDie();
    // A low roll escapes: if escape_max_roll were 4, rolls of 1 to 4 end the trap and 5 or 6 leave
    // it in play.
    const bool escaped = roll <= values.GetInt("escape_max_roll");
    ctx.Emit(EGameEvent::TrapRoll,
             { ctx.PlayerId(side), roll, InstanceId(trap), InstanceId(card), values.GetInt("trap_min_ops"),
               values.GetInt("escape_max_roll") });
    ctx.Log(ELogType::TrapResult, ctx.PlayerId(side), InstanceId(card), static_cast<uint32_t>(roll));
    // Keeps the discarded card only while the side stays trapped; an escape resets it to 0.
    ctx.State().m_TrapDiscard[Index(side)] = escaped ? 0 : static_cast<int16_t>(card);
    if (escaped)
        ctx.EndInPlay(trap);
}

void CardEvents::ImposeMissileEnvyDuty(GameContext& ctx, EPlayer side)
{
    ctx.State().SetFlag(DutyFlag(side));
}

bool CardEvents::MissileEnvyDuty(const GameContext& ctx, EPlayer side)
{
    // The duty holds while the side has the card: in its hand, or being played by it.
    const GameState& state = ctx.State();
    // The resolving pile is shared by both sides, so a card there counts for this side only while
    // it is phasing.
    return IsSide(side) && state.HasFlag(DutyFlag(side))
        && (Contains(state.m_Hand[Index(side)], k_MissileEnvy)
            || (state.m_Phasing == side && Contains(state.m_Resolving, k_MissileEnvy)));
}

std::vector<int16_t> CardEvents::InterventionPartners(const GameContext& ctx, EPlayer side)
{
    std::vector<int16_t> partners;
    for (int16_t card : ctx.State().m_Hand[Index(side)]) {
        const kelvorlib::data::CardData* data = ctx.Card(card);
        if (data && !ctx.IsScoringCard(card) && CardOwner(*data) == Opponent(side))
            partners.push_back(card);
    }
    return partners;
}

// Missile Envy and Grain Sales also call this for the cards they hand over, with actionRound
// false: We Will Bury You then stays pending, while Flower Power can still score.
void CardEvents::OnPlayChosen(GameContext& ctx, EPlayer side, int card, EUse use, bool actionRound)
{
    if (const CardInPlay* bury = EffectAgainst(ctx, k_WeWillBuryYou, side); bury && actionRound) {
        const EventParameters& values = Values(ctx, k_WeWillBuryYou);
        const EPlayer owner = bury->m_Owner;
        // Only the cancelling card used as an event avoids the VP; the same card used for
        // operations does not. Either way the effect ends below.
        if (!(card == values.GetInt("cancelled_by_card") && use == EUse::Event)) {
            ctx.ChangeVP(Gain(owner, values.GetInt("ussr_vp")), k_WeWillBuryYou);
            if (ctx.State().IsInPlay(k_U2Incident))
                ctx.Achieve(EAchievement::Gain3VPFromWeWillBuryYouWhileU2InPlay, owner);
        }
        // Leaves the whole method, so the later reactions are skipped too once the VP have ended
        // the game.
        if (ctx.GameOver())
            return;
        ctx.EndInPlay(k_WeWillBuryYou);
    }
    if (card == k_VoiceOfAmerica && side == EPlayer::US)
        OnVoiceOfAmericaPlayed(ctx, actionRound);
    // Card 0 is ruled out before its parameters are looked up. A card with a war_roll counts even
    // when used for operations, but not when sent to the space race.
    const bool warUsed = card != 0 && use != EUse::None && use != EUse::SpaceRace && Values(ctx, card).Has("war_roll");
    if (const CardInPlay* flowers = EffectAgainst(ctx, k_FlowerPower, side); flowers && warUsed)
        ctx.ChangeVP(Gain(flowers->m_Owner, Values(ctx, k_FlowerPower).GetInt("ussr_vp_per_war")), k_FlowerPower);
}

void CardEvents::OnRoundStart(GameContext& ctx)
{
    // Masks out this one flag and leaves the others, such as the Missile Envy duties, as they are.
    ctx.State().m_Flags &= ~static_cast<uint32_t>(EGameFlag::DefconTwoThisRound);
}

void CardEvents::OnRoundEnd(GameContext& ctx)
{
    GameState& state = ctx.State();
    // Must be read before the call below clears the flag, or NORAD would never respond.
    const bool degraded = state.HasFlag(EGameFlag::DefconTwoThisRound);
    OnRoundStart(ctx);
    const CardInPlay* norad = state.FindInPlay(k_Norad);
    if (!degraded || !norad || ctx.GameOver())
        return;
    const EventParameters& values = Values(ctx, k_Norad);
    const EPlayer side = norad->m_Owner;
    if (!ctx.Controls(side, values.GetInt("country")))
        return;
    // Placement is limited to countries where the side already has influence as the round ends;
    // the pushed task asks for one of them.
    CountrySet held;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (state.Influence(country, side) > 0)
            held.Add(country);
    ctx.Push(MakeInfluencePicks(k_Norad, side, 1, EPickMode::Place, 0, k_PickOptional, held, values.GetInt("add_us")));
}

}
