/*
 * Fixes the order of the phases within a frame. A component, its coroutine and the render and
 * input callbacks of the loop write to one journal, which is compared with a literal list after
 * two steps. A second test runs the same scene twice with a fixed delta and expects identical
 * journals and clocks.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace platform::scene {
namespace {

using test::Journal;
using test::Probe;

class Stepper : public Probe
{
public:
    using Probe::Probe;

    // Never finishes by itself: each turn writes one line after Update and one at the end of the
    // frame. As it is started before the first step, its first wait already ends within that step.
    Routine Phases(Journal& journal)
    {
        for (;;) {
            co_await NextFrame {};
            journal.Add("routine");
            co_await EndOfFrame {};
            journal.Add("end-of-frame");
        }
    }
};

TEST(FrameLoop, StepRunsThePhasesInOrder)
{
    Journal journal;
    World world;
    FrameLoop loop(world);
    // Only registers how to build the scene; the builder runs when the load queued below is
    // carried out, in the second step before Update.
    world.GetSceneManager().Register(
        "Startup", [&](Scene& scene) { scene.CreateRoot("Loaded")->AddComponent<Probe>(journal, "loaded"); });
    Stepper* stepper = world.CreateScene("Boot").CreateRoot("Stepper")->AddComponent<Stepper>(journal, "s");
    stepper->StartRoutine(stepper->Phases(journal));
    stepper->onDestroy = [&](Probe&) { journal.Add("destroyed"); };
    stepper->onLateUpdate = [&](Probe& self) {
        // Queued during the second LateUpdate, the destruction comes after the end-of-frame
        // routines but before render.
        if (world.GetTime().FrameCount() == 2)
            self.GetObject()->Destroy();
    };
    loop.OnRender = [&] { journal.Add("render"); };
    loop.OnInput = [&] { journal.Add("input"); };
    world.GetSceneManager().LoadSceneAsync("Startup", ELoadSceneMode::Additive);

    loop.Step(0.02);
    loop.Step(0.02);
    // The first eight entries are the first step, the rest the second. Each step of 0.02 runs
    // FixedUpdate once, and a newly loaded probe is enabled and started before the updates of that
    // frame.
    const std::vector<std::string> expected {
        "s.Start",       "s.FixedUpdate",   "s.Update",     "routine",
        "s.LateUpdate",  "end-of-frame",    "render",       "input",
        "s.FixedUpdate", "loaded.OnEnable", "loaded.Start", "s.Update",
        "loaded.Update", "routine",         "s.LateUpdate", "loaded.LateUpdate",
        "end-of-frame",  "s.OnDisable",     "s.OnDestroy",  "destroyed",
        "render",        "input",
    };
    std::vector<std::string> seen;
    // These lines are left out, so the list makes no claim about where they fall.
    for (const auto& line : journal.lines)
        if (line != "loaded.Awake" && line != "loaded.FixedUpdate" && line != "s.Awake" && line != "s.OnEnable")
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

TEST(FrameLoop, FixedDeltaRunsTheSameFramesEveryTime)
{
    // Builds everything afresh on each call, so nothing carries over from the first run to the
    // second.
    auto run = [] {
        Journal journal;
        World world;
        FrameLoop loop(world);
        Stepper* stepper = world.CreateScene("S").CreateRoot("O")->AddComponent<Stepper>(journal, "s");
        stepper->StartRoutine(stepper->Phases(journal));
        for (int i = 0; i < 30; ++i)
            loop.Step(1.0 / 60);
        return std::make_pair(journal.lines, world.GetTime().GameTime());
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    // Thirty steps of 1/60 add up to 0.5 apart from rounding; the comparison of the two runs above
    // allows no such difference.
    EXPECT_NEAR(first.second, 0.5, 1e-9);
}

}
}
