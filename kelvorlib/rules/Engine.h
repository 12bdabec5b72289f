#pragma once

#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/GameState.h"

#include "engine/records/EChooseSidesMethod.h"
#include "engine/records/EScenario.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvorlib::rules {

// What a new game is made of: the parameters, the two players (seat 0 is the creator), the
// seed of the game's generator and, for the tutorial, the scripted draw order and dice.
struct GameSetup
{
    uint64_t m_Seed { 1 };
    uint32_t m_CardFlags { 0 };
    engine::records::EScenario m_Scenario { engine::records::EScenario::STANDARD };
    engine::records::EChooseSidesMethod m_ChooseSides { engine::records::EChooseSidesMethod::CREATORUSSR };
    int32_t m_AdditionalInfluence { 0 };
    std::array<int32_t, 2> m_PlayerIds { 1, 2 };
    ChanceScript m_Script;
};

// The rules engine of one game. It owns the game state (a plain value), runs the game's task
// stack until a side must decide, offers that decision as an option list and takes the answer
// as a position in it. Everything it changes is reported as a stream of game events, which
// the caller takes after each call.
//
// Use: Start() (or Resume()), then while !State().m_GameOver: read Pending(), answer with
// Select(); take the events with TakeEvents(). The sides named with SetBufferedSides() (the
// players at this device) make provisional moves: their first selection snapshots the state,
// and when the decision passes to someone else the engine asks for a commit (a
// CommitPlayerDecision event) and offers nothing until Commit() or Revert(). A die roll or a
// random draw during a provisional move commits it by itself, so Undo never replays chance.
//
// The engine is copyable: a copy with events off is what the computer opponent tries moves on.
class Engine
{
public:
    explicit Engine(const RulesDatabase& db) : m_Db(&db) { }

    void Start(const GameSetup& setup);
    // Continues a game from a saved state (validated by whoever read it).
    void Resume(GameState state);

    const GameState& State() const { return m_State; }
    const RulesDatabase& Database() const { return *m_Db; }
    // A read-only view for the rules' queries (control, targets, scores).
    const GameContext Queries() const { return GameContext::ForQueries(*m_Db, m_State); }

    // The decision waiting for an answer; null when there is none, the game is over, or a
    // commit is awaited.
    const Decision* Pending() const;
    // Who must answer Pending(): a side (NONE for the bid, which seats make) and its player id.
    EPlayer DecidingSide() const;
    int DecidingPlayerId() const;
    std::string PromptText() const;
    std::string OptionText(const Option& option) const;

    // Answers Pending() with the option at `position` (and a bid's datum), then runs the game
    // to the next decision. False, and nothing changes, for a position outside the list, no
    // pending decision or a bad bid datum. Selecting the interface option of a popup is no
    // answer: the same list stays pending.
    bool Select(int position, uint32_t data = 0);

    // The player gives up; the other side wins at once.
    void Forfeit(int playerId);

    // Events since the last call, in order.
    std::vector<GameEvent> TakeEvents();
    // The same into the caller's list, whose storage the engine keeps for the next events: a
    // caller that takes them after every answer allocates nothing once its list has grown.
    void TakeEvents(std::vector<GameEvent>& events);
    void SetEventsEnabled(bool enabled) { m_EventsEnabled = enabled; }

    // The temporary move buffer.
    void SetBufferedSides(bool ussr, bool us) { m_Buffered = { ussr, us }; }
    bool HasMoveBuffer() const { return m_Snapshot.has_value(); }
    bool AwaitingCommit() const { return m_AwaitingCommit; }
    int MoveCount() const { return m_MoveCount; }
    void Commit();
    void Revert();

private:
    void Run();
    EStep Dispatch(GameContext& ctx, Task& task);
    void AfterSelection(uint32_t chanceBefore);
    bool IsBuffered(const Decision& decision) const;
    std::vector<GameEvent>* EventSink() { return m_EventsEnabled ? &m_Events : nullptr; }

    const RulesDatabase* m_Db;
    GameState m_State;
    // Events one answer usually brings.
    static constexpr std::size_t k_TypicalBatch = 16;
    std::vector<GameEvent> m_Events;
    bool m_EventsEnabled { true };

    std::array<bool, 2> m_Buffered {};
    std::optional<GameState> m_Snapshot;
    EPlayer m_BufferSide { EPlayer::NONE };
    int m_MoveCount { 0 };
    bool m_AwaitingCommit { false };
    size_t m_BufferEventStart { 0 };
    std::vector<GameEvent> m_HeldGameOver; // a game over inside a provisional move waits for its commit
};

}
