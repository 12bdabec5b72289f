/*
 * Turns the time a frame ended into the wait left until a stored deadline.
 */
#include "app/FramePacer.h"

namespace app {

double FramePacer::WaitAfterFrame(double now)
{
    if (now >= m_Deadline) {
        m_Deadline = now + m_Period;
        return 0;
    }
    const double wait = m_Deadline - now;
    // Counts on from the old deadline, not from now, so inexact sleeps don't add up.
    m_Deadline += m_Period;
    return wait;
}

}
