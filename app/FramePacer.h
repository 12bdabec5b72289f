#pragma once

namespace app {

// Holds a windowed frame loop to the display's rate: each frame may begin one period after the
// previous one was due, so a frame that has nothing to present (the table at rest) sleeps out the
// rest of its period instead of spinning. A present that waits for the display's refresh ends
// near the deadline by itself. A frame that overran starts the next period at once, without
// trying to catch up. Times are seconds on any steady clock.
class FramePacer
{
public:
    explicit FramePacer(double period) : m_Period(period) { }

    // The loop begins at now.
    void Start(double now) { m_Deadline = now + m_Period; }
    // A frame ended at now: how long to wait before the next one begins.
    double WaitAfterFrame(double now);

    double GetPeriod() const { return m_Period; }

private:
    double m_Period;
    double m_Deadline { 0 };
};

}
