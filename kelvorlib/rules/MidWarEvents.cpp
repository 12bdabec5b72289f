// The events of the Mid War cards 36 to 60 and the lasting effects the core rules ask of them
// (traps, Cuban Missile Crisis, Missile Envy's duty, the reactions to a chosen play). Each
// card's procedure is a step function over its Event task (see CardEvents.h); its values come
// from the card's event parameters in the rules scripts.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <array>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::EventParameters;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

constexpr std::array<int, 2> k_TrapCards { k_Quagmire, k_BearTrap };

const EventParameters& Values(const GameContext& ctx, int card)
{
    return ctx.Card(card)->Event;
}

// The VP track moves toward the side that gains.
int Toward(EPlayer side, int vp)
{
    return side == EPlayer::US ? vp : -vp;
}

EPlayer SideNamed(const std::string& name)
{
    return name == "USSR" ? EPlayer::USSR : name == "US" ? EPlayer::US : EPlayer::NONE;
}

bool Contains(const std::vector<int16_t>& pile, int card)
{
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

CountrySet SetOf(const std::vector<int>& countries)
{
    CountrySet set;
    for (int country : countries)
        set.Add(country);
    return set;
}

EGameFlag DutyFlag(EPlayer side)
{
    return side == EPlayer::USSR ? EGameFlag::MissileEnvyDutyUSSR : EGameFlag::MissileEnvyDutyUS;
}

SelectionHint DefconHint(int level)
{
    return static_cast<SelectionHint>(Hint(SelectionHint::SELECT_DEFCON_1) + level - 1);
}

// A DEFCON choice: one option per level, ascending, each with the asking card's id.
EStep AskDefcon(GameContext& ctx, Task& task, EPlayer side, int lowest, int highest)
{
    Decision decision(side, EPrompt::EventChooseDefcon, task.m_Card);
    for (int level = std::max(CardEvents::DefconFloor(ctx), lowest); level <= std::min(5, highest); ++level)
        decision.m_Options.push_back({ DefconHint(level), static_cast<uint16_t>(InstanceId(task.m_Card)) });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// The chosen level; the side that picks DEFCON 1 loses, whoever is phasing.
void ApplyDefconAnswer(GameContext& ctx, const Option& answer, EPlayer side)
{
    ctx.SetDefcon(Hint(answer.m_Hint) - Hint(SelectionHint::SELECT_DEFCON_1) + 1, side);
}

int BattlegroundsControlled(const GameContext& ctx, EPlayer side)
{
    int count = 0;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        count += ctx.Country(country).Battleground && ctx.Controls(side, country) ? 1 : 0;
    return count;
}

// 36 Brush War: a war on any country of stability 1 or 2 (NATO still covers Europe against the USSR).
EStep BrushWar(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    CountrySet targets;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (ctx.Country(country).Stability <= values.GetInt("war_max_stability") && !CardEvents::TargetProtected(ctx, task.m_Side, country))
            targets.Add(country);
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, targets, values.GetInt("war_roll"), values.GetInt("war_vp"),
        values.GetInt("war_milops"), 0));
    return EStep::Done;
}

// True while the running event is the card that Missile Envy took from the opponent: Missile
// Envy's own event waits right beneath it until the card is used.
bool TakenByMissileEnvy(const GameContext& ctx)
{
    const std::vector<Task>& tasks = ctx.State().m_Tasks;
    if (tasks.size() < 2)
        return false;
    const Task& beneath = tasks[tasks.size() - 2];
    return beneath.m_Kind == ETask::Event && beneath.m_Card == k_MissileEnvy;
}

// 39 Arms Race: more military operations than the opponent gain VP, more if they meet DEFCON.
EStep ArmsRace(GameContext& ctx, Task& task)
{
    const GameState& state = ctx.State();
    const int own = state.m_MilOps[Index(task.m_Side)];
    if (own <= state.m_MilOps[Index(Opponent(task.m_Side))])
        return EStep::Done;
    const EventParameters& values = Values(ctx, task.m_Card);
    const bool meetsRequired = own >= state.m_Defcon;
    const int vp = meetsRequired ? values.GetInt("vp_meeting_required") : values.GetInt("vp_below_required");
    ctx.ChangeVP(Toward(task.m_Side, vp), task.m_Card);
    if (meetsRequired && TakenByMissileEnvy(ctx))
        ctx.Achieve(EAchievement::Gain3VPFromArmsRaceForcedMissileEnvy, task.m_Side);
    return EStep::Done;
}

// 40 Cuban Missile Crisis: DEFCON 2; the opponent's coups lose the game until the end of the turn.
EStep CubanMissileCrisis(GameContext& ctx, Task& task)
{
    ctx.SetDefcon(Values(ctx, task.m_Card).GetInt("defcon_set"), ctx.State().m_Phasing);
    ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

// 42 Quagmire and 44 Bear Trap: the trapped side is held from its next action round on
// (Quagmire first cancels NORAD).
EStep Entrap(GameContext& ctx, Task& task)
{
    if (const int cancelled = Values(ctx, task.m_Card).GetInt("cancels_card"); cancelled != 0)
        ctx.EndInPlay(cancelled);
    ctx.PutInPlay(task.m_Card, task.m_Side, false);
    return EStep::Done;
}

// 43 SALT Negotiations: DEFCON +2, coups -1 this turn, then the player may take a
// non-scoring card of the discard pile, shown to the opponent.
EStep SaltNegotiations(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::PUT_DISCARD_IN_HAND) {
            const int card = answer.m_Id - k_CardInstanceOffset;
            ctx.DiscardToHand(task.m_Side, card);
            ctx.RevealCards({ static_cast<int16_t>(card) }, task.m_Side, Opponent(task.m_Side));
            ctx.EndReveal();
        }
        return EStep::Done;
    }
    ctx.ChangeDefcon(Values(ctx, task.m_Card).GetInt("defcon_improve"), EPlayer::NONE);
    ctx.PutInPlay(task.m_Card, task.m_Side, true);
    Decision decision(task.m_Side, EPrompt::EventTakeDiscard, task.m_Card);
    for (int16_t card : ctx.State().m_Discard)
        if (!ctx.IsScoringCard(card))
            decision.m_Options.push_back({ SelectionHint::PUT_DISCARD_IN_HAND, static_cast<uint16_t>(InstanceId(card)) });
    if (decision.m_Options.empty())
        return EStep::Done;
    decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::TakeNothing });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// 45 Summit: each side rolls, +1 per region it dominates or controls; the higher gains VP and
// may move DEFCON one level either way or leave it.
EStep Summit(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        ApplyDefconAnswer(ctx, answer, SideAt(task.m_A));
        return EStep::Done;
    }
    std::array<int, 2> die {};
    std::array<int, 2> modifier {};
    for (int s = 0; s < 2; ++s)
        die[s] = ctx.RollDie();
    // The levels as the map stands: Formosan Resolution only changes real scorings.
    GameState map = ctx.State();
    std::erase_if(map.m_InPlay, [](const CardInPlay& entry) { return entry.m_Card == k_FormosanResolution; });
    const GameContext view = GameContext::ForQueries(ctx.Db(), map);
    for (ERegion region : { ERegion::Europe, ERegion::MiddleEast, ERegion::Asia, ERegion::Africa, ERegion::CentralAmerica,
             ERegion::SouthAmerica }) {
        const RegionScore score = Scoring::Score(view, region);
        for (int s = 0; s < 2; ++s)
            modifier[s] += score.m_Side[s].m_Level >= 2 ? 1 : 0;
    }
    ctx.Emit(EGameEvent::EffectRoll, { InstanceId(task.m_Card), die[0], modifier[0], die[1], modifier[1] });
    const int ussr = die[0] + modifier[0];
    const int us = die[1] + modifier[1];
    if (ussr == us)
        return EStep::Done;
    const EPlayer winner = us > ussr ? EPlayer::US : EPlayer::USSR;
    ctx.ChangeVP(Toward(winner, Values(ctx, task.m_Card).GetInt("winner_vp")), task.m_Card);
    if (ctx.GameOver())
        return EStep::Done;
    task.m_A = Index(winner);
    const int defcon = ctx.State().m_Defcon;
    return AskDefcon(ctx, task, winner, defcon - 1, defcon + 1);
}

// 46 How I Learned To Stop Worrying: the player sets DEFCON, then has 5 military operations.
EStep HowILearnedToStopWorrying(GameContext& ctx, Task& task)
{
    Option answer;
    if (!task.TakeAnswer(answer))
        return AskDefcon(ctx, task, task.m_Side, 1, 5);
    ApplyDefconAnswer(ctx, answer, task.m_Side);
    if (!ctx.GameOver())
        ctx.SetMilOps(task.m_Side, Values(ctx, task.m_Card).GetInt("milops_set"));
    return EStep::Done;
}

// 47 Junta: 2 influence in one country of Central or South America, then the player may coup
// or realign there with the card's operations.
EStep Junta(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const CountrySet americas = SetOf(values.GetIntList("countries"));
    if (task.m_Step == 0) {
        task.m_Step = 1;
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::Place, 0, 0, americas,
            values.GetInt("place_influence")));
        return EStep::Continue;
    }
    ctx.Push(Operations::MakeEventOps(task.m_Card, task.m_Side, ctx.OpsValue(task.m_Card, task.m_Side), true,
        k_OpsNoInfluence | k_OpsListedTargets, americas));
    return EStep::Done;
}

// 48 Kitchen Debates: only while the US controls more battlegrounds; the US gains VP.
bool KitchenDebatesCanOccur(const GameContext& ctx, EPlayer)
{
    return BattlegroundsControlled(ctx, EPlayer::US) > BattlegroundsControlled(ctx, EPlayer::USSR);
}

EStep KitchenDebates(GameContext& ctx, Task& task)
{
    ctx.ChangeVP(Values(ctx, task.m_Card).GetInt("us_vp"), task.m_Card);
    return EStep::Done;
}

// 49 Missile Envy: the opponent's highest-valued card (its choice among ties) comes to the
// player, who uses it at once, and Missile Envy goes to the opponent, who must play it for
// operations in its next round.
std::vector<int16_t> HighestCards(const GameContext& ctx, EPlayer side)
{
    std::vector<int16_t> highest;
    int best = 0;
    for (int16_t card : ctx.State().m_Hand[Index(side)]) {
        const int ops = ctx.IsScoringCard(card) ? 0 : ctx.Card(card)->Operations;
        if (ops < 1 || ops < best)
            continue;
        if (ops > best)
            highest.clear();
        best = ops;
        highest.push_back(card);
    }
    return highest;
}

enum EMissileEnvyStep : int16_t { k_EnvyPick = 0, k_EnvyTake, k_EnvyDispose };

EStep MissileEnvy(GameContext& ctx, Task& task)
{
    const EPlayer player = task.m_Side;
    const EPlayer opponent = Opponent(player);
    Option answer;
    if (task.TakeAnswer(answer)) {
        task.m_A = answer.m_Id - k_CardInstanceOffset;
        task.m_Step = k_EnvyTake;
    }
    switch (task.m_Step) {
    case k_EnvyPick: {
        const std::vector<int16_t> highest = HighestCards(ctx, opponent);
        if (highest.empty())
            return EStep::Done;
        if (highest.size() == 1) {
            task.m_A = highest[0];
            task.m_Step = k_EnvyTake;
            return EStep::Continue;
        }
        Decision decision(opponent, EPrompt::EventGiveCard, task.m_Card);
        for (int16_t card : highest)
            decision.m_Options.push_back({ SelectionHint::SELECT_CARD_TO_GIVE, static_cast<uint16_t>(InstanceId(card)) });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    case k_EnvyTake: {
        const int card = task.m_A;
        // The opponent's card comes to light: the player's move cannot be taken back after this.
        ++ctx.State().m_ChanceCount;
        ctx.TakeFromHand(opponent, card);
        ctx.PushResolving(card, opponent);
        ctx.PopResolving(task.m_Card);
        ctx.ReturnToHand(opponent, task.m_Card, static_cast<int>(ctx.State().m_Hand[Index(opponent)].size()));
        ctx.State().SetFlag(DutyFlag(opponent));
        task.m_Step = k_EnvyDispose;
        if (CardEvents::EventOwner(ctx, card, player) == player && CardEvents::CanOccur(ctx, card, player)) {
            task.m_B = 1;
            CardEvents::OnPlayChosen(ctx, player, card, EUse::Event, false);
            ctx.Push(CardEvents::MakeEvent(card, player));
        } else {
            CardEvents::OnPlayChosen(ctx, player, card, EUse::Influence, false);
            ctx.Push(Operations::MakeEventOps(card, player, ctx.OpsValue(card, player), false));
        }
        return EStep::Continue;
    }
    default:
        ctx.DisposeCard(task.m_A, player, task.m_B != 0);
        return EStep::Done;
    }
}

// 50 We Will Bury You: DEFCON -1, then the USSR gains VP at the US's next round unless the US
// plays UN Intervention for its event (CardEvents::OnPlayChosen).
EStep WeWillBuryYou(GameContext& ctx, Task& task)
{
    ctx.ChangeDefcon(-Values(ctx, task.m_Card).GetInt("defcon_degrade"), ctx.State().m_Phasing);
    if (!ctx.GameOver())
        ctx.PutInPlay(task.m_Card, task.m_Side, false);
    return EStep::Done;
}

// 52 Portuguese Empire Crumbles, 54 Allende: fixed influence in fixed countries.
EStep AddToCountries(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    std::vector<int> countries = values.GetIntList("countries");
    if (values.Has("country"))
        countries.push_back(values.GetInt("country"));
    for (int country : countries)
        ctx.AddInfluence(country, task.m_Side, values.GetInt("add_ussr"), task.m_Card);
    return EStep::Done;
}

// 53 South African Unrest: 2 in South Africa, or 1 there and 2 among Angola and Botswana.
EStep SouthAfricanUnrest(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(task.m_Side, EPrompt::EventChooseEffect, task.m_Card);
        decision.m_Options = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
            { SelectionHint::CHOOSE_EFFECT, 0, false, EOptionText::SouthAfricaOnly },
            { SelectionHint::CHOOSE_EFFECT, 0, false, EOptionText::SouthAfricaNeighbours } };
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    const int southAfrica = values.GetInt("country");
    if (answer.m_Text == EOptionText::SouthAfricaOnly) {
        ctx.AddInfluence(southAfrica, task.m_Side, values.GetInt("effect_a_add_ussr"), task.m_Card);
        return EStep::Done;
    }
    ctx.AddInfluence(southAfrica, task.m_Side, values.GetInt("effect_b_add_ussr"), task.m_Card);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("then_add_ussr"), EPickMode::Place, 0, 0,
        SetOf(values.GetIntList("then_countries"))));
    return EStep::Done;
}

// 55 Willy Brandt: 1 VP and 1 influence in West Germany; NATO no longer covers it (CardEvents::TargetProtected).
EStep WillyBrandt(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeVP(Toward(task.m_Side, values.GetInt("ussr_vp")), task.m_Card);
    if (ctx.GameOver())
        return EStep::Done;
    ctx.AddInfluence(values.GetInt("country"), task.m_Side, values.GetInt("add_ussr"), task.m_Card);
    ctx.PutInPlay(task.m_Card, task.m_Side, false);
    return EStep::Done;
}

// 56 Muslim Revolution: all US influence out of 2 of the listed countries.
EStep MuslimRevolution(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("countries_count"), EPickMode::RemoveOpponentAll,
        1, 0, SetOf(values.GetIntList("countries"))));
    return EStep::Done;
}

// 57 ABM Treaty: DEFCON +1, then the player may conduct 4 operations.
EStep AbmTreaty(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeDefcon(values.GetInt("defcon_improve"), EPlayer::NONE);
    const int value = std::clamp(values.GetInt("ops") + CardEvents::OpsModifier(ctx, task.m_Side), 1, 4);
    ctx.Push(Operations::MakeEventOps(task.m_Card, task.m_Side, value, true));
    return EStep::Done;
}

// 58 Cultural Revolution: the US's China card passes face up to the USSR; if the USSR holds it, 1 VP.
EStep CulturalRevolution(GameContext& ctx, Task& task)
{
    const EPlayer holder = ctx.State().m_ChinaHolder;
    if (holder == Opponent(task.m_Side))
        ctx.SetChinaCard(task.m_Side, true);
    else if (holder == task.m_Side)
        ctx.ChangeVP(Toward(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    return EStep::Done;
}

// 60 U2 Incident: 1 VP now, 1 more the first time UN Intervention's event occurs this turn.
EStep U2Incident(GameContext& ctx, Task& task)
{
    ctx.ChangeVP(Toward(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    if (!ctx.GameOver())
        ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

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
    const int turn = std::clamp(state.m_Turn, 0, static_cast<int>(state.m_PlayedCards.size()) - 1);
    const TurnPlayedCards& thisTurn = state.m_PlayedCards[turn];
    if (thisTurn.m_Count[us] == 0 || thisTurn.m_Cards[us][thisTurn.m_Count[us] - 1] != instance)
        return;
    int plays = 0;
    for (const TurnPlayedCards& played : state.m_PlayedCards)
        plays += static_cast<int>(std::count(played.m_Cards[us].begin(), played.m_Cards[us].begin() + played.m_Count[us], instance));
    if (plays == k_VoiceOfAmericaPlays)
        ctx.Achieve(EAchievement::PlayVoiceOfAmerica3TimesInOneGame, EPlayer::US);
    if (actionRound && state.m_Turn == k_VoiceOfAmericaTurn && state.m_ActionRound == k_VoiceOfAmericaRound)
        ctx.Achieve(EAchievement::PlayVoiceOfAmericaAtTurn10AR8, EPlayer::US);
}

}

bool CardEvents::CoupDegradesDefcon(const GameContext& ctx, EPlayer side)
{
    const CardInPlay* subs = ctx.State().FindInPlay(k_NuclearSubs);
    return !subs || subs->m_Owner != side;
}

bool CardEvents::CoupLoses(const GameContext& ctx, EPlayer side)
{
    return EffectAgainst(ctx, k_CubanMissileCrisis, side) != nullptr;
}

void CardEvents::AddAbilities(const GameContext& ctx, EPlayer side, std::vector<Option>& options)
{
    for (int country : MissileCrisisCountries(ctx, side))
        options.push_back({ SelectionHint::USE_ABILITY, static_cast<uint16_t>(k_AbilityIdBase + country) });
}

int CardEvents::AbilityCard(int abilityId)
{
    const int country = abilityId - k_AbilityIdBase;
    return country >= k_FirstMapCountry && country <= k_LastMapCountry ? k_CubanMissileCrisis : 0;
}

void CardEvents::UseAbility(GameContext& ctx, EPlayer side, int abilityId)
{
    const int country = abilityId - k_AbilityIdBase;
    const std::vector<int> countries = MissileCrisisCountries(ctx, side);
    if (std::find(countries.begin(), countries.end(), country) == countries.end())
        return;
    ctx.RemoveInfluence(country, side, Values(ctx, k_CubanMissileCrisis).GetInt("cancel_remove"), k_CubanMissileCrisis);
    ctx.EndInPlay(k_CubanMissileCrisis);
}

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
    for (int16_t card : hand)
        if (!ctx.IsScoringCard(card) && ctx.Card(card)->Operations >= minimum)
            options.push_back({ SelectionHint::DISCARD_CARD_FOR_TRAP, static_cast<uint16_t>(InstanceId(card)) });
    for (int16_t card : hand)
        if (ctx.IsScoringCard(card))
            options.push_back({ SelectionHint::PLAY_SCORING_CARD_FOR_TRAP, static_cast<uint16_t>(InstanceId(card)) });
    if (options.size() == 1)
        options.push_back({ SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP, 0, false, EOptionText::Pass });
    return options;
}

void CardEvents::TrapDiscard(GameContext& ctx, EPlayer side, int trap, int card)
{
    const EventParameters& values = Values(ctx, trap);
    ctx.TakeFromHand(side, card);
    ctx.PushResolving(card, side);
    ctx.ToDiscard(card);
    const int roll = ctx.RollDie();
    const bool escaped = roll <= values.GetInt("escape_max_roll");
    ctx.Emit(EGameEvent::TrapRoll, { ctx.PlayerId(side), roll, InstanceId(trap), InstanceId(card), values.GetInt("trap_min_ops"),
                                       values.GetInt("escape_max_roll") });
    ctx.Log(ELogType::TrapResult, ctx.PlayerId(side), InstanceId(card), static_cast<uint32_t>(roll));
    ctx.State().m_TrapDiscard[Index(side)] = escaped ? 0 : static_cast<int16_t>(card);
    if (escaped)
        ctx.EndInPlay(trap);
}

bool CardEvents::MissileEnvyDuty(const GameContext& ctx, EPlayer side)
{
    // The duty holds while the side has the card: in its hand, or being played by it.
    const GameState& state = ctx.State();
    return IsSide(side) && state.HasFlag(DutyFlag(side))
        && (Contains(state.m_Hand[Index(side)], k_MissileEnvy) || (state.m_Phasing == side && Contains(state.m_Resolving, k_MissileEnvy)));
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

void CardEvents::OnPlayChosen(GameContext& ctx, EPlayer side, int card, EUse use, bool actionRound)
{
    if (const CardInPlay* bury = EffectAgainst(ctx, k_WeWillBuryYou, side); bury && actionRound) {
        const EventParameters& values = Values(ctx, k_WeWillBuryYou);
        const EPlayer owner = bury->m_Owner;
        if (!(card == values.GetInt("cancelled_by_card") && use == EUse::Event)) {
            ctx.ChangeVP(Toward(owner, values.GetInt("ussr_vp")), k_WeWillBuryYou);
            if (ctx.State().IsInPlay(k_U2Incident))
                ctx.Achieve(EAchievement::Gain3VPFromWeWillBuryYouWhileU2InPlay, owner);
        }
        if (ctx.GameOver())
            return;
        ctx.EndInPlay(k_WeWillBuryYou);
    }
    if (card == k_VoiceOfAmerica && side == EPlayer::US)
        OnVoiceOfAmericaPlayed(ctx, actionRound);
    const bool warUsed = card != 0 && use != EUse::None && use != EUse::SpaceRace && Values(ctx, card).Has("war_roll");
    if (const CardInPlay* flowers = EffectAgainst(ctx, k_FlowerPower, side); flowers && warUsed)
        ctx.ChangeVP(Toward(flowers->m_Owner, Values(ctx, k_FlowerPower).GetInt("ussr_vp_per_war")), k_FlowerPower);
}

void CardEvents::OnRoundStart(GameContext& ctx)
{
    ctx.State().m_Flags &= ~static_cast<uint32_t>(EGameFlag::DefconTwoThisRound);
}

void CardEvents::OnRoundEnd(GameContext& ctx)
{
    GameState& state = ctx.State();
    const bool degraded = state.HasFlag(EGameFlag::DefconTwoThisRound);
    OnRoundStart(ctx);
    const CardInPlay* norad = state.FindInPlay(k_Norad);
    if (!degraded || !norad || ctx.GameOver())
        return;
    const EventParameters& values = Values(ctx, k_Norad);
    const EPlayer side = norad->m_Owner;
    if (!ctx.Controls(side, values.GetInt("country")))
        return;
    CountrySet held;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (state.Influence(country, side) > 0)
            held.Add(country);
    ctx.Push(MakeInfluencePicks(k_Norad, side, 1, EPickMode::Place, 0, k_PickOptional, held, values.GetInt("add_us")));
}

void CardEvents::RegisterMidWar(CardEventEntry* table)
{
    table[36] = { nullptr, BrushWar };
    table[39] = { nullptr, ArmsRace };
    table[40] = { nullptr, CubanMissileCrisis };
    table[41] = { nullptr, LastsUntilEndOfTurn };
    table[42] = { nullptr, Entrap };
    table[43] = { nullptr, SaltNegotiations };
    table[44] = { nullptr, Entrap };
    table[45] = { nullptr, Summit };
    table[46] = { nullptr, HowILearnedToStopWorrying };
    table[47] = { nullptr, Junta };
    table[48] = { KitchenDebatesCanOccur, KitchenDebates };
    table[49] = { nullptr, MissileEnvy };
    table[50] = { nullptr, WeWillBuryYou };
    table[51] = { nullptr, LastsUntilEndOfTurn };
    table[52] = { nullptr, AddToCountries };
    table[53] = { nullptr, SouthAfricanUnrest };
    table[54] = { nullptr, AddToCountries };
    table[55] = { nullptr, WillyBrandt };
    table[56] = { nullptr, MuslimRevolution };
    table[57] = { nullptr, AbmTreaty };
    table[58] = { nullptr, CulturalRevolution };
    table[59] = { nullptr, LastsForTheGame };
    table[60] = { nullptr, U2Incident };
}

}
