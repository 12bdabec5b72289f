#include "kelvorlib/ai/ThinkingJob.h"

namespace kelvorlib::ai {

ThinkingJob::ThinkingJob(const rules::Engine& engine, const HardOpponent::Settings& settings, ThinkingBudget* budget)
    : m_Engine(engine), m_Settings(settings)
{
    m_Engine.SetEventsEnabled(false);
    if (!HardOpponent::NeedsSearch(m_Engine)) {
        m_Choice = HardOpponent::Choose(m_Engine, m_Settings, &m_Progress, &m_Stop, budget);
        m_Done.store(true, std::memory_order_release);
        return;
    }
    m_Thread = std::thread([this, budget] {
        m_Choice = HardOpponent::Choose(m_Engine, m_Settings, &m_Progress, &m_Stop, budget);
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
