#include "platform/scene/Time.h"

#include <algorithm>

namespace platform::scene {

namespace {

// Steps are counted in doubles; without a little slack 0.02 s frames would sometimes owe a step.
constexpr double k_stepSlack = 1e-9;

}

void Time::BeginFrame(double realDelta)
{
    m_unscaledDeltaTime = std::max(realDelta, 0.0);
    m_unscaledTime += m_unscaledDeltaTime;
    m_deltaTime = std::min(m_unscaledDeltaTime, k_maxDeltaTime) * m_timeScale;
    m_gameTime += m_deltaTime;
    m_fixedAccumulator += m_deltaTime;
    m_bInFixedStep = false;
    ++m_frameCount;
}

bool Time::NextFixedStep()
{
    if (m_fixedAccumulator + k_stepSlack < k_fixedDeltaTime) {
        m_bInFixedStep = false;
        return false;
    }
    m_fixedAccumulator = std::max(m_fixedAccumulator - k_fixedDeltaTime, 0.0);
    m_bInFixedStep = true;
    return true;
}

}
