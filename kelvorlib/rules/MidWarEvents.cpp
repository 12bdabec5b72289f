// The events of the Mid War cards 36 to 80 and of the Mid War optional cards 107 and 108; the
// lasting effects they leave in play are in MidWarEffects.cpp. Each card's procedure is a step
// function over its Event task (see CardEvents.h); its values come from the card's event
// parameters in the rules scripts. The table at the end registers them by card number.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/EventSteps.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kelvorlib::rules {

namespace {

using namespace event_steps;
using kelvorlib::data::EventParameters;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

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
        if (ctx.Country(country).Stability <= values.GetInt("war_max_stability")
            && !CardEvents::TargetProtected(ctx, task.m_Side, country))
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
// The tracks end at box 5: totals above it compare as 5.
EStep ArmsRace(GameContext& ctx, Task& task)
{
    const GameState& state = ctx.State();
    const auto onTrack = [&](EPlayer side) { return std::min<int>(state.m_MilOps[Index(side)], 5); };
    const int own = onTrack(task.m_Side);
    if (own <= onTrack(Opponent(task.m_Side)))
        return EStep::Done;
    const EventParameters& values = Values(ctx, task.m_Card);
    const bool meetsRequired = own >= state.m_Defcon;
    const int vp = meetsRequired ? values.GetInt("vp_meeting_required") : values.GetInt("vp_below_required");
    ctx.ChangeVP(Gain(task.m_Side, vp), task.m_Card);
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
            decision.m_Options.push_back(
                { SelectionHint::PUT_DISCARD_IN_HAND, static_cast<uint16_t>(InstanceId(card)) });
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
    for (ERegion region : { ERegion::Europe, ERegion::MiddleEast, ERegion::Asia, ERegion::Africa,
                            ERegion::CentralAmerica, ERegion::SouthAmerica }) {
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
    ctx.ChangeVP(Gain(winner, Values(ctx, task.m_Card).GetInt("winner_vp")), task.m_Card);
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
    const CountrySet americas = CountrySet::Of(values.GetIntList("countries"));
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

enum EMissileEnvyStep : int16_t
{
    k_EnvyPick = 0,
    k_EnvyTake,
    k_EnvyDispose
};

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
            decision.m_Options.push_back(
                { SelectionHint::SELECT_CARD_TO_GIVE, static_cast<uint16_t>(InstanceId(card)) });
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
        CardEvents::ImposeMissileEnvyDuty(ctx, opponent);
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
        decision.m_Options
            = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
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
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("then_add_ussr"), EPickMode::Place,
                                            0, 0, CountrySet::Of(values.GetIntList("then_countries"))));
    return EStep::Done;
}

// 55 Willy Brandt: 1 VP and 1 influence in West Germany; NATO no longer covers it (CardEvents::TargetProtected).
EStep WillyBrandt(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeVP(Gain(task.m_Side, values.GetInt("ussr_vp")), task.m_Card);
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
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("countries_count"),
                                            EPickMode::RemoveOpponentAll, 1, 0,
                                            CountrySet::Of(values.GetIntList("countries"))));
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
        ctx.ChangeVP(Gain(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    return EStep::Done;
}

// 60 U2 Incident: 1 VP now, 1 more the first time UN Intervention's event occurs this turn.
EStep U2Incident(GameContext& ctx, Task& task)
{
    ctx.ChangeVP(Gain(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    if (!ctx.GameOver())
        ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

int ControlledCount(const GameContext& ctx, EPlayer side, const std::vector<int>& countries)
{
    return static_cast<int>(
        std::count_if(countries.begin(), countries.end(), [&](int country) { return ctx.Controls(side, country); }));
}

// Events that add the entry's amount to each of its countries (or its one country).
void AddToEach(GameContext& ctx, const Task& task, EPlayer side, const char* amountKey)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    std::vector<int> countries = values.GetIntList("countries");
    if (values.Has("country"))
        countries.push_back(values.GetInt("country"));
    for (int country : countries)
        ctx.AddInfluence(country, side, values.GetInt(amountKey), task.m_Card);
}

// The achievements of a VP event: the card and the least VP it must give.
struct VPFeat
{
    int m_Card;
    int m_VP;
    EAchievement m_Achievement;
};

constexpr std::array<VPFeat, 2> k_VPFeats { {
    { k_Opec, 6, EAchievement::Gain6VPFromOPEC },
    { k_AllianceForProgress, 7, EAchievement::Gain7VPFromAllianceForProgress },
} };

// 61 OPEC, 78 Alliance For Progress: the owner gains 1 VP per listed country it controls.
EStep VPPerControlled(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int count = ControlledCount(ctx, task.m_Side, values.GetIntList("countries"));
    const int vp = count * values.GetInt("vp_per_controlled");
    ctx.ChangeVP(Gain(task.m_Side, vp), task.m_Card);
    for (const VPFeat& feat : k_VPFeats)
        if (feat.m_Card == task.m_Card && vp >= feat.m_VP)
            ctx.Achieve(feat.m_Achievement, task.m_Side);
    return EStep::Done;
}

// 62 Lone Gunman: the US hand is shown to the USSR, which may then conduct operations.
EStep LoneGunman(GameContext& ctx, Task& task)
{
    ctx.RevealCards(ctx.State().m_Hand[Index(EPlayer::US)], EPlayer::US, EPlayer::USSR);
    ctx.EndReveal();
    const int value = GrantedValue(ctx, task.m_Side, Values(ctx, task.m_Card).GetInt("ops"));
    ctx.Push(Operations::MakeEventOps(task.m_Card, task.m_Side, value, true));
    return EStep::Done;
}

// 64 Panama Canal Returned: 1 US influence in each of its countries.
EStep PanamaCanalReturned(GameContext& ctx, Task& task)
{
    AddToEach(ctx, task, EPlayer::US, "add_us");
    return EStep::Done;
}

// 65 Camp David Accords: the US gains 1 VP and 1 influence in Israel, Jordan and Egypt;
// Arab-Israeli War can no longer occur.
EStep CampDavidAccords(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::CampDavidAccords);
    ctx.ChangeVP(Values(ctx, task.m_Card).GetInt("us_vp"), task.m_Card);
    if (!ctx.GameOver())
        AddToEach(ctx, task, EPlayer::US, "add_us");
    return EStep::Done;
}

// 67 Grain Sales To Soviets: the US draws a random USSR card and plays it as its own card of
// the round, or returns it and conducts 2 operations. m_A: the drawn card, m_B: its hand
// position, m_C: nonzero once its event occurred.
enum EGrainSalesStep : int16_t
{
    k_GrainDraw = 0,
    k_GrainUse,
    k_GrainRevealed,
    k_GrainReducedUse,
    k_GrainAfterOperations,
    k_GrainDispose
};

std::vector<Option> WithoutCancel(std::vector<Option> options)
{
    std::erase_if(options, [](const Option& option) { return option.m_Hint == SelectionHint::CANCEL; });
    return options;
}

void GrainSalesOperations(GameContext& ctx, Task& task, SelectionHint hint)
{
    const int card = task.m_A;
    const int value = ctx.OpsValue(card, EPlayer::US);
    const int bonus = CardEvents::BonusMask(ctx, card, EPlayer::US);
    if (hint == SelectionHint::SELECT_OPERATIONS_INFLUENCE)
        ctx.Push(Operations::MakeInfluence(ctx, card, EPlayer::US, value, bonus));
    else if (hint == SelectionHint::SELECT_OPERATIONS_REALIGNMENT)
        ctx.Push(Operations::MakeRealign(card, EPlayer::US, value, bonus));
    else
        ctx.Push(Operations::MakeCoup(card, EPlayer::US, value, bonus));
}

EStep GrainSalesToSoviets(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const int card = task.m_A;
    Option answer;
    const bool answered = task.TakeAnswer(answer);
    switch (task.m_Step) {
    case k_GrainDraw: {
        const std::vector<int16_t>& hand = state.m_Hand[Index(EPlayer::USSR)];
        if (hand.empty()) {
            ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US,
                                              GrantedValue(ctx, EPlayer::US, Values(ctx, task.m_Card).GetInt("ops")),
                                              true));
            return EStep::Done;
        }
        task.m_A = hand[ctx.RandomBelow(static_cast<int>(hand.size()))];
        task.m_B = ctx.TakeFromHand(EPlayer::USSR, task.m_A);
        ctx.PushResolving(task.m_A, EPlayer::USSR);
        ctx.RevealCards({ static_cast<int16_t>(task.m_A) }, EPlayer::USSR, EPlayer::US);
        task.m_Step = k_GrainUse;
        return EStep::Continue;
    }
    case k_GrainUse: {
        if (!answered) {
            Decision decision(EPlayer::US, EPrompt::EventPlayDrawnCard, task.m_Card);
            if (ctx.IsScoringCard(card))
                decision.m_Options.push_back(
                    { SelectionHint::PLAY_SCORING_CARD, static_cast<uint16_t>(InstanceId(card)) });
            else
                decision.m_Options = WithoutCancel(CardPlay::UseOptions(ctx, EPlayer::US, card, false));
            decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::ReturnCard });
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        ctx.EndReveal();
        ctx.Log(ELogType::GrainSalesResult, ctx.PlayerId(EPlayer::US), InstanceId(card),
                answer.m_Hint == SelectionHint::NONE ? 0 : 1);
        task.m_Step = k_GrainDispose;
        if (answer.m_Hint != SelectionHint::NONE)
            // The drawn card counts as a US play of it (Flower Power).
            CardEvents::OnPlayChosen(ctx, EPlayer::US, card, CardPlay::UseOf(answer.m_Hint), false);
        switch (answer.m_Hint) {
        case SelectionHint::NONE:
            ctx.PopResolving(card);
            ctx.ReturnToHand(EPlayer::USSR, card, task.m_B);
            ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US,
                                              GrantedValue(ctx, EPlayer::US, Values(ctx, task.m_Card).GetInt("ops")),
                                              true));
            return EStep::Done;
        case SelectionHint::PLAY_SCORING_CARD:
        case SelectionHint::SELECT_PLAY_EVENT:
            task.m_C = 1;
            ctx.Push(CardEvents::MakeEvent(card, EPlayer::US));
            break;
        case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
            task.m_C = 1;
            ctx.Push(CardEvents::MakeEvent(card, EPlayer::USSR));
            task.m_Step = k_GrainRevealed;
            break;
        case SelectionHint::SELECT_SPACE_RACE:
            ctx.Push(SpaceRace::MakeAttempt(card, EPlayer::US));
            break;
        default:
            GrainSalesOperations(ctx, task, answer.m_Hint);
            task.m_Step = k_GrainAfterOperations;
            break;
        }
        return EStep::Continue;
    }
    // After the USSR's event the card comes back as a revealed card, then its operations; CANCEL
    // in the operations list steps back to the revealed card, as in a round.
    case k_GrainRevealed:
        if (!answered) {
            Decision decision(EPlayer::US, EPrompt::PlayRevealedCard, card);
            decision.m_Options.push_back(
                { SelectionHint::PLAY_EVENT_CARD_REVEALED, static_cast<uint16_t>(InstanceId(card)) });
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        task.m_Step = k_GrainReducedUse;
        return EStep::Continue;
    case k_GrainReducedUse:
        if (!answered) {
            Decision decision(EPlayer::US, EPrompt::ChooseUse, card);
            decision.m_Options = CardPlay::UseOptions(ctx, EPlayer::US, card, true);
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        if (answer.m_Hint == SelectionHint::CANCEL) {
            task.m_Step = k_GrainRevealed;
            return EStep::Continue;
        }
        GrainSalesOperations(ctx, task, answer.m_Hint);
        task.m_Step = k_GrainDispose;
        return EStep::Continue;
    case k_GrainAfterOperations:
        // A USSR card played for operations sets off its event, if it can still occur.
        task.m_Step = k_GrainDispose;
        if (CardEvents::EventOwner(ctx, card, EPlayer::US) == EPlayer::USSR
            && CardEvents::CanOccur(ctx, card, EPlayer::USSR)) {
            task.m_C = 1;
            ctx.Push(CardEvents::MakeEvent(card, EPlayer::USSR));
        }
        return EStep::Continue;
    default:
        ctx.DisposeCard(card, EPlayer::US, task.m_C != 0);
        return EStep::Done;
    }
}

EStep JohnPaulIIElectedPope(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::JohnPaulIIElectedPope);
    return ChangeOneCountry(ctx, task);
}

// 71 Nixon Plays The China Card: the USSR's China Card passes to the US face down; a US holder gains 2 VP.
EStep NixonPlaysTheChinaCard(GameContext& ctx, Task& task)
{
    const GameState& state = ctx.State();
    if (state.m_ChinaHolder == EPlayer::USSR)
        ctx.SetChinaCard(EPlayer::US, false);
    else if (state.m_ChinaHolder == EPlayer::US)
        ctx.ChangeVP(Values(ctx, task.m_Card).GetInt("us_vp"), task.m_Card);
    return EStep::Done;
}

// 76 Ussuri River Skirmish: the USSR's China Card passes to the US face up; a US holder adds 4
// influence in Asia, at most 2 per country.
EStep UssuriRiverSkirmish(GameContext& ctx, Task& task)
{
    const GameState& state = ctx.State();
    const EventParameters& values = Values(ctx, task.m_Card);
    if (state.m_ChinaHolder == EPlayer::USSR)
        ctx.SetChinaCard(EPlayer::US, true);
    else if (state.m_ChinaHolder == EPlayer::US)
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, EPlayer::US, values.GetInt("add_us"), EPickMode::Place,
                                                values.GetInt("per_country_max"), 0,
                                                CountrySet::Of(values.GetIntList("countries"))));
    return EStep::Done;
}

// 77 Ask Not What Your Country...: the US discards any of its cards, then draws as many.
EStep AskNotWhatYourCountry(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::NONE) {
            task.m_Step = 1;
        } else {
            DiscardFromHand(ctx, EPlayer::US, answer.m_Id - k_CardInstanceOffset);
            ++task.m_A;
        }
    }
    if (task.m_Step == 0 && !state.m_Hand[Index(EPlayer::US)].empty()) {
        Decision decision(EPlayer::US, EPrompt::EventDiscard, task.m_Card);
        for (int16_t card : state.m_Hand[Index(EPlayer::US)])
            decision.m_Options.push_back(
                { SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    if (task.m_A > 0)
        ++state.m_ChanceCount; // the drawn cards were hidden
    for (int i = 0; i < task.m_A; ++i) {
        const int card = ctx.DrawCard();
        if (card == 0)
            break;
        ctx.DealToHand(EPlayer::US, card);
    }
    return EStep::Done;
}

// 80 One Small Step...: only while behind in the space race; the marker moves two boxes.
bool OneSmallStepCanOccur(const GameContext& ctx, EPlayer owner)
{
    return ctx.State().m_Space[Index(owner)] < ctx.State().m_Space[Index(Opponent(owner))];
}

EStep OneSmallStep(GameContext& ctx, Task& task)
{
    SpaceRace::Advance(ctx, task.m_Side, task.m_Card, Values(ctx, task.m_Card).GetInt("space_race_advance"));
    return EStep::Done;
}

// 107 Che: a free coup against a non-battleground of Central America, South America or Africa;
// when it removed US influence, a second one against another such country. m_A: coups made,
// m_B: the chance count before the coup (a coup rolls a die), m_Countries: the first target.
bool CheTarget(const GameContext& ctx, int country)
{
    return !ctx.Country(country).Battleground
        && (ctx.InRegion(country, ERegion::CentralAmerica) || ctx.InRegion(country, ERegion::SouthAmerica)
            || ctx.InRegion(country, ERegion::Africa));
}

EStep Che(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const EventParameters& values = Values(ctx, task.m_Card);
    if (task.m_A > 0) {
        const CoupRecord& coup = state.m_LastCoup;
        const bool rolled = state.m_ChanceCount != static_cast<uint32_t>(task.m_B);
        if (!rolled || coup.m_AfterUS >= coup.m_BeforeUS || task.m_A >= values.GetInt("coups"))
            return EStep::Done;
        task.m_Countries.Add(coup.m_Country);
    }
    CountrySet targets;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (CheTarget(ctx, country) && !task.m_Countries.Has(country))
            targets.Add(country);
    ++task.m_A;
    task.m_B = static_cast<int32_t>(state.m_ChanceCount);
    ctx.Push(Operations::MakeFreeCoup(task.m_Card, EPlayer::USSR,
                                      GrantedValue(ctx, EPlayer::USSR, values.GetInt("coup_ops")), targets, true));
    return EStep::Continue;
}

// 108 Our Man in Tehran: only while the US controls a Middle East country; the US looks at the
// top 5 cards of the draw pile, discards any of them and shuffles the others back.
bool OurManInTehranCanOccur(const GameContext& ctx, EPlayer)
{
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (ctx.InRegion(country, ERegion::MiddleEast) && ctx.Controls(EPlayer::US, country))
            return true;
    return false;
}

EStep OurManInTehran(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    // The tray may already show the US hand (Aldrich Ames Remix): the cards drawn here are the
    // revealed ones in no hand, and only they are offered and put back; the hand stays shown.
    const std::vector<int16_t>& usHand = state.m_Hand[Index(EPlayer::US)];
    const auto drawn = [&] {
        std::vector<int16_t> cards;
        std::copy_if(state.m_Revealed.begin(), state.m_Revealed.end(), std::back_inserter(cards),
                     [&](int16_t card) { return std::find(usHand.begin(), usHand.end(), card) == usHand.end(); });
        return cards;
    };
    if (task.m_Step == 0) {
        std::vector<int16_t> taken;
        for (int i = 0; i < Values(ctx, task.m_Card).GetInt("top_card_count") && !state.m_Deck.empty(); ++i) {
            taken.push_back(state.m_Deck.back());
            state.m_Deck.pop_back();
        }
        task.m_A = static_cast<int32_t>(state.m_RevealPlayer);
        ctx.RevealCards(taken, EPlayer::US, EPlayer::US);
        task.m_Step = 1;
    }
    Option answer;
    const bool done = task.TakeAnswer(answer) && answer.m_Hint == SelectionHint::NONE;
    if (answer.m_Hint == SelectionHint::DISCARD_CARD_FROM_DRAW_PILE) {
        const int card = answer.m_Id - k_CardInstanceOffset;
        std::erase(state.m_Revealed, static_cast<int16_t>(card));
        ctx.Emit(EGameEvent::PopRevealCard, { InstanceId(card) });
        ctx.ToDiscard(card);
        ctx.Log(ELogType::Discard, ctx.PlayerId(EPlayer::US), InstanceId(card));
    }
    const std::vector<int16_t> back = drawn();
    if (!done && !back.empty()) {
        Decision decision(EPlayer::US, EPrompt::EventDiscard, task.m_Card);
        for (int16_t card : back)
            decision.m_Options.push_back(
                { SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, static_cast<uint16_t>(InstanceId(card)) });
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    state.m_Deck.insert(state.m_Deck.end(), back.begin(), back.end());
    for (int16_t card : back)
        ctx.Unreveal(card);
    if (state.m_Revealed.empty()) {
        ctx.EndReveal();
    } else {
        state.m_RevealPlayer = static_cast<EPlayer>(task.m_A);
        ctx.Emit(EGameEvent::SetRevealCardPlayer, { ctx.PlayerId(state.m_RevealPlayer) });
    }
    ctx.ShuffleDeck();
    return EStep::Done;
}

}

void CardEvents::RegisterMidWar(CardEventTable& table)
{
    table.Add(36, { nullptr, BrushWar });
    table.Add(39, { nullptr, ArmsRace });
    table.Add(40, { nullptr, CubanMissileCrisis });
    table.Add(41, { nullptr, LastsUntilEndOfTurn });
    table.Add(42, { nullptr, Entrap });
    table.Add(43, { nullptr, SaltNegotiations });
    table.Add(44, { nullptr, Entrap });
    table.Add(45, { nullptr, Summit });
    table.Add(46, { nullptr, HowILearnedToStopWorrying });
    table.Add(47, { nullptr, Junta });
    table.Add(48, { KitchenDebatesCanOccur, KitchenDebates });
    table.Add(49, { nullptr, MissileEnvy });
    table.Add(50, { nullptr, WeWillBuryYou });
    table.Add(51, { nullptr, LastsUntilEndOfTurn });
    table.Add(52, { nullptr, AddToCountries });
    table.Add(53, { nullptr, SouthAfricanUnrest });
    table.Add(54, { nullptr, AddToCountries });
    table.Add(55, { nullptr, WillyBrandt });
    table.Add(56, { nullptr, MuslimRevolution });
    table.Add(57, { nullptr, AbmTreaty });
    table.Add(58, { nullptr, CulturalRevolution });
    table.Add(59, { nullptr, LastsForTheGame });
    table.Add(60, { nullptr, U2Incident });
    table.Add(61, { nullptr, VPPerControlled });
    table.Add(62, { nullptr, LoneGunman });
    table.Add(63, { nullptr, PlacePicks });
    table.Add(64, { nullptr, PanamaCanalReturned });
    table.Add(65, { nullptr, CampDavidAccords });
    table.Add(66, { nullptr, PlacePicks });
    table.Add(67, { nullptr, GrainSalesToSoviets });
    table.Add(68, { nullptr, JohnPaulIIElectedPope });
    table.Add(69, { nullptr, LastsUntilEndOfTurn });
    table.Add(70, { nullptr, PlacePicks });
    table.Add(71, { nullptr, NixonPlaysTheChinaCard });
    table.Add(72, { nullptr, ChangeOneCountry });
    table.Add(73, { nullptr, LastsForTheGame });
    table.Add(74, { nullptr, PlacePicks });
    table.Add(75, { nullptr, PlacePicks });
    table.Add(76, { nullptr, UssuriRiverSkirmish });
    table.Add(77, { nullptr, AskNotWhatYourCountry });
    table.Add(78, { nullptr, VPPerControlled });
    table.Add(80, { OneSmallStepCanOccur, OneSmallStep });
    table.Add(107, { nullptr, Che });
    table.Add(108, { OurManInTehranCanOccur, OurManInTehran });
}

}
