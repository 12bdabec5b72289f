#pragma once

#include "kelvorlib/ai/HardOpponent.h"

#include <atomic>
#include <optional>
#include <thread>

namespace kelvorlib::ai {

// One search of the computer on a worker thread, over its own copy of the game, so the caller's
// frame loop keeps running while it thinks. The caller polls Result() on later frames; dropping
// the job stops the search and waits for the thread. A decision that needs no search is answered
// at once, without a thread or a copy: its result is there when the job is made. The budget, when given,
// must outlive the job; the job charges it for the time it thought.
class ThinkingJob
{
public:
    ThinkingJob(const rules::Engine& engine, const HardOpponent::Settings& settings, ThinkingBudget* budget = nullptr);
    ~ThinkingJob();
    ThinkingJob(const ThinkingJob&) = delete;
    ThinkingJob& operator=(const ThinkingJob&) = delete;

    // The choice once the search has ended; nothing while it runs.
    std::optional<EasyOpponent::Choice> Result() const;
    // Share of the search done, 0 to 1.
    float Progress() const { return m_Progress.load(); }

private:
    // The search's copy; none for a decision answered at once.
    std::optional<rules::Engine> m_Engine;
    HardOpponent::Settings m_Settings;
    std::atomic<float> m_Progress { 0.0f };
    std::atomic<bool> m_Stop { false };
    std::atomic<bool> m_Done { false };
    EasyOpponent::Choice m_Choice;
    std::thread m_Thread;
};

}
