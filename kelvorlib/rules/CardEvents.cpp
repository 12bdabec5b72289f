#include "kelvorlib/rules/CardEvents.h"

#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scoring.h"

#include <array>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

const std::array<CardEventEntry, k_CardCount>& Table()
{
    static const std::array<CardEventEntry, k_CardCount> s_Table = [] {
        std::array<CardEventEntry, k_CardCount> table {};
        CardEvents::RegisterEarlyWar(table.data());
        return table;
    }();
    return s_Table;
}

SelectionHint PickHint(EPickMode mode)
{
    switch (mode) {
    case EPickMode::Place: return SelectionHint::PLACE_INFLUENCE_COUNTRY;
    case EPickMode::RemoveOwn: return SelectionHint::REMOVE_OWN_INFLUENCE_COUNTRY;
    case EPickMode::MatchOpponent: return SelectionHint::MATCH_INFLUENCE_COUNTRY;
    default: return SelectionHint::REMOVE_OPPONENT_INFLUENCE_COUNTRY;
    }
}

bool CanPick(const GameContext& ctx, const Task& task, int country)
{
    const EPickMode mode = static_cast<EPickMode>(task.m_B & 0xFF);
    const EPlayer opponent = Opponent(task.m_Side);
    if (!task.m_Countries.Has(country) || (task.m_C > 0 && ctx.State().m_PickCounts[country] >= task.m_C))
        return false;
    if ((task.m_D & k_PickNotOpponentControlled) && ctx.Controls(opponent, country))
        return false;
    switch (mode) {
    case EPickMode::Place: return true;
    case EPickMode::RemoveOwn: return ctx.State().Influence(country, task.m_Side) > 0;
    case EPickMode::MatchOpponent: return ctx.State().Influence(country, opponent) > ctx.State().Influence(country, task.m_Side);
    default: return ctx.State().Influence(country, opponent) > 0;
    }
}

}

bool CardEvents::HasEvent(const GameContext& ctx, int card)
{
    if (ctx.IsScoringCard(card))
        return true;
    return card > 0 && card < k_CardCount && Table()[card].m_Step != nullptr;
}

bool CardEvents::CanOccur(const GameContext& ctx, int card, EPlayer owner)
{
    if (card == k_ChinaCard || !ctx.Card(card))
        return false;
    if (ctx.IsScoringCard(card))
        return true;
    const CardEventEntry& entry = Table()[card];
    return entry.m_Step && (!entry.m_CanOccur || entry.m_CanOccur(ctx, owner));
}

EPlayer CardEvents::EventOwner(const GameContext& ctx, int card, EPlayer player)
{
    const kelvorlib::data::CardData* data = ctx.Card(card);
    const EPlayer owner = data ? CardOwner(*data) : EPlayer::NONE;
    return owner == EPlayer::NONE ? player : owner;
}

Task CardEvents::MakeEvent(int card, EPlayer owner)
{
    Task task(ETask::Event, owner, card);
    task.m_Step = -1;
    return task;
}

EStep CardEvents::StepEvent(GameContext& ctx, Task& task)
{
    if (task.m_Step == -1) {
        ctx.Log(ELogType::BeginCardEvent, 0, InstanceId(task.m_Card));
        task.m_Step = 0;
        if (ctx.IsScoringCard(task.m_Card)) {
            Scoring::PlayScoringCard(ctx, task.m_Card, task.m_Side);
            ctx.Log(ELogType::EndCardEvent);
            return EStep::Done;
        }
    }
    const EStep result = Table()[task.m_Card].m_Step(ctx, task);
    if (result == EStep::Done)
        ctx.Log(ELogType::EndCardEvent);
    return result;
}

Task CardEvents::MakeInfluencePicks(int card, EPlayer side, int picks, EPickMode mode, int perCountry, int filter,
    const CountrySet& candidates, int amount)
{
    Task task(ETask::EventInfluence, side, card);
    task.m_A = picks;
    task.m_B = static_cast<int32_t>(mode) | (amount << 8);
    task.m_C = perCountry;
    task.m_D = filter;
    task.m_Countries = candidates;
    return task;
}

EStep CardEvents::StepInfluencePicks(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    if (task.m_Step == 0) {
        state.m_PickCounts = {};
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::NONE)
            return EStep::Done;
        const int country = answer.m_Id;
        const EPlayer opponent = Opponent(task.m_Side);
        const int amount = task.m_B >> 8;
        switch (static_cast<EPickMode>(task.m_B & 0xFF)) {
        case EPickMode::Place: ctx.AddInfluence(country, task.m_Side, amount, task.m_Card); break;
        case EPickMode::RemoveOpponent: ctx.RemoveInfluence(country, opponent, amount, task.m_Card); break;
        case EPickMode::RemoveOpponentAll: ctx.SetInfluence(country, opponent, 0, task.m_Card); break;
        case EPickMode::RemoveOwn: ctx.RemoveInfluence(country, task.m_Side, amount, task.m_Card); break;
        case EPickMode::MatchOpponent: ctx.SetInfluence(country, task.m_Side, ctx.State().Influence(country, opponent), task.m_Card); break;
        }
        ++state.m_PickCounts[country];
        --task.m_A;
    }
    if (task.m_A <= 0)
        return EStep::Done;
    const EPickMode mode = static_cast<EPickMode>(task.m_B & 0xFF);
    const EPrompt prompt = mode == EPickMode::Place ? EPrompt::EventPlaceInfluence
        : mode == EPickMode::MatchOpponent          ? EPrompt::EventMatchInfluence
                                                    : EPrompt::EventRemoveInfluence;
    Decision decision(task.m_Side, prompt, task.m_Card);
    decision.m_Value = static_cast<int16_t>(task.m_A);
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (CanPick(ctx, task, country))
            decision.m_Options.push_back({ PickHint(mode), static_cast<uint16_t>(country) });
    if (decision.m_Options.empty())
        return EStep::Done;
    if (task.m_D & k_PickOptional)
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Done });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

int CardEvents::OpsModifier(const GameContext& ctx, EPlayer side)
{
    const GameState& state = ctx.State();
    int modifier = 0;
    if (side == EPlayer::US && state.IsInPlay(k_Containment))
        ++modifier;
    if (side == EPlayer::USSR && state.IsInPlay(k_BrezhnevDoctrine))
        ++modifier;
    if (const CardInPlay* purge = state.FindInPlay(k_RedScarePurge); purge && purge->m_Owner == Opponent(side))
        --modifier;
    return modifier;
}

int CardEvents::BonusMask(const GameContext& ctx, int card, EPlayer side)
{
    int mask = card == k_ChinaCard ? k_BonusAsia : 0;
    if (side == EPlayer::USSR && ctx.State().IsInPlay(k_VietnamRevolts))
        mask |= k_BonusSoutheastAsia;
    return mask;
}

bool CardEvents::TargetProtected(const GameContext& ctx, EPlayer side, int country)
{
    const GameState& state = ctx.State();
    if (side == EPlayer::USSR && country == k_Japan && state.IsInPlay(k_USJapanMutualDefensePact))
        return true;
    if (side != EPlayer::USSR || !state.IsInPlay(k_Nato) || !ctx.InRegion(country, ERegion::Europe)
        || !ctx.Controls(EPlayer::US, country))
        return false;
    if (country == k_France && state.IsInPlay(k_DeGaulleLeadsFrance))
        return false;
    if (country == k_WestGermany && state.IsInPlay(k_WillyBrandt))
        return false;
    return true;
}

}
