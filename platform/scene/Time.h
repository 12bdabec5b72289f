#pragma once

#include <cstdint>

namespace platform::scene {

// The clocks of the frame loop. The game clock is scaled by the time scale and its frame delta is
// capped, so a long stall (a scene build, a debugger) does not fling animations or run a burst
// of fixed steps; the unscaled clock follows real time as given. Inside a fixed step the delta
// reads the fixed step, so FixedUpdate code can use one accessor.
class Time {
public:
    static constexpr double k_fixedDeltaTime = 1.0 / 50.0;
    static constexpr double k_maxDeltaTime = 1.0 / 3.0;

    float DeltaTime() const { return static_cast<float>(m_bInFixedStep ? k_fixedDeltaTime : m_deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDeltaTime); }
    double GameTime() const { return m_gameTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    float GetTimeScale() const { return m_timeScale; }
    // A negative scale would run the game clock backwards; it is read as 0 (paused).
    void SetTimeScale(float scale) { m_timeScale = scale > 0 ? scale : 0; }
    // Frames begun so far; 1 during the first frame.
    uint64_t FrameCount() const { return m_frameCount; }
    bool IsInFixedStep() const { return m_bInFixedStep; }

    // Frame loop side: starts a frame of realDelta seconds.
    void BeginFrame(double realDelta);
    // True while another fixed step is due this frame; each true opens one step, closed by the next call.
    bool NextFixedStep();

private:
    double m_deltaTime { 0 };
    double m_unscaledDeltaTime { 0 };
    double m_gameTime { 0 };
    double m_unscaledTime { 0 };
    double m_fixedAccumulator { 0 };
    float m_timeScale { 1 };
    uint64_t m_frameCount { 0 };
    bool m_bInFixedStep { false };
};

}
