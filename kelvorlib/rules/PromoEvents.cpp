// The events of the promotional cards 121 to 128. Each card's procedure is a step function over
// its Event task (see CardEvents.h); its numbers come from the card's event values in the rules
// scripts. The table at the end registers them by card number.
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/EventSteps.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scenarios.h"
#include "kelvorlib/rules/SpaceRace.h"

#include <algorithm>

namespace kelvorlib::rules {

namespace {

using namespace event_steps;
using kelvorlib::data::EventParameters;

constexpr int k_StanislavPetrov = 124;
constexpr int k_KremlinFlu = 125;

// 121: both sides lose influence in each listed country where they have some.
EStep NonAlignedMovement(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    for (int country : values.GetIntList("countries")) {
        ctx.RemoveInfluence(country, EPlayer::USSR, values.GetInt("remove_ussr"), task.m_Card);
        ctx.RemoveInfluence(country, EPlayer::US, values.GetInt("remove_us"), task.m_Card);
    }
    return EStep::Done;
}

// 122: US influence into Zaire; with control, one USSR point out of a neighbour.
EStep MobutuSeseSeko(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int country = values.GetInt("country");
    ctx.AddInfluence(country, EPlayer::US, values.GetInt("add_us"), task.m_Card);
    if (ctx.Controls(EPlayer::US, country))
        PushThenPicks(ctx, task, EPlayer::US, values.GetInt("then_remove_ussr"), EPickMode::RemoveOpponent, 1);
    return EStep::Done;
}

// 123: East Germany walled off; its playability after Tear Down This Wall is the card's blocked_by_card.
EStep BerlinWall(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    const int country = values.GetInt("country");
    ctx.SetInfluence(country, EPlayer::US, 0, task.m_Card);
    ctx.AddInfluence(country, EPlayer::USSR, values.GetInt("add_ussr"), task.m_Card);
    ctx.ChangeVP(Gain(EPlayer::US, values.GetInt("us_vp")), task.m_Card);
    return EStep::Done;
}

// 124: DEFCON improves, then the floor lies in play until the end of the turn.
EStep StanislavPetrov(GameContext& ctx, Task& task)
{
    ctx.ChangeDefcon(Values(ctx, task.m_Card).GetInt("defcon_improve"), EPlayer::NONE);
    ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

// 125: waits in play for the USSR's next action round of this turn; with none left it does nothing.
EStep KremlinFlu(GameContext& ctx, Task& task)
{
    const GameState& state = ctx.State();
    const bool inRound = state.m_Phasing == EPlayer::USSR && state.m_ActionRound > 0;
    const int begun = state.m_RoundsPlayed[Index(EPlayer::USSR)] + (inRound ? 1 : 0);
    const bool extraRound
        = SpaceRace::HoldsAbility(ctx, EPlayer::USSR, kelvorlib::data::ESpaceRaceAbility::ExtraActionRound)
        || CardEvents::GrantsExtraRound(ctx, EPlayer::USSR);
    if (begun < ctx.RoundsThisTurn() || (extraRound && !state.m_ExtraRound[Index(EPlayer::USSR)] && !state.m_EndOfTurn))
        ctx.PutInPlay(task.m_Card, task.m_Side, true);
    return EStep::Done;
}

// 126: DEFCON degrades first; at DEFCON 1 the phasing side has lost and the VP never come.
EStep FirstLightning(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeDefcon(-values.GetInt("defcon_degrade"), ctx.State().m_Phasing);
    if (!ctx.GameOver())
        ctx.ChangeVP(Gain(EPlayer::USSR, values.GetInt("ussr_vp")), task.m_Card);
    return EStep::Done;
}

// 127: the civil war box while it is open, else a point for a USSR that holds The China Card.
EStep WhoLostChina(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    if (Scenarios::CivilWarOpen(ctx)) {
        ctx.AddInfluence(values.GetInt("civil_war_country"), EPlayer::USSR, values.GetInt("civil_war_add_ussr"),
                         task.m_Card);
        Scenarios::CheckCivilWar(ctx);
    } else if (ctx.State().m_ChinaHolder == EPlayer::USSR) {
        ctx.ChangeVP(Gain(EPlayer::USSR, values.GetInt("china_holder_ussr_vp")), task.m_Card);
    }
    return EStep::Done;
}

// 128: a VP, Cuba loses USSR influence, and a missile crisis the USSR set against the US ends.
EStep DontWaitForTheTranslation(GameContext& ctx, Task& task)
{
    const EventParameters& values = Values(ctx, task.m_Card);
    ctx.ChangeVP(Gain(EPlayer::US, values.GetInt("us_vp")), task.m_Card);
    ctx.RemoveInfluence(values.GetInt("country"), EPlayer::USSR, values.GetInt("remove_ussr"), task.m_Card);
    const int crisis = values.GetInt("ends_card");
    if (const CardInPlay* entry = ctx.State().FindInPlay(crisis); entry && entry->m_Owner == EPlayer::USSR)
        ctx.EndInPlay(crisis);
    return EStep::Done;
}

}

int CardEvents::DefconFloor(const GameContext& ctx)
{
    return ctx.State().IsInPlay(k_StanislavPetrov) ? Values(ctx, k_StanislavPetrov).GetInt("defcon_floor", 1) : 1;
}

void CardEvents::KremlinFluRoundStart(GameContext& ctx, EPlayer side)
{
    if (side == EPlayer::USSR && ctx.State().IsInPlay(k_KremlinFlu))
        ctx.State().SetFlag(EGameFlag::KremlinFluRound);
}

bool CardEvents::KremlinFluRound(const GameContext& ctx, EPlayer side)
{
    return side == EPlayer::USSR && ctx.State().HasFlag(EGameFlag::KremlinFluRound);
}

void CardEvents::KremlinFluOptions(const GameContext& ctx, EPlayer side, std::vector<Option>& options)
{
    if (!KremlinFluRound(ctx, side))
        return;
    // Under Bear Trap the trap's popup stays, for its scoring cards only: no discard, no pass.
    const bool trapped = std::any_of(options.begin(), options.end(), [](const Option& option) {
        return option.m_Hint == SelectionHint::TRAP_INTERFACE;
    });
    if (trapped) {
        std::erase_if(options, [](const Option& option) {
            return option.m_Hint != SelectionHint::PLAY_SCORING_CARD_FOR_TRAP
                && option.m_Hint != SelectionHint::TRAP_INTERFACE;
        });
        if (options.size() == 1)
            options.clear();
        return;
    }
    // The round's own list may be Missile Envy's duty alone; the flu comes first and the duty waits.
    options.clear();
    for (int16_t card : ctx.State().m_Hand[Index(side)])
        if (ctx.IsScoringCard(card))
            options.push_back({ SelectionHint::PLAY_SCORING_CARD, static_cast<uint16_t>(InstanceId(card)) });
}

void CardEvents::KremlinFluRoundEnd(GameContext& ctx)
{
    GameState& state = ctx.State();
    if (!state.HasFlag(EGameFlag::KremlinFluRound))
        return;
    state.m_Flags &= ~static_cast<uint32_t>(EGameFlag::KremlinFluRound);
    if (state.IsInPlay(k_KremlinFlu))
        ctx.EndInPlay(k_KremlinFlu);
}

void CardEvents::RegisterPromos(CardEventTable& table)
{
    table.Add(121, { nullptr, NonAlignedMovement });
    table.Add(122, { nullptr, MobutuSeseSeko });
    table.Add(123, { nullptr, BerlinWall });
    table.Add(124, { nullptr, StanislavPetrov });
    table.Add(125, { nullptr, KremlinFlu });
    table.Add(126, { nullptr, FirstLightning });
    table.Add(127, { nullptr, WhoLostChina });
    table.Add(128, { nullptr, DontWaitForTheTranslation });
}

}
