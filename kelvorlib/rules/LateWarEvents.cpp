// The events of the Late War cards 82 to 102 and of the Late War optional cards 109 and 110.
// Each card's procedure is a step function over its Event task (see CardEvents.h); its numbers
// (countries, amounts, VP) come from the card's event values in the rules scripts. The table at
// the end registers them by card number.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/EventSteps.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <array>

namespace kelvorlib::rules {

namespace {

using namespace event_steps;
using kelvorlib::data::EventParameters;

// 99 Pershing II Deployed: the USSR gains 1 VP, then removes up to 3 US influence in Western Europe.
EStep PershingIIDeployed(GameContext& ctx, Task& task)
{
    ctx.ChangeVP(Gain(task.m_Side, Values(ctx, task.m_Card).GetInt("ussr_vp")), task.m_Card);
    return ctx.GameOver() ? EStep::Done : PlacePicks(ctx, task);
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
            if (!ctx.IsScoringCard(card)
                && CardEvents::CanOccur(ctx, card, CardEvents::EventOwner(ctx, card, EPlayer::US)))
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
    // The pick counts as a US play of the card for its event (Flower Power).
    CardEvents::OnPlayChosen(ctx, EPlayer::US, card, EUse::Event, false);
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
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, EPlayer::USSR, amount, EPickMode::Place,
                                            values.GetInt("per_country_max"), 0,
                                            CountrySet::Of(values.GetIntList("countries"))));
    return EStep::Done;
}

// 88 Marine Barracks Bombing: no US influence in Lebanon, then 2 more US influence out of the Middle East.
EStep MarineBarracksBombing(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.SetInfluence(values.GetInt("country"), EPlayer::US, 0, task.m_Card);
    PushThenPicks(ctx, task, EPlayer::USSR, values.GetInt("then_remove_us"), EPickMode::RemoveOpponent, 0);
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
        ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US,
                                          GrantedValue(ctx, EPlayer::US, values.GetInt("ops")), true, k_OpsNoCoup));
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
        ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::USSR,
                                          GrantedValue(ctx, EPlayer::USSR, values.GetInt("ops")), true, k_OpsNoCoup));
    return EStep::Done;
}

// 91 Ortega Elected in Nicaragua: no US influence in Nicaragua, then a free coup next door.
EStep OrtegaElectedInNicaragua(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.SetInfluence(values.GetInt("country"), EPlayer::US, 0, task.m_Card);
    ctx.Push(Operations::MakeFreeCoup(task.m_Card, EPlayer::USSR,
                                      GrantedValue(ctx, EPlayer::USSR, values.GetInt("coup_ops")),
                                      CountrySet::Of(values.GetIntList("coup_countries")), true));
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
    struct RegionChoice
    {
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
        decision.m_Options.push_back(
            { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) });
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
                    decision.m_Options.push_back(
                        { SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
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
    std::sort(decision.m_Options.begin(), decision.m_Options.end(),
              [](const Option& a, const Option& b) { return a.m_Id < b.m_Id; });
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
    const CountrySet europe
        = Matching(ctx, [](const GameContext& c, int country) { return c.InRegion(country, ERegion::Europe); });
    ctx.Push(Operations::MakeEventOps(task.m_Card, EPlayer::US, GrantedValue(ctx, EPlayer::US, values.GetInt("ops")),
                                      true, k_OpsNoInfluence | k_OpsListedTargets, europe));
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
        decision.m_Options.push_back(
            { SelectionHint::DISCARD_CARD_FROM_OPP_HAND, static_cast<uint16_t>(InstanceId(card)) });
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
        decision.m_Options
            = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
                { SelectionHint::YES, 0, false, EOptionText::EndGame },
                { SelectionHint::NO, 0, false, EOptionText::KeepPlaying } };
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
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, CountrySet::Of(values.GetIntList("war_countries")),
                           values.GetInt("war_roll"), values.GetInt("war_vp"), values.GetInt("war_milops"), 0));
    return EStep::Done;
}

}

void CardEvents::RegisterLateWar(CardEventTable& table)
{
    table.Add(82, { nullptr, IranianHostageCrisis });
    table.Add(83, { nullptr, TheIronLady });
    table.Add(84, { nullptr, ReaganBombsLibya });
    table.Add(85, { StarWarsCanOccur, StarWars });
    table.Add(86, { nullptr, NorthSeaOil });
    table.Add(87, { nullptr, TheReformer });
    table.Add(88, { nullptr, MarineBarracksBombing });
    table.Add(89, { nullptr, SovietsShootDownKal007 });
    table.Add(90, { nullptr, Glasnost });
    table.Add(91, { nullptr, OrtegaElectedInNicaragua });
    table.Add(92, { nullptr, Terrorism });
    table.Add(93, { nullptr, LastsUntilEndOfTurn });
    table.Add(94, { nullptr, Chernobyl });
    table.Add(95, { nullptr, LatinAmericanDebtCrisis });
    table.Add(96, { nullptr, TearDownThisWall });
    table.Add(97, { nullptr, AnEvilEmpire });
    table.Add(98, { nullptr, AldrichAmesRemix });
    table.Add(99, { nullptr, PershingIIDeployed });
    table.Add(100, { WargamesCanOccur, Wargames });
    table.Add(101, { nullptr, ChangeOneCountry });
    table.Add(102, { nullptr, IranIraqWar });
    table.Add(109, { nullptr, LastsUntilEndOfTurn });
    table.Add(110, { nullptr, AwacsSale });
}

}
