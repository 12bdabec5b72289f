/*
 * Answers what a side may do on the space race track, runs an attempt made with a card, and moves
 * the marker. Nothing about abilities is stored: they are worked out on each query from the two
 * marker positions in m_Space, while m_Spaced counts the attempts used. StepAttempt takes a
 * Standing snapshot, rolls against it and calls Advance on success; Advance alone moves a marker
 * and changes the VP.
 */
#include "kelvorlib/rules/SpaceRace.h"

#include "kelvorlib/rules/GameContext.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>

namespace kelvorlib::rules {

using kelvorlib::data::ESpaceRaceAbility;
using kelvorlib::data::SpaceRaceBox;

const kelvorlib::data::SpaceRaceTrack& SpaceRace::Track(const GameContext& ctx)
{
    const uint32_t alternate
        = static_cast<uint32_t>(engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE);
    return (ctx.State().m_CardFlags & alternate) ? ctx.Db().AlternateTrack : ctx.Db().StandardTrack;
}

// An ability is held for a box the side has reached and the opponent has not. With own marker 4
// and opponent 2, boxes 3 and 4 count; once the opponent reaches 4, neither does.
bool SpaceRace::HoldsAbility(const GameContext& ctx, EPlayer side, ESpaceRaceAbility ability)
{
    const int own = ctx.State().m_Space[Index(side)];
    const int other = ctx.State().m_Space[Index(Opponent(side))];
    for (const SpaceRaceBox& box : Track(ctx).Boxes)
        if (box.Ability == ability && other < box.Box && box.Box <= own)
            return true;
    return false;
}

int SpaceRace::AttemptLimit(const GameContext& ctx, EPlayer side)
{
    return Track(ctx).AttemptsPerTurn + (HoldsAbility(ctx, side, ESpaceRaceAbility::SecondAttempt) ? 1 : 0);
}

bool SpaceRace::CanAttempt(const GameContext& ctx, EPlayer side, int card)
{
    const GameState& state = ctx.State();
    // Box yields null past the end of the track, so the null test must come before the reads of
    // next below.
    const SpaceRaceBox* next = Track(ctx).Box(state.m_Space[Index(side)] + 1);
    return next && !ctx.IsScoringCard(card) && state.m_Spaced[Index(side)] < AttemptLimit(ctx, side)
        && ctx.OpsValue(card, side) >= next->OperationsNeeded;
}

SpaceRaceRecord SpaceRace::Standing(const GameContext& ctx, EPlayer side)
{
    const GameState& state = ctx.State();
    SpaceRaceRecord record;
    record.m_Side = Index(side);
    record.m_CurrentBox = state.m_Space[Index(side)];
    record.m_OpponentBox = state.m_Space[Index(Opponent(side))];
    // The limit drops when the opponent catches up on the extra-attempt box, perhaps after both
    // attempts were used: 1 - 2 is shown as 0.
    record.m_AttemptsLeft = std::max(0, AttemptLimit(ctx, side) - state.m_Spaced[Index(side)]);
    if (const SpaceRaceBox* next = Track(ctx).Box(record.m_CurrentBox + 1)) {
        record.m_NextBox = next->Box;
        record.m_RequiredOps = next->OperationsNeeded;
        record.m_RequiredRoll = next->MaxRoll;
        record.m_VictoryPoints = record.m_OpponentBox >= next->Box ? next->SecondVP : next->FirstVP;
        // Being first on a box with an ability gives it; catching up ends the opponent's. The
        // records name the box.
        if (next->Ability != ESpaceRaceAbility::None) {
            if (record.m_OpponentBox < next->Box)
                record.m_GainBonus = next->Box;
            else
                record.m_RemoveBonus = next->Box;
        }
    }
    return record;
}

Task SpaceRace::MakeAttempt(int card, EPlayer side)
{
    return Task(ETask::SpaceRace, side, card);
}

EStep SpaceRace::StepAttempt(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const EPlayer side = task.m_Side;
    // Taken before the count and marker change, so the record describes the position rolled from;
    // the emitted attempts left therefore subtract this one.
    SpaceRaceRecord record = Standing(ctx, side);
    ctx.Log(ELogType::BeginOps, 0, ctx.OpsValue(task.m_Card, side), static_cast<uint32_t>(EOpsKind::SpaceRace));
    record.m_Card = InstanceId(task.m_Card);
    record.m_Roll = ctx.RollDie();
    record.m_Success = record.m_Roll <= record.m_RequiredRoll ? 1 : 0;
    // Counted whatever the roll, so a failed attempt uses up the allowance too.
    ++state.m_Spaced[Index(side)];
    ctx.Emit(EGameEvent::CardsSpaced, { state.m_Spaced[0], state.m_Spaced[1] });
    ctx.Emit(EGameEvent::SpaceRaceRoll,
             { 0, record.m_Roll, record.m_Success, record.m_Card, ctx.PlayerId(side), record.m_CurrentBox,
               record.m_OpponentBox, record.m_AttemptsLeft - 1, record.m_NextBox, record.m_RequiredOps,
               record.m_RequiredRoll, record.m_VictoryPoints, record.m_GainBonus, record.m_RemoveBonus });
    ctx.Log(ELogType::SpaceRaceResult, 0, record.m_Roll, static_cast<uint32_t>(record.m_RequiredRoll));
    state.m_LastSpaceRace = record;
    if (record.m_Success)
        Advance(ctx, side, task.m_Card);
    ctx.Log(ELogType::EndOps);
    return EStep::Done;
}

void SpaceRace::Advance(GameContext& ctx, EPlayer side, int card, int boxes)
{
    // Only a side moves on the track; an event without an owner has nothing to advance.
    if (!IsSide(side))
        return;
    GameState& state = ctx.State();
    const SpaceRaceBox* next = nullptr;
    // Steps down from the target to the first box that exists: from 7 on an eight-box track,
    // moving 2 tries 9, then takes 8. From 8 no candidate is left and next stays null.
    for (int box = state.m_Space[Index(side)] + boxes; box > state.m_Space[Index(side)] && !next; --box)
        next = Track(ctx).Box(box);
    if (!next)
        return;
    const bool second = state.m_Space[Index(Opponent(side))] >= next->Box;
    state.m_Space[Index(side)] = next->Box;
    ctx.EmitSpaceRace();
    ctx.Log(ELogType::SpaceRaceAdvance, ctx.PlayerId(side), next->Box);
    const int vp = second ? next->SecondVP : next->FirstVP;
    // The VP track is signed, positive for the US, so 2 VP for the USSR is passed as -2.
    ctx.ChangeVP(side == EPlayer::US ? vp : -vp, card);
}

}
