/*
 * Resolves a war event as a task that StepWar handles in two passes: the first asks which target
 * to attack and waits, the second takes the answer, rolls and applies the result. Preview builds
 * the record and its modifiers without changing the game state, and StepWar starts from the same
 * function, so a preview and the real roll follow the same rules.
 */
#include "kelvorlib/rules/Wars.h"

#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Scenarios.h"

#include <algorithm>
#include <cstdlib>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

}

Task Wars::MakeWar(int card, EPlayer attacker, const CountrySet& targets, int targetNumber, int victoryPoints,
                   int militaryOps, int flags)
{
    Task task(ETask::War, attacker, card);
    task.TargetNumber() = targetNumber;
    task.WarVP() = victoryPoints;
    task.MilitaryOps() = militaryOps;
    task.WarFlags() = flags;
    task.m_Countries = targets;
    return task;
}

// The After values start equal to the Before values, so a record that is only previewed, or a lost
// war, shows no change of influence. The die is left for StepWar to fill in.
WarRecord Wars::Preview(const GameContext& ctx, const Task& war, int country)
{
    const EPlayer defender = Opponent(war.m_Side);
    WarRecord record;
    record.m_Side = Index(war.m_Side);
    record.m_Country = country;
    record.m_BeforeUSSR = record.m_AfterUSSR = ctx.State().Influence(country, EPlayer::USSR);
    record.m_BeforeUS = record.m_AfterUS = ctx.State().Influence(country, EPlayer::US);
    record.m_Card = InstanceId(war.m_Card);
    record.m_TargetNumber = war.TargetNumber();
    record.m_VictoryPoints = war.WarVP();
    record.m_MilitaryOps = war.MilitaryOps();
    if ((war.WarFlags() & k_WarCountsTargetControl) && ctx.Controls(defender, country))
        record.m_AdjustTargetControl = -1;
    record.m_AdjustChineseCivilWar = Scenarios::CivilWarWarModifier(ctx, war.m_Side, country);
    for (int neighbour : ctx.Country(country).Neighbours) {
        if (neighbour < k_FirstMapCountry || neighbour > k_LastMapCountry || !ctx.Controls(defender, neighbour))
            continue;
        // Each controlled neighbour costs 1 even when m_Adjacent is full; only the list of ids
        // stops growing.
        --record.m_AdjustAdjacentControl;
        if (record.m_AdjacentCount < static_cast<int32_t>(record.m_Adjacent.size()))
            record.m_Adjacent[record.m_AdjacentCount++] = neighbour;
    }
    return record;
}

EStep Wars::StepWar(GameContext& ctx, Task& task)
{
    Option answer;
    if (!task.TakeAnswer(answer)) {
        Decision decision(task.m_Side, EPrompt::EventChooseWar, task.m_Card);
        for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
            if (task.m_Countries.Has(country))
                decision.m_Options.push_back({ SelectionHint::SELECT_WAR_COUNTRY, static_cast<uint16_t>(country) });
        // With no target to offer, the war ends unasked: no roll, no military operations, no
        // record.
        if (decision.m_Options.empty())
            return EStep::Done;
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    GameState& state = ctx.State();
    const int country = answer.m_Id;
    const EPlayer attacker = task.m_Side;
    const EPlayer defender = Opponent(attacker);
    WarRecord record = Preview(ctx, task, country);
    record.m_Die = ctx.RollDie();
    const int modifier = record.m_AdjustTargetControl + record.m_AdjustAdjacentControl + record.m_AdjustChineseCivilWar;
    // Two controlled neighbours and no other modifier make -2: against a target number of 3, a die
    // of 4 gives 2 and loses, a 5 gives 3 and wins.
    const bool victory = record.m_Die + modifier >= record.m_TargetNumber;
    ctx.Emit(EGameEvent::WarRoll, { ctx.PlayerId(attacker), country, record.m_Die });
    // Bits 0 to 7 hold the target number, 8 to 14 the modifier's size capped at 127, bit 15 its
    // minus sign, and the die starts at bit 16. Target 3, modifier -2 and die 5 give 0x58203.
    const uint32_t log = static_cast<uint32_t>(record.m_TargetNumber & 0xFF)
        | (static_cast<uint32_t>(std::min(std::abs(modifier), 127)) << 8) | (modifier < 0 ? 1u << 15 : 0u)
        | (static_cast<uint32_t>(record.m_Die) << 16);
    ctx.Log(ELogType::WarResult, 0, country, log);
    ctx.AddMilOps(attacker, record.m_MilitaryOps);
    if (victory) {
        // Must be read before the next line clears it, or the attacker would gain nothing.
        const int taken = state.Influence(country, defender);
        ctx.SetInfluence(country, defender, 0, task.m_Card);
        ctx.AddInfluence(country, attacker, taken, task.m_Card);
    }
    record.m_AfterUSSR = state.Influence(country, EPlayer::USSR);
    record.m_AfterUS = state.Influence(country, EPlayer::US);
    state.m_LastWar = record;
    // The VP scale is signed, plus for the US and minus for the USSR, so a 2 VP win by the USSR
    // passes -2.
    if (victory)
        ctx.ChangeVP(attacker == EPlayer::US ? record.m_VictoryPoints : -record.m_VictoryPoints, task.m_Card);
    return EStep::Done;
}

}
