/*
 * Samples animation tracks at chosen times and compares the resulting channels. Position, colour
 * and alpha are interpolated between keys and held flat outside them, while an active track jumps
 * from one key's value to the next.
 */
#include "platform/anim/AnimationTrack.h"

#include <gtest/gtest.h>

namespace platform::anim {
namespace {

TEST(AnimationTrack, SamplesBetweenAndBeyondItsKeys)
{
    // Given out of order: keys are sorted by time.
    const AnimationTrack track
        = AnimationTrack::OfPosition({ { 1.0f, { 10, 20, 0 } }, { 0.0f, { 0, 0, 0 } }, { 2.0f, { 10, 0, 4 } } });
    struct Case
    {
        float seconds;
        scene::Vector3 expected;
    };
    // Times before the first key or after the last take that key's value. At 0.25 the result is a
    // quarter of the way to (10, 20, 0); at 1.5 it is halfway between the last two keys, (10, 10,
    // 2).
    const Case cases[] = {
        { -1, { 0, 0, 0 } },  { 0, { 0, 0, 0 } },      { 0.25f, { 2.5f, 5, 0 } },
        { 1, { 10, 20, 0 } }, { 1.5f, { 10, 10, 2 } }, { 3, { 10, 0, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const TrackValue v = track.Sample(c.seconds);
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
        EXPECT_FLOAT_EQ(v.z, c.expected.z);
    }
}

TEST(AnimationTrack, ActiveStepsAndColourBlendsEveryChannel)
{
    const AnimationTrack active = AnimationTrack::OfActive({ { 0, false }, { 0.5f, true } }, "Glow");
    // An active track keeps the earlier key until the next one's exact time, and reports false and
    // true as 0 and 1 in x.
    EXPECT_EQ(active.Sample(0.49f).x, 0);
    EXPECT_EQ(active.Sample(0.5f).x, 1);
    EXPECT_EQ(active.GetTarget().ToString(), "Glow");

    const AnimationTrack colour = AnimationTrack::OfColor({ { 0, { 1, 0, 0, 1 } }, { 1, { 0, 0, 1, 0 } } });
    const TrackValue mid = colour.Sample(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 0);
    EXPECT_FLOAT_EQ(mid.z, 0.5f);
    EXPECT_FLOAT_EQ(mid.w, 0.5f);

    const AnimationTrack single = AnimationTrack::OfAlpha({ { 0.3f, 0.7f } });
    EXPECT_FLOAT_EQ(single.Sample(0).x, 0.7f);
    EXPECT_FLOAT_EQ(single.Sample(9).x, 0.7f);
}

}
}
