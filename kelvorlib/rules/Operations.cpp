/*
 * Runs operations as resumable tasks: placing influence, realigning, couping, or an event's choice
 * among these. The Make functions pack value, bonus mask and target list into a Task. The matching
 * Step function is then called again and again: it applies a waiting answer, rebuilds the legal
 * options from the current state, and asks and waits or finishes. Spent points and remaining
 * bonuses live in the Task, while the latest coup and realignment records and the used-ability
 * flags live in GameState. Costs and modifiers depend on control and influence, so they must be
 * read before the change they pay for is applied.
 */
#include "kelvorlib/rules/Operations.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Scenarios.h"
#include "kelvorlib/rules/SpaceRace.h"

#include <algorithm>
#include <cstdlib>

namespace kelvorlib::rules {

namespace {

using kelvorlib::data::ESpaceRaceAbility;
using kelvorlib::data::k_ChineseCivilWarBox;
using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

// Coup's m_Step: the target is chosen, or the first die waits for the holder's reroll choice.
enum ECoupStep : int16_t
{
    k_CoupTarget = 0,
    k_CoupRerollOffered
};

// A target the task may choose: legal for the kind, and among the task's listed countries when it has them.
bool Listed(const Task& task, int country)
{
    // Without the flag the list is ignored, so an empty m_Countries then means no limit. With the
    // flag set, an empty list allows no country at all.
    return !(task.OpsFlags() & k_OpsListedTargets) || task.m_Countries.Has(country);
}

// Room for the usual target list in one allocation.
constexpr std::size_t k_TypicalTargets = 32;

// The total is not fixed: it shrinks when a bonus bit is lost. Value 3 with both bits gives 5,
// then 4 once only the Asia bit is left.
int PointsOf(int value, int bonusMask)
{
    return value + Operations::BonusPoints(bonusMask);
}

// Packs a signed number as magnitude plus a sign bit above it, taking magnitudeBits + 1 bits.
// Larger magnitudes are clamped so they can't spill into the next log field: with 7 bits, -3
// becomes 3 + 128 = 131 and 200 becomes 127.
uint32_t SignedBits(int value, int magnitudeBits)
{
    const uint32_t magnitude = static_cast<uint32_t>(std::min(std::abs(value), (1 << magnitudeBits) - 1));
    return magnitude | (value < 0 ? 1u << magnitudeBits : 0u);
}

}

// The country list is a snapshot taken before the first point, so influence placed during the task
// opens no further neighbours. StepInfluence later rechecks only the price and the civil war box.
Task Operations::MakeInfluence(const GameContext& ctx, int card, EPlayer side, int value, int bonusMask)
{
    Task task(ETask::Influence, side, card);
    task.OpsValue() = value;
    task.BonusMask() = bonusMask;
    // The eligible countries are fixed now: own influence, a neighbour with own influence, or own
    // superpower next door. Adjacency runs both ways, so they are the countries with own
    // influence and the neighbours of those and of the superpower.
    CountrySet eligible;
    const auto addNeighbours = [&](int country) {
        for (int neighbour : ctx.Country(country).Neighbours)
            if (neighbour >= k_FirstMapCountry && neighbour <= k_LastMapCountry)
                eligible.Add(neighbour);
    };
    addNeighbours(side == EPlayer::USSR ? kelvorlib::data::k_CountryUSSR : kelvorlib::data::k_CountryUSA);
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (ctx.State().Influence(country, side) > 0) {
            eligible.Add(country);
            addNeighbours(country);
        }
    // Forbidden countries are filtered after the whole set is built. One that holds own influence
    // therefore still gives access to its neighbours, though it can't be chosen itself.
    eligible.ForEach([&](int country) {
        if (!CardEvents::OperationsInfluenceForbidden(ctx, side, country))
            task.m_Countries.Add(country);
    });
    // The civil war box touches only the USSR, which alone may place there.
    if (Scenarios::TakesCivilWarInfluence(ctx, side))
        task.m_Countries.Add(k_ChineseCivilWarBox);
    return task;
}

// Stores no targets, because StepRealign works them out afresh before each roll. StepEventOps adds
// a target list afterwards when the event limits the choice.
Task Operations::MakeRealign(int card, EPlayer side, int value, int bonusMask)
{
    Task task(ETask::Realign, side, card);
    task.OpsValue() = value;
    task.BonusMask() = bonusMask;
    return task;
}

// The value is stored without bonuses: which of them count is known only once StepCoup has the
// target country.
Task Operations::MakeCoup(int card, EPlayer side, int value, int bonusMask)
{
    Task task(ETask::Coup, side, card);
    task.OpsValue() = value;
    task.BonusMask() = bonusMask;
    return task;
}

// The targets matter only when flags contains k_OpsListedTargets. No bonus mask is stored, since
// StepEventOps asks for it when the kind of operation is chosen.
Task Operations::MakeEventOps(int card, EPlayer side, int value, bool optional, int flags, const CountrySet& targets)
{
    Task task(ETask::EventOps, side, card);
    task.OpsValue() = value;
    // The optional argument decides alone: a k_OpsOptional bit passed in flags is cleared first.
    task.OpsFlags() = (flags & ~k_OpsOptional) | (optional ? k_OpsOptional : 0);
    task.m_Countries = targets;
    return task;
}

// The target list is binding here, so if none of the listed countries is legal the task ends
// without a roll. Region bonuses never apply, as the mask is 0.
Task Operations::MakeFreeCoup(int card, EPlayer side, int value, const CountrySet& targets, bool optional)
{
    Task task = MakeCoup(card, side, value, 0);
    task.OpsFlags() = k_OpsListedTargets | (optional ? k_OpsOptional : 0);
    task.m_Countries = targets;
    return task;
}

// The price of the next single point, not of a whole placement. It depends on who controls the
// country now, so a point that ends the opponent's control makes the next one there cost 1.
int Operations::InfluenceCost(const GameContext& ctx, EPlayer side, int country)
{
    if (!ctx.Controls(Opponent(side), country))
        return 1;
    return ReducedCost(ctx, side, country) ? 1 : 2;
}

// True only where the ability really lowers the price from 2 to 1. A point that costs 1 anyway
// therefore doesn't use the ability up.
bool Operations::ReducedCost(const GameContext& ctx, EPlayer side, int country)
{
    return ctx.Controls(Opponent(side), country) && !ctx.State().m_UsedInfluenceReduction[Index(side)]
        && SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::InfluenceReduction);
}

int Operations::BonusPoints(int bonusMask)
{
    // Two bits at most: cheaper than a population count without the processor's instruction.
    return ((bonusMask & k_BonusAsia) != 0 ? 1 : 0) + ((bonusMask & k_BonusSoutheastAsia) != 0 ? 1 : 0);
}

// Bits are only ever dropped: one choice outside a bonus region loses that bonus for the rest of
// the operation. Callers pass a candidate country to price it, or the chosen one to commit the
// result.
int Operations::BonusAfter(const GameContext& ctx, int bonusMask, int country)
{
    int mask = 0;
    if ((bonusMask & k_BonusAsia) && ctx.InRegion(country, ERegion::Asia))
        mask |= k_BonusAsia;
    if ((bonusMask & k_BonusSoutheastAsia) && ctx.InRegion(country, ERegion::SoutheastAsia))
        mask |= k_BonusSoutheastAsia;
    return mask;
}

// Places at most one point per call, then asks for the next. The options include no way to stop,
// so the operation runs until no country is affordable.
EStep Operations::StepInfluence(GameContext& ctx, Task& task)
{
    // Only the first call logs the start; later calls resume after an answer. The logged total
    // counts every bonus, even those that a later choice may lose.
    if (task.m_Step == 0) {
        ctx.Log(ELogType::BeginOps, 0, PointsOf(task.OpsValue(), task.BonusMask()),
                static_cast<uint32_t>(EOpsKind::Influence));
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        const int country = answer.m_Id;
        // The price must be read before the reduction is marked as used and before the influence
        // is added. Marking first would charge 2 for the reduced point, and adding first could end
        // the opponent's control and change the price.
        task.PointsSpent() += InfluenceCost(ctx, task.m_Side, country);
        if (ReducedCost(ctx, task.m_Side, country))
            ctx.State().m_UsedInfluenceReduction[Index(task.m_Side)] = true;
        task.BonusMask() = BonusAfter(ctx, task.BonusMask(), country);
        ctx.AddInfluence(country, task.m_Side, 1, task.m_Card);
        if (country == k_ChineseCivilWarBox)
            Scenarios::CheckCivilWar(ctx);
    }
    Decision decision(task.m_Side, EPrompt::PlaceOperationsInfluence, task.m_Card);
    decision.m_Options.reserve(k_TypicalTargets);
    task.m_Countries.ForEach([&](int country) {
        if (country < k_FirstMapCountry || country > k_ChineseCivilWarBox)
            return;
        // A won civil war closes its box for the rest of the game, even within the same operation.
        if (country == k_ChineseCivilWarBox && !Scenarios::TakesCivilWarInfluence(ctx, task.m_Side))
            return;
        // A point costs 2 at most: with two left without bonuses, every country is affordable.
        const bool affordable = task.OpsValue() - task.PointsSpent() >= 2
            || task.PointsSpent() + InfluenceCost(ctx, task.m_Side, country)
                <= PointsOf(task.OpsValue(), BonusAfter(ctx, task.BonusMask(), country));
        // With value 3, the Asia bonus and 2 points spent in Asia, an opponent-controlled Asian
        // country at cost 2 still fits (2 + 2 <= 3 + 1), but one outside Asia doesn't (2 + 2 > 3).
        if (affordable)
            decision.m_Options.push_back(
                { SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, static_cast<uint16_t>(country) });
    });
    // This is also the normal end: a point costs at least 1, so nothing is affordable once the
    // total is spent.
    if (decision.m_Options.empty()) {
        ctx.Log(ELogType::EndOps);
        return EStep::Done;
    }
    // The points left if the bonuses are kept. Value 2 with the Asia bonus shows 3, yet a first
    // point placed outside Asia for 1 leaves only 1.
    decision.m_Value = static_cast<int16_t>(PointsOf(task.OpsValue(), task.BonusMask()) - task.PointsSpent());
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// Every coup target is also a realignment target. TargetsOf depends on this when it stops early.
bool Operations::IsCoupTarget(const GameContext& ctx, EPlayer side, int country)
{
    return IsRealignTarget(ctx, side, country) && !CardEvents::CoupForbidden(ctx, side, country);
}

// Judged against the current state, so the answer can change between two rolls of one operation,
// for example when the opponent's last influence is removed.
bool Operations::IsRealignTarget(const GameContext& ctx, EPlayer side, int country)
{
    return ctx.State().Influence(country, Opponent(side)) > 0 && ctx.Country(country).IsMapCountry()
        && ctx.DefconAllows(country) && !CardEvents::TargetProtected(ctx, side, country);
}

Operations::Targets Operations::TargetsOf(const GameContext& ctx, EPlayer side)
{
    Targets targets;
    const EPlayer opponent = Opponent(side);
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country) {
        // Most countries hold no opponent influence: that test first, without a call.
        if (ctx.State().Influence(country, opponent) <= 0 || !IsRealignTarget(ctx, side, country))
            continue;
        targets.m_Realign = true;
        if (!CardEvents::CoupForbidden(ctx, side, country)) {
            targets.m_Coup = true;
            // A coup target has already set m_Realign too, so both answers are known and the scan
            // can stop.
            break;
        }
    }
    return targets;
}

// Two controlled neighbours, 3 influence against 1 and an adjacent own superpower give 2 + 1 + 1 =
// 4. Equal influence adds nothing.
int Operations::RealignModifier(const GameContext& ctx, EPlayer side, int country)
{
    int modifier = 0;
    for (int neighbour : ctx.Country(country).Neighbours)
        if (neighbour >= k_FirstMapCountry && neighbour <= k_LastMapCountry && ctx.Controls(side, neighbour))
            ++modifier;
    if (ctx.State().Influence(country, side) > ctx.State().Influence(country, Opponent(side)))
        ++modifier;
    if (ctx.AdjacentToSuperpower(country, side))
        ++modifier;
    return modifier;
}

// Changes no state and rolls no dice. The after values start equal to the before values until
// StepRealign fills them in.
RealignRecord Operations::PreviewRealign(const GameContext& ctx, EPlayer side, int country, int card)
{
    RealignRecord record;
    record.m_Side = Index(side);
    record.m_Country = country;
    record.m_BeforeUSSR = record.m_AfterUSSR = ctx.State().Influence(country, EPlayer::USSR);
    record.m_BeforeUS = record.m_AfterUS = ctx.State().Influence(country, EPlayer::US);
    record.m_Card = InstanceId(card);
    record.m_Bonus[Index(side)] = CardEvents::RealignDieModifier(ctx, side);
    // Slot 0 belongs to the USSR and slot 1 to the US, which is how StepRealign reads the
    // modifiers and dice.
    for (int s = 0; s < 2; ++s) {
        record.m_Adjust[s] = RealignModifier(ctx, SideAt(s), country);
        int slot = 0;
        // The record lists at most 8 neighbours per side, while m_Adjust counts them without that
        // limit.
        for (int neighbour : ctx.Country(country).Neighbours)
            if (slot < 8 && neighbour >= k_FirstMapCountry && neighbour <= k_LastMapCountry
                && ctx.Controls(SideAt(s), neighbour))
                record.m_AdjacentControlled[s][slot++] = neighbour;
    }
    return record;
}

// Resolves one roll per call, then offers the targets that remain. Each roll costs one point
// whatever its result.
EStep Operations::StepRealign(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    if (task.m_Step == 0) {
        ctx.Log(ELogType::BeginOps, 0, PointsOf(task.OpsValue(), task.BonusMask()),
                static_cast<uint32_t>(EOpsKind::Realignment));
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::NONE) {
            ctx.Log(ELogType::EndOps);
            return EStep::Done;
        }
        const int country = answer.m_Id;
        // Taken before the dice and before any removal, so the modifiers and before values
        // describe the position in which the roll was made.
        RealignRecord record = PreviewRealign(ctx, task.m_Side, country, task.m_Card);
        // The USSR die is drawn first whichever side acts; swapping the two lines would give each
        // side the other's roll.
        record.m_Die[0] = ctx.RollDie();
        record.m_Die[1] = ctx.RollDie();
        // Only the difference matters and a tie removes nothing. USSR 4 + 1 against US 2 + 2 is 5
        // to 4, so the US loses 1 influence. The acting side can lose influence too.
        const int ussr = record.m_Die[0] + record.m_Adjust[0] + record.m_Bonus[0];
        const int us = record.m_Die[1] + record.m_Adjust[1] + record.m_Bonus[1];
        if (ussr > us)
            ctx.RemoveInfluence(country, EPlayer::US, ussr - us, task.m_Card);
        else if (us > ussr)
            ctx.RemoveInfluence(country, EPlayer::USSR, us - ussr, task.m_Card);
        ++task.PointsSpent();
        task.BonusMask() = BonusAfter(ctx, task.BonusMask(), country);
        record.m_RollsMade = task.PointsSpent();
        record.m_RollsTotal = PointsOf(task.OpsValue(), task.BonusMask());
        record.m_AfterUSSR = state.Influence(country, EPlayer::USSR);
        record.m_AfterUS = state.Influence(country, EPlayer::US);
        state.m_LastRealign = record;
        ctx.Emit(EGameEvent::Realignment, { ctx.PlayerId(task.m_Side), country, record.m_Die[0], record.m_Die[1] });
        // One byte each, from the lowest: US modifier, US die, USSR modifier, USSR die. US +1 with
        // die 5 and USSR -2 with die 3 give 0x03820501.
        const uint32_t data = SignedBits(record.m_Adjust[1] + record.m_Bonus[1], 7)
            | (static_cast<uint32_t>(record.m_Die[1]) << 8)
            | (SignedBits(record.m_Adjust[0] + record.m_Bonus[0], 7) << 16)
            | (static_cast<uint32_t>(record.m_Die[0]) << 24);
        ctx.Log(ELogType::RealignmentResult, country, 0, data);
    }
    Decision decision(task.m_Side, EPrompt::ChooseRealignment, task.m_Card);
    decision.m_Options.reserve(k_TypicalTargets);
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (state.Influence(country, Opponent(task.m_Side)) > 0 && IsRealignTarget(ctx, task.m_Side, country)
            && Listed(task, country)
            && task.PointsSpent() + 1 <= PointsOf(task.OpsValue(), BonusAfter(ctx, task.BonusMask(), country)))
            decision.m_Options.push_back({ SelectionHint::SELECT_REALIGNMENT_COUNTRY, static_cast<uint16_t>(country) });
    if (decision.m_Options.empty()) {
        ctx.Log(ELogType::EndOps);
        return EStep::Done;
    }
    // Stopping is offered only after the first roll, so an operation with a legal target makes at
    // least one.
    if (task.PointsSpent() > 0)
        decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Stop });
    decision.m_Value = static_cast<int16_t>(PointsOf(task.OpsValue(), task.BonusMask()) - task.PointsSpent());
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// Describes the coup from the card's own value and bonuses, without rolling. StepCoup replaces
// those numbers with the task's, which an event may have set differently.
CoupRecord Operations::PreviewCoup(const GameContext& ctx, EPlayer side, int country, int card)
{
    const GameState& state = ctx.State();
    const kelvorlib::data::CountryData& data = ctx.Country(country);
    CoupRecord record;
    record.m_Side = Index(side);
    record.m_Country = country;
    record.m_Stability = data.Stability;
    record.m_BeforeUSSR = record.m_AfterUSSR = state.Influence(country, EPlayer::USSR);
    record.m_BeforeUS = record.m_AfterUS = state.Influence(country, EPlayer::US);
    record.m_Card = InstanceId(card);
    record.m_Operations = ctx.OpsValue(card, side);
    record.m_OperationsBonus = BonusPoints(BonusAfter(ctx, CardEvents::BonusMask(ctx, card, side), country));
    record.m_StabilityTarget = 2 * data.Stability;
    record.m_DieAdjust = CardEvents::CoupDieModifier(ctx, side, country);
    record.m_MilitaryOps = record.m_Operations + record.m_OperationsBonus;
    record.m_DegradesDefcon = data.Battleground && CardEvents::CoupDegradesDefcon(ctx, side);
    record.m_CubanMissileCrisis = CardEvents::CoupLoses(ctx, side);
    record.m_Defcon = state.m_Defcon;
    record.m_Phasing = Index(state.m_Phasing);
    return record;
}

EStep Operations::StepCoup(GameContext& ctx, Task& task)
{
    Option answer;
    // The answer is taken once, before the step is examined, because both steps use it: as a
    // target choice or as the reply to the reroll offer.
    const bool answered = task.TakeAnswer(answer);
    if (task.m_Step == k_CoupRerollOffered) {
        if (!answered)
            return AskCoupReroll(ctx, task);
        if (answer.m_Hint == SelectionHint::SELECT_COUP_REROLL)
            RerollCoup(ctx, task);
        return FinishCoup(ctx, task);
    }
    if (!answered) {
        Decision decision(task.m_Side, EPrompt::ChooseCoup, task.m_Card);
        decision.m_Options.reserve(k_TypicalTargets);
        for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
            if (ctx.State().Influence(country, Opponent(task.m_Side)) > 0 && IsCoupTarget(ctx, task.m_Side, country)
                && Listed(task, country))
                decision.m_Options.push_back({ SelectionHint::SELECT_COUP_COUNTRY, static_cast<uint16_t>(country) });
        // Checked before abilities and Decline are added, so neither can keep the prompt open when
        // there is no country to coup.
        if (decision.m_Options.empty())
            return EStep::Done;
        CardEvents::AddAbilities(ctx, task.m_Side, decision.m_Options);
        if (task.OpsFlags() & k_OpsOptional)
            decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Decline });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    if (answer.m_Hint == SelectionHint::NONE)
        return EStep::Done;
    if (answer.m_Hint == SelectionHint::USE_ABILITY) {
        CardEvents::UseAbility(ctx, task.m_Side, answer.m_Id);
        // m_Step is unchanged, so the next call asks for a target again with options rebuilt after
        // the ability's effect.
        return EStep::Continue;
    }
    const int country = answer.m_Id;
    const EPlayer side = task.m_Side;
    // Runs before the die and may end the game. In that case nothing is rolled or logged and the
    // record of the last coup stays as it was.
    CardEvents::OnCoupAttempt(ctx, side, country);
    if (ctx.GameOver())
        return EStep::Done;
    const int bonus = BonusPoints(BonusAfter(ctx, task.BonusMask(), country));
    const int value = task.OpsValue() + bonus;
    ctx.Log(ELogType::BeginOps, 0, value, static_cast<uint32_t>(EOpsKind::Coup));

    CoupRecord record = PreviewCoup(ctx, side, country, task.m_Card);
    record.m_Operations = task.OpsValue();
    record.m_OperationsBonus = bonus;
    record.m_MilitaryOps = value;
    record.m_Die = ctx.RollDie();
    // Must be stored before the announcement: AnnounceCoupDie, RerollCoup and FinishCoup all work
    // on the record in the state, not on this local copy.
    ctx.State().m_LastCoup = record;
    AnnounceCoupDie(ctx, false);
    // The holder of the alternate track's box 4 may roll once more per turn before anything applies.
    if (!ctx.State().m_UsedCoupReroll[Index(side)]
        && SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::CoupReroll)) {
        // Without this step change the reply to the reroll offer would be read as a target
        // country.
        task.m_Step = k_CoupRerollOffered;
        return AskCoupReroll(ctx, task);
    }
    return FinishCoup(ctx, task);
}

void Operations::AnnounceCoupDie(GameContext& ctx, bool reroll)
{
    const CoupRecord& record = ctx.State().m_LastCoup;
    const int stability = ctx.Country(record.m_Country).Stability;
    ctx.Emit(EGameEvent::CoupRoll, { ctx.PlayerId(SideAt(record.m_Side)), record.m_Country, record.m_Die });
    // Stability fills the low byte, then the die modifier, the operations and the die, with the
    // reroll mark in the top bit. Stability 2, modifier -1, operations 4 and die 5 give
    // 0x05048102, or 0x85048102 for a reroll.
    const uint32_t log = static_cast<uint32_t>(stability) | (SignedBits(record.m_DieAdjust, 7) << 8)
        | (static_cast<uint32_t>(record.m_MilitaryOps) << 16) | (static_cast<uint32_t>(record.m_Die) << 24)
        | (reroll ? 1u << 31 : 0u);
    ctx.Log(ELogType::CoupResult, 0, record.m_Country, log);
}

// Both replies lead to FinishCoup; only the first rolls again before it.
EStep Operations::AskCoupReroll(GameContext& ctx, const Task& task)
{
    Decision decision(task.m_Side, EPrompt::CoupReroll, task.m_Card);
    decision.m_Options.push_back({ SelectionHint::SELECT_COUP_REROLL, 0 });
    decision.m_Options.push_back({ SelectionHint::SELECT_COUP_ACCEPT, 0 });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

void Operations::RerollCoup(GameContext& ctx, const Task& task)
{
    GameState& state = ctx.State();
    state.m_UsedCoupReroll[Index(task.m_Side)] = true;
    // The first die is saved before the new one overwrites it. FinishCoup uses only m_Die, so the
    // second roll stands even if it is lower.
    state.m_LastCoup.m_Reroll = state.m_LastCoup.m_Die;
    state.m_LastCoup.m_Die = ctx.RollDie();
    AnnounceCoupDie(ctx, true);
}

// The final die stands: influence, military operations and DEFCON change once.
EStep Operations::FinishCoup(GameContext& ctx, const Task& task)
{
    GameState& state = ctx.State();
    CoupRecord& record = state.m_LastCoup;
    const EPlayer side = task.m_Side;
    const EPlayer opponent = Opponent(side);
    const int country = record.m_Country;
    // Die 4 with operations 3 against stability 2 gives 4 + 3 - 4 = 3. If the opponent has 2
    // influence there, both are removed and the remaining 1 is added for the acting side.
    const int margin = record.m_Die + record.m_MilitaryOps + record.m_DieAdjust - 2 * ctx.Country(country).Stability;
    if (margin > 0) {
        const int removed = std::min<int>(margin, state.Influence(country, opponent));
        ctx.RemoveInfluence(country, opponent, removed, task.m_Card);
        ctx.AddInfluence(country, side, margin - removed, task.m_Card);
    }
    record.m_AfterUSSR = state.Influence(country, EPlayer::USSR);
    record.m_AfterUS = state.Influence(country, EPlayer::US);
    // Credited whether or not the coup succeeded, with region bonuses but without the die
    // modifier. It comes before the DEFCON change, which can end the game.
    ctx.AddMilOps(side, record.m_MilitaryOps);
    // The side that chose a battleground target loses at DEFCON 1: the phasing side for its own
    // coups, the other side for a coup it chose inside its own event.
    if (record.m_DegradesDefcon)
        ctx.ChangeDefcon(-1, side);
    ctx.Log(ELogType::EndOps);
    return EStep::Done;
}

// Asks for the kind of operation, then pushes a task for it and finishes, so the pushed task
// carries out the operation itself.
EStep Operations::StepEventOps(GameContext& ctx, Task& task)
{
    Option answer;
    if (!task.TakeAnswer(answer)) {
        const uint16_t id = static_cast<uint16_t>(InstanceId(task.m_Card));
        bool realign = false;
        bool coup = false;
        // The target list limits only realignment and coup here. Influence is offered without a
        // search for countries, and StepInfluence simply ends if none is affordable.
        for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country) {
            if (!Listed(task, country))
                continue;
            realign = realign || IsRealignTarget(ctx, task.m_Side, country);
            coup = coup || IsCoupTarget(ctx, task.m_Side, country);
        }
        Decision decision(task.m_Side, EPrompt::EventChooseOperations, task.m_Card);
        if (!(task.OpsFlags() & k_OpsNoInfluence))
            decision.m_Options.push_back({ SelectionHint::SELECT_OPERATIONS_INFLUENCE, id });
        if (realign)
            decision.m_Options.push_back({ SelectionHint::SELECT_OPERATIONS_REALIGNMENT, id });
        if (coup && !(task.OpsFlags() & k_OpsNoCoup))
            decision.m_Options.push_back({ SelectionHint::SELECT_OPERATIONS_COUP, id });
        // Tested before Decline is added, so the player is never asked a question whose only
        // answer is to decline.
        if (decision.m_Options.empty())
            return EStep::Done;
        if (task.OpsFlags() & k_OpsOptional)
            decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Decline });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    const int bonus = CardEvents::BonusMask(ctx, task.m_Card, task.m_Side);
    Task operations;
    switch (answer.m_Hint) {
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
        // Pushed directly because MakeInfluence has filled m_Countries with the eligible
        // countries. The shared lines below the switch would overwrite them with the event's list.
        ctx.Push(MakeInfluence(ctx, task.m_Card, task.m_Side, task.OpsValue(), bonus));
        return EStep::Done;
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
        operations = MakeRealign(task.m_Card, task.m_Side, task.OpsValue(), bonus);
        break;
    case SelectionHint::SELECT_OPERATIONS_COUP:
        operations = MakeCoup(task.m_Card, task.m_Side, task.OpsValue(), bonus);
        break;
    default:
        return EStep::Done;
    }
    // Only the target limit is passed on. k_OpsOptional is dropped, so a player who has picked a
    // coup here isn't offered Decline again by StepCoup.
    operations.OpsFlags() = task.OpsFlags() & k_OpsListedTargets;
    operations.m_Countries = task.m_Countries;
    ctx.Push(operations);
    return EStep::Done;
}

}
