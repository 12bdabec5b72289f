/*
 * Plays the crisis phase that precedes the normal game and carries its results into the set-up.
 * Begin pushes one task, and StepCrisis loops it through revealing a crisis, taking one statecraft
 * card from each side and resolving, until no crisis is left. Influence, victory points and the
 * China card change as each crisis is resolved. Results that concern the deck, the first hand or a
 * later turn are kept in CrisisState, where StartingDeck, AfterDeal, OnTurnStart and the query
 * functions read them after the phase.
 */
#include "kelvorlib/rules/CrisisPhase.h"

#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Scenarios.h"

#include <algorithm>

namespace kelvorlib::rules {

using kelvorlib::data::CrisisResult;
using kelvorlib::data::EChinaCardStart;
using kelvorlib::data::ENationalistChina;

namespace {

// The task goes from Begin to Next, then alternates between Next and Commit until Next finds no
// crisis. End has no case of its own and is handled by StepCrisis's default branch.
enum ECrisisStep : int16_t
{
    k_CrisisBegin = 0,
    k_CrisisNext,
    k_CrisisCommit,
    k_CrisisEnd
};

// Only announces the move. The callers change hands, piles and crisis state themselves, so a call
// on its own moves nothing in the game.
void EmitFlight(GameContext& ctx, int card, ELocator from, int fromId, ELocator to, int toId)
{
    ctx.Emit(EGameEvent::OutputEventAnimationCard,
             { InstanceId(card), static_cast<int32_t>(from), fromId, static_cast<int32_t>(to), toId, 0 });
}

void EmitLocation(GameContext& ctx, int card, ECardLocation location)
{
    ctx.Emit(EGameEvent::CardLocation, { InstanceId(card), static_cast<int32_t>(location), 0 });
}

ECardLocation HandOf(EPlayer side)
{
    return side == EPlayer::USSR ? ECardLocation::USSRHAND : ECardLocation::USHAND;
}

// Adds the card to the removed pile but does not take it from where it was. The caller must clear
// the hand or the table slot, or the card would be in two places.
void RemoveFromGame(GameContext& ctx, int card, ELocator from, int fromId, ELocator to, int toId)
{
    ctx.State().m_Removed.push_back(static_cast<int16_t>(card));
    EmitFlight(ctx, card, from, fromId, to, toId);
    EmitLocation(ctx, card, ECardLocation::REMOVED);
}

// Each side takes its statecraft cards into its hand; the crisis cards are shuffled. Crisis
// cards named by a scripted draw order come first, in that order, and leave the order.
void BeginPhase(GameContext& ctx)
{
    GameState& state = ctx.State();
    CrisisState& crisis = state.m_Crisis;
    ctx.Emit(EGameEvent::Ostrel, { 1 });
    for (EPlayer side : { EPlayer::USSR, EPlayer::US })
        for (const kelvorlib::data::StatecraftCardData& card : ctx.Db().StatecraftCards)
            if (ToPlayer(card.Side) == side) {
                state.m_Hand[Index(side)].push_back(static_cast<int16_t>(card.Number));
                EmitFlight(ctx, card.Number, ELocator::DrawPile, 0, ELocator::Hand, ctx.LocatorId(side));
                EmitLocation(ctx, card.Number, HandOf(side));
            }
    std::vector<int16_t> order;
    for (const kelvorlib::data::CrisisCardData& card : ctx.Db().CrisisCards)
        order.push_back(static_cast<int16_t>(card.Number));
    // Shuffles from the back: each position swaps with a random one at or before it. Six cards
    // take five draws, as the last one left has nowhere else to go, so the number of draws depends
    // only on the card count.
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[state.m_Random.Below(static_cast<uint32_t>(i))]);
    std::vector<int16_t>& scripted = state.m_Script.m_DrawOrder;
    // Everything before this point has been placed by the script. Searching from here on means a
    // number the script repeats is not found again and stays in the script.
    auto front = order.begin();
    for (auto card = scripted.begin(); card != scripted.end();) {
        const auto found = std::find(front, order.end(), *card);
        if (found == order.end()) {
            // Not a crisis card still to be placed, so it stays in the script.
            ++card;
            continue;
        }
        // Moves the found card to the front and shifts the ones between back by one, keeping their
        // shuffled order. With order 1, 2, 3, 4 and script 4, 2 this gives 4, 1, 2, 3 and then 4,
        // 2, 1, 3.
        std::rotate(front, found, found + 1);
        ++front;
        card = scripted.erase(card);
    }
    // Copies at most the number of crises the phase plays; surplus cards are left out. With fewer
    // cards the remaining slots are not written, and NextCrisis stops at a slot that holds 0.
    std::copy_n(order.begin(), std::min<size_t>(order.size(), CrisisState::k_Crises), crisis.m_Order.begin());
    crisis.m_Index = 0;
}

// Reveals the next crisis card; false when all six are resolved.
bool NextCrisis(GameContext& ctx)
{
    CrisisState& crisis = ctx.State().m_Crisis;
    // The bound is tested first, so the order is not read past its end after the last crisis.
    if (crisis.m_Index >= CrisisState::k_Crises || crisis.m_Order[crisis.m_Index] == 0)
        return false;
    // The index moves on at once, so from here it is the count of crises revealed: 1 during the
    // first. The roll event, the result's place on the table and MarkGameCards use it in that
    // sense.
    crisis.m_Card = crisis.m_Order[crisis.m_Index++];
    crisis.m_Committed = {};
    crisis.m_Revealed = false;
    crisis.m_Die = 0;
    crisis.m_Modifier = {};
    // A real result lies between 1 and 6, so 0 marks a crisis that has not been resolved.
    crisis.m_Result = 0;
    ctx.Emit(EGameEvent::OstrelCrisisCard, { InstanceId(crisis.m_Card) });
    EmitFlight(ctx, crisis.m_Card, ELocator::DrawPile, 0, ELocator::CrisisCard, 0);
    for (EPlayer side : { EPlayer::USSR, EPlayer::US })
        ctx.Emit(EGameEvent::SetStatecraftCardRevealed, { ctx.PlayerId(side), 0 });
    return true;
}

void ApplyChinaCard(GameContext& ctx, EChinaCardStart start)
{
    switch (start) {
    case EChinaCardStart::USSRFaceUp:
        ctx.SetChinaCard(EPlayer::USSR, true);
        break;
    case EChinaCardStart::USSRFaceDown:
        ctx.SetChinaCard(EPlayer::USSR, false);
        break;
    case EChinaCardStart::OutUntilTurn4:
        // No side holds the card; OnTurnStart hands it to the USSR later.
        ctx.SetChinaCard(EPlayer::NONE, true);
        break;
    case EChinaCardStart::Unchanged:
        break;
    }
}

// The row of the result changes the set-up at once.
void ApplyResult(GameContext& ctx, int card, const CrisisResult& result)
{
    GameState& state = ctx.State();
    CrisisState& crisis = state.m_Crisis;
    for (const kelvorlib::data::InfluenceChange& change : result.Influence) {
        const EPlayer side = ToPlayer(change.Side);
        // The sign picks the call, and both calls get a positive amount: a change of -2 becomes a
        // removal of 2.
        if (change.Amount > 0)
            ctx.AddInfluence(change.Country, side, change.Amount, card);
        else if (change.Amount < 0)
            ctx.RemoveInfluence(change.Country, side, -change.Amount, card);
    }
    if (result.VictoryPoints != 0)
        ctx.ChangeVP(result.VictoryPoints, card);
    // The flag makes a second such result harmless; without it Europe Scoring would be put on the
    // removed pile twice.
    if (result.AlliedBerlin && !crisis.m_AlliedBerlin) {
        crisis.m_AlliedBerlin = true;
        state.m_Removed.push_back(static_cast<int16_t>(CrisisPhase::k_EuropeScoring));
        EmitLocation(ctx, CrisisPhase::k_EuropeScoring, ECardLocation::REMOVED);
    }
    if (result.ChinaCard != EChinaCardStart::Unchanged) {
        // Stored as well as applied, because OnTurnStart needs to know later why no side holds the
        // card. A later crisis with its own China card result replaces this one.
        crisis.m_ChinaCard = result.ChinaCard;
        ApplyChinaCard(ctx, result.ChinaCard);
    }
    // Only noted here; the card itself enters with the starting deck or after the deal. A result
    // of None leaves an earlier entry standing.
    if (result.NationalistChina != ENationalistChina::None)
        crisis.m_NationalistChina = result.NationalistChina;
}

// Both cards are fixed: reveal them, roll, apply the result and clear the table.
void ResolveCrisis(GameContext& ctx)
{
    GameState& state = ctx.State();
    CrisisState& crisis = state.m_Crisis;
    crisis.m_Revealed = true;
    for (EPlayer side : { EPlayer::USSR, EPlayer::US })
        ctx.Emit(EGameEvent::SetStatecraftCardRevealed, { ctx.PlayerId(side), 1 });
    // Slots 0 and 1 are the sides' Index values, so each modifier sits in the same slot as the
    // card it comes from.
    for (int s = 0; s < 2; ++s)
        crisis.m_Modifier[s] = static_cast<int8_t>(CrisisPhase::Modifier(ctx, crisis.m_Committed[s], crisis.m_Card));
    crisis.m_Die = static_cast<int8_t>(ctx.RollDie());
    // The sum is held to the rows 1 to 6. A die of 5 with modifiers 2 and 1 makes 8 and counts as
    // 6; a die of 1 with -2 and 0 makes -1 and counts as 1.
    crisis.m_Result = static_cast<int8_t>(std::clamp(crisis.m_Die + crisis.m_Modifier[0] + crisis.m_Modifier[1], 1, 6));
    crisis.m_ResolvedCards[crisis.m_ResolvedCount] = crisis.m_Card;
    crisis.m_ResolvedResults[crisis.m_ResolvedCount] = crisis.m_Result;
    ++crisis.m_ResolvedCount;
    ctx.Emit(EGameEvent::CrisisCardRoll,
             { crisis.m_Index, InstanceId(crisis.m_Card), crisis.m_Die, crisis.m_Modifier[0], crisis.m_Modifier[1],
               crisis.m_Result });
    // A crisis without data or without a row for this result changes nothing, but is still
    // recorded as resolved and cleared away.
    if (const kelvorlib::data::CrisisCardData* data = ctx.Db().CrisisCard(crisis.m_Card))
        if (const CrisisResult* result = data->ResultFor(crisis.m_Result))
            ApplyResult(ctx, crisis.m_Card, *result);

    for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
        const int card = crisis.m_Committed[Index(side)];
        const int place = ctx.LocatorId(side);
        // A dummy returns to its owner's hand and can be bid again on the next crisis; another
        // statecraft card is spent by one bid.
        if (CrisisPhase::IsDummy(ctx, card)) {
            state.m_Hand[Index(side)].push_back(static_cast<int16_t>(card));
            EmitFlight(ctx, card, ELocator::CrisisStatecraft, place, ELocator::Hand, place);
            EmitLocation(ctx, card, HandOf(side));
        } else {
            RemoveFromGame(ctx, card, ELocator::CrisisStatecraft, place, ELocator::CrisisDiscard, place);
        }
    }
    // The result's place is the number of this crisis, counted from 1. This has to come before
    // m_Card is cleared, which would lose the card's number.
    RemoveFromGame(ctx, crisis.m_Card, ELocator::CrisisCard, 0, ELocator::CrisisResult, crisis.m_Index);
    crisis.m_Card = 0;
    crisis.m_Committed = {};
}

// The side that has yet to commit, the USSR first; NONE when both have.
EPlayer NextToCommit(const CrisisState& crisis)
{
    for (EPlayer side : { EPlayer::USSR, EPlayer::US })
        if (crisis.m_Committed[Index(side)] == 0)
            return side;
    return EPlayer::NONE;
}

void Commit(GameContext& ctx, EPlayer side, int card)
{
    ctx.TakeFromHand(side, card);
    ctx.State().m_Crisis.m_Committed[Index(side)] = static_cast<int16_t>(card);
    EmitFlight(ctx, card, ELocator::Hand, ctx.LocatorId(side), ELocator::CrisisStatecraft, ctx.LocatorId(side));
}

// The dummy cards and any statecraft card still held leave the game with the phase.
void EndPhase(GameContext& ctx)
{
    GameState& state = ctx.State();
    for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
        std::vector<int16_t>& hand = state.m_Hand[Index(side)];
        // The cards are gathered first because TakeFromHand changes the hand, which must not
        // happen while it is being walked. Cards that are not statecraft stay where they are.
        std::vector<int16_t> held;
        for (int16_t card : hand)
            if (CrisisPhase::IsStatecraft(ctx, card))
                held.push_back(card);
        for (int16_t card : held) {
            ctx.TakeFromHand(side, card);
            RemoveFromGame(ctx, card, ELocator::Hand, ctx.PlayerId(side), ELocator::Removed, 0);
        }
    }
    // Over differs from None, so Begin will not start the phase again, and MarkGameCards now
    // counts the cards the results bring in.
    state.m_Crisis.m_Phase = ECrisisPhase::Over;
    ctx.Emit(EGameEvent::Ostrel, { 0 });
}

}

// Returns true only when the task was pushed. The phase is skipped if it has already started or
// ended, if the scenario does not use it, or if there are no crisis cards.
bool CrisisPhase::Begin(GameContext& ctx)
{
    CrisisState& crisis = ctx.State().m_Crisis;
    if (crisis.m_Phase != ECrisisPhase::None || !Scenarios::Setup(ctx).CrisisPhase || ctx.Db().CrisisCards.empty())
        return false;
    crisis.m_Phase = ECrisisPhase::Running;
    ctx.Push(Task(ETask::Crisis));
    return true;
}

EStep CrisisPhase::StepCrisis(GameContext& ctx, Task& task)
{
    CrisisState& crisis = ctx.State().m_Crisis;
    switch (task.m_Step) {
    case k_CrisisBegin:
        BeginPhase(ctx);
        task.m_Step = k_CrisisNext;
        return EStep::Continue;
    case k_CrisisNext:
        task.m_Step = NextCrisis(ctx) ? k_CrisisCommit : k_CrisisEnd;
        return EStep::Continue;
    case k_CrisisCommit: {
        Option answer;
        // No slot has changed since the question was asked, so the side still next to commit is
        // the one that answered.
        if (task.TakeAnswer(answer) && NextToCommit(crisis) != EPlayer::NONE)
            Commit(ctx, NextToCommit(crisis), answer.m_Id - k_CardInstanceOffset);
        // Asked again after the commit, so one entry can store a card and question the other side.
        // The first entry asks the USSR, the second stores its card and asks the US, and the third
        // stores that card and resolves the crisis.
        const EPlayer side = NextToCommit(crisis);
        if (side == EPlayer::NONE) {
            ResolveCrisis(ctx);
            task.m_Step = k_CrisisNext;
            return EStep::Continue;
        }
        // The side bids blind: its list shows only its own statecraft hand.
        Decision decision(side, EPrompt::ChooseStatecraft, crisis.m_Card);
        for (int16_t card : ctx.State().m_Hand[Index(side)])
            if (IsStatecraft(ctx, card))
                decision.m_Options.push_back(
                    { SelectionHint::SELECT_STATECRAFT_CARD, static_cast<uint16_t>(InstanceId(card)) });
        if (decision.m_Options.empty()) {
            // A damaged hand cannot bid; the phase ends rather than wait for a card that is not there.
            task.m_Step = k_CrisisEnd;
            return EStep::Continue;
        }
        ctx.Ask(std::move(decision));
        return EStep::Wait;
    }
    default:
        EndPhase(ctx);
        return EStep::Done;
    }
}

// Works on its own copy of the deck and returns it. Allied Berlin replaces Europe Scoring only if
// its card exists; otherwise the deck keeps Europe Scoring. Additions go to the end, so the order
// is not mixed here.
std::vector<int16_t> CrisisPhase::StartingDeck(const GameContext& ctx, std::vector<int16_t> deck)
{
    const CrisisState& crisis = ctx.State().m_Crisis;
    if (crisis.m_AlliedBerlin && ctx.Card(k_AlliedBerlin)) {
        std::erase(deck, static_cast<int16_t>(k_EuropeScoring));
        deck.push_back(static_cast<int16_t>(k_AlliedBerlin));
    }
    // The USHand result is left out on purpose: AfterDeal gives that card straight to the US, and
    // adding it here too would put it in the game twice.
    if (crisis.m_NationalistChina == ENationalistChina::EarlyWarSet && ctx.Card(k_NationalistChina))
        deck.push_back(static_cast<int16_t>(k_NationalistChina));
    return deck;
}

void CrisisPhase::AfterDeal(GameContext& ctx)
{
    if (ctx.State().m_Crisis.m_NationalistChina != ENationalistChina::USHand || !ctx.Card(k_NationalistChina))
        return;
    // Dealt directly to the US, so the card does not depend on the draw. ExtraHandCards reports
    // the additional card.
    ctx.DealToHand(EPlayer::US, k_NationalistChina);
}

void CrisisPhase::OnTurnStart(GameContext& ctx)
{
    const GameState& state = ctx.State();
    // The turn must match exactly, and the card must still be without a holder, so it is not taken
    // from a side that has gained it in the meantime.
    if (state.m_Crisis.m_ChinaCard == EChinaCardStart::OutUntilTurn4 && state.m_Turn == k_ChinaCardReturnTurn
        && state.m_ChinaHolder == EPlayer::NONE)
        ctx.SetChinaCard(EPlayer::USSR, true);
}

int CrisisPhase::Modifier(const GameContext& ctx, int statecraft, int crisis)
{
    const kelvorlib::data::StatecraftCardData* card = ctx.Db().StatecraftCard(statecraft);
    // A number that is no statecraft card, including 0 for an empty slot, adds nothing to the
    // roll.
    return card ? card->ModifierOn(crisis) : 0;
}

bool CrisisPhase::IsStatecraft(const GameContext& ctx, int card)
{
    return ctx.Db().StatecraftCard(card) != nullptr;
}

bool CrisisPhase::IsDummy(const GameContext& ctx, int card)
{
    const kelvorlib::data::StatecraftCardData* data = ctx.Db().StatecraftCard(card);
    return data && data->Dummy;
}

bool CrisisPhase::AlliedBerlinApplies(const GameContext& ctx)
{
    // The influence is looked up at each call, so the rule can lapse and return as US influence in
    // East Germany goes and comes.
    return ctx.State().m_Crisis.m_AlliedBerlin && ctx.State().Influence(k_EastGermany, EPlayer::US) > 0;
}

void CrisisPhase::MarkGameCards(const GameContext& ctx, std::array<bool, k_CardCount>& inGame)
{
    const GameState& state = ctx.State();
    const CrisisState& crisis = state.m_Crisis;
    // Without a crisis phase the caller's marks are left untouched.
    if (crisis.m_Phase == ECrisisPhase::None)
        return;
    for (const kelvorlib::data::StatecraftCardData& card : ctx.Db().StatecraftCards)
        inGame[card.Number] = true;
    // A crisis card is in the game from its reveal on; the others wait unseen in the order.
    for (int i = 0; i < crisis.m_Index && i < CrisisState::k_Crises; ++i)
        if (crisis.m_Order[i] > 0 && crisis.m_Order[i] < k_CardCount)
            inGame[crisis.m_Order[i]] = true;
    if (crisis.m_AlliedBerlin) {
        inGame[k_EuropeScoring] = true; // in the removed pile
        // An assignment, not just a mark: while the phase is still running it also clears the
        // entry, as the card joins only with the starting deck.
        inGame[k_AlliedBerlin] = crisis.m_Phase == ECrisisPhase::Over;
    }
    // Covers both ways in, through the deck and through the US hand, but only once the phase is
    // over.
    if (crisis.m_NationalistChina != ENationalistChina::None && crisis.m_Phase == ECrisisPhase::Over)
        inGame[k_NationalistChina] = true;
}

int CrisisPhase::ExtraHandCards(const GameContext& ctx, EPlayer side)
{
    const GameState& state = ctx.State();
    // Nationalist China comes on top of the normal deal, so on turn 1 the US may hold one card
    // more. From turn 2 on the answer is 0 for both sides.
    return side == EPlayer::US && state.m_Turn == 1 && state.m_Crisis.m_NationalistChina == ENationalistChina::USHand
        ? 1
        : 0;
}

}
