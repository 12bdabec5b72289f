#pragma once

#include "engine/abi/KelvorLibAbi.h"
#include "engine/records/GameParameters.h"
#include "engine/records/ShortSaveStruct.h"
#include "kelvorlib/ai/ThinkingJob.h"
#include "kelvorlib/ai/TutorialScript.h"
#include "kelvorlib/api/EventQueue.h"
#include "kelvorlib/api/Seat.h"
#include "kelvorlib/rules/Engine.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::api {

// The one game the library runs: the rules engine, the players at their seats, the computer's
// pacing, the tutorial's scripts, the events not yet handed over and the last option list handed
// out. It turns the entry points' protocol (a selection is only recorded, lists go out only from
// three calls, the load completes before turn 1, a finished game repeats its result) into calls of
// the engine. All access to the game goes through here; the medium and hard computers search on a
// worker thread over their own copy of the game (ai::ThinkingJob), so nothing here needs a lock.
class GameSession
{
public:
    struct Callbacks
    {
        KelvorGameOptionsListenerFunc m_Options { nullptr };
        KelvorSaveWorldDataFunc m_Save { nullptr };
    };

    struct Tutorial
    {
        ai::TutorialScript m_Setup;
        ai::TutorialScript m_Computer;
    };

    // Calls of UpdateGame the easy computer spends thinking before it chooses.
    static constexpr int k_ThinkCalls = 2;

    static std::unique_ptr<GameSession>
    Start(const rules::RulesDatabase& db, const engine::records::GameParameters& parameters, std::array<Seat, 2> seats,
          uint32_t seed, std::optional<Tutorial> tutorial = std::nullopt, rules::ChanceScript chance = {});
    // Null with the reason in error when the blob is not a sound saved game.
    static std::unique_ptr<GameSession> Resume(const rules::RulesDatabase& db, std::span<const std::byte> blob,
                                               int32_t version, std::string& error);

    // The entry points that drive the game.
    int32_t Update(std::span<std::byte> buffer, const Callbacks& callbacks);
    void ForceUpdate(const Callbacks& callbacks);
    void Select(int32_t position, uint32_t data);
    void Resend(const Callbacks& callbacks);
    bool HasMoveBuffer() const { return m_Engine.HasMoveBuffer(); }
    void Commit();
    void Revert();

    // Identity.
    int32_t LocalPlayerId() const;
    int32_t OpponentPlayerId() const;
    int32_t PlayerInstanceId(int32_t playerId) const;
    bool IsTutorial() const { return m_Tutorial.has_value(); }
    bool IsHotseat() const { return !m_Seats[0].IsComputer() && !m_Seats[1].IsComputer(); }

    const rules::Engine& Engine() const { return m_Engine; }
    const std::array<Seat, 2>& Seats() const { return m_Seats; }
    const Seat* SeatOf(int32_t playerId) const;
    rules::EPlayer SideOf(int32_t playerId) const;
    const engine::records::GameParameters& Parameters() const { return m_Parameters; }
    // The parameters as the 16 bytes GetGameParameters hands out by address.
    const std::byte* ParametersRecord() const { return m_ParametersRecord.data(); }

    // The medium and hard computers' search: threads and the time bound of one decision.
    // The threads of a search, its bound per decision and the hard level's budget per game.
    void SetSearch(int threads, int thinkMs, int budgetMs);

    // The computer's thinking, for the player's AI state record.
    bool IsThinking(int32_t playerId) const;
    float ThinkingPercentage(int32_t playerId) const;

    // Whether the result of the last coup, realignment or war still shows (until the next UpdateGame).
    bool ShowsCoupResult() const { return m_bCoupResultShown; }
    bool ShowsRealignResult() const { return m_bRealignResultShown; }
    bool ShowsWarResult() const { return m_bWarResultShown; }
    // An online game's mirror has no Update of its own: the online session says which results its
    // last batch of events showed.
    void MarkResultsShown(bool coup, bool realign, bool war)
    {
        m_bCoupResultShown = coup;
        m_bRealignResultShown = realign;
        m_bWarResultShown = war;
    }

    std::vector<std::byte> SaveBlob() const;
    engine::records::ShortSaveStruct Summary(int32_t blobSize) const;

private:
    GameSession(const rules::RulesDatabase& db, const engine::records::GameParameters& parameters,
                std::array<Seat, 2> seats, std::optional<Tutorial> tutorial);

    const Seat* DecidingSeat() const;
    bool IsSetupDecision() const;
    bool IsLocalDecision() const;
    bool IsComputerDecision() const;
    // Over, and no move that could still be undone ends it.
    bool IsFinished() const;
    int32_t WinnerPlayerId() const;

    void Choose(int position, uint32_t data);
    void ApplySelection();
    void Load();
    // Answers a decision of the computer or of the tutorial's set-up script; false when the
    // decision is the player's. reportScripted emits the tutorial's report of a scripted choice.
    bool AnswerAutomatically(bool reportScripted);
    void PlayComputer();
    void StartThinking();
    // The deciding computer searches on a worker thread (medium and hard, outside the set-up
    // and the tutorial's script).
    bool SearchesDecision() const;
    // loading: the load completes before the first turn's events.
    void TakeEngineEvents(bool loading);
    // An event meant for one side's player (achievement progress) goes out only when that player
    // sits at this device: a computer's feats count for nobody.
    bool ReachesThisDevice(const rules::GameEvent& event) const;
    void Deliver(const Callbacks& callbacks, bool force);
    void SaveIfDue(const Callbacks& callbacks);
    void Changed() { ++m_Revision; }
    void SetBufferedSides();
    void RefreshLocalPlayer();

    rules::Engine m_Engine;
    std::array<Seat, 2> m_Seats;
    engine::records::GameParameters m_Parameters;
    std::vector<std::byte> m_ParametersRecord;
    std::optional<Tutorial> m_Tutorial;
    EventQueue m_Queue;

    bool m_bLoaded { false };
    bool m_bHasSelection { false };
    int32_t m_SelectedPosition { 0 };
    uint32_t m_SelectedData { 0 };

    // Every change of the game bumps the revision; a list goes out once per revision.
    uint64_t m_Revision { 1 };
    uint64_t m_DeliveredRevision { 0 };
    uint64_t m_SavedRevision { 0 };
    rules::Decision m_Delivered;
    bool m_bHasDelivered { false };

    uint64_t m_ThinkRevision { 0 };
    int m_ThinkCalls { 0 };
    int m_SearchThreads { 1 };
    int m_ThinkMs { 2000 };
    int m_BudgetMs { 45'000 };
    // Each computer side's thinking time for the game, made at its first search; before the
    // job, which charges it.
    std::array<std::optional<ai::ThinkingBudget>, 2> m_Budgets;
    std::unique_ptr<ai::ThinkingJob> m_Job;
    // The engine's last events; its storage goes back to the engine for the next ones.
    std::vector<rules::GameEvent> m_EngineEvents;
    int32_t m_LocalPlayer { -1 };

    bool m_bCoupResultShown { false };
    bool m_bRealignResultShown { false };
    bool m_bWarResultShown { false };
};

}
