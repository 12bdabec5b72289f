#include "platform/scene/Time.h"

#include <algorithm>

namespace platform::scene {

namespace {

// Steps are counted in doubles; without a little slack 0.02 s frames would sometimes owe a step.
constexpr double k_stepSlack = 1e-9;

}

void Time::BeginFrame(double realDelta)
{
    m_UnscaledDeltaTime = std::max(realDelta, 0.0);
    m_UnscaledTime += m_UnscaledDeltaTime;
    m_DeltaTime = std::min(m_UnscaledDeltaTime, k_maxDeltaTime) * m_TimeScale;
    m_GameTime += m_DeltaTime;
    m_FixedAccumulator += m_DeltaTime;
    m_bInFixedStep = false;
    ++m_FrameCount;
}

bool Time::NextFixedStep()
{
    if (m_FixedAccumulator + k_stepSlack < k_fixedDeltaTime) {
        m_bInFixedStep = false;
        return false;
    }
    m_FixedAccumulator = std::max(m_FixedAccumulator - k_fixedDeltaTime, 0.0);
    m_bInFixedStep = true;
    return true;
}

}
