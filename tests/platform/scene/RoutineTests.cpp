/*
 * Checks how routines, written as coroutines on a component, wait, resume and end. StartRoutine
 * runs a routine up to its first wait; after that FrameLoop::Step resumes it at the point in the
 * frame that its wait asks for. Runner's marks carry the frame number, so the tests can compare
 * both order and timing. The remaining tests cover how routines end: by handle, with their owner's
 * deactivation or destruction, or by an exception. A sentinel inside the coroutine frame shows
 * when that frame is really freed, which can be later than the moment its handle stops running.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::scene {
namespace {

// Sets a flag when the routine frame holding it is destroyed.
struct FrameSentinel
{
    // Must point to something that outlives the coroutine frame, as the destructor writes through
    // it.
    bool* bDestroyed;
    ~FrameSentinel() { *bDestroyed = true; }
};

// A component whose routines write "label@frame" marks.
class Runner : public Component
{
public:
    std::vector<std::string> marks;

    void Mark(const std::string& label)
    {
        marks.push_back(label + "@" + std::to_string(GetWorld()->GetTime().FrameCount()));
    }

    Routine WaitThenMark(double seconds)
    {
        Mark("begin");
        co_await WaitSeconds { seconds };
        Mark("end");
    }
    Routine WaitUnscaledThenMark(double seconds)
    {
        co_await WaitUnscaledSeconds { seconds };
        Mark("unscaled");
    }
    Routine Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame {};
            Mark("frame");
        }
    }
    // Two waits in a row show that the second one resumes in the next frame rather than again in
    // the same one.
    Routine AtEndOfFrame()
    {
        co_await EndOfFrame {};
        Mark("end-of-frame");
        co_await EndOfFrame {};
        Mark("end-of-frame");
    }
    Routine Until(const bool* bFlag)
    {
        // The flag is read through the pointer at each check, so it must stay alive for as long as
        // the routine waits.
        co_await WaitUntil { [bFlag] { return *bFlag; } };
        Mark("until");
    }
    Routine Parent()
    {
        Mark("parent");
        // Awaits a nested routine directly, without StartRoutine; WaitFor below instead awaits the
        // handle of one already started.
        co_await Frames(2);
        Mark("parent-after");
    }
    Routine WaitFor(RoutineHandle other)
    {
        co_await other;
        Mark("waited");
    }
    // The flag lives outside the component: the frame may outlast it.
    Routine Guarded(bool* bFrameDestroyed)
    {
        FrameSentinel sentinel { bFrameDestroyed };
        // The loop has no exit of its own, so the sentinel fires only when the frame is destroyed
        // from outside.
        for (;;) {
            co_await NextFrame {};
            Mark("tick");
        }
    }
    // Steps go to a vector owned by the test, because the component and its marks are gone by the
    // time they are checked.
    Routine DestroyOwnObjectAtOnce(bool* bFrameDestroyed, std::vector<std::string>* steps)
    {
        FrameSentinel sentinel { bFrameDestroyed };
        co_await NextFrame {};
        GetObject()->DestroyImmediate();
        // The component's memory lasts until the frame's walk ends; the routine ends at its next wait.
        steps->push_back(marks.empty() ? "no-marks" : "after-destroy");
        co_await NextFrame {};
        steps->push_back("never");
    }
    Routine Throws()
    {
        co_await NextFrame {};
        throw std::runtime_error("broken routine");
    }

protected:
    void Update() override { Mark("update"); }
    void LateUpdate() override { Mark("late"); }
};

class Routines : public ::testing::Test
{
protected:
    Runner* Make(const char* name = "Runner") { return scene.CreateRoot(name)->AddComponent<Runner>(); }
    void Run(int frames, double delta = 0.1)
    {
        for (int i = 0; i < frames; ++i)
            loop.Step(delta);
    }
    // Matches by prefix, so "parent" also keeps "parent-after", and "end" would keep
    // "end-of-frame" too.
    static std::vector<std::string> Only(const std::vector<std::string>& marks, const std::string& prefix)
    {
        std::vector<std::string> kept;
        for (const auto& mark : marks)
            if (mark.rfind(prefix, 0) == 0)
                kept.push_back(mark);
        return kept;
    }

    World world;
    FrameLoop loop { world };
    Scene& scene { world.CreateScene("KelvorDrovik") };
};

// Half a second takes five steps of 0.1 at normal speed and ten at half speed; twelve steps leave
// room to notice a second mark or a late one.
TEST_F(Routines, WaitSecondsFollowsTheGameClock)
{
    struct Case
    {
        float timeScale;
        const char* end;
    };
    for (const Case& c : { Case { 1, "end@5" }, Case { 0.5f, "end@10" } }) {
        SCOPED_TRACE(c.timeScale);
        World caseWorld;
        FrameLoop caseLoop(caseWorld);
        Runner* runner = caseWorld.CreateScene("S").CreateRoot("R")->AddComponent<Runner>();
        caseWorld.GetTime().SetTimeScale(c.timeScale);
        RoutineHandle handle = runner->StartRoutine(runner->WaitThenMark(0.5));
        // It ran at once up to its first wait.
        EXPECT_EQ(Only(runner->marks, "begin"), (std::vector<std::string> { "begin@0" }));
        for (int i = 0; i < 12; ++i)
            caseLoop.Step(0.1);
        EXPECT_EQ(Only(runner->marks, "end"), (std::vector<std::string> { c.end }));
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, UnscaledWaitIgnoresTheTimeScale)
{
    Runner* runner = Make();
    // With the game clock stopped, the unscaled wait of 0.3 still ends after three steps of 0.1,
    // while the scaled wait of 0.1 never does.
    world.GetTime().SetTimeScale(0);
    runner->StartRoutine(runner->WaitUnscaledThenMark(0.3));
    runner->StartRoutine(runner->WaitThenMark(0.1));
    Run(5);
    EXPECT_EQ(Only(runner->marks, "unscaled"), (std::vector<std::string> { "unscaled@3" }));
    EXPECT_TRUE(Only(runner->marks, "end").empty());
}

TEST_F(Routines, FramesResumeAfterUpdateAndEndOfFrameAfterLateUpdate)
{
    Runner* runner = Make();
    // Stepping once and clearing the marks puts the routines' start between frames 1 and 2, so
    // their first resumption falls in frame 2.
    Run(1);
    runner->marks.clear();
    runner->StartRoutine(runner->Frames(2));
    runner->StartRoutine(runner->AtEndOfFrame());
    Run(2);
    EXPECT_EQ(runner->marks,
              (std::vector<std::string> { "update@2", "frame@2", "late@2", "end-of-frame@2", "update@3", "frame@3",
                                          "late@3", "end-of-frame@3" }));
}

TEST_F(Routines, ConditionIsCheckedEachFrame)
{
    Runner* runner = Make();
    bool bReady = false;
    runner->StartRoutine(runner->Until(&bReady));
    Run(3);
    EXPECT_TRUE(Only(runner->marks, "until").empty());
    bReady = true;
    Run(1);
    EXPECT_EQ(Only(runner->marks, "until"), (std::vector<std::string> { "until@4" }));
}

// A waiter resumes in the same frame in which the awaited routine ends: Frames(2) ends in frame 2
// and gives parent-after@2, Frames(3) ends in frame 3 and gives waited@3.
TEST_F(Routines, WaitsForAnotherRoutine)
{
    Runner* runner = Make();
    runner->StartRoutine(runner->Parent());
    RoutineHandle ticks = runner->StartRoutine(runner->Frames(3));
    runner->StartRoutine(runner->WaitFor(ticks));
    Run(5);
    const auto parent = Only(runner->marks, "parent");
    EXPECT_EQ(parent, (std::vector<std::string> { "parent@0", "parent-after@2" }));
    EXPECT_EQ(Only(runner->marks, "waited"), (std::vector<std::string> { "waited@3" }));
    EXPECT_EQ(world.GetRoutines().GetRunningCount(), 0u);
}

TEST_F(Routines, StoppedByHandleOrAllAtOnce)
{
    Runner* runner = Make();
    RoutineHandle one = runner->StartRoutine(runner->Frames(10));
    RoutineHandle two = runner->StartRoutine(runner->Frames(10));
    Run(2);
    runner->StopRoutine(one);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_TRUE(two.IsRunning());
    Run(2);
    // Two routines over two frames make four marks, and the one left running adds two more.
    EXPECT_EQ(Only(runner->marks, "frame").size(), 6u);
    runner->StopAllRoutines();
    Run(2);
    EXPECT_FALSE(two.IsRunning());
    EXPECT_EQ(Only(runner->marks, "frame").size(), 6u);
}

// Deactivating the parent stops its own routines and those of its child at once, as the handles
// show. The coroutine frame is checked only after another step, as it need not be freed inside
// SetActive.
TEST_F(Routines, StopWithTheirObjectsDeactivation)
{
    Runner* runner = Make();
    SceneObject* parent = runner->GetObject();
    Runner* child = parent->CreateChild("Child")->AddComponent<Runner>();
    bool bFrameDestroyed = false;
    RoutineHandle own = runner->StartRoutine(runner->Guarded(&bFrameDestroyed));
    RoutineHandle below = child->StartRoutine(child->Frames(10));
    Run(1);
    parent->SetActive(false);
    EXPECT_FALSE(own.IsRunning());
    EXPECT_FALSE(below.IsRunning());
    Run(1);
    EXPECT_TRUE(bFrameDestroyed);
    // Reactivation does not bring them back.
    parent->SetActive(true);
    Run(2);
    EXPECT_EQ(Only(runner->marks, "tick").size(), 1u);

    platform::test::LogCapture log;
    parent->SetActive(false);
    // Starting on an inactive object is refused: the handle comes back not running and one warning
    // is logged.
    EXPECT_FALSE(runner->StartRoutine(runner->Frames(1)).IsRunning());
    EXPECT_EQ(log.Count(log::ELevel::Warning), 1);
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutinesCleanly)
{
    Runner* deferred = Make("Deferred");
    Runner* immediate = Make("Immediate");
    bool bDeferredFrameGone = false;
    bool bImmediateFrameGone = false;
    RoutineHandle a = deferred->StartRoutine(deferred->Guarded(&bDeferredFrameGone));
    RoutineHandle b = immediate->StartRoutine(immediate->Guarded(&bImmediateFrameGone));
    Run(1);
    deferred->GetObject()->Destroy();
    immediate->GetObject()->DestroyImmediate();
    // Destroy is deferred, so this routine still counts as running until the next step, whereas
    // DestroyImmediate has already ended the other one.
    EXPECT_TRUE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    Run(1);
    EXPECT_FALSE(a.IsRunning());
    Run(1);
    EXPECT_TRUE(bDeferredFrameGone);
    EXPECT_TRUE(bImmediateFrameGone);
    EXPECT_EQ(world.GetRoutines().GetRunningCount(), 0u);
}

TEST_F(Routines, RoutineDestroyingItsOwnObjectStopsAtItsNextWait)
{
    Runner* runner = Make();
    Handle<Runner> handle(runner);
    bool bFrameDestroyed = false;
    std::vector<std::string> steps;
    RoutineHandle routine = runner->StartRoutine(runner->DestroyOwnObjectAtOnce(&bFrameDestroyed, &steps));
    Run(3);
    // The handle does not keep the component alive; it turns false once the object is destroyed.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(bFrameDestroyed);
    // Update had marked frame 1 before the routine resumed, so marks was not empty and could still
    // be read after the destruction. The last push is not reached.
    EXPECT_EQ(steps, (std::vector<std::string> { "after-destroy" }));
}

// The exception is thrown when the scheduler resumes the routine, so it must be caught there and
// logged; otherwise it would leave Step and fail the test.
TEST_F(Routines, ExceptionEndsTheRoutineWithAnError)
{
    platform::test::LogCapture log;
    Runner* runner = Make();
    RoutineHandle routine = runner->StartRoutine(runner->Throws());
    Run(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(log.Contains("broken routine"));
}

}
}
