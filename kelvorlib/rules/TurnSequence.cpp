/*
 * Drives a game from set-up to the last turn as step functions that resume a task where it
 * stopped. A step reads Task::m_Step, does one piece of work and records where to go on; whatever
 * it pushed runs to its end before the step is called again. Setup settles the sides, deals,
 * queues the free placements and hands over to one Turn task, which loops until the final turn is
 * scored. Turn in turn pushes the headline, the action rounds and the discard, while plays and
 * events come from CardPlay and CardEvents. Progress lives in the task and the GameState, so
 * nothing kept in a local survives a Wait.
 */
#include "kelvorlib/rules/TurnSequence.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/Scenarios.h"
#include "kelvorlib/rules/Scoring.h"
#include "kelvorlib/rules/SpaceRace.h"

#include "engine/records/EChooseSidesMethod.h"

#include <algorithm>
#include <cstdlib>

namespace kelvorlib::rules {

using engine::records::EChooseSidesMethod;
using kelvorlib::data::EPeriod;
using kelvorlib::data::ESpaceRaceAbility;

namespace {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

// Values of m_Step in a Setup task. The step is saved with the state, so renumbering would make a
// saved game resume in the wrong place.
enum ESetupStep : int16_t
{
    k_SetupSides = 0,
    k_SetupDeal,
    k_SetupPlacements,
    k_SetupReport
};
// Values of m_Step in a Turn task, in the order they run. The same caution about saved games
// applies, and some steps rely on earlier ones: military operations are judged before
// k_TurnEffects clears them.
enum ETurnStep : int16_t
{
    k_TurnDefcon = 0,
    k_TurnPeriodCards,
    k_TurnDeal,
    k_TurnHeadline,
    k_TurnRounds,
    k_TurnDiscard,
    k_TurnMilOps,
    k_TurnHeldCards,
    k_TurnEffects,
    k_TurnChinaCard,
    k_TurnNext,
};

// Seat 1 gets whatever seat 0 does not, so the two sides cannot end up with the same player. The
// event carries only the USSR's player, from which the other follows.
void AssignSides(GameContext& ctx, EPlayer seat0Side)
{
    GameState& state = ctx.State();
    state.m_SidePlayerId[Index(seat0Side)] = state.m_SeatPlayerId[0];
    state.m_SidePlayerId[Index(Opponent(seat0Side))] = state.m_SeatPlayerId[1];
    ctx.Emit(EGameEvent::AssignSides, { state.m_SidePlayerId[Index(EPlayer::USSR)] });
}

// The whole deck is shuffled after the cards are appended, so a set that arrives in mid-game mixes
// with the cards still undrawn instead of lying together at one end.
void AddToDeck(GameContext& ctx, const std::vector<int16_t>& cards)
{
    for (int16_t card : cards) {
        ctx.State().m_Deck.push_back(card);
        ctx.Emit(EGameEvent::CardLocation, { InstanceId(card), static_cast<int32_t>(ECardLocation::DECK), 1 });
    }
    ctx.ShuffleDeck();
}

// Extra influence is built with an empty country list, because StepPlaceFree then goes by the
// influence on the map and ignores m_Countries.
Task MakePlaceFree(EPlayer side, int points, bool extra, const std::vector<int>& countries)
{
    Task task(ETask::PlaceFree, side);
    task.PointsLeft() = points;
    task.ExtraInfluence() = extra ? 1 : 0;
    for (int country : countries)
        task.m_Countries.Add(country);
    return task;
}

// The box-6 holder's discard: event cards of the hand (never scoring cards).
std::vector<int16_t> DiscardableCards(const GameContext& ctx, EPlayer side)
{
    std::vector<int16_t> cards;
    for (int16_t card : ctx.State().m_Hand[Index(side)])
        if (!ctx.IsScoringCard(card))
            cards.push_back(card);
    return cards;
}

}

Task TurnSequence::MakeSetup()
{
    return Task(ETask::Setup);
}

// Collects the period's cards in database order; mixing them is left to AddToDeck. A card is left
// out if its set is not in this game or if CardEvents has no event for it.
std::vector<int16_t> TurnSequence::PeriodSet(const GameContext& ctx, EPeriod period)
{
    std::vector<int16_t> cards;
    for (const kelvorlib::data::CardData& card : ctx.Db().Cards)
        if (card.Exists() && card.Period == period && card.InDeck && Scenarios::SetInGame(ctx, card.Set)
            && CardEvents::HasEvent(ctx, card.Number))
            cards.push_back(static_cast<int16_t>(card.Number));
    return cards;
}

// Deals one card at a time, USSR first, passing over a full hand. With a hand size of 8 and hands
// of 6 and 8, the USSR draws in two passes and the third pass deals nothing, which ends the loop.
// A draw of 0 means no card is to be had and stops the deal for both sides, even with hands short.
void TurnSequence::Deal(GameContext& ctx)
{
    GameState& state = ctx.State();
    const size_t handSize = static_cast<size_t>(ctx.HandSize());
    for (bool dealt = true; dealt;) {
        dealt = false;
        for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
            if (state.m_Hand[Index(side)].size() >= handSize)
                continue;
            const int card = ctx.DrawCard();
            if (card == 0)
                return;
            ctx.DealToHand(side, card);
            dealt = true;
        }
    }
}

// The sign carries the side and the magnitude is the bid plus one, so a bid of zero still differs
// from "no bid": 1 is the US with bid 0, -4 is the USSR with bid 3. The highest bid is 50. On
// false the outputs are left as they were, so the caller must give them a value first.
bool TurnSequence::DecodeBid(uint32_t datum, EPlayer& side, int& bid)
{
    const int32_t value = static_cast<int32_t>(datum);
    if (value == 0 || std::abs(value) > 51)
        return false;
    side = value > 0 ? EPlayer::US : EPlayer::USSR;
    bid = std::abs(value) - 1;
    return true;
}

EStep TurnSequence::StepSetup(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const kelvorlib::data::ScenarioSetup& scenario = Scenarios::Setup(ctx);
    switch (task.m_Step) {
    case k_SetupSides: {
        // Set before the Bid task is pushed, so that set-up goes on with the deal once the bidding
        // is over.
        task.m_Step = k_SetupDeal;
        const auto method = static_cast<EChooseSidesMethod>(state.m_ChooseSidesMethod);
        // With bidding the sides stay open here: StepBid assigns them and sets m_BidInfluence,
        // which takes the place of the additional influence cleared below.
        if (method == EChooseSidesMethod::BID) {
            state.m_AdditionalInfluence = 0;
            ctx.Push(Task(ETask::Bid));
            return EStep::Continue;
        }
        EPlayer seat0 = method == EChooseSidesMethod::CREATORUS ? EPlayer::US : EPlayer::USSR;
        if (method == EChooseSidesMethod::RANDOM)
            seat0 = state.m_Random.Below(2) == 0 ? EPlayer::USSR : EPlayer::US;
        AssignSides(ctx, seat0);
        return EStep::Continue;
    }
    case k_SetupDeal:
        // A crisis phase comes between the starting position and the deal; its results change both.
        if (state.m_Crisis.m_Phase == ECrisisPhase::None) {
            // When Begin returns true, m_Step still names the deal, so this case runs again later.
            // The test of m_Phase above then decides whether the starting position is placed,
            // which must not happen twice.
            Scenarios::PlaceStartingPosition(ctx);
            if (CrisisPhase::Begin(ctx))
                return EStep::Continue;
        }
        AddToDeck(ctx, CrisisPhase::StartingDeck(ctx, Scenarios::StartingDeck(ctx)));
        Deal(ctx);
        CrisisPhase::AfterDeal(ctx);
        task.m_Step = k_SetupPlacements;
        return EStep::Continue;
    case k_SetupPlacements: {
        // Each side places its free influence, then its extra influence; the stack runs the last push first.
        const int extra = state.m_AdditionalInfluence + state.m_BidInfluence;
        // The sign of the sum names the receiver: +2 gives the US two points, -2 gives the USSR
        // two. For 0 this yields the USSR, so each use below tests extra against 0 first.
        const EPlayer extraSide = extra > 0 ? EPlayer::US : EPlayer::USSR;
        const auto placesFree = [&](EPlayer side) {
            return std::any_of(
                scenario.Placements.begin(), scenario.Placements.end(),
                [side](const kelvorlib::data::FreePlacement& placement) { return ToPlayer(placement.Side) == side; });
        };
        // Without a free placement of its own the receiving side places its extra influence last.
        if (extra != 0 && !placesFree(extraSide))
            ctx.Push(MakePlaceFree(extraSide, std::abs(extra), true, {}));
        // Walked backwards because the stack reverses the order. With placements USSR then US and
        // an extra of +2, the pushes are US extra, US placement, USSR placement, and they run as
        // USSR placement, US placement, US extra. The extra must come after the side's own
        // placement, since it may only go where that side already has influence.
        for (auto placement = scenario.Placements.rbegin(); placement != scenario.Placements.rend(); ++placement) {
            const EPlayer side = ToPlayer(placement->Side);
            if (extra != 0 && side == extraSide)
                ctx.Push(MakePlaceFree(side, std::abs(extra), true, {}));
            ctx.Push(MakePlaceFree(side, placement->Amount, false, placement->Countries));
        }
        task.m_Step = k_SetupReport;
        return EStep::Continue;
    }
    default: {
        // A negative sum, meaning the USSR's extra influence, goes into the unsigned field as
        // two's complement: -2 is logged as 0xFFFFFFFE.
        ctx.Log(ELogType::ReportSides, 0, 0, static_cast<uint32_t>(state.m_AdditionalInfluence + state.m_BidInfluence));
        // A scenario that starts at the headline has done the turn's first steps in its set-up:
        // the deal step finds the hands full and only announces the turn.
        Task turn(ETask::Turn);
        if (scenario.StartsAtHeadline)
            turn.m_Step = k_TurnDeal;
        ctx.Push(turn);
        return EStep::Done;
    }
    }
}

// m_Step doubles as the seat that is bidding: 0 and 1 each post a decision, and 2 settles the
// result. Bids are kept raw in the task and decoded only when both are in.
EStep TurnSequence::StepBid(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    Option answer;
    if (task.TakeAnswer(answer)) {
        task.SeatBid(task.m_Step) = static_cast<int32_t>(task.m_AnswerData);
        ++task.m_Step;
    }
    if (task.m_Step < 2) {
        // No side exists yet, so the decision is addressed by seat and its side stays NONE.
        Decision decision(EPlayer::NONE, EPrompt::BidForSides);
        decision.m_Seat = static_cast<int8_t>(task.m_Step);
        decision.m_Options.push_back({ SelectionHint::SELECT_BIDFORSIDES, 0, false, EOptionText::Bid });
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    std::array<EPlayer, 2> wanted {};
    std::array<int, 2> bid {};
    for (int seat : { 0, 1 })
        DecodeBid(static_cast<uint32_t>(task.SeatBid(seat)), wanted[seat], bid[seat]);
    EPlayer seat0 = wanted[0];
    int extra = 0;
    int tieBreaker = 0;
    // If the seats want different sides, each gets its wish, seat0 keeps wanted[0] and no
    // influence changes hands. Only a shared wish makes the bids count.
    if (wanted[0] == wanted[1]) {
        int winner = bid[0] > bid[1] ? 0 : 1;
        if (bid[0] == bid[1]) {
            winner = static_cast<int>(state.m_Random.Below(2));
            // Stored as seat number plus one, so that 0 can mean there was no tie.
            tieBreaker = winner + 1;
        }
        // Example: both want the US with bids of 3 and 5. Seat 1 wins, seat 0 becomes the USSR,
        // and as receiver of the 5 points it makes m_BidInfluence -5, the sign StepSetup expects.
        seat0 = winner == 0 ? wanted[0] : Opponent(wanted[1]);
        extra = bid[winner];
        // The loser of the bid plays the other side and receives the winning bid.
        const EPlayer receiver = Opponent(wanted[winner]);
        state.m_BidInfluence = receiver == EPlayer::US ? extra : -extra;
    }
    ctx.Emit(EGameEvent::BiddingResults,
             { state.m_SeatPlayerId[0], bid[0], Index(wanted[0]), state.m_SeatPlayerId[1], bid[1], Index(wanted[1]),
               tieBreaker });
    const int ussrSeat = seat0 == EPlayer::USSR ? 0 : 1;
    // The log is ordered by final side, not by seat. Bit 0 is set if the player who got the USSR
    // wanted the US, bit 1 if the player who got the US wanted it; both wanting the US gives 3.
    const uint32_t sides
        = (wanted[ussrSeat] == EPlayer::US ? 1u : 0u) | (wanted[1 - ussrSeat] == EPlayer::US ? 2u : 0u);
    ctx.Log(ELogType::BiddingResult, bid[ussrSeat], bid[1 - ussrSeat], sides);
    AssignSides(ctx, seat0);
    return EStep::Done;
}

// Places one point per answer, then builds the options anew from the current map. The answer must
// be applied before the points are tested, or the last point would be asked for again.
EStep TurnSequence::StepPlaceFree(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        ctx.AddInfluence(answer.m_Id, task.m_Side, 1, 0);
        --task.PointsLeft();
    }
    if (task.PointsLeft() <= 0)
        return EStep::Done;
    const bool extra = task.ExtraInfluence() != 0;
    Decision decision(task.m_Side, extra ? EPrompt::PlaceExtraInfluence : EPrompt::PlaceSetupInfluence);
    decision.m_Value = static_cast<int16_t>(task.PointsLeft());
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country) {
        // Extra influence can only strengthen countries where the side already has some; it cannot
        // open a new one. The set-up's own points are bound to the scenario's list instead.
        const bool eligible = extra ? ctx.State().Influence(country, task.m_Side) > 0 : task.m_Countries.Has(country);
        if (eligible)
            decision.m_Options.push_back({ SelectionHint::PLACE_INFLUENCE_COUNTRY, static_cast<uint16_t>(country) });
    }
    // With nowhere to place, the remaining points lapse. Posting a decision without options would
    // leave the game waiting for an answer nobody can give.
    if (decision.m_Options.empty())
        return EStep::Done;
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

// One Turn task serves the whole game: each call runs one step, and the last step raises the turn
// number and goes back to the first.
EStep TurnSequence::StepTurn(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    switch (task.m_Step) {
    case k_TurnDefcon:
        state.m_EndOfTurn = false;
        state.m_ActionRound = 0;
        state.m_RoundsPlayed = {};
        state.m_ExtraRound = {};
        ctx.SetPhasing(EPlayer::NONE);
        // A scenario that starts at the headline enters at the deal step, so its first turn gets
        // neither this rise nor the period cards.
        ctx.ChangeDefcon(+1, EPlayer::NONE);
        task.m_Step = k_TurnPeriodCards;
        return EStep::Continue;
    case k_TurnPeriodCards:
        CrisisPhase::OnTurnStart(ctx);
        for (const kelvorlib::data::TurnPeriod& period : ctx.Db().Turns) {
            if (period.FirstTurn != state.m_Turn)
                continue;
            // The flags make sure each set enters the deck once. This step comes before the deal,
            // so the new cards can already be drawn this turn.
            if (period.Period == EPeriod::MidWar && !state.m_MidWarAdded) {
                state.m_MidWarAdded = true;
                AddToDeck(ctx, PeriodSet(ctx, EPeriod::MidWar));
            } else if (period.Period == EPeriod::LateWar && !state.m_LateWarAdded) {
                state.m_LateWarAdded = true;
                AddToDeck(ctx, PeriodSet(ctx, EPeriod::LateWar));
            }
        }
        task.m_Step = k_TurnDeal;
        return EStep::Continue;
    case k_TurnDeal: {
        // StepSetup has already dealt the opening hands, so drawing begins with the turn after
        // StartTurn.
        if (state.m_Turn > Scenarios::Setup(ctx).StartTurn)
            Deal(ctx);
        EPlayer extraRound = EPlayer::NONE;
        for (EPlayer side : { EPlayer::USSR, EPlayer::US })
            if (SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::ExtraActionRound))
                extraRound = side;
        ctx.Emit(EGameEvent::TurnNumber,
                 { 0, state.m_Turn, static_cast<int32_t>(state.m_Hand[0].size()),
                   static_cast<int32_t>(state.m_Hand[1].size()), SideNumber(extraRound) });
        ctx.Log(ELogType::BeginTurn);
        task.m_Step = k_TurnHeadline;
        return EStep::Continue;
    }
    case k_TurnHeadline:
        ctx.Push(Task(ETask::Headline));
        task.m_Step = k_TurnRounds;
        return EStep::Continue;
    case k_TurnRounds: {
        Task rounds(ETask::ActionRounds);
        rounds.NextRound() = 1;
        ctx.Push(rounds);
        task.m_Step = k_TurnDiscard;
        return EStep::Continue;
    }
    case k_TurnDiscard:
        state.m_EndOfTurn = true;
        state.m_Log.NewItem();
        ctx.SetPhasing(EPlayer::NONE);
        ctx.Emit(EGameEvent::ActionRound, { 0, state.m_ActionRound, 1, 0, -1, 0, 0, 0 });
        // Pushed US first, so the USSR would discard first if both held the ability. Scoring cards
        // are not on offer, so this discard cannot rescue a side from the held-card check two
        // steps later.
        for (EPlayer side : { EPlayer::US, EPlayer::USSR })
            if (SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::DiscardAtTurnEnd)
                && !DiscardableCards(ctx, side).empty())
                ctx.Push(Task(ETask::SpaceDiscard, side));
        task.m_Step = k_TurnMilOps;
        return EStep::Continue;
    case k_TurnMilOps: {
        std::array<int, 2> shortfall {};
        // Each side falls short by the DEFCON level minus its military operations, never below 0.
        // At DEFCON 4 with 2 for the USSR and 5 for the US, the shortfalls are 2 and 0 and
        // ChangeVP below gets +2, in the US's favour. Equal shortfalls cancel out.
        for (int s = 0; s < 2; ++s)
            shortfall[s] = std::max(0, state.m_Defcon - std::min(state.m_MilOps[s], 5));
        EPlayer discardHolder = EPlayer::NONE;
        for (EPlayer side : { EPlayer::USSR, EPlayer::US })
            if (SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::DiscardAtTurnEnd))
                discardHolder = side;
        ctx.Emit(EGameEvent::EndTurn,
                 { state.m_MilOps[0], state.m_MilOps[1], state.m_Defcon, SideNumber(discardHolder) });
        ctx.ChangeVP(shortfall[0] - shortfall[1], 0);
        task.m_Step = k_TurnHeldCards;
        return EStep::Continue;
    }
    case k_TurnHeldCards: {
        // A side still holding a scoring card loses to the other; if both hold one, the game ends
        // without a winner.
        std::array<bool, 2> held {};
        for (int s = 0; s < 2; ++s)
            for (int16_t card : state.m_Hand[s])
                held[s] = held[s] || ctx.IsScoringCard(card);
        if (held[0] && held[1])
            ctx.EndGame(EPlayer::NONE, GameOverType::HeldCards);
        else if (held[0] || held[1])
            ctx.EndGame(held[0] ? EPlayer::US : EPlayer::USSR, GameOverType::HeldCards);
        task.m_Step = k_TurnEffects;
        return EStep::Continue;
    }
    case k_TurnEffects: {
        // The card numbers are copied out first, because removing entries from m_InPlay while
        // looping over it would invalidate the loop's iterators.
        std::vector<int16_t> ending;
        for (const CardInPlay& entry : state.m_InPlay)
            if (entry.m_UntilEndOfTurn)
                ending.push_back(entry.m_Card);
        for (int16_t card : ending)
            ctx.EndInPlay(card);
        ctx.SetMilOps(EPlayer::USSR, 0);
        ctx.SetMilOps(EPlayer::US, 0);
        state.m_UsedInfluenceReduction = {};
        state.m_UsedCoupReroll = {};
        if (state.m_Spaced[0] != 0 || state.m_Spaced[1] != 0) {
            state.m_Spaced = {};
            ctx.Emit(EGameEvent::CardsSpaced, { 0, 0 });
        }
        task.m_Step = k_TurnChinaCard;
        return EStep::Continue;
    }
    case k_TurnChinaCard:
        // A China card that lies face down is turned up for its holder at the end of the turn;
        // IsSide skips the case where nobody holds it.
        if (!state.m_ChinaFaceUp && IsSide(state.m_ChinaHolder))
            ctx.SetChinaCard(state.m_ChinaHolder, true);
        task.m_Step = k_TurnNext;
        return EStep::Continue;
    default:
        ctx.Log(ELogType::EndTurn);
        // Tested before the turn number goes up: with a FinalTurn of 10, turn 10 is scored and
        // turn 9 leads on to turn 10.
        if (state.m_Turn >= ctx.Db().FinalTurn) {
            Scoring::FinalScoring(ctx);
            return EStep::Done;
        }
        ++state.m_Turn;
        task.m_Step = k_TurnDefcon;
        return EStep::Continue;
    }
}

// Step 0 announces the phase, steps 1 and 2 take the choices of the first and second side, and
// step 3 closes the phase. Steps 0 to 2 fall through within one call until a decision has to wait.
EStep TurnSequence::StepHeadline(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    // m_C: the side choosing first; the holder of box 4's ability lets the opponent choose first.
    // Step 3 comes back after both headline cards are resolved: the phase ends like a round.
    if (task.m_Step == 3) {
        CardEvents::OnRoundEnd(ctx);
        return EStep::Done;
    }
    if (task.m_Step == 0) {
        CardEvents::OnRoundStart(ctx);
        state.m_Log.NewItem();
        state.m_ActionRound = 0;
        // The turn sits above the low byte, which stays 0 here: turn 3 is logged as 0x300.
        ctx.Log(ELogType::BeginActionRound, ctx.PlayerId(EPlayer::USSR), 0, static_cast<uint32_t>(state.m_Turn) << 8);
        ctx.Emit(EGameEvent::ActionRound, { 0, 0, 0, 0, -1, 0, 0, 0 });
        EPlayer holder = EPlayer::NONE;
        for (EPlayer side : { EPlayer::USSR, EPlayer::US })
            if (SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::OpponentHeadlinesFirst))
                holder = side;
        ctx.Emit(EGameEvent::HeadlineAnnounce, { SideNumber(holder) });
        // If the USSR holds the ability, the US chooses first and its card is shown at once.
        // Without a holder the USSR chooses first, and that choice stays hidden until both are
        // fixed.
        task.FirstSide() = Index(holder == EPlayer::NONE ? EPlayer::USSR : Opponent(holder));
        task.FirstShown() = holder == EPlayer::NONE ? 0 : 1;
        state.m_HeadlineRevealed = {};
        task.m_Step = 1;
    }
    Option answer;
    if (task.TakeAnswer(answer)) {
        // m_Step has not moved since the decision was posted, so it still tells whose answer this
        // is.
        const EPlayer side = task.m_Step == 1 ? SideAt(task.FirstSide()) : Opponent(SideAt(task.FirstSide()));
        const int card = answer.m_Id - k_CardInstanceOffset;
        ctx.TakeFromHand(side, card);
        state.m_Headline[Index(side)] = static_cast<int16_t>(card);
        ctx.Emit(EGameEvent::OutputEventAnimationCard,
                 { InstanceId(card), static_cast<int32_t>(ELocator::Hand), ctx.LocatorId(side),
                   static_cast<int32_t>(ELocator::Headline), ctx.LocatorId(side), 0 });
        ctx.Emit(
            EGameEvent::CardLocation,
            { InstanceId(card),
              static_cast<int32_t>(side == EPlayer::USSR ? ECardLocation::USSRHEADLINE : ECardLocation::USAHEADLINE),
              0 });
        if (task.m_Step == 1 && task.FirstShown()) {
            state.m_HeadlineRevealed[Index(side)] = true;
            ctx.Emit(EGameEvent::SetHeadlineCardRevealed, { ctx.PlayerId(side), 1 });
        }
        ++task.m_Step;
    }
    // A side with nothing to choose is passed over and its m_Headline entry stays 0, which is why
    // the code below tests for 0.
    while (task.m_Step <= 2) {
        const EPlayer side = task.m_Step == 1 ? SideAt(task.FirstSide()) : Opponent(SideAt(task.FirstSide()));
        Decision decision(side, EPrompt::ChooseHeadline);
        for (int16_t card : state.m_Hand[Index(side)])
            if (card != k_MissileEnvy || !CardEvents::MissileEnvyDuty(ctx, side))
                decision.m_Options.push_back(
                    { SelectionHint::SELECT_HEADLINE_EVENT, static_cast<uint16_t>(InstanceId(card)) });
        if (!decision.m_Options.empty()) {
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        ++task.m_Step;
    }
    // Both fixed: reveal together, then resolve the higher printed value first, the US on a tie.
    std::array<int, 2> value {};
    for (int s = 0; s < 2; ++s) {
        const int card = state.m_Headline[s];
        if (card == 0)
            continue;
        ctx.RecordPlayedCard(SideAt(s), card);
        if (!state.m_HeadlineRevealed[s]) {
            state.m_HeadlineRevealed[s] = true;
            ctx.Emit(EGameEvent::SetHeadlineCardRevealed, { ctx.PlayerId(SideAt(s)), 1 });
        }
        ctx.Log(ELogType::RevealHeadline, ctx.PlayerId(SideAt(s)), InstanceId(card));
        const kelvorlib::data::CardData* data = ctx.Card(card);
        // Scoring cards count as 0, so they resolve after a headline with a printed value.
        value[s] = data && !ctx.IsScoringCard(card) ? data->Operations : 0;
    }
    // Defectors as the US headline goes first whatever the values, to cancel the USSR's card.
    const bool defectors = state.m_Headline[Index(EPlayer::US)] == k_Defectors;
    const EPlayer first = value[0] > value[1] && !defectors ? EPlayer::USSR : EPlayer::US;
    // The side that resolves first is pushed last, to lie on top. With 3 for the USSR and 2 for
    // the US, the US card is pushed and then the USSR card, which runs first.
    for (EPlayer side : { Opponent(first), first })
        if (state.m_Headline[Index(side)] != 0)
            ctx.Push(Task(ETask::HeadlineCard, side, state.m_Headline[Index(side)]));
    task.m_Step = 3;
    return EStep::Continue;
}

// Runs in two calls: the first sets the card resolving and pushes its event, the second disposes
// of the card once that event is over.
EStep TurnSequence::StepHeadlineCard(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    const int card = task.m_Card;
    if (task.m_Step == 0) {
        // A card entry may take the headline back before it resolves (Defectors).
        if (state.m_Headline[Index(task.m_Side)] != card)
            return EStep::Done;
        ctx.SetPhasing(task.m_Side);
        state.m_Headline[Index(task.m_Side)] = 0;
        ctx.PushResolving(card, task.m_Side);
        task.m_Step = 1;
        CardEvents::OnPlayChosen(ctx, task.m_Side, card, EUse::Event, false);
        // The event may belong to the other side than the one that chose the headline; disposal
        // still goes by m_Side.
        const EPlayer owner = CardEvents::EventOwner(ctx, card, task.m_Side);
        if (!ctx.GameOver() && CardEvents::CanOccur(ctx, card, owner)) {
            // Stays 0 when the event is not pushed, and DisposeCard is then told that the event
            // did not occur.
            task.HeadlineEventOccurred() = 1;
            ctx.Push(CardEvents::MakeEvent(card, owner));
        }
        return EStep::Continue;
    }
    ctx.DisposeCard(card, task.m_Side, task.HeadlineEventOccurred() != 0);
    return EStep::Done;
}

// Pushes at most one play per call, so each play is finished before the next is decided on.
// Regular rounds alternate USSR and US; after them each side is looked at once for an extra round.
EStep TurnSequence::StepActionRounds(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    // Read anew on each call, so a change in the number of rounds during the turn takes effect.
    // With 6 rounds, twelve plays are pushed before NextRound reaches 7 and the extra rounds
    // begin.
    const int rounds = ctx.RoundsThisTurn();
    if (task.ExtraRounds() == 0) {
        if (task.NextRound() > rounds) {
            task.ExtraRounds() = 1;
            task.NextSide() = 0;
            for (EPlayer side : { EPlayer::USSR, EPlayer::US })
                if (SpaceRace::HoldsAbility(ctx, side, ESpaceRaceAbility::ExtraActionRound))
                    state.m_ExtraRound[Index(side)] = true;
            return EStep::Continue;
        }
        ctx.Push(CardPlay::MakePlay(SideAt(task.NextSide()), task.NextRound(), false));
        if (++task.NextSide() == 2) {
            task.NextSide() = 0;
            ++task.NextRound();
        }
        return EStep::Continue;
    }
    if (task.NextSide() > 1)
        return EStep::Done;
    const EPlayer side = SideAt(task.NextSide()++);
    // GrantsExtraRound is asked only now, so what happened earlier in the turn can still count.
    // Ability and card together give one extra round, not two.
    if (state.m_ExtraRound[Index(side)] || CardEvents::GrantsExtraRound(ctx, side))
        ctx.Push(CardPlay::MakePlay(side, CardPlay::k_ExtraRound, true));
    return EStep::Continue;
}

// Offers a single discard; choosing to keep the hand ends the task without touching it.
EStep TurnSequence::StepSpaceDiscard(GameContext& ctx, Task& task)
{
    Option answer;
    if (task.TakeAnswer(answer)) {
        if (answer.m_Hint == SelectionHint::DISCARD_CARD_FROM_HAND) {
            const int card = answer.m_Id - k_CardInstanceOffset;
            ctx.TakeFromHand(task.m_Side, card);
            ctx.ToDiscard(card);
            ctx.Log(ELogType::Discard, ctx.PlayerId(task.m_Side), InstanceId(card));
        }
        return EStep::Done;
    }
    Decision decision(task.m_Side, EPrompt::SpaceRaceDiscard);
    for (int16_t card : DiscardableCards(ctx, task.m_Side))
        decision.m_Options.push_back(
            { SelectionHint::DISCARD_CARD_FROM_HAND, static_cast<uint16_t>(InstanceId(card)) });
    // Tested before the Keep option is added, since afterwards the list could never be empty and
    // the player would be asked with nothing to discard.
    if (decision.m_Options.empty())
        return EStep::Done;
    decision.m_Options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Keep });
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

}
