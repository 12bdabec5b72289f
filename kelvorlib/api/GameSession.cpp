/*
 * Runs one game between the rules engine and the front end. Update does the regular work: it
 * applies a stored selection or moves the computer along, drains queued events into the caller's
 * buffer, then starts a search, hands out options and saves if due. Select only stores an answer,
 * which the next Update, ForceUpdate or Commit passes to the engine. Changed() follows each
 * choice, commit and undo, and the revisions kept for delivery, saving and thinking are compared
 * with m_Revision to tell which of that work is still to do.
 */
#include "kelvorlib/api/GameSession.h"

#include "kelvorlib/ai/EasyOpponent.h"
#include "kelvorlib/api/BlobReader.h"
#include "kelvorlib/api/BlobWriter.h"
#include "kelvorlib/api/LibraryLog.h"
#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/api/WorldBlob.h"

#include "engine/records/GameOption.h"

#include <algorithm>

namespace kelvorlib::api {

namespace {

using EventType = engine::records::GameEvent::EventType;
using engine::records::SelectionHint;
using rules::EPlayer;

// Load progress as the front end shows it: the library's step of the load ends at exactly 2.0.
constexpr float k_LoadStarted = 1.0f;
constexpr float k_LoadComplete = 2.0f;

}

// Stores the parts and encodes the parameters once; Start or Resume must still give the engine a
// game.
GameSession::GameSession(const rules::RulesDatabase& db, const engine::records::GameParameters& parameters,
                         std::array<Seat, 2> seats, std::optional<Tutorial> tutorial)
    : m_Engine(db)
    , m_Seats(std::move(seats))
    , m_Parameters(parameters)
    , m_ParametersRecord(engine::records::ToBytes(parameters))
    , m_Tutorial(std::move(tutorial))
{ }

std::unique_ptr<GameSession> GameSession::Start(const rules::RulesDatabase& db,
                                                const engine::records::GameParameters& parameters,
                                                std::array<Seat, 2> seats, uint32_t seed,
                                                std::optional<Tutorial> tutorial, rules::ChanceScript chance)
{
    std::unique_ptr<GameSession> session(new GameSession(db, parameters, std::move(seats), std::move(tutorial)));
    rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_CardFlags = static_cast<uint32_t>(parameters.additionalCardFlags);
    setup.m_Scenario = parameters.scenario;
    setup.m_ChooseSides = parameters.chooseSidesMethod;
    setup.m_AdditionalInfluence = parameters.additionalInfluence;
    // Read from the session, because the seats argument has been moved into it.
    setup.m_PlayerIds = { session->m_Seats[0].m_PlayerId, session->m_Seats[1].m_PlayerId };
    setup.m_Script = std::move(chance);
    session->m_Engine.Start(setup);
    // Needs the started engine, since the map from sides to players is read from its state.
    session->SetBufferedSides();
    session->RefreshLocalPlayer();
    return session;
}

// Unwrapping and decoding both finish before a session is made, so a blob that fails either step
// gives null and no half-built game.
std::unique_ptr<GameSession> GameSession::Resume(const rules::RulesDatabase& db, std::span<const std::byte> blob,
                                                 int32_t version, std::string& error)
{
    const auto payload = WorldBlob::Unwrap(blob, version, error);
    if (!payload)
        return nullptr;
    SessionSerializer::Contents contents;
    if (!SessionSerializer::Read(db, *payload, contents, error, version))
        return nullptr;
    std::unique_ptr<GameSession> session(
        new GameSession(db, contents.m_Parameters, std::move(contents.m_Seats), std::move(contents.m_Tutorial)));
    session->m_Engine.Resume(contents.m_State);
    // Events raised by resuming are discarded here, so they do not reach the queue.
    session->m_Engine.TakeEvents();
    session->SetBufferedSides();
    session->RefreshLocalPlayer();
    // The game stands where it was saved: nothing to save again until it moves.
    session->m_SavedRevision = session->m_Revision;
    return session;
}

int32_t GameSession::Update(std::span<std::byte> buffer, const Callbacks& callbacks)
{
    // A roll's result shows until the next call begins; from here previews read no dice.
    m_bCoupResultShown = false;
    m_bRealignResultShown = false;
    m_bWarResultShown = false;

    if (!m_bLoaded)
        Load();
    else {
        // The selection goes first: if it passes the decision to the computer, thinking can begin
        // in this same call.
        ApplySelection();
        PlayComputer();
    }

    engine::records::GameEventWriter writer(buffer);
    bool wroteGameOver = false;
    // The flags follow what was written in this call; a roll still waiting in the queue for lack
    // of space does not count as shown.
    m_Queue.Drain(writer, [&](EventType type) {
        m_bCoupResultShown |= type == EventType::CoupRoll;
        m_bRealignResultShown |= type == EventType::Realignment;
        m_bWarResultShown |= type == EventType::WarRoll;
        wroteGameOver |= type == EventType::GameOver;
    });
    // The front end may drop the result while a popup is open, so it comes again every call.
    if (m_bLoaded && m_Queue.Empty() && !wroteGameOver && IsFinished())
        writer.Append(engine::records::GameEvent::GameOver { .winner = WinnerPlayerId(),
                                                             .win_type = m_Engine.State().m_GameOverType });

    // Catches a decision that came up during this call, such as the one after the computer's own
    // move. If thinking has already begun for this revision, it does nothing.
    StartThinking();
    RefreshLocalPlayer();
    Deliver(callbacks, false);
    SaveIfDue(callbacks);
    return writer.Count();
}

// Applies the answer and hands out the next options without draining events or moving the computer
// along; new events wait in the queue for the next Update.
void GameSession::ForceUpdate(const Callbacks& callbacks)
{
    ApplySelection();
    RefreshLocalPlayer();
    Deliver(callbacks, false);
}

void GameSession::Select(int32_t position, uint32_t data)
{
    // A list takes one answer, and only while the game stands where it was delivered. After a
    // commit or an undo the same position could name another option, so the old list no longer
    // counts.
    if (!m_bHasDelivered || m_DeliveredRevision != m_Revision || m_bHasSelection) {
        LibraryLog::Warning("selection {} ignored: no option list is waiting for an answer", position);
        return;
    }
    if (position < 0 || position >= static_cast<int32_t>(m_Delivered.m_Options.size())) {
        LibraryLog::Warning("selection {} ignored: the list has {} options", position, m_Delivered.m_Options.size());
        return;
    }
    m_bHasSelection = true;
    m_SelectedPosition = position;
    m_SelectedData = data;
    // A second answer to the same list now fails the first test above.
    m_bHasDelivered = false;
}

// Skips only the test for a list already sent. The other conditions in Deliver still hold, so
// nothing goes out while a selection waits to be applied.
void GameSession::Resend(const Callbacks& callbacks)
{
    Deliver(callbacks, true);
}

void GameSession::Commit()
{
    // A selection stored just before the commit is part of the move, so it must reach the engine
    // first.
    ApplySelection();
    m_Engine.Commit();
    // A commit request still waiting here has been answered by this commit.
    m_Queue.Remove(EventType::CommitPlayerDecision);
    // Taken after the removal above, so that a new commit request raised by the engine now stays
    // in the queue.
    TakeEngineEvents(false);
    Changed();
    RefreshLocalPlayer();
}

void GameSession::Revert()
{
    // The stored answer belongs to the position being undone, so it is dropped and not applied.
    m_bHasSelection = false;
    m_Engine.Revert();
    // The front end rebuilds from the state after an undo; events of the undone move are void.
    m_Queue.Clear();
    m_Engine.TakeEvents();
    Changed();
    RefreshLocalPlayer();
}

int32_t GameSession::LocalPlayerId() const
{
    return m_LocalPlayer;
}

int32_t GameSession::OpponentPlayerId() const
{
    return m_Seats[0].m_PlayerId == m_LocalPlayer ? m_Seats[1].m_PlayerId : m_Seats[0].m_PlayerId;
}

// Counts seats from one: the player in seat 0 gets 1, and 0 is left for an id that holds no seat.
int32_t GameSession::PlayerInstanceId(int32_t playerId) const
{
    for (std::size_t seat = 0; seat < m_Seats.size(); ++seat)
        if (m_Seats[seat].m_PlayerId == playerId)
            return static_cast<int32_t>(seat) + 1;
    return 0;
}

const Seat* GameSession::SeatOf(int32_t playerId) const
{
    for (const Seat& seat : m_Seats)
        if (seat.m_PlayerId == playerId)
            return &seat;
    return nullptr;
}

// A negative id gives NONE, even if a side's entry in the state holds the same value.
EPlayer GameSession::SideOf(int32_t playerId) const
{
    const rules::GameState& state = m_Engine.State();
    for (int side = 0; side < 2; ++side)
        if (state.m_SidePlayerId[side] == playerId && playerId >= 0)
            return rules::SideAt(side);
    return EPlayer::NONE;
}

bool GameSession::IsThinking(int32_t playerId) const
{
    return m_bLoaded && IsComputerDecision() && m_Engine.DecidingPlayerId() == playerId;
}

// Values below 1 become 1. A running job and a budget already made keep the values they began
// with, so a new budgetMs counts only for a side that has not searched yet.
void GameSession::SetSearch(int threads, int thinkMs, int budgetMs)
{
    m_SearchThreads = std::max(1, threads);
    m_ThinkMs = std::max(1, thinkMs);
    m_BudgetMs = std::max(1, budgetMs);
}

float GameSession::ThinkingPercentage(int32_t playerId) const
{
    if (!IsThinking(playerId))
        return 0.0f;
    if (m_Job)
        return 100.0f * m_Job->Progress();
    // Without a job the share follows the calls waited. The extra 1 in the divisor keeps it below
    // 100: if k_ThinkCalls were 4, the last value would be 80.
    return 100.0f * static_cast<float>(m_ThinkCalls) / static_cast<float>(k_ThinkCalls + 1);
}

// A game over inside a move that is not yet committed does not count, as Revert can still take
// that move back.
bool GameSession::IsFinished() const
{
    return m_Engine.State().m_GameOver && !m_Engine.AwaitingCommit() && !m_Engine.HasMoveBuffer();
}

// Gives -1 while there is no winning side, which covers a draw as well as a game still running.
int32_t GameSession::WinnerPlayerId() const
{
    const rules::GameState& state = m_Engine.State();
    return rules::IsSide(state.m_Winner) ? state.m_SidePlayerId[rules::Index(state.m_Winner)] : -1;
}

// Null when nothing is pending or the decider holds no seat. IsLocalDecision and
// IsComputerDecision are then both false, so neither can be used as the opposite of the other.
const Seat* GameSession::DecidingSeat() const
{
    return m_Engine.Pending() ? SeatOf(m_Engine.DecidingPlayerId()) : nullptr;
}

// Load answers these prompts where it can, and SearchesDecision keeps them out of the search.
bool GameSession::IsSetupDecision() const
{
    const rules::Decision* decision = m_Engine.Pending();
    if (decision == nullptr)
        return false;
    switch (decision->m_Prompt) {
    case rules::EPrompt::BidForSides:
    case rules::EPrompt::PlaceSetupInfluence:
    case rules::EPrompt::PlaceExtraInfluence:
        return true;
    default:
        return false;
    }
}

bool GameSession::IsLocalDecision() const
{
    const Seat* seat = DecidingSeat();
    return seat != nullptr && !seat->IsComputer();
}

bool GameSession::IsComputerDecision() const
{
    const Seat* seat = DecidingSeat();
    return seat != nullptr && seat->IsComputer();
}

// Buffers a side only when a person holds its seat; a side of the computer, or one without a seat,
// is not buffered.
void GameSession::SetBufferedSides()
{
    const rules::GameState& state = m_Engine.State();
    const auto atDevice = [&](EPlayer side) {
        const Seat* seat = SeatOf(state.m_SidePlayerId[rules::Index(side)]);
        return seat != nullptr && !seat->IsComputer();
    };
    m_Engine.SetBufferedSides(atDevice(EPlayer::USSR), atDevice(EPlayer::US));
}

void GameSession::RefreshLocalPlayer()
{
    // Outside hotseat play the local player is fixed: the first seat, unless the computer sits
    // there.
    if (!IsHotseat()) {
        m_LocalPlayer = m_Seats[0].IsComputer() ? m_Seats[1].m_PlayerId : m_Seats[0].m_PlayerId;
        return;
    }
    if (m_LocalPlayer < 0)
        m_LocalPlayer = m_Seats[0].m_PlayerId;
    // A move waiting for its commit still belongs to the person who made it.
    if (!m_Engine.HasMoveBuffer() && !m_Engine.AwaitingCommit() && IsLocalDecision())
        m_LocalPlayer = m_Engine.DecidingPlayerId();
}

void GameSession::Choose(int position, uint32_t data)
{
    // Read from the state before and after the choice, so an option that settles who plays which
    // side is already reflected at the next decision.
    SetBufferedSides();
    if (!m_Engine.Select(position, data))
        LibraryLog::Error("the rules engine refused option {}", position);
    SetBufferedSides();
    Changed();
}

// Does nothing without a stored selection, so its callers need no test of their own.
void GameSession::ApplySelection()
{
    if (!m_bHasSelection)
        return;
    m_bHasSelection = false;
    Choose(m_SelectedPosition, m_SelectedData);
    TakeEngineEvents(false);
}

// The events of the set-up answers stay in the engine until TakeEngineEvents(true). The front end
// therefore gets progress 1.0 first, then the set-up, then 2.0 and a break.
void GameSession::Load()
{
    // The set-up plays out while the front end loads: the computer's placements and the
    // tutorial's scripted ones are made at once, and turn 1 begins only after the load.
    while (IsSetupDecision() && AnswerAutomatically(false)) { }
    m_Queue.Push(engine::records::GameEvent::LoadProgress { .progress = k_LoadStarted });
    TakeEngineEvents(true);
    m_bLoaded = true;
}

// Makes at most one choice and tells whether it did. The computer follows its script and falls
// back on EasyOpponent, so its decisions always give true; a person's decision is answered only by
// a matching set-up step, and false leaves it to them.
bool GameSession::AnswerAutomatically(bool reportScripted)
{
    const rules::Decision* decision = m_Engine.Pending();
    if (decision == nullptr)
        return false;
    if (IsComputerDecision()) {
        if (m_Tutorial && !m_Tutorial->m_Computer.Finished()) {
            ai::TutorialScript& script = m_Tutorial->m_Computer;
            if (const auto position = script.Match(*decision)) {
                // Taken before Advance, after which Current() would name the next step or, past
                // the last one, nothing valid.
                const ai::ScriptStep step = script.Current();
                script.Advance();
                // Queued before the choice is made, so the report comes ahead of the events that
                // the choice raises. Load passes false and leaves its steps unreported.
                if (reportScripted)
                    m_Queue.Push(engine::records::GameEvent::TutorialAISelectedOption { .selection_hint = step.m_Hint,
                                                                                        .selection_id = step.m_Id });
                Choose(*position, 0);
                return true;
            }
            LibraryLog::Warning("tutorial step {} matches no option; the computer decides", script.Position());
        }
        // Reached with an unmatched step still current, so the script tries that step again at the
        // computer's next decision.
        const ai::EasyOpponent::Choice choice = ai::EasyOpponent::Choose(m_Engine);
        Choose(choice.m_Position, choice.m_Data);
        return true;
    }
    if (m_Tutorial && !m_Tutorial->m_Setup.Finished()) {
        ai::TutorialScript& script = m_Tutorial->m_Setup;
        if (const auto position = script.Match(*decision)) {
            script.Advance();
            Choose(*position, 0);
            return true;
        }
    }
    return false;
}

// Makes at most one computer choice per call. A new revision only starts the thinking; after that
// a job is polled until it has a result, while a decision without a job waits k_ThinkCalls calls
// before it is answered.
void GameSession::PlayComputer()
{
    if (!IsComputerDecision())
        return;
    if (m_ThinkRevision != m_Revision) {
        StartThinking();
        return;
    }
    if (m_Job) {
        const std::optional<ai::EasyOpponent::Choice> choice = m_Job->Result();
        if (!choice)
            return;
        // Result() returned a copy, so the job and its copy of the game can go before the engine
        // moves.
        m_Job.reset();
        Choose(choice->m_Position, choice->m_Data);
        TakeEngineEvents(false);
        return;
    }
    // If k_ThinkCalls were 3, three calls would pass here and the fourth would answer.
    if (m_ThinkCalls < k_ThinkCalls) {
        ++m_ThinkCalls;
        return;
    }
    AnswerAutomatically(true);
    TakeEngineEvents(false);
}

void GameSession::StartThinking()
{
    // Runs once per revision, so both Update and PlayComputer may call it without restarting a
    // search.
    if (IsComputerDecision() && m_ThinkRevision != m_Revision) {
        m_ThinkRevision = m_Revision;
        m_ThinkCalls = 0;
        // Stops an old search and waits for its thread. This has to come before the budget is used
        // below, because the old worker may still be charging it.
        m_Job.reset();
        if (SearchesDecision()) {
            const rules::GameState& state = m_Engine.State();
            // Made from the game alone, so the same point gives the same seed. Log revision 5,
            // turn 3 and player 2 give 0x500000203.
            const uint64_t seed = (static_cast<uint64_t>(state.m_Log.Revision()) << 32)
                ^ static_cast<uint64_t>(state.m_Turn) ^ (static_cast<uint64_t>(m_Engine.DecidingPlayerId()) << 8);
            const bool hard = DecidingSeat()->m_Level == Seat::AIDifficultyLevel::AIDifficultyLevel_Hard;
            std::optional<ai::ThinkingBudget>& budget = m_Budgets[rules::Index(m_Engine.DecidingSide())];
            // Each side's budget is made at its first search and then kept, so time charged for
            // earlier decisions leaves less for later ones. The job holds a pointer to it.
            if (!budget)
                budget.emplace(ai::HardOpponent::BudgetForLevel(hard, std::chrono::milliseconds(m_BudgetMs)));
            m_Job = std::make_unique<ai::ThinkingJob>(
                m_Engine, ai::HardOpponent::ForLevel(hard, m_SearchThreads, m_ThinkMs, seed), &*budget);
        }
    }
}

bool GameSession::SearchesDecision() const
{
    const Seat* seat = DecidingSeat();
    if (seat == nullptr || !seat->IsComputer() || IsSetupDecision() || !rules::IsSide(m_Engine.DecidingSide()))
        return false;
    // The script is followed in AnswerAutomatically, which PlayComputer reaches only without a
    // job, so no search may start until the computer's steps are used up.
    if (m_Tutorial && !m_Tutorial->m_Computer.Finished())
        return false;
    return seat->m_Level == Seat::AIDifficultyLevel::AIDifficultyLevel_Medium
        || seat->m_Level == Seat::AIDifficultyLevel::AIDifficultyLevel_Hard;
}

// While loading, events before the first TurnNumber belong to the load; progress 2.0 and a break
// are put in front of that event, and the rest follows. Otherwise split starts true and the events
// pass through with nothing added.
void GameSession::TakeEngineEvents(bool loading)
{
    bool split = !loading;
    m_Engine.TakeEvents(m_EngineEvents);
    for (const rules::GameEvent& event : m_EngineEvents) {
        if (!split && event.m_Type == rules::EGameEvent::TurnNumber) {
            m_Queue.Push(engine::records::GameEvent::LoadProgress { .progress = k_LoadComplete });
            m_Queue.PushBreak();
            split = true;
        }
        if (ReachesThisDevice(event))
            m_Queue.Push(event);
    }
    // No turn has begun, for instance because a person still has set-up influence to place. The
    // load must end all the same, so its last step goes behind the events.
    if (!split) {
        m_Queue.Push(engine::records::GameEvent::LoadProgress { .progress = k_LoadComplete });
        m_Queue.PushBreak();
    }
}

// An event without a side as recipient goes to everyone. One meant for a single side passes only
// if a person holds that side, which keeps the computer's own events off the screen.
bool GameSession::ReachesThisDevice(const rules::GameEvent& event) const
{
    if (!rules::IsSide(event.m_Recipient))
        return true;
    const Seat* seat = SeatOf(m_Engine.State().m_SidePlayerId[rules::Index(event.m_Recipient)]);
    return seat != nullptr && !seat->IsComputer();
}

void GameSession::Deliver(const Callbacks& callbacks, bool force)
{
    // While a selection waits, the pending decision is already answered, so sending its list again
    // would ask the same question twice.
    if (callbacks.m_Options == nullptr || !m_bLoaded || m_bHasSelection || !IsLocalDecision())
        return;
    // Without this test, each Update would send the same list again while the person thinks.
    if (!force && m_bHasDelivered && m_DeliveredRevision == m_Revision)
        return;
    const rules::Decision& decision = *m_Engine.Pending();
    std::vector<std::byte> records(decision.m_Options.size() * engine::records::GameOption::k_Size);
    for (std::size_t i = 0; i < decision.m_Options.size(); ++i) {
        const rules::Option& option = decision.m_Options[i];
        const engine::records::GameOption record { .optionIndex = static_cast<int32_t>(i),
                                                   .selectionID = option.m_Id,
                                                   .selectionHint = option.m_Hint,
                                                   .isHidden = static_cast<uint8_t>(option.m_Hidden ? 1 : 0),
                                                   .optionText = m_Engine.OptionText(option) };
        record.Write(
            std::span(records).subspan(i * engine::records::GameOption::k_Size, engine::records::GameOption::k_Size));
    }
    // Recorded before the callback runs, so a front end that calls Select from inside it finds the
    // list open for an answer.
    m_Delivered = decision;
    m_bHasDelivered = true;
    m_DeliveredRevision = m_Revision;
    const std::string prompt = m_Engine.PromptText();
    // The prompt and the records are locals: their pointers hold only during the callback, which
    // must copy whatever it wants to keep. Option i starts at byte i * k_Size.
    callbacks.m_Options(m_Engine.DecidingPlayerId(), prompt.c_str(), static_cast<int32_t>(decision.m_Options.size()),
                        records.data());
}

void GameSession::SaveIfDue(const Callbacks& callbacks)
{
    // Saves only a settled position, with no answer waiting and no move open to undo. A revision
    // turned away here stays due, and a later Update saves it.
    if (callbacks.m_Save == nullptr || !m_bLoaded || m_SavedRevision == m_Revision || m_bHasSelection
        || m_Engine.HasMoveBuffer() || m_Engine.AwaitingCommit())
        return;
    // Marked before the callback, which reports nothing back, so each revision is offered for
    // saving once.
    m_SavedRevision = m_Revision;
    const std::vector<std::byte> blob = SaveBlob();
    const auto summary = engine::records::ToBytes(Summary(static_cast<int32_t>(blob.size())));
    callbacks.m_Save(blob.data(), static_cast<int32_t>(blob.size()), summary.data());
}

// Holds what Resume needs to rebuild the session. Queued events, the search and its budgets are
// left out; a new field that must survive a load has to go into Contents and through both
// directions of SessionSerializer.
std::vector<std::byte> GameSession::SaveBlob() const
{
    SessionSerializer::Contents contents {
        .m_Parameters = m_Parameters, .m_Seats = m_Seats, .m_Tutorial = m_Tutorial, .m_State = m_Engine.State()
    };
    return WorldBlob::Wrap(SessionSerializer::Write(contents));
}

// Describes the save beside the blob; blobSize must be the size of the blob handed over with it.
engine::records::ShortSaveStruct GameSession::Summary(int32_t blobSize) const
{
    using engine::records::EPlayerSide;
    const rules::GameState& state = m_Engine.State();
    const auto sideOf = [&](const Seat& seat) {
        switch (SideOf(seat.m_PlayerId)) {
        case EPlayer::USSR:
            return EPlayerSide::E_PLAYERSIDE_USSR;
        case EPlayer::US:
            return EPlayerSide::E_PLAYERSIDE_US;
        default:
            return EPlayerSide::E_PLAYERSIDE_UNKNOWN;
        }
    };
    const int32_t decider = m_Engine.DecidingPlayerId();
    engine::records::ShortSaveStruct summary;
    summary.nobriskHeader = std::string(engine::records::ShortSaveStruct::k_Marker);
    summary.saveFileVersionNumber = 1;
    summary.player1Name = m_Seats[0].m_Name;
    summary.player2Name = m_Seats[1].m_Name;
    summary.player1Side = sideOf(m_Seats[0]);
    summary.player2Side = sideOf(m_Seats[1]);
    summary.useOptionalCards = m_Parameters.additionalCardFlags;
    summary.scenario = m_Parameters.scenario;
    summary.chooseSidesMethod = m_Parameters.chooseSidesMethod;
    summary.additionalInfluence = m_Parameters.additionalInfluence;
    summary.roundNumber = state.m_Turn;
    // One bit per seat: 1 if the first seat decides, 2 if the second does, 0 if neither.
    summary.decisionPlayerFlags
        = (decider == m_Seats[0].m_PlayerId ? 1 : 0) | (decider == m_Seats[1].m_PlayerId ? 2 : 0);
    // Holds the player id of the phasing side, or 0 when neither side is phasing.
    summary.currentTurnPlayerIndex
        = rules::IsSide(state.m_Phasing) ? state.m_SidePlayerId[rules::Index(state.m_Phasing)] : 0;
    summary.worldDataVersion = WorldBlob::k_Version;
    summary.savedDataSize = blobSize;
    // A computer's seat is written as 2 and a person's as 1.
    summary.player1State = static_cast<uint16_t>(m_Seats[0].IsComputer() ? 2 : 1);
    summary.player2State = static_cast<uint16_t>(m_Seats[1].IsComputer() ? 2 : 1);
    summary.player1ID = m_Seats[0].m_PlayerId;
    summary.player2ID = m_Seats[1].m_PlayerId;
    summary.player1Avatar0 = m_Seats[0].m_Avatars[0];
    summary.player2Avatar0 = m_Seats[1].m_Avatars[0];
    summary.player1Avatar1 = m_Seats[0].m_Avatars[1];
    summary.player2Avatar1 = m_Seats[1].m_Avatars[1];
    // Puts 2 in both 16-bit halves, giving 0x00020002.
    summary.packedPlayerCount = 2u | (2u << 16);
    summary.nobriskFooter = std::string(engine::records::ShortSaveStruct::k_Marker);
    return summary;
}

}
