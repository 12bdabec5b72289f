// The events of the Mid War cards 61 to 80, the Late War cards 82 to 102 and the optional cards
// 107 to 110. Each card's procedure is a step function over its Event task (see CardEvents.h);
// its numbers (countries, amounts, VP) come from the card's event values in the rules scripts.
// The table at the end registers them by card number.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::EventParameters;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

const EventParameters& Values(const GameContext& ctx, int card)
{
    return ctx.Card(card)->Event;
}

// VP that `side` gains, as a change of the track.
int Gain(EPlayer side, int vp)
{
    return side == EPlayer::US ? vp : -vp;
}

CountrySet SetOf(const std::vector<int>& countries)
{
    CountrySet set;
    for (int country : countries)
        set.Add(country);
    return set;
}

CountrySet Matching(const GameContext& ctx, bool (*test)(const GameContext&, int))
{
    CountrySet set;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (test(ctx, country))
            set.Add(country);
    return set;
}

// Granted operations and free coups use the side's lasting operations modifiers.
int GrantedValue(const GameContext& ctx, EPlayer side, int value)
{
    return std::clamp(value + CardEvents::OpsModifier(ctx, side), 1, 4);
}

int ControlledCount(const GameContext& ctx, EPlayer side, const std::vector<int>& countries)
{
    return static_cast<int>(std::count_if(countries.begin(), countries.end(), [&](int country) { return ctx.Controls(side, country); }));
}

void SetOccurred(GameContext& ctx, EGameFlag flag)
{
    ctx.State().SetFlag(flag);
}

void DiscardFromHand(GameContext& ctx, EPlayer side, int card)
{
    ctx.TakeFromHand(side, card);
    ctx.ToDiscard(card);
    ctx.Log(ELogType::Discard, ctx.PlayerId(side), InstanceId(card));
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
struct VPFeat {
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

// 63 Colonial Rear Guards: 1 US influence in each of 4 countries of Africa and Southeast Asia.
// 66 Puppet Governments: up to 3 empty countries. 70 OAS Founded, 74 The Voice of America,
// 75 Liberation Theology, 99 Pershing II Deployed: the entry's picks among its countries.
EStep PlacePicks(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const EPlayer side = task.m_Side;
    const bool us = side == EPlayer::US;
    const int add = values.GetInt(us ? "add_us" : "add_ussr");
    const int remove = values.GetInt(us ? "remove_ussr" : "remove_us");
    CountrySet candidates = SetOf(values.GetIntList("countries"));
    if (values.GetText("region") == "WESTERN_EUROPE")
        candidates = Matching(ctx, [](const GameContext& c, int country) { return c.Country(country).InWesternEurope(); });
    int filter = 0;
    if (values.GetBool("empty_countries_only")) {
        candidates = Matching(ctx, [](const GameContext& c, int country) {
            return c.State().Influence(country, EPlayer::USSR) == 0 && c.State().Influence(country, EPlayer::US) == 0;
        });
        filter = k_PickOptional;
    }
    // "countries_count" different countries one point each; otherwise the total in points.
    const int count = values.GetInt("countries_count");
    const int perCountry = count > 0 ? 1 : values.GetInt("per_country_max");
    if (remove > 0 && count > 0)
        filter = k_PickOptional; // Pershing II: "up to 3"
    const int picks = count > 0 ? count : remove > 0 ? remove : add;
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, side, picks, remove > 0 ? EPickMode::RemoveOpponent : EPickMode::Place, perCountry,
        filter, candidates));
    return EStep::Done;
}

// 99 Pershing II Deployed: the USSR gains 1 VP, then removes up to 3 US influence in Western Europe.
EStep PershingIIDeployed(GameContext& ctx, Task& task)
{
    ctx.ChangeVP(Gain(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    return ctx.GameOver() ? EStep::Done : PlacePicks(ctx, task);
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
enum EGrainSalesStep : int16_t { k_GrainDraw = 0, k_GrainUse, k_GrainRevealed, k_GrainReducedUse, k_GrainAfterOperations, k_GrainDispose };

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
            ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US, GrantedValue(ctx, EPlayer::US, Values(ctx, task.m_Card).GetInt("ops")), true));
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
                decision.m_Options.push_back({ SelectionHint::PLAY_SCORING_CARD, static_cast<uint16_t>(InstanceId(card)) });
            else
                decision.m_Options = WithoutCancel(CardPlay::UseOptions(ctx, EPlayer::US, card, false));
            decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::ReturnCard });
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        ctx.EndReveal();
        ctx.Log(ELogType::GrainSalesResult, ctx.PlayerId(EPlayer::US), InstanceId(card), answer.m_Hint == SelectionHint::NONE ? 0 : 1);
        task.m_Step = k_GrainDispose;
        switch (answer.m_Hint) {
        case SelectionHint::NONE:
            ctx.PopResolving(card);
            ctx.ReturnToHand(EPlayer::USSR, card, task.m_B);
            ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US, GrantedValue(ctx, EPlayer::US, Values(ctx, task.m_Card).GetInt("ops")), true));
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
            decision.m_Options.push_back({ SelectionHint::PLAY_EVENT_CARD_REVEALED, static_cast<uint16_t>(InstanceId(card)) });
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
        if (CardEvents::EventOwner(ctx, card, EPlayer::US) == EPlayer::USSR && CardEvents::CanOccur(ctx, card, EPlayer::USSR)) {
            task.m_C = 1;
            ctx.Push(CardEvents::MakeEvent(card, EPlayer::USSR));
        }
        return EStep::Continue;
    default:
        ctx.DisposeCard(card, EPlayer::US, task.m_C != 0);
        return EStep::Done;
    }
}

// 68 John Paul II Elected Pope: USSR -2 and US +1 in Poland; Solidarity becomes playable.
// 72 Sadat Expels Soviets: no USSR influence in Egypt, US +1. 82 Iranian Hostage Crisis: no US
// influence in Iran, USSR +2 (its Terrorism effect stays in play). 83 The Iron Lady, 101 Solidarity,
// 110 AWACS Sale: their fixed changes of influence.
EStep ChangeOneCountry(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int country = values.GetInt("country");
    if (values.GetBool("remove_all_us"))
        ctx.SetInfluence(country, EPlayer::US, 0, task.m_Card);
    if (values.GetBool("remove_all_ussr"))
        ctx.SetInfluence(country, EPlayer::USSR, 0, task.m_Card);
    ctx.RemoveInfluence(country, EPlayer::USSR, values.GetInt("remove_ussr"), task.m_Card);
    ctx.AddInfluence(country, EPlayer::US, values.GetInt("add_us"), task.m_Card);
    ctx.AddInfluence(country, EPlayer::USSR, values.GetInt("add_ussr"), task.m_Card);
    return EStep::Done;
}

EStep JohnPaulIIElectedPope(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::JohnPaulIIElectedPope);
    return ChangeOneCountry(ctx, task);
}

EStep IranianHostageCrisis(GameContext& ctx, Task& task)
{
    ChangeOneCountry(ctx, task);
    ctx.PutInPlay(task.m_Card, task.m_Side, false);
    return EStep::Done;
}

EStep TheIronLady(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::TheIronLady);
    ChangeOneCountry(ctx, task);
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.SetInfluence(values.GetInt("remove_all_ussr_country"), EPlayer::USSR, 0, task.m_Card);
    ctx.ChangeVP(values.GetInt("us_vp"), task.m_Card);
    return EStep::Done;
}

EStep AwacsSale(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::AwacsSale);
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
            values.GetInt("per_country_max"), 0, SetOf(values.GetIntList("countries"))));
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
            decision.m_Options.push_back({ SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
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

// 84 Reagan Bombs Libya: the US gains 1 VP per 2 USSR influence in Libya.
EStep ReaganBombsLibya(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int influence = ctx.State().Influence(values.GetInt("country"), EPlayer::USSR);
    ctx.ChangeVP(influence / std::max(1, values.GetInt("us_vp_per_ussr_influence_divisor")), task.m_Card);
    return EStep::Done;
}

// 85 Star Wars: only while the US leads the space race; the US plays the event of a card of the
// discard pile. m_A: the card picked.
bool StarWarsCanOccur(const GameContext& ctx, EPlayer)
{
    return ctx.State().m_Space[Index(EPlayer::US)] > ctx.State().m_Space[Index(EPlayer::USSR)];
}

EStep StarWars(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    if (task.m_Step == 1) {
        ctx.DisposeCard(task.m_A, EPlayer::US, true);
        return EStep::Done;
    }
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(EPlayer::US, EPrompt::EventChooseCard, task.m_Card);
        for (int16_t card : state.m_Discard)
            if (!ctx.IsScoringCard(card) && CardEvents::CanOccur(ctx, card, CardEvents::EventOwner(ctx, card, EPlayer::US)))
                decision.m_Options.push_back({ SelectionHint::COPY_EFFECT, static_cast<uint16_t>(InstanceId(card)) });
        if (decision.m_Options.empty())
            return EStep::Done;
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    const int card = answer.m_Id - k_CardInstanceOffset;
    std::erase(state.m_Discard, static_cast<int16_t>(card));
    ctx.PushResolving(card, EPlayer::US);
    task.m_A = card;
    task.m_Step = 1;
    ctx.Push(CardEvents::MakeEvent(card, CardEvents::EventOwner(ctx, card, EPlayer::US)));
    return EStep::Continue;
}

// 86 North Sea Oil: OPEC can no longer occur; the US gets an extra round this turn.
EStep NorthSeaOil(GameContext& ctx, Task& task)
{
    SetOccurred(ctx, EGameFlag::NorthSeaOil);
    ctx.PutInPlay(task.m_Card, EPlayer::US, true);
    return EStep::Done;
}

// 87 The Reformer: 4 USSR influence in Europe (6 while the USSR leads), at most 2 per country;
// no USSR coups in Europe for the rest of the game.
EStep TheReformer(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int amount = values.GetInt(ctx.State().m_VP < 0 ? "add_ussr_when_leading" : "add_ussr");
    ctx.PutInPlay(task.m_Card, EPlayer::USSR, false);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, EPlayer::USSR, amount, EPickMode::Place, values.GetInt("per_country_max"), 0,
        SetOf(values.GetIntList("countries"))));
    return EStep::Done;
}

// 88 Marine Barracks Bombing: no US influence in Lebanon, then 2 more US influence out of the Middle East.
EStep MarineBarracksBombing(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.SetInfluence(values.GetInt("country"), EPlayer::US, 0, task.m_Card);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, EPlayer::USSR, values.GetInt("then_remove_us"), EPickMode::RemoveOpponent, 0, 0,
        SetOf(values.GetIntList("then_countries"))));
    return EStep::Done;
}

// 89 Soviets Shoot Down KAL-007: DEFCON -1, the US gains 2 VP and, controlling South Korea, may
// conduct 4 operations for influence or realignment.
EStep SovietsShootDownKal007(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeDefcon(-values.GetInt("defcon_degrade"), ctx.State().m_Phasing);
    if (!ctx.GameOver())
        ctx.ChangeVP(values.GetInt("us_vp"), task.m_Card);
    if (!ctx.GameOver() && ctx.Controls(EPlayer::US, values.GetInt("ops_condition_country")))
        ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US, GrantedValue(ctx, EPlayer::US, values.GetInt("ops")), true, k_OpsNoCoup));
    return EStep::Done;
}

// 90 Glasnost: DEFCON +1, the USSR gains 2 VP and, with The Reformer in play, may conduct 4
// operations for influence or realignment.
EStep Glasnost(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeDefcon(values.GetInt("defcon_improve"), EPlayer::NONE);
    ctx.ChangeVP(-values.GetInt("ussr_vp"), task.m_Card);
    if (!ctx.GameOver() && ctx.State().IsInPlay(values.GetInt("ops_needs_card")))
        ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::USSR, GrantedValue(ctx, EPlayer::USSR, values.GetInt("ops")), true,
            k_OpsNoCoup));
    return EStep::Done;
}

// 91 Ortega Elected in Nicaragua: no US influence in Nicaragua, then a free coup next door.
EStep OrtegaElectedInNicaragua(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.SetInfluence(values.GetInt("country"), EPlayer::US, 0, task.m_Card);
    ctx.Push(Operations::MakeFreeCoup(task.m_Card, EPlayer::USSR, GrantedValue(ctx, EPlayer::USSR, values.GetInt("coup_ops")),
        SetOf(values.GetIntList("coup_countries")), true));
    return EStep::Done;
}

// 92 Terrorism: the opponent discards a random card, two for the US after Iranian Hostage Crisis.
EStep Terrorism(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const EPlayer victim = Opponent(task.m_Side);
    const bool boosted = task.m_Side == EPlayer::USSR && ctx.State().IsInPlay(values.GetInt("boosted_by_card"));
    const int count = values.GetInt(boosted ? "boosted_discard_count" : "random_discard_count");
    const std::vector<int16_t>& hand = ctx.State().m_Hand[Index(victim)];
    if (hand.empty())
        ctx.Log(ELogType::Discard, ctx.PlayerId(victim), 0);
    for (int i = 0; i < count && !hand.empty(); ++i)
        DiscardFromHand(ctx, victim, hand[ctx.RandomBelow(static_cast<int>(hand.size()))]);
    return EStep::Done;
}

// 94 Chernobyl: the US closes one region to USSR operations influence until the end of the turn.
EStep Chernobyl(GameContext& ctx, Task& task)
{
    struct RegionChoice {
        SelectionHint m_Hint;
        EGameFlag m_Flag;
        uint32_t m_LogCode;
    };
    static constexpr std::array<RegionChoice, 6> k_Regions { {
        { SelectionHint::SELECT_REGION_EUROPE, EGameFlag::ChernobylEurope, 3 },
        { SelectionHint::SELECT_REGION_ASIA, EGameFlag::ChernobylAsia, 12 },
        { SelectionHint::SELECT_REGION_MIDDLE_EAST, EGameFlag::ChernobylMiddleEast, 16 },
        { SelectionHint::SELECT_REGION_AFRICA, EGameFlag::ChernobylAfrica, 32 },
        { SelectionHint::SELECT_REGION_CENTRAL_AMERICA, EGameFlag::ChernobylCentralAmerica, 64 },
        { SelectionHint::SELECT_REGION_SOUTH_AMERICA, EGameFlag::ChernobylSouthAmerica, 128 },
    } };
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(EPlayer::US, EPrompt::EventChooseRegion, task.m_Card);
        decision.m_Options.push_back({ SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) });
        for (const RegionChoice& region : k_Regions)
            decision.m_Options.push_back({ region.m_Hint, 0 });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    for (const RegionChoice& region : k_Regions)
        if (region.m_Hint == answer.m_Hint) {
            ctx.State().SetFlag(region.m_Flag);
            ctx.Log(ELogType::Chernobyl, ctx.PlayerId(EPlayer::US), 0, region.m_LogCode);
        }
    ctx.PutInPlay(task.m_Card, EPlayer::US, true);
    return EStep::Done;
}

// 95 Latin American Debt Crisis: the US discards a card of 3+ printed operations, or the USSR
// doubles its influence in up to 2 South American countries. m_Step 1: the USSR doubles;
// m_Countries: the countries doubled so far.
EStep LatinAmericanDebtCrisis(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    Option answer;
    const bool answered = task.TakeAnswer(answer);
    if (task.m_Step == 0) {
        if (answered) {
            if (answer.m_Hint == SelectionHint::DISCARD_CARD_FROM_HAND) {
                DiscardFromHand(ctx, EPlayer::US, answer.m_Id - k_CardInstanceOffset);
                return EStep::Done;
            }
            task.m_Step = 1;
        } else {
            Decision decision(EPlayer::US, EPrompt::EventDiscard, task.m_Card);
            for (int16_t card : ctx.State().m_Hand[Index(EPlayer::US)])
                if (!ctx.IsScoringCard(card) && ctx.Card(card)->Operations >= values.GetInt("discard_min_ops"))
                    decision.m_Options.push_back({ SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
            task.m_Step = 1;
            if (!decision.m_Options.empty()) {
                task.m_Step = 0;
                decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Decline });
                ctx.Ask(std::move(decision));
                return EStep::Wait;
            }
        }
    } else if (answered) {
        if (answer.m_Hint == SelectionHint::NONE)
            return EStep::Done;
        ctx.AddInfluence(answer.m_Id, EPlayer::USSR, ctx.State().Influence(answer.m_Id, EPlayer::USSR), task.m_Card);
        task.m_Countries.Add(answer.m_Id);
        ++task.m_A;
    }
    if (task.m_A >= values.GetInt("double_countries_count"))
        return EStep::Done;
    Decision decision(EPlayer::USSR, EPrompt::EventDoubleInfluence, task.m_Card);
    decision.m_Value = static_cast<int16_t>(values.GetInt("double_countries_count") - task.m_A);
    for (int country : values.GetIntList("countries"))
        if (!task.m_Countries.Has(country) && ctx.State().Influence(country, EPlayer::USSR) > 0)
            decision.m_Options.push_back({ SelectionHint::DOUBLE_INFLUENCE_COUNTRY, static_cast<uint16_t>(country) });
    if (decision.m_Options.empty())
        return EStep::Done;
    std::sort(decision.m_Options.begin(), decision.m_Options.end(), [](const Option& a, const Option& b) { return a.m_Id < b.m_Id; });
    decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// 96 Tear Down This Wall: Willy Brandt leaves play for good, 3 US influence in East Germany,
// then a free coup or up to 3 realignment rolls in Europe.
EStep TearDownThisWall(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    SetOccurred(ctx, EGameFlag::TearDownThisWall);
    ctx.EndInPlay(values.GetInt("cancels_card"));
    ctx.AddInfluence(values.GetInt("country"), EPlayer::US, values.GetInt("add_us"), task.m_Card);
    const CountrySet europe = Matching(ctx, [](const GameContext& c, int country) { return c.InRegion(country, ERegion::Europe); });
    ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US, GrantedValue(ctx, EPlayer::US, values.GetInt("ops")), true,
        k_OpsNoInfluence | k_OpsListedTargets, europe));
    return EStep::Done;
}

// 97 An Evil Empire: Flower Power leaves play for good; the US gains 1 VP.
EStep AnEvilEmpire(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    SetOccurred(ctx, EGameFlag::AnEvilEmpire);
    ctx.EndInPlay(values.GetInt("cancels_card", k_FlowerPower));
    ctx.ChangeVP(values.GetInt("us_vp"), task.m_Card);
    return EStep::Done;
}

// 98 Aldrich Ames Remix: the US hand is shown to the USSR, which discards one of its cards; the
// hand stays shown until the end of the turn (GameContext keeps the tray up to date).
EStep AldrichAmesRemix(GameContext& ctx, Task& task)
{
    const std::vector<int16_t>& hand = ctx.State().m_Hand[Index(EPlayer::US)];
    Option answer;
    if (task.TakeAnswer(answer)) {
        // The rest of the hand stays shown until the effect ends with the turn.
        DiscardFromHand(ctx, EPlayer::US, answer.m_Id - k_CardInstanceOffset);
        ctx.PutInPlay(task.m_Card, EPlayer::USSR, true);
        return EStep::Done;
    }
    ctx.RevealCards(hand, EPlayer::US, EPlayer::USSR);
    if (hand.empty()) {
        ctx.PutInPlay(task.m_Card, EPlayer::USSR, true);
        return EStep::Done;
    }
    Decision decision(EPlayer::USSR, EPrompt::EventChooseCard, task.m_Card);
    for (int16_t card : hand)
        decision.m_Options.push_back({ SelectionHint::DISCARD_CARD_FROM_OPP_HAND, static_cast<uint16_t>(InstanceId(card)) });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// 100 Wargames: only at DEFCON 2; the player may end the game, giving the opponent 6 VP first.
bool WargamesCanOccur(const GameContext& ctx, EPlayer)
{
    return ctx.State().m_Defcon == Values(ctx, 100).GetInt("requires_defcon");
}

EStep Wargames(GameContext& ctx, Task& task)
{
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(task.m_Side, EPrompt::EventYesNo, task.m_Card);
        decision.m_Options = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
            { SelectionHint::YES, 0, false, EOptionText::EndGame }, { SelectionHint::NO, 0, false, EOptionText::KeepPlaying } };
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    if (answer.m_Hint != SelectionHint::YES)
        return EStep::Done;
    // The 6 VP go on the track without the 20-point check: the game ends by Wargames either way.
    GameState& state = ctx.State();
    const int before = state.m_VP;
    state.m_VP += Gain(Opponent(task.m_Side), Values(ctx, task.m_Card).GetInt("opponent_vp"));
    ctx.Emit(EGameEvent::OutputEventAnimationVictoryPoints, { InstanceId(task.m_Card), state.m_VP - before, 0 });
    ctx.Emit(EGameEvent::VPTrack, { state.m_VP });
    ctx.Log(ELogType::VPTrack, state.m_VP, before);
    ctx.DisposeCard(task.m_Card, task.m_Side, true);
    const EPlayer winner = state.m_VP > 0 ? EPlayer::US : state.m_VP < 0 ? EPlayer::USSR : EPlayer::NONE;
    ctx.EndGame(winner, GameOverType::Wargames);
    return EStep::Done;
}

// 101 Solidarity: 3 US influence in Poland once John Paul II Elected Pope has occurred (the
// "requires_card" rule of CardEvents).
// 102 Iran-Iraq War: the player attacks Iran or Iraq.
EStep IranIraqWar(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, SetOf(values.GetIntList("war_countries")), values.GetInt("war_roll"),
        values.GetInt("war_vp"), values.GetInt("war_milops"), 0));
    return EStep::Done;
}

// 107 Che: a free coup against a non-battleground of Central America, South America or Africa;
// when it removed US influence, a second one against another such country. m_A: coups made,
// m_B: the chance count before the coup (a coup rolls a die), m_Countries: the first target.
bool CheTarget(const GameContext& ctx, int country)
{
    return !ctx.Country(country).Battleground && (ctx.InRegion(country, ERegion::CentralAmerica)
        || ctx.InRegion(country, ERegion::SouthAmerica) || ctx.InRegion(country, ERegion::Africa));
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
    ctx.Push(Operations::MakeFreeCoup(task.m_Card, EPlayer::USSR, GrantedValue(ctx, EPlayer::USSR, values.GetInt("coup_ops")), targets, true));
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
            decision.m_Options.push_back({ SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, static_cast<uint16_t>(InstanceId(card)) });
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    for (int16_t card : back) {
        std::erase(state.m_Revealed, card);
        ctx.Emit(EGameEvent::PopRevealCard, { InstanceId(card) });
    }
    if (state.m_Revealed.empty()) {
        ctx.EndReveal();
    } else {
        state.m_RevealPlayer = static_cast<EPlayer>(task.m_A);
        ctx.Emit(EGameEvent::SetRevealCardPlayer, { ctx.PlayerId(state.m_RevealPlayer) });
    }
    state.m_Deck.insert(state.m_Deck.end(), back.begin(), back.end());
    ctx.ShuffleDeck();
    return EStep::Done;
}

}

void CardEvents::RegisterLateWar(CardEventEntry* table)
{
    table[61] = { nullptr, VPPerControlled };
    table[62] = { nullptr, LoneGunman };
    table[63] = { nullptr, PlacePicks };
    table[64] = { nullptr, PanamaCanalReturned };
    table[65] = { nullptr, CampDavidAccords };
    table[66] = { nullptr, PlacePicks };
    table[67] = { nullptr, GrainSalesToSoviets };
    table[68] = { nullptr, JohnPaulIIElectedPope };
    table[69] = { nullptr, LastsUntilEndOfTurn };
    table[70] = { nullptr, PlacePicks };
    table[71] = { nullptr, NixonPlaysTheChinaCard };
    table[72] = { nullptr, ChangeOneCountry };
    table[73] = { nullptr, LastsForTheGame };
    table[74] = { nullptr, PlacePicks };
    table[75] = { nullptr, PlacePicks };
    table[76] = { nullptr, UssuriRiverSkirmish };
    table[77] = { nullptr, AskNotWhatYourCountry };
    table[78] = { nullptr, VPPerControlled };
    table[80] = { OneSmallStepCanOccur, OneSmallStep };
    table[82] = { nullptr, IranianHostageCrisis };
    table[83] = { nullptr, TheIronLady };
    table[84] = { nullptr, ReaganBombsLibya };
    table[85] = { StarWarsCanOccur, StarWars };
    table[86] = { nullptr, NorthSeaOil };
    table[87] = { nullptr, TheReformer };
    table[88] = { nullptr, MarineBarracksBombing };
    table[89] = { nullptr, SovietsShootDownKal007 };
    table[90] = { nullptr, Glasnost };
    table[91] = { nullptr, OrtegaElectedInNicaragua };
    table[92] = { nullptr, Terrorism };
    table[93] = { nullptr, LastsUntilEndOfTurn };
    table[94] = { nullptr, Chernobyl };
    table[95] = { nullptr, LatinAmericanDebtCrisis };
    table[96] = { nullptr, TearDownThisWall };
    table[97] = { nullptr, AnEvilEmpire };
    table[98] = { nullptr, AldrichAmesRemix };
    table[99] = { nullptr, PershingIIDeployed };
    table[100] = { WargamesCanOccur, Wargames };
    table[101] = { nullptr, ChangeOneCountry };
    table[102] = { nullptr, IranIraqWar };
    table[107] = { nullptr, Che };
    table[108] = { OurManInTehranCanOccur, OurManInTehran };
    table[109] = { nullptr, LastsUntilEndOfTurn };
    table[110] = { nullptr, AwacsSale };
}

}
