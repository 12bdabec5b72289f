/*
 * Drives one game by stepping the task on top of a stack until a decision is pending, the game is
 * over or the stack is empty. Select puts the answer into the top task and calls Run, whose steps
 * change m_State through a GameContext and add to m_Events. For a buffered side, Select first
 * copies the whole state into m_Snapshot; AfterSelection then leaves the move open, makes it final
 * because m_ChanceCount rose, or waits for Commit or Revert. While m_AwaitingCommit is set,
 * Pending gives null, so Select refuses answers.
 */
#include "kelvorlib/rules/Engine.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CardPlay.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/Operations.h"
#include "kelvorlib/rules/OptionTexts.h"
#include "kelvorlib/rules/SpaceRace.h"
#include "kelvorlib/rules/TurnSequence.h"
#include "kelvorlib/rules/Wars.h"

#include <algorithm>
#include <cassert>

namespace kelvorlib::rules {

void Engine::Start(const GameSetup& setup)
{
    m_State = GameState {};
    // A scenario number the rules do not know starts the standard game.
    const auto scenario = static_cast<int>(setup.m_Scenario);
    m_State.m_Scenario = scenario >= 0 && scenario <= static_cast<int>(kelvorlib::data::EScenario::OSTREL)
        ? static_cast<kelvorlib::data::EScenario>(scenario)
        : kelvorlib::data::EScenario::STANDARD;
    m_State.m_CardFlags = setup.m_CardFlags;
    m_State.m_ChooseSidesMethod = static_cast<int32_t>(setup.m_ChooseSides);
    m_State.m_AdditionalInfluence = setup.m_AdditionalInfluence;
    m_State.m_SeatPlayerId = setup.m_PlayerIds;
    m_State.m_Random = Random(setup.m_Seed);
    m_State.m_Script = setup.m_Script;
    m_State.m_Log.NewItem();
    m_Events.clear();
    m_Snapshot.reset();
    m_AwaitingCommit = false;
    m_MoveCount = 0;
    m_HeldGameOver.clear();

    // EventSink gives null when events are off, and the context then emits nothing. The country
    // definitions are queued before Run, so they precede what the setup steps report.
    GameContext ctx(*m_Db, m_State, EventSink());
    for (const kelvorlib::data::CountryData& country : m_Db->Countries)
        if (country.IsMapCountry())
            ctx.Emit(EGameEvent::CountryDefinition, { country.Id, country.Stability, country.Battleground ? 1 : 0 });
    ctx.Push(TurnSequence::MakeSetup());
    Run();
}

void Engine::Resume(GameState state)
{
    m_State = std::move(state);
    m_Events.clear();
    m_Snapshot.reset();
    m_AwaitingCommit = false;
    m_MoveCount = 0;
    m_HeldGameOver.clear();
    Run();
}

const Decision* Engine::Pending() const
{
    // m_HasPending may still be set while a commit is awaited, because the next side's decision is
    // already worked out; it is held back here until Commit.
    if (m_State.m_GameOver || m_AwaitingCommit || !m_State.m_HasPending)
        return nullptr;
    return &m_State.m_Pending;
}

EPlayer Engine::DecidingSide() const
{
    const Decision* decision = Pending();
    return decision ? decision->m_Side : EPlayer::NONE;
}

int Engine::DecidingPlayerId() const
{
    const Decision* decision = Pending();
    if (!decision)
        return -1;
    // A decision with a seat is answered before sides are settled, so its player comes from the
    // seat table; the others go through the side table.
    if (decision->m_Seat >= 0)
        return m_State.m_SeatPlayerId[decision->m_Seat];
    return IsSide(decision->m_Side) ? m_State.m_SidePlayerId[Index(decision->m_Side)] : -1;
}

std::string Engine::PromptText() const
{
    const Decision* decision = Pending();
    return decision ? OptionTexts::Prompt(*m_Db, *decision) : std::string();
}

std::string Engine::OptionText(const Option& option) const
{
    return OptionTexts::Label(*m_Db, option);
}

bool Engine::IsBuffered(const Decision& decision) const
{
    // Seat decisions are not buffered: m_Buffered is indexed by side, and the seat test comes
    // first.
    return decision.m_Seat < 0 && IsSide(decision.m_Side) && m_Buffered[Index(decision.m_Side)];
}

bool Engine::Select(int position, uint32_t data)
{
    const Decision* decision = Pending();
    if (!decision || position < 0 || position >= static_cast<int>(decision->m_Options.size())
        || m_State.m_Tasks.empty())
        return false;
    // A copy is needed: the list it comes from is given back to OptionStorage below, before the
    // answer is stored.
    const Option option = decision->m_Options[position];
    if (option.m_Hint == SelectionHint::SELECT_BIDFORSIDES) {
        EPlayer side = EPlayer::NONE;
        int bid = 0;
        // The bid is decoded here just to check it, before anything is changed, so a refused datum
        // leaves the state and the pending list as they were.
        if (!TurnSequence::DecodeBid(data, side, bid))
            return false;
    }
    if (option.m_Hint == SelectionHint::SPECIAL_CARD_INTERFACE || option.m_Hint == SelectionHint::TRAP_INTERFACE)
        return true;
    if (IsBuffered(*decision)) {
        if (!m_Snapshot) {
            // The snapshot is taken while the decision is still pending, so Revert brings back the
            // same question with its options. Later selections in the same move keep this first
            // snapshot.
            m_Snapshot = m_State;
            m_BufferSide = decision->m_Side;
            m_MoveCount = 0;
            m_BufferEventStart = m_Events.size();
        }
        ++m_MoveCount;
    }
    // Read before Run, so that AfterSelection can tell whether this one answer used chance.
    const uint32_t chanceBefore = m_State.m_ChanceCount;
    m_State.m_HasPending = false;
    OptionStorage::GiveBack(std::move(m_State.m_Pending.m_Options));
    m_State.m_Pending = {};
    // The top task receives the answer, so a step that asks must leave on top the task that will
    // read it.
    Task& top = m_State.m_Tasks.back();
    top.m_HasAnswer = true;
    top.m_Answer = option;
    top.m_AnswerData = data;
    Run();
    AfterSelection(chanceBefore);
    return true;
}

void Engine::AfterSelection(uint32_t chanceBefore)
{
    if (!m_Snapshot)
        return;
    // The GameOver event has not been held back at this point, so a game that ends on a roll
    // reports its end without waiting for a commit.
    if (m_State.m_ChanceCount != chanceBefore) {
        // A roll or a random draw makes the move final at once: Undo must never replay chance.
        m_Snapshot.reset();
        m_MoveCount = 0;
        m_BufferSide = EPlayer::NONE;
        return;
    }
    // While the same side still has a choice to make, the move stays open and further selections
    // add to it.
    const bool sameSide
        = m_State.m_HasPending && m_State.m_Pending.m_Seat < 0 && m_State.m_Pending.m_Side == m_BufferSide;
    if (sameSide && !m_State.m_GameOver)
        return;
    m_AwaitingCommit = true;
    int winner = 0;
    if (m_State.m_GameOver) {
        // Stays 0 when the game goes on or ended without a winning side.
        winner = std::max(0, IsSide(m_State.m_Winner) ? m_State.m_SidePlayerId[Index(m_State.m_Winner)] : 0);
        // GameOver events queued since the move began are moved behind the others, whose order is
        // kept, and then cut off into m_HeldGameOver. Otherwise the caller would see the game end
        // on a move that can still be reverted.
        const auto held
            = std::stable_partition(m_Events.begin() + static_cast<std::ptrdiff_t>(m_BufferEventStart), m_Events.end(),
                                    [](const GameEvent& event) { return event.m_Type != EGameEvent::GameOver; });
        m_HeldGameOver.assign(held, m_Events.end());
        m_Events.erase(held, m_Events.end());
    }
    GameContext ctx(*m_Db, m_State, EventSink());
    ctx.Emit(EGameEvent::CommitPlayerDecision, { m_MoveCount, winner });
}

void Engine::Commit()
{
    if (!m_Snapshot)
        return;
    // A request for a commit that the caller has not yet taken is answered by this call, so it is
    // dropped from the queue.
    std::erase_if(m_Events, [](const GameEvent& event) { return event.m_Type == EGameEvent::CommitPlayerDecision; });
    m_Events.insert(m_Events.end(), m_HeldGameOver.begin(), m_HeldGameOver.end());
    m_HeldGameOver.clear();
    m_Snapshot.reset();
    m_AwaitingCommit = false;
    m_MoveCount = 0;
    m_BufferSide = EPlayer::NONE;
}

void Engine::Revert()
{
    if (!m_Snapshot)
        return;
    m_State = *m_Snapshot;
    // Drops the provisional move's events that are still queued. Those the caller has already
    // taken are out of reach, and the size test covers a queue that is now shorter than the mark.
    if (m_Events.size() > m_BufferEventStart)
        m_Events.resize(m_BufferEventStart);
    m_HeldGameOver.clear();
    m_Snapshot.reset();
    m_AwaitingCommit = false;
    m_MoveCount = 0;
    m_BufferSide = EPlayer::NONE;
}

void Engine::Forfeit(int playerId)
{
    if (m_State.m_GameOver)
        return;
    for (EPlayer side : { EPlayer::USSR, EPlayer::US }) {
        if (m_State.m_SidePlayerId[Index(side)] != playerId)
            continue;
        // The open move is undone first, so the game ends from the last final state and a pending
        // commit no longer blocks anything.
        Revert();
        GameContext ctx(*m_Db, m_State, EventSink());
        ctx.EndGame(Opponent(side), GameOverType::Forfeit);
        m_State.m_Tasks.clear();
        return;
    }
}

void Engine::TakeEvents(std::vector<GameEvent>& events)
{
    events.clear();
    events.swap(m_Events);
    // The queue is now empty, so whatever follows belongs to the open move, if there is one; an
    // old mark would make Revert keep events it must drop.
    m_BufferEventStart = 0;
}

std::vector<GameEvent> Engine::TakeEvents()
{
    std::vector<GameEvent> events;
    events.swap(m_Events);
    m_BufferEventStart = 0;
    // One allocation for the next batch instead of a growth from nothing.
    if (m_EventsEnabled)
        m_Events.reserve(k_TypicalBatch);
    return events;
}

void Engine::Run()
{
    GameContext ctx(*m_Db, m_State, EventSink());
    const uint32_t logRevision = m_State.m_Log.Revision();
    while (!m_State.m_GameOver && !m_State.m_HasPending && !m_State.m_Tasks.empty()) {
        // The step works on a copy: it may push sub-tasks, which moves the stack's storage.
        const size_t index = m_State.m_Tasks.size() - 1;
        Task task = m_State.m_Tasks[index];
        const EStep step = Dispatch(ctx, task);
        m_State.m_Tasks[index] = task;
        // Erasing by index lets a finished task leave successors behind: with A, B on the stack, B
        // pushes C and is done, which leaves A, C, and C runs next.
        if (step == EStep::Done)
            m_State.m_Tasks.erase(m_State.m_Tasks.begin() + static_cast<std::ptrdiff_t>(index));
        // A step that waits without asking would be dispatched again and again, since nothing
        // would stop the loop.
        assert(step != EStep::Wait || m_State.m_HasPending);
    }
    if (m_State.m_GameOver)
        m_State.m_Tasks.clear();
    // One event covers the whole run, however many log entries its steps added.
    if (m_State.m_Log.Revision() != logRevision)
        ctx.Emit(EGameEvent::LogUpdated, { static_cast<int32_t>(m_State.m_Log.Revision()) });
}

EStep Engine::Dispatch(GameContext& ctx, Task& task)
{
    switch (task.m_Kind) {
    case ETask::Setup:
        return TurnSequence::StepSetup(ctx, task);
    case ETask::Bid:
        return TurnSequence::StepBid(ctx, task);
    case ETask::PlaceFree:
        return TurnSequence::StepPlaceFree(ctx, task);
    case ETask::Turn:
        return TurnSequence::StepTurn(ctx, task);
    case ETask::Headline:
        return TurnSequence::StepHeadline(ctx, task);
    case ETask::HeadlineCard:
        return TurnSequence::StepHeadlineCard(ctx, task);
    case ETask::ActionRounds:
        return TurnSequence::StepActionRounds(ctx, task);
    case ETask::SpaceDiscard:
        return TurnSequence::StepSpaceDiscard(ctx, task);
    case ETask::Play:
        return CardPlay::StepPlay(ctx, task);
    case ETask::Event:
        return CardEvents::StepEvent(ctx, task);
    case ETask::EventInfluence:
        return CardEvents::StepInfluencePicks(ctx, task);
    case ETask::Influence:
        return Operations::StepInfluence(ctx, task);
    case ETask::Realign:
        return Operations::StepRealign(ctx, task);
    case ETask::Coup:
        return Operations::StepCoup(ctx, task);
    case ETask::EventOps:
        return Operations::StepEventOps(ctx, task);
    case ETask::SpaceRace:
        return SpaceRace::StepAttempt(ctx, task);
    case ETask::War:
        return Wars::StepWar(ctx, task);
    case ETask::Crisis:
        return CrisisPhase::StepCrisis(ctx, task);
    case ETask::None:
        break;
    }
    // An empty task counts as done, so Run takes it off the stack and goes on.
    return EStep::Done;
}

}
