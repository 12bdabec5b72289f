/*
 * Plays one action round as a resumable task: StepPlay is entered repeatedly, and the task's step,
 * flags, card and hand position carry the round between entries. An entry that needs a choice asks
 * for it and returns Wait; one that starts an event, operations or a space attempt pushes that as
 * a task of its own and sets the step to resume at. A chosen card moves from the hand to the
 * resolving cards and can be taken back until CommitUse has run. The card's own effects are pushed
 * only after that, and its disposal and the round-end effects come last.
 */
#include "kelvorlib/rules/CardPlay.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/RulesIds.h"
#include "kelvorlib/rules/SpaceRace.h"

#include <algorithm>

namespace kelvorlib::rules {

namespace {

// Play's m_Step values.
enum EPlayStep : int16_t
{
    // MakePlay sets no step, so this has to stay the value a new Task starts with.
    k_ChooseCard = 0,
    k_ChooseUse,
    k_ChooseRevealed,
    k_ChooseReducedUse,
    k_AfterOperations,
    // No case in StepPlay names this step; the default branch handles it. A step added here
    // without its own case would therefore dispose of the card and end the round.
    k_Dispose,
    k_ChoosePartner, // UN Intervention's partner card
};

// Play's m_C bits.
enum EPlayFlag : int32_t
{
    k_Optional = 1 << 0, // the extra round: the side may pass with cards in hand
    // Set whenever the card's event is pushed, for either side. Operations alone and a space race
    // attempt leave it clear, and DisposeCard is told which it was.
    k_EventOccurred = 1 << 1, // for the disposal
    k_OpponentAfter = 1 << 2, // the opponent's event follows the operations
    k_Started = 1 << 3, // the round's announcement is out
};

// Runs once per task, guarded by k_Started. The round number and the phasing side are set first,
// so the round-start effects and the announcement work on the new round and not on the previous
// one.
void BeginRound(GameContext& ctx, Task& task)
{
    GameState& state = ctx.State();
    state.m_ActionRound = task.PlayRound();
    state.m_Log.NewItem();
    ctx.SetPhasing(task.m_Side);
    CardEvents::OnRoundStart(ctx);
    CardEvents::KremlinFluRoundStart(ctx, task.m_Side);
    // The announcement mentions Missile Envy's duty only when neither a trap nor Kremlin Flu
    // governs the round, since those change what the side is offered.
    const bool envy = CardEvents::MissileEnvyDuty(ctx, task.m_Side) && CardEvents::Trap(ctx, task.m_Side) == 0
        && !CardEvents::KremlinFluRound(ctx, task.m_Side);
    int scoringCards = 0;
    for (int16_t card : state.m_Hand[Index(task.m_Side)])
        scoringCards += ctx.IsScoringCard(card) ? 1 : 0;
    ctx.Emit(EGameEvent::ActionRound,
             { 0, task.PlayRound(), 0, SideNumber(task.m_Side), ctx.PlayerId(task.m_Side), envy ? 1 : 0,
               CardEvents::KremlinFluRound(ctx, task.m_Side) ? 1 : 0, scoringCards });
    task.PlayFlags() |= k_Started;
}

void LogRoundCard(GameContext& ctx, const Task& task, int card)
{
    // Packs the round into the low byte and the turn into the next one: round 3 of turn 2 gives 3
    // + 2 * 256 = 515. The masks keep a larger or negative value from spilling into the
    // neighbouring byte.
    const uint32_t data
        = static_cast<uint32_t>(task.PlayRound() & 0xFF) | (static_cast<uint32_t>(ctx.State().m_Turn & 0xFF) << 8);
    ctx.Log(ELogType::BeginActionRound, ctx.PlayerId(task.m_Side), InstanceId(card), data);
}

}

EUse CardPlay::UseOf(SelectionHint hint)
{
    switch (hint) {
    case SelectionHint::SELECT_PLAY_EVENT:
        return EUse::Event;
    case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
        return EUse::OpponentEventFirst;
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
        return EUse::Influence;
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
        return EUse::Realignment;
    case SelectionHint::SELECT_OPERATIONS_COUP:
        return EUse::Coup;
    case SelectionHint::SELECT_SPACE_RACE:
        return EUse::SpaceRace;
    // Play's own callers pass hints from the use list, or skip this function for a scoring card,
    // so no operation ends up here.
    default:
        return EUse::Event; // a scoring card
    }
}

namespace {

// The card's use is fixed: it counts as played this turn, and the effects that react to a
// chosen play apply before anything of it happens.
void CommitUse(GameContext& ctx, const Task& task, EUse use)
{
    // Callers handle CANCEL before this call and push the card's effect after it. Moving it
    // earlier would leave a log entry and a played-card record for a card that went back to the
    // hand.
    LogRoundCard(ctx, task, task.m_Card);
    ctx.RecordPlayedCard(task.m_Side, task.m_Card);
    CardEvents::OnPlayChosen(ctx, task.m_Side, task.m_Card, use, true);
    // The use does not matter here: operations and a space race attempt with the China card end
    // Formosan Resolution alike.
    if (task.m_Card == k_ChinaCard && task.m_Side == EPlayer::US)
        ctx.EndInPlay(k_FormosanResolution);
}

void StartOperations(GameContext& ctx, Task& task, SelectionHint hint)
{
    // Value and bonus are worked out when the operations start, not when the card is chosen. After
    // an opponent's event taken first, they therefore reflect whatever that event changed.
    const int value = ctx.OpsValue(task.m_Card, task.m_Side);
    const int bonus = CardEvents::BonusMask(ctx, task.m_Card, task.m_Side);
    switch (hint) {
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
        ctx.Push(Operations::MakeInfluence(ctx, task.m_Card, task.m_Side, value, bonus));
        break;
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
        ctx.Push(Operations::MakeRealign(task.m_Card, task.m_Side, value, bonus));
        break;
    default:
        ctx.Push(Operations::MakeCoup(task.m_Card, task.m_Side, value, bonus));
        break;
    }
}

// Guards the reduced-use step, because StartOperations treats a hint it does not recognise as a
// coup.
bool IsOperationsHint(SelectionHint hint)
{
    return hint == SelectionHint::SELECT_OPERATIONS_INFLUENCE || hint == SelectionHint::SELECT_OPERATIONS_REALIGNMENT
        || hint == SelectionHint::SELECT_OPERATIONS_COUP;
}

// The round is over; what the end-of-round effects push (NORAD) runs next.
EStep EndRound(GameContext& ctx, const Task& task)
{
    // Counted before the round-end effects run, so they see this round as played. Passed and
    // trapped rounds count too, as they also end here.
    ++ctx.State().m_RoundsPlayed[Index(task.m_Side)];
    CardEvents::KremlinFluRoundEnd(ctx);
    CardEvents::OnRoundEnd(ctx);
    return EStep::Done;
}

// A round that ends without a card played: passed, or spent on a trap.
EStep EndRoundWithoutCard(GameContext& ctx, const Task& task)
{
    // Card 0 stands for no card in both the log entry and the effects' notice. Nothing is recorded
    // as played and no disposal follows.
    LogRoundCard(ctx, task, 0);
    CardEvents::OnPlayChosen(ctx, task.m_Side, 0, EUse::None, true);
    return EndRound(ctx, task);
}

// Undoes the k_ChooseCard step: off the resolving cards, back to the remembered hand position,
// then a fresh card choice. Nothing else needs undoing, because CommitUse has not run yet. For the
// China card the position is -1, as it never was in the hand.
void TakeCardBack(GameContext& ctx, Task& task)
{
    ctx.PopResolving(task.m_Card);
    ctx.ReturnToHand(task.m_Side, task.m_Card, task.HandPosition());
    ctx.Log(ELogType::CancelAction);
    task.m_Card = 0;
    task.m_Step = k_ChooseCard;
}

EStep AskUse(GameContext& ctx, const Task& task, bool revealed)
{
    // The step is left as it is, so the answer arrives at the same case that asked for it.
    Decision decision(task.m_Side, EPrompt::ChooseUse, task.m_Card);
    CardPlay::UseOptions(ctx, task.m_Side, task.m_Card, revealed, decision.m_Options);
    ctx.Ask(std::move(decision));
    return EStep::Wait;
}

}

Task CardPlay::MakePlay(EPlayer side, int round, bool optional)
{
    Task task(ETask::Play, side);
    // k_Started stays clear, so the round is announced at the first StepPlay and not when the task
    // is made; a queued round leaves the state alone until its turn comes.
    task.PlayFlags() = optional ? k_Optional : 0;
    task.PlayRound() = round;
    return task;
}

void CardPlay::RoundOptions(const GameContext& ctx, EPlayer side, bool optional, std::vector<Option>& options)
{
    const GameState& state = ctx.State();
    // The list may already hold entries of the caller, so "nothing playable" is judged against
    // this starting size and not against an empty list.
    const std::size_t first = options.size();
    // Under Missile Envy's duty the round's only card is Missile Envy.
    const bool envy = CardEvents::MissileEnvyDuty(ctx, side);
    for (int16_t card : state.m_Hand[Index(side)]) {
        if (envy && card != k_MissileEnvy)
            continue;
        const SelectionHint hint
            = ctx.IsScoringCard(card) ? SelectionHint::PLAY_SCORING_CARD : SelectionHint::PLAY_EVENT_CARD;
        options.push_back({ hint, static_cast<uint16_t>(InstanceId(card)) });
    }
    // While the China card is being resolved it is not offered a second time, even if its holder
    // and face-up state still say it could be played.
    const bool chinaPlayable = state.m_ChinaHolder == side && state.m_ChinaFaceUp
        && std::find(state.m_Resolving.begin(), state.m_Resolving.end(), k_ChinaCard) == state.m_Resolving.end();
    if (chinaPlayable && !envy)
        options.push_back({ SelectionHint::PLAY_EVENT_CARD, static_cast<uint16_t>(InstanceId(k_ChinaCard)) });
    // With nothing to play, neither abilities nor Pass are added. StepPlay then ends the round
    // without asking, unless Kremlin Flu adds an entry of its own.
    if (options.size() == first)
        return;
    CardEvents::AddAbilities(ctx, side, options);
    // Playing is mandatory while the hand holds a card; only the China card alone, or the extra round, may be passed.
    if (optional || state.m_Hand[Index(side)].empty())
        options.push_back({ SelectionHint::NONE, 0, false, EOptionText::Pass });
}

std::vector<Option> CardPlay::UseOptions(const GameContext& ctx, EPlayer side, int card, bool revealed)
{
    std::vector<Option> options;
    // Room for the longest list: one event entry, three operations, the space race and CANCEL make
    // six.
    options.reserve(7);
    UseOptions(ctx, side, card, revealed, options);
    return options;
}

void CardPlay::UseOptions(const GameContext& ctx, EPlayer side, int card, bool revealed, std::vector<Option>& options)
{
    const uint16_t id = static_cast<uint16_t>(InstanceId(card));
    const bool envy = CardEvents::MissileEnvyDuty(ctx, side);
    // The China card offers no event, Missile Envy played under its duty gives operations only,
    // and a revealed card's event has already been dealt with.
    if (!revealed && card != k_ChinaCard && !envy) {
        const EPlayer owner = CardEvents::EventOwner(ctx, card, side);
        if (owner == side && CardEvents::CanOccur(ctx, card, side))
            options.push_back({ SelectionHint::SELECT_PLAY_EVENT, id });
        if (owner == Opponent(side) && CardEvents::CanOccur(ctx, card, owner))
            options.push_back({ SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, id });
    }
    // Influence is offered without a target check, so even a side with nothing to realign or coup
    // has a use for the card.
    options.push_back({ SelectionHint::SELECT_OPERATIONS_INFLUENCE, id });
    const Operations::Targets targets = Operations::TargetsOf(ctx, side);
    if (targets.m_Realign)
        options.push_back({ SelectionHint::SELECT_OPERATIONS_REALIGNMENT, id });
    if (targets.m_Coup)
        options.push_back({ SelectionHint::SELECT_OPERATIONS_COUP, id });
    if (!revealed && !envy && SpaceRace::CanAttempt(ctx, side, card))
        options.push_back({ SelectionHint::SELECT_SPACE_RACE, id });
    // On the full list this returns the card to the hand; on the reduced one it only leads back to
    // the revealed card.
    options.push_back({ SelectionHint::CANCEL, 0 });
}

EStep CardPlay::StepPlay(GameContext& ctx, Task& task)
{
    if (!(task.PlayFlags() & k_Started))
        BeginRound(ctx, task);
    Option answer;
    // The steps rely on an answer being handed out once: after a card is chosen, the next entry
    // must find none, or it would read the card's answer as the choice of a use.
    const bool answered = task.TakeAnswer(answer);
    switch (task.m_Step) {
    case k_ChooseCard: {
        // A trapped side's held round offers the trap's list instead of the round's cards.
        const int trap = CardEvents::Trap(ctx, task.m_Side);
        if (!answered) {
            Decision decision(task.m_Side, trap ? EPrompt::Trap : EPrompt::PlayCard, trap);
            if (trap)
                decision.m_Options = CardEvents::TrapOptions(ctx, task.m_Side, trap);
            else
                RoundOptions(ctx, task.m_Side, (task.PlayFlags() & k_Optional) != 0, decision.m_Options);
            // Applied to the trap's list as well as the normal one, and before the test for an
            // empty list, so its entries can keep a round from ending unasked.
            CardEvents::KremlinFluOptions(ctx, task.m_Side, decision.m_Options);
            if (decision.m_Options.empty())
                return EndRoundWithoutCard(ctx, task);
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        // The step does not change, so the side gets a newly built list that takes the ability's
        // effect into account. An ability does not use up the round.
        if (answer.m_Hint == SelectionHint::USE_ABILITY) {
            CardEvents::UseAbility(ctx, task.m_Side, answer.m_Id);
            return EStep::Continue;
        }
        if (answer.m_Hint == SelectionHint::NONE || answer.m_Hint == SelectionHint::SKIP_ACTION_ROUND_FOR_TRAP)
            return EndRoundWithoutCard(ctx, task);
        if (answer.m_Hint == SelectionHint::DISCARD_CARD_FOR_TRAP) {
            CardEvents::TrapDiscard(ctx, task.m_Side, trap, answer.m_Id - k_CardInstanceOffset);
            return EndRoundWithoutCard(ctx, task);
        }
        task.m_Card = static_cast<int16_t>(answer.m_Id - k_CardInstanceOffset);
        // The position is kept so that a cancelled card returns to its old place, which matters
        // because the card list follows hand order. The China card is held outside the hand and
        // has no position.
        task.HandPosition() = task.m_Card == k_ChinaCard ? -1 : ctx.TakeFromHand(task.m_Side, task.m_Card);
        ctx.PushResolving(task.m_Card, task.m_Side);
        // A scoring card has no use to choose, so it commits at once and cannot be cancelled. The
        // same holds when a trapped side plays one.
        if (answer.m_Hint == SelectionHint::PLAY_SCORING_CARD
            || answer.m_Hint == SelectionHint::PLAY_SCORING_CARD_FOR_TRAP) {
            CommitUse(ctx, task, EUse::Event);
            ctx.Push(CardEvents::MakeEvent(task.m_Card, task.m_Side));
            task.PlayFlags() |= k_EventOccurred;
            task.m_Step = k_Dispose;
            return EStep::Continue;
        }
        task.m_Step = k_ChooseUse;
        return EStep::Continue;
    }
    case k_ChooseUse:
        if (!answered)
            return AskUse(ctx, task, false);
        if (answer.m_Hint == SelectionHint::CANCEL) {
            TakeCardBack(ctx, task);
            return EStep::Continue;
        }
        // UN Intervention first takes its partner card, which may still be cancelled.
        if (answer.m_Hint == SelectionHint::SELECT_PLAY_EVENT
            && ctx.Card(task.m_Card)->Event.GetBool("ops_from_partner")) {
            task.m_Step = k_ChoosePartner;
            return EStep::Continue;
        }
        CommitUse(ctx, task, UseOf(answer.m_Hint));
        if (answer.m_Hint == SelectionHint::SELECT_PLAY_EVENT) {
            task.PlayFlags() |= k_EventOccurred;
            ctx.Push(CardEvents::MakeEvent(task.m_Card, task.m_Side));
            task.m_Step = k_Dispose;
        } else if (answer.m_Hint == SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT) {
            task.PlayFlags() |= k_EventOccurred;
            ctx.Push(CardEvents::MakeEvent(task.m_Card, Opponent(task.m_Side)));
            task.m_Step = k_ChooseRevealed;
        } else if (answer.m_Hint == SelectionHint::SELECT_SPACE_RACE) {
            ctx.Push(SpaceRace::MakeAttempt(task.m_Card, task.m_Side));
            task.m_Step = k_Dispose;
        } else {
            const EPlayer owner = CardEvents::EventOwner(ctx, task.m_Card, task.m_Side);
            // First of two tests: the event has to be possible now and again once the operations
            // are done, so an event blocked at this point is not played afterwards.
            if (owner == Opponent(task.m_Side) && CardEvents::CanOccur(ctx, task.m_Card, owner))
                task.PlayFlags() |= k_OpponentAfter;
            StartOperations(ctx, task, answer.m_Hint);
            task.m_Step = k_AfterOperations;
        }
        return EStep::Continue;
    case k_ChooseRevealed:
        if (!answered) {
            Decision decision(task.m_Side, EPrompt::PlayRevealedCard, task.m_Card);
            decision.m_Options.push_back(
                { SelectionHint::PLAY_EVENT_CARD_REVEALED, static_cast<uint16_t>(InstanceId(task.m_Card)) });
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        task.m_Step = k_ChooseReducedUse;
        return EStep::Continue;
    case k_ChooseReducedUse:
        if (!answered)
            return AskUse(ctx, task, true);
        // The event has already happened, so the card cannot go back to the hand; CANCEL only
        // returns to the revealed card.
        if (answer.m_Hint == SelectionHint::CANCEL) {
            task.m_Step = k_ChooseRevealed;
            return EStep::Continue;
        }
        if (IsOperationsHint(answer.m_Hint))
            StartOperations(ctx, task, answer.m_Hint);
        task.m_Step = k_Dispose;
        return EStep::Continue;
    case k_AfterOperations:
        // The event still occurs only if it can at this moment (the operations may have changed that).
        task.m_Step = k_Dispose;
        if ((task.PlayFlags() & k_OpponentAfter) && CardEvents::CanOccur(ctx, task.m_Card, Opponent(task.m_Side))) {
            task.PlayFlags() |= k_EventOccurred;
            ctx.Push(CardEvents::MakeEvent(task.m_Card, Opponent(task.m_Side)));
        }
        return EStep::Continue;
    case k_ChoosePartner: {
        if (!answered) {
            Decision decision(task.m_Side, EPrompt::EventChoosePartner, task.m_Card);
            for (int16_t card : CardEvents::InterventionPartners(ctx, task.m_Side))
                decision.m_Options.push_back(
                    { SelectionHint::PLAY_EVENT_CARD_INTERVENTION, static_cast<uint16_t>(InstanceId(card)) });
            decision.m_Options.push_back({ SelectionHint::CANCEL, 0 });
            ctx.Ask(std::move(decision));
            return EStep::Wait;
        }
        // Nothing has been committed and no partner has left the hand, so going back needs only
        // the step.
        if (answer.m_Hint == SelectionHint::CANCEL) {
            task.m_Step = k_ChooseUse;
            return EStep::Continue;
        }
        CommitUse(ctx, task, EUse::Event);
        const int partner = answer.m_Id - k_CardInstanceOffset;
        // The partner's hand position is dropped, as there is no way back after the commit. Only
        // the Intervention card is recorded as played; the partner reaches the event through m_A.
        ctx.TakeFromHand(task.m_Side, partner);
        ctx.PushResolving(partner, task.m_Side);
        Task event = CardEvents::MakeEvent(task.m_Card, task.m_Side);
        event.m_A = partner;
        ctx.Push(event);
        task.PlayFlags() |= k_EventOccurred;
        task.m_Step = k_Dispose;
        return EStep::Continue;
    }
    // Reached through k_Dispose once the pushed event, operations or attempt has run. The card is
    // disposed of before the round-end effects, so they no longer find it waiting. Rounds without
    // a card skip this branch and its log entry.
    default:
        ctx.DisposeCard(task.m_Card, task.m_Side, (task.PlayFlags() & k_EventOccurred) != 0);
        ctx.Log(ELogType::EndActionRound);
        return EndRound(ctx, task);
    }
}

}
