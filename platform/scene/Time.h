#pragma once

#include <cstdint>

namespace platform::scene {

// The clocks of the frame loop. The game clock is scaled by the time scale and its frame delta is
// capped, so a long stall (a scene build, a debugger) does not fling animations or run a burst
// of fixed steps; the unscaled clock follows real time as given. Inside a fixed step the delta
// reads the fixed step, so FixedUpdate code can use one accessor.
class Time
{
public:
    static constexpr double k_fixedDeltaTime = 1.0 / 50.0;
    static constexpr double k_maxDeltaTime = 1.0 / 3.0;

    float DeltaTime() const { return static_cast<float>(m_bInFixedStep ? k_fixedDeltaTime : m_DeltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_UnscaledDeltaTime); }
    double GameTime() const { return m_GameTime; }
    double UnscaledTime() const { return m_UnscaledTime; }
    float GetTimeScale() const { return m_TimeScale; }
    // A negative scale would run the game clock backwards; it is read as 0 (paused).
    void SetTimeScale(float scale) { m_TimeScale = scale > 0 ? scale : 0; }
    // Frames begun so far; 1 during the first frame.
    uint64_t FrameCount() const { return m_FrameCount; }
    bool IsInFixedStep() const { return m_bInFixedStep; }

    // Frame loop side: starts a frame of realDelta seconds.
    void BeginFrame(double realDelta);
    // True while another fixed step is due this frame; each true opens one step, closed by the next call.
    bool NextFixedStep();

private:
    double m_DeltaTime { 0 };
    double m_UnscaledDeltaTime { 0 };
    double m_GameTime { 0 };
    double m_UnscaledTime { 0 };
    double m_FixedAccumulator { 0 };
    float m_TimeScale { 1 };
    uint64_t m_FrameCount { 0 };
    bool m_bInFixedStep { false };
};

}
