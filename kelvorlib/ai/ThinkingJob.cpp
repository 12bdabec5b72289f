#include "kelvorlib/ai/ThinkingJob.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kelvorlib::ai {

namespace {

// How much nicer than the caller the search runs.
constexpr int k_SearchNiceness = 10;

// The calling thread (and the helpers it starts) yields the processor to the caller's frame loop:
// a frame, or the answer the caller hands on, then never waits behind the search for a time slice.
void YieldToCaller()
{
#ifdef __linux__
    const int tid = static_cast<int>(gettid());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno == 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), now + k_SearchNiceness);
#endif
}

}

ThinkingJob::ThinkingJob(const rules::Engine& engine, const HardOpponent::Settings& settings, ThinkingBudget* budget)
    : m_Settings(settings)
{
    const HardOpponent::Clock::time_point start = m_Settings.m_Now();
    if (const std::optional<EasyOpponent::Choice> immediate = HardOpponent::Immediate(engine, m_Settings)) {
        if (budget != nullptr)
            budget->Charge(m_Settings.m_Now() - start);
        m_Choice = *immediate;
        m_Progress.store(1.0f);
        m_Done.store(true, std::memory_order_release);
        return;
    }
    // The search reads the rules' part of the game only: the turn log stays behind.
    m_Engine.emplace(engine.Database());
    m_Engine->SetEventsEnabled(false);
    m_Engine->Resume(engine.State().WithoutLog());
    m_Thread = std::thread([this, budget] {
        YieldToCaller();
        m_Choice = HardOpponent::Choose(*m_Engine, m_Settings, &m_Progress, &m_Stop, budget);
        m_Done.store(true, std::memory_order_release);
    });
}

ThinkingJob::~ThinkingJob()
{
    m_Stop.store(true);
    if (m_Thread.joinable())
        m_Thread.join();
}

std::optional<EasyOpponent::Choice> ThinkingJob::Result() const
{
    if (!m_Done.load(std::memory_order_acquire))
        return std::nullopt;
    return m_Choice;
}

}
