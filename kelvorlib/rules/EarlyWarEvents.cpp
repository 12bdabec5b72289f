// The events of the Early War cards. Each card's procedure is a step function over its Event
// task (see CardEvents.h); the table at the end registers them by card number.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

constexpr int k_LateWarFirstTurn = 8;
constexpr int k_BlockadeMinimumOps = 3;
constexpr int k_WarTargetNumber = 4;
constexpr int k_WarVP = 2;
constexpr int k_WarMilitaryOps = 2;
constexpr int k_OlympicSponsorBonus = 2;
constexpr int k_OlympicVP = 2;
constexpr int k_OlympicBoycottOps = 4;

// The map countries of one half of Europe (Finland and Austria belong to both).
CountrySet EuropeanHalf(const GameContext& ctx, bool western)
{
    CountrySet set;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (western ? ctx.Country(country).InWesternEurope() : ctx.Country(country).InEasternEurope())
            set.Add(country);
    return set;
}

// 4 Duck and Cover: DEFCON degrades by 1, then the US gains 5 - DEFCON VP.
EStep DuckAndCover(GameContext& ctx, Task&)
{
    ctx.ChangeDefcon(-1, ctx.State().m_Phasing);
    if (!ctx.GameOver())
        ctx.ChangeVP(5 - ctx.State().m_Defcon, 4);
    return EStep::Done;
}

// 5 Five Year Plan: a random USSR hand card is discarded; a US card's event occurs for the US.
EStep FiveYearPlan(GameContext& ctx, Task& task)
{
    if (task.m_Step == 1) {
        ctx.DisposeCard(task.m_A, EPlayer::US, true);
        return EStep::Done;
    }
    const std::vector<int16_t>& hand = ctx.State().m_Hand[Index(EPlayer::USSR)];
    if (hand.empty()) {
        ctx.Log(ELogType::Discard, ctx.PlayerId(EPlayer::USSR), 0);
        return EStep::Done;
    }
    const int card = hand[ctx.RandomBelow(static_cast<int>(hand.size()))];
    ctx.TakeFromHand(EPlayer::USSR, card);
    ctx.Log(ELogType::Discard, ctx.PlayerId(EPlayer::USSR), InstanceId(card));
    const kelvorlib::data::CardData* data = ctx.Card(card);
    if (data && CardOwner(*data) == EPlayer::US && CardEvents::CanOccur(ctx, card, EPlayer::US)) {
        ctx.PushResolving(card, EPlayer::USSR);
        task.m_A = card;
        task.m_Step = 1;
        ctx.Push(CardEvents::MakeEvent(card, EPlayer::US));
        return EStep::Continue;
    }
    ctx.ToDiscard(card);
    return EStep::Done;
}

// 7 Socialist Governments: remove 3 US influence from Western Europe, at most 2 per country.
bool SocialistGovernmentsCanOccur(const GameContext& ctx, EPlayer)
{
    return !ctx.State().IsInPlay(k_TheIronLady);
}

EStep SocialistGovernments(GameContext& ctx, Task& task)
{
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 3, EPickMode::RemoveOpponent, 2, 0,
                                            EuropeanHalf(ctx, true)));
    return EStep::Done;
}

// No opponent influence left in the country, own influence raised to its stability: control.
void TakeOver(GameContext& ctx, int country, EPlayer side, int card)
{
    ctx.SetInfluence(country, Opponent(side), 0, card);
    ctx.SetInfluence(country, side, std::max<int>(ctx.State().Influence(country, side), ctx.Country(country).Stability),
                     card);
}

// 8 Fidel: the USSR takes Cuba.
EStep Fidel(GameContext& ctx, Task& task)
{
    TakeOver(ctx, k_Cuba, EPlayer::USSR, task.m_Card);
    return EStep::Done;
}

// 9 Vietnam Revolts: 2 USSR influence in Vietnam; the Southeast Asia bonus lasts until the end of the turn.
EStep VietnamRevolts(GameContext& ctx, Task& task)
{
    ctx.AddInfluence(k_Vietnam, EPlayer::USSR, 2, task.m_Card);
    ctx.PutInPlay(task.m_Card, EPlayer::USSR, true);
    return EStep::Done;
}

// 10 Blockade: the US discards a card of 3+ printed operations or loses all influence in West Germany.
EStep Blockade(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::DISCARD_CARD_FROM_HAND) {
            const int card = answer.m_Id - k_CardInstanceOffset;
            ctx.TakeFromHand(EPlayer::US, card);
            ctx.ToDiscard(card);
            ctx.Log(ELogType::Discard, ctx.PlayerId(EPlayer::US), InstanceId(card));
        } else {
            ctx.SetInfluence(k_WestGermany, EPlayer::US, 0, task.m_Card);
        }
        return EStep::Done;
    }
    if (ctx.State().Influence(k_WestGermany, EPlayer::US) == 0)
        return EStep::Done;
    Decision decision(EPlayer::US, EPrompt::EventDiscard, task.m_Card);
    for (int16_t card : ctx.State().m_Hand[Index(EPlayer::US)]) {
        const kelvorlib::data::CardData* data = ctx.Card(card);
        if (data && !ctx.IsScoringCard(card) && data->Operations >= k_BlockadeMinimumOps)
            decision.m_Options.push_back(
                { SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
    }
    if (decision.m_Options.empty()) {
        ctx.SetInfluence(k_WestGermany, EPlayer::US, 0, task.m_Card);
        return EStep::Done;
    }
    decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Keep });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

CountrySet Targets(std::initializer_list<int> countries)
{
    CountrySet set;
    for (int country : countries)
        set.Add(country);
    return set;
}

// 11 Korean War: the USSR attacks South Korea.
EStep KoreanWar(GameContext& ctx, Task& task)
{
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, Targets({ k_SouthKorea }), k_WarTargetNumber, k_WarVP,
                           k_WarMilitaryOps, 0));
    return EStep::Done;
}

// 13 Arab-Israeli War: the USSR attacks Israel; US control of Israel itself counts too.
bool ArabIsraeliWarCanOccur(const GameContext& ctx, EPlayer)
{
    return !ctx.State().IsInPlay(k_CampDavidAccords);
}

EStep ArabIsraeliWar(GameContext& ctx, Task& task)
{
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, Targets({ k_Israel }), k_WarTargetNumber, k_WarVP,
                           k_WarMilitaryOps, k_WarCountsTargetControl));
    return EStep::Done;
}

// 24 Indo-Pakistani War: the player attacks India or Pakistan.
EStep IndoPakistaniWar(GameContext& ctx, Task& task)
{
    ctx.Push(Wars::MakeWar(task.m_Card, task.m_Side, Targets({ k_Pakistan, k_India }), k_WarTargetNumber, k_WarVP,
                           k_WarMilitaryOps, 0));
    return EStep::Done;
}

// 12 Romanian Abdication: the USSR takes Romania.
EStep RomanianAbdication(GameContext& ctx, Task& task)
{
    TakeOver(ctx, k_Romania, EPlayer::USSR, task.m_Card);
    return EStep::Done;
}

// 15 Nasser: 2 USSR influence in Egypt; the US loses half of its influence there, rounded up.
EStep Nasser(GameContext& ctx, Task& task)
{
    ctx.AddInfluence(k_Egypt, EPlayer::USSR, 2, task.m_Card);
    const int us = ctx.State().Influence(k_Egypt, EPlayer::US);
    ctx.RemoveInfluence(k_Egypt, EPlayer::US, (us + 1) / 2, task.m_Card);
    return EStep::Done;
}

// 17 De Gaulle Leads France: 2 US influence out of France, 1 USSR in; NATO no longer covers France.
EStep DeGaulleLeadsFrance(GameContext& ctx, Task& task)
{
    ctx.RemoveInfluence(k_France, EPlayer::US, 2, task.m_Card);
    ctx.AddInfluence(k_France, EPlayer::USSR, 1, task.m_Card);
    ctx.PutInPlay(task.m_Card, EPlayer::USSR, false);
    return EStep::Done;
}

// 18 Captured Nazi Scientist: the player's space race marker moves one box, no roll.
EStep CapturedNaziScientist(GameContext& ctx, Task& task)
{
    SpaceRace::Advance(ctx, task.m_Side, task.m_Card);
    return EStep::Done;
}

// 19 Truman Doctrine: all USSR influence out of one uncontrolled European country.
EStep TrumanDoctrine(GameContext& ctx, Task& task)
{
    CountrySet uncontrolled;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (ctx.InRegion(country, ERegion::Europe) && ctx.Controller(country) == EPlayer::NONE)
            uncontrolled.Add(country);
    ctx.Push(
        CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::RemoveOpponentAll, 1, 0, uncontrolled));
    return EStep::Done;
}

// 21 NATO: only after Warsaw Pact Formed or Marshall Plan; it protects US-controlled Europe
// for the rest of the game (CardEvents::TargetProtected).
bool NatoCanOccur(const GameContext& ctx, EPlayer)
{
    return ctx.State().HasFlag(EGameFlag::NatoAllowed);
}

// 22 Independent Reds: the US matches the USSR in one of five Eastern European countries.
EStep IndependentReds(GameContext& ctx, Task& task)
{
    ctx.Push(
        CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::MatchOpponent, 1, 0,
                                       Targets({ k_Czechoslovakia, k_Hungary, k_Yugoslavia, k_Romania, k_Bulgaria })));
    return EStep::Done;
}

// 23 Marshall Plan: 1 US influence in each of 7 Western European countries not controlled by the USSR.
EStep MarshallPlan(GameContext& ctx, Task& task)
{
    ctx.State().SetFlag(EGameFlag::NatoAllowed);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 7, EPickMode::Place, 1,
                                            k_PickNotOpponentControlled, EuropeanHalf(ctx, true)));
    return EStep::Done;
}

// 27 US/Japan Mutual Defense Pact: US control of Japan; the USSR may no longer coup or realign there.
EStep USJapanMutualDefensePact(GameContext& ctx, Task& task)
{
    const int needed = ctx.State().Influence(k_Japan, EPlayer::USSR) + ctx.Country(k_Japan).Stability;
    ctx.SetInfluence(k_Japan, EPlayer::US, std::max<int>(ctx.State().Influence(k_Japan, EPlayer::US), needed),
                     task.m_Card);
    ctx.PutInPlay(task.m_Card, EPlayer::US, false);
    return EStep::Done;
}

// 28 Suez Crisis: 4 US influence out of France, UK and Israel, at most 2 from each.
EStep SuezCrisis(GameContext& ctx, Task& task)
{
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 4, EPickMode::RemoveOpponent, 2, 0,
                                            Targets({ k_UK, k_France, k_Israel })));
    return EStep::Done;
}

// 29 East European Unrest: USSR influence out of 3 Eastern European countries, 2 each in the Late War.
EStep EastEuropeanUnrest(GameContext& ctx, Task& task)
{
    const int amount = ctx.State().m_Turn >= k_LateWarFirstTurn ? 2 : 1;
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 3, EPickMode::RemoveOpponent, 1, 0,
                                            EuropeanHalf(ctx, false), amount));
    return EStep::Done;
}

// 30 Decolonization: 1 USSR influence in each of 4 countries of Africa and Southeast Asia.
EStep Decolonization(GameContext& ctx, Task& task)
{
    CountrySet targets;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (ctx.InRegion(country, ERegion::Africa) || ctx.InRegion(country, ERegion::SoutheastAsia))
            targets.Add(country);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 4, EPickMode::Place, 1, 0, targets));
    return EStep::Done;
}

// 34 Nuclear Test Ban: the player gains DEFCON - 2 VP, then DEFCON improves by 2.
EStep NuclearTestBan(GameContext& ctx, Task& task)
{
    const int vp = ctx.State().m_Defcon - 2;
    ctx.ChangeVP(task.m_Side == EPlayer::US ? vp : -vp, task.m_Card);
    if (!ctx.GameOver())
        ctx.ChangeDefcon(+2, EPlayer::NONE);
    return EStep::Done;
}

// 103 Defectors: as the US headline it cancels the USSR's headline card; played by the USSR
// in an action round (for operations) the US gains 1 VP. Otherwise nothing happens.
// Whether the event was set off by the USSR's round play of the card itself: its Play task lies
// right beneath. Another card's event that sets it off (Five Year Plan, Grain Sales To Soviets,
// Star Wars) lies between.
bool PlayedForOperationsByTheUssr(const GameState& state, int card)
{
    if (state.m_Tasks.size() < 2)
        return false;
    const Task& beneath = state.m_Tasks[state.m_Tasks.size() - 2];
    return beneath.m_Kind == ETask::Play && beneath.m_Side == EPlayer::USSR && beneath.m_Card == card;
}

EStep Defectors(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const bool headline = state.m_ActionRound == 0;
    if (headline && state.m_Phasing == EPlayer::US) {
        const int cancelled = state.m_Headline[Index(EPlayer::USSR)];
        if (cancelled != 0) {
            state.m_Headline[Index(EPlayer::USSR)] = 0;
            ctx.ToDiscard(cancelled);
        }
    } else if (!headline && PlayedForOperationsByTheUssr(state, task.m_Card)) {
        ctx.ChangeVP(1, task.m_Card);
    }
    return EStep::Done;
}

// 14 COMECON: 1 USSR influence in each of 4 Eastern European countries not controlled by the US.
EStep Comecon(GameContext& ctx, Task& task)
{
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 4, EPickMode::Place, 1,
                                            k_PickNotOpponentControlled, EuropeanHalf(ctx, false)));
    return EStep::Done;
}

// 16 Warsaw Pact Formed: remove all US influence from 4 Eastern European countries, or add 5
// USSR influence there (at most 2 per country); either way NATO becomes playable.
EStep WarsawPactFormed(GameContext& ctx, Task& task)
{
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(task.m_Side, EPrompt::EventChooseEffect, task.m_Card);
        decision.m_Options
            = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
                { SelectionHint::CHOOSE_EFFECT, 0, false, EOptionText::RemoveEffect },
                { SelectionHint::CHOOSE_EFFECT, 0, false, EOptionText::AddEffect } };
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    ctx.State().SetFlag(EGameFlag::NatoAllowed);
    if (answer.m_Text == EOptionText::RemoveEffect)
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 4, EPickMode::RemoveOpponentAll, 1, 0,
                                                EuropeanHalf(ctx, false)));
    else
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 5, EPickMode::Place, 2, 0,
                                                EuropeanHalf(ctx, false)));
    return EStep::Done;
}

// 20 Olympic Games: the opponent takes part (dice, the sponsor +2, the higher gains 2 VP, ties
// roll again) or boycotts (DEFCON -1, then the sponsor may conduct 4 operations).
EStep OlympicGames(GameContext& ctx, Task& task)
{
    const EPlayer sponsor = task.m_Side;
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(Opponent(sponsor), EPrompt::EventYesNo, task.m_Card);
        decision.m_Options
            = { { SelectionHint::SPECIAL_CARD_INTERFACE, static_cast<uint16_t>(InstanceId(task.m_Card)) },
                { SelectionHint::YES, 0, false, EOptionText::Participate },
                { SelectionHint::NO, 0, false, EOptionText::Boycott } };
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    const bool participate = answer.m_Hint == SelectionHint::YES;
    ctx.Log(ELogType::Olympics, ctx.PlayerId(sponsor), participate ? 1 : 0);
    if (!participate) {
        // The sponsor loses at DEFCON 1 even though the opponent chose the boycott.
        ctx.ChangeDefcon(-1, sponsor);
        if (!ctx.GameOver()) {
            const int value = std::clamp(k_OlympicBoycottOps + CardEvents::OpsModifier(ctx, sponsor), 1, 4);
            ctx.Push(Operations::MakeEventOps(task.m_Card, sponsor, value, true));
        }
        return EStep::Done;
    }
    std::array<int, 2> total {};
    do {
        std::array<int, 2> die { ctx.RollDie(), ctx.RollDie() };
        std::array<int, 2> modifier {};
        modifier[Index(sponsor)] = k_OlympicSponsorBonus;
        ctx.Emit(EGameEvent::EffectRoll, { InstanceId(task.m_Card), die[0], modifier[0], die[1], modifier[1] });
        total = { die[0] + modifier[0], die[1] + modifier[1] };
    } while (total[0] == total[1]);
    ctx.ChangeVP(total[1] > total[0] ? k_OlympicVP : -k_OlympicVP, task.m_Card);
    return EStep::Done;
}

// 26 CIA Created: the USSR's hand is shown to the US, which may then conduct 1 operation.
EStep CiaCreated(GameContext& ctx, Task& task)
{
    const EPlayer shown = Opponent(task.m_Side);
    ctx.RevealCards(ctx.State().m_Hand[Index(shown)], shown, task.m_Side);
    ctx.EndReveal();
    const int value
        = std::clamp(ctx.Card(task.m_Card)->Event.GetInt("ops") + CardEvents::OpsModifier(ctx, task.m_Side), 1, 4);
    ctx.Push(Operations::MakeEventOps(task.m_Card, task.m_Side, value, true));
    return EStep::Done;
}

// 32 UN Intervention: only in an action round, with a card of the opponent's event in hand;
// that partner's operations are conducted and its event does not occur. The round's card
// play picks the partner (with CANCEL) and passes it in m_A; otherwise the event asks.
bool UNInterventionCanOccur(const GameContext& ctx, EPlayer owner)
{
    return ctx.State().m_ActionRound != 0 && !CardEvents::InterventionPartners(ctx, owner).empty();
}

EStep UNIntervention(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        task.m_A = answer.m_Id - k_CardInstanceOffset;
        ctx.TakeFromHand(task.m_Side, task.m_A);
        ctx.PushResolving(task.m_A, task.m_Side);
    }
    if (task.m_Step == 1) {
        ctx.ToDiscard(task.m_A);
        return EStep::Done;
    }
    if (task.m_A == 0) {
        Decision decision(task.m_Side, EPrompt::EventChoosePartner, task.m_Card);
        for (int16_t card : CardEvents::InterventionPartners(ctx, task.m_Side))
            decision.m_Options.push_back(
                { SelectionHint::PLAY_EVENT_CARD_INTERVENTION, static_cast<uint16_t>(InstanceId(card)) });
        if (decision.m_Options.empty())
            return EStep::Done;
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    GameState& state = ctx.State();
    if (state.IsInPlay(k_U2Incident) && !state.HasFlag(EGameFlag::U2IncidentUsed)) {
        state.SetFlag(EGameFlag::U2IncidentUsed);
        ctx.ChangeVP(-ctx.Card(k_U2Incident)->Event.GetInt("un_intervention_ussr_vp"), k_U2Incident);
    }
    CardEvents::OnPlayChosen(ctx, task.m_Side, task.m_A, EUse::Influence, false);
    task.m_Step = 1;
    ctx.Push(Operations::MakeEventOps(task.m_A, task.m_Side, ctx.OpsValue(task.m_A, task.m_Side), false));
    return EStep::Continue;
}

// 33 De-Stalinization: up to 4 USSR influence moved one at a time, at most 2 into a country,
// never into a US-controlled country or back where it came from (m_A moves left, m_B the source).
bool DestalinizationTarget(const GameContext& ctx, const Task& task, int country, int source, int limit)
{
    return country != source && !ctx.Controls(Opponent(task.m_Side), country)
        && ctx.State().m_PickCounts[country] < limit;
}

bool DestalinizationSource(const GameContext& ctx, const Task& task, int country, int limit)
{
    if (ctx.State().Influence(country, task.m_Side) == 0)
        return false;
    for (int target = k_FirstMapCountry; target <= k_LastMapCountry; ++target)
        if (DestalinizationTarget(ctx, task, target, country, limit))
            return true;
    return false;
}

EStep Destalinization(GameContext& ctx, Task& task)
{
    if (task.m_Step == 0) {
        ctx.State().m_PickCounts = {};
        task.m_A = ctx.Card(task.m_Card)->Event.GetInt("move_ussr");
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::NONE)
            return EStep::Done;
        if (answer.m_Hint == SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY) {
            ctx.RemoveInfluence(answer.m_Id, task.m_Side, 1, task.m_Card);
            task.m_B = answer.m_Id;
        } else {
            ctx.AddInfluence(answer.m_Id, task.m_Side, 1, task.m_Card);
            ++ctx.State().m_PickCounts[answer.m_Id];
            task.m_B = 0;
            --task.m_A;
        }
    }
    const bool placing = task.m_B != 0;
    Decision decision(task.m_Side, placing ? EPrompt::EventRelocateTo : EPrompt::EventRelocateFrom, task.m_Card);
    decision.m_Value = static_cast<int16_t>(task.m_A);
    if (task.m_A <= 0)
        return EStep::Done;
    const int limit = ctx.Card(task.m_Card)->Event.GetInt("per_country_max");
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country) {
        if (placing && DestalinizationTarget(ctx, task, country, task.m_B, limit))
            decision.m_Options.push_back(
                { SelectionHint::RELOCATE_INFLUENCE_TO_COUNTRY, static_cast<uint16_t>(country) });
        else if (!placing && DestalinizationSource(ctx, task, country, limit))
            decision.m_Options.push_back(
                { SelectionHint::RELOCATE_INFLUENCE_FROM_COUNTRY, static_cast<uint16_t>(country) });
    }
    if (decision.m_Options.empty())
        return EStep::Done;
    if (!placing)
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// 104 The Cambridge Five: not in the Late War. The US shows its scoring cards; the USSR may
// add 1 influence in a region one of them names.
bool CambridgeFiveCanOccur(const GameContext& ctx, EPlayer)
{
    const kelvorlib::data::TurnPeriod* period = ctx.Db().Turn(ctx.State().m_Turn);
    return !period || period->Period != kelvorlib::data::EPeriod::LateWar;
}

EStep CambridgeFive(GameContext& ctx, Task& task)
{
    const EPlayer shown = Opponent(task.m_Side);
    std::vector<int16_t> scoring;
    for (int16_t card : ctx.State().m_Hand[Index(shown)])
        if (ctx.IsScoringCard(card))
            scoring.push_back(card);
    if (scoring.empty())
        return EStep::Done;
    ctx.RevealCards(scoring, shown, task.m_Side);
    ctx.EndReveal();
    CountrySet targets;
    for (int16_t card : scoring)
        for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
            if (ctx.InRegion(country, ctx.Card(card)->ScoringRegion))
                targets.Add(country);
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::Place, 0, k_PickOptional, targets));
    return EStep::Done;
}

// 105 Special Relationship: with US control of the UK, 2 influence in a Western European
// country and 2 VP under NATO, otherwise 1 influence next to the UK.
EStep SpecialRelationship(GameContext& ctx, Task& task)
{
    const kelvorlib::data::EventParameters& values = ctx.Card(task.m_Card)->Event;
    if (task.m_Step == 1) {
        ctx.ChangeVP(values.GetInt("nato_us_vp"), task.m_Card);
        return EStep::Done;
    }
    if (!ctx.Controls(task.m_Side, values.GetInt("country")))
        return EStep::Done;
    if (!ctx.State().IsInPlay(values.GetInt("nato_card"))) {
        CountrySet neighbours;
        for (int country : values.GetIntList("neighbour_countries"))
            neighbours.Add(country);
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::Place, 0, 0, neighbours,
                                                values.GetInt("add_us")));
        return EStep::Done;
    }
    task.m_Step = 1;
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, 1, EPickMode::Place, 0, 0,
                                            EuropeanHalf(ctx, true), values.GetInt("nato_add_us")));
    return EStep::Continue;
}

}

void CardEvents::RegisterEarlyWar(CardEventTable& table)
{
    table.Add(4, { nullptr, DuckAndCover });
    table.Add(5, { nullptr, FiveYearPlan });
    table.Add(7, { SocialistGovernmentsCanOccur, SocialistGovernments });
    table.Add(8, { nullptr, Fidel });
    table.Add(9, { nullptr, VietnamRevolts });
    table.Add(10, { nullptr, Blockade });
    table.Add(11, { nullptr, KoreanWar });
    table.Add(12, { nullptr, RomanianAbdication });
    table.Add(13, { ArabIsraeliWarCanOccur, ArabIsraeliWar });
    table.Add(14, { nullptr, Comecon });
    table.Add(15, { nullptr, Nasser });
    table.Add(16, { nullptr, WarsawPactFormed });
    table.Add(17, { nullptr, DeGaulleLeadsFrance });
    table.Add(18, { nullptr, CapturedNaziScientist });
    table.Add(19, { nullptr, TrumanDoctrine });
    table.Add(20, { nullptr, OlympicGames });
    table.Add(21, { NatoCanOccur, LastsForTheGame });
    table.Add(22, { nullptr, IndependentReds });
    table.Add(23, { nullptr, MarshallPlan });
    table.Add(24, { nullptr, IndoPakistaniWar });
    table.Add(25, { nullptr, LastsUntilEndOfTurn });
    table.Add(26, { nullptr, CiaCreated });
    table.Add(27, { nullptr, USJapanMutualDefensePact });
    table.Add(28, { nullptr, SuezCrisis });
    table.Add(29, { nullptr, EastEuropeanUnrest });
    table.Add(30, { nullptr, Decolonization });
    table.Add(31, { nullptr, LastsUntilEndOfTurn });
    table.Add(32, { UNInterventionCanOccur, UNIntervention });
    table.Add(33, { nullptr, Destalinization });
    table.Add(34, { nullptr, NuclearTestBan });
    table.Add(35, { nullptr, LastsForTheGame });
    table.Add(103, { nullptr, Defectors });
    table.Add(104, { CambridgeFiveCanOccur, CambridgeFive });
    table.Add(105, { nullptr, SpecialRelationship });
    table.Add(106, { nullptr, LastsForTheGame });
}

}
