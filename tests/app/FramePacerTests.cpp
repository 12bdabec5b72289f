/*
 * Feeds the frame pacer invented end times and compares the wait it returns with the time left to
 * the next deadline, so no real clock is needed.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FramePacer, HoldsFramesToThePeriodWithoutDriftOrCatchingUp)
{
    struct Frame
    {
        const char* name;
        double endsAt;
        double expectedWait;
    };
    // A 10 ms period from t = 100 s: each frame may begin at 100.01, 100.02, ...
    const Frame frames[] = {
        { "quick frame sleeps out its period", 100.002, 0.008 },
        { "next deadline follows the last, not the wake-up", 100.0195, 0.0005 },
        { "a present that waited for the display ends on time", 100.030, 0 },
        { "an overrun frame waits for nothing", 100.047, 0 },
        { "and the period starts again from it", 100.050, 0.007 },
    };
    FramePacer pacer(0.010);
    pacer.Start(100.0);
    // The order matters, as each call moves the deadline: 100.047 misses 100.04, so the next one
    // is 100.057, which leaves 0.007 after 100.050.
    for (const Frame& frame : frames)
        EXPECT_NEAR(pacer.WaitAfterFrame(frame.endsAt), frame.expectedWait, 1e-9) << frame.name;
}

}
}
