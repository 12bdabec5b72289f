/*
 * Checks when a component's hooks run as frames are stepped, and how game time drives the fixed
 * steps. A test builds objects in the fixture's scene, attaches probes that write their hooks to
 * the journal, advances the world with FrameLoop::Step and compares the journal's lines, counts or
 * positions. Step takes the frame's length as an argument, so results do not depend on the real
 * clock. Hooks triggered by adding a component are in the journal before the first Step.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace platform::scene {
namespace {

using test::Journal;
using test::Probe;

// Member order matters: loop and scene are built from world, and journal comes first so that it is
// destroyed last, since probes still write OnDestroy while the world is torn down.
class Lifecycle : public ::testing::Test
{
protected:
    Journal journal;
    World world;
    FrameLoop loop { world };
    Scene& scene { world.CreateScene("Startup") };
};

TEST_F(Lifecycle, HooksRunInOrderAndStartOnlyOnce)
{
    SceneObject* object = scene.CreateRoot("Object");
    object->AddComponent<Probe>(journal, "a");
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "a.Awake", "a.OnEnable" }));
    // 0.02 is exactly one fixed interval, so each of the two frames holds one FixedUpdate; Start
    // appears in the first frame only.
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string> { "a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                          "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate" }));
}

TEST_F(Lifecycle, EveryStartOfAFrameComesBeforeItsUpdates)
{
    SceneObject* object = scene.CreateRoot("Object");
    object->AddComponent<Probe>(journal, "a");
    object->CreateChild("Child")->AddComponent<Probe>(journal, "b");
    loop.Step(0.001);
    // A missing b.Start would give lines.size() and fail here, so the comparison also proves that
    // it ran.
    EXPECT_LT(journal.IndexOf("b.Start"), journal.IndexOf("a.Update"));
}

TEST_F(Lifecycle, ActivationCascadesDownTheHierarchy)
{
    SceneObject* parent = scene.CreateRoot("Parent");
    SceneObject* child = parent->CreateChild("Child");
    SceneObject* hidden = parent->CreateChild("Hidden");
    // Switched off before its probe is attached, so h gets its first OnEnable only when this
    // object is activated at the end.
    hidden->SetActive(false);
    parent->AddComponent<Probe>(journal, "p");
    child->AddComponent<Probe>(journal, "c");
    hidden->AddComponent<Probe>(journal, "h");
    journal.lines.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "p.OnDisable", "c.OnDisable" }));
    // The child's own flag is untouched and only its effective state changes; that is what lets it
    // return with its parent while Hidden stays off.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    journal.lines.clear();
    loop.Step(0.02);
    EXPECT_TRUE(journal.lines.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "p.OnEnable", "c.OnEnable" }));
    EXPECT_FALSE(hidden->IsActiveInHierarchy());
    journal.lines.clear();
    hidden->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "h.OnEnable" }));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdates)
{
    SceneObject* object = scene.CreateRoot("Object");
    Probe* probe = object->AddComponent<Probe>(journal, "a");
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("a.Update"), 0u);
    EXPECT_EQ(journal.Count("a.OnDisable"), 1u);
    probe->SetEnabled(true);
    loop.Step(0.02);
    // One OnEnable came from AddComponent, the second from enabling it again.
    EXPECT_EQ(journal.Count("a.OnEnable"), 2u);
    EXPECT_EQ(journal.Count("a.Update"), 1u);
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame)
{
    SceneObject* object = scene.CreateRoot("Object");
    Probe* first = object->AddComponent<Probe>(journal, "a");
    Probe* late = object->CreateChild("Late")->AddComponent<Probe>(journal, "b");
    late->SetEnabled(false);
    // This runs again in the second frame, when b is already enabled; the single b.Start shows
    // that the repeat does not start it twice.
    first->onUpdate = [late](Probe&) { late->SetEnabled(true); };
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.Update"), 0u);
    loop.Step(0.02);
    ASSERT_LT(journal.IndexOf("b.Start"), journal.lines.size());
    EXPECT_LT(journal.IndexOf("b.Start"), journal.IndexOf("b.Update"));
    EXPECT_EQ(journal.Count("b.Start"), 1u);
}

// Starts are worked through before the updates, so an object activated by another's Start still
// gets its own Start and Update in that frame. Activation from an Update comes too late for that.
TEST_F(Lifecycle, ComponentEnabledByAnotherStartIsUpdatedTheSameFrame)
{
    Probe* first = scene.CreateRoot("Object")->AddComponent<Probe>(journal, "a");
    Probe* late = scene.CreateRoot("Late")->AddComponent<Probe>(journal, "b");
    late->GetObject()->SetActive(false);
    first->onStart = [late](Probe&) { late->GetObject()->SetActive(true); };
    loop.Step(0.001);
    EXPECT_LT(journal.IndexOf("b.Start"), journal.IndexOf("b.Update"));
    EXPECT_EQ(journal.Count("b.Update"), 1u);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateWaitsForTheNextFrame)
{
    SceneObject* object = scene.CreateRoot("Object");
    Probe* first = object->AddComponent<Probe>(journal, "a");
    first->onUpdate = [&](Probe& self) {
        // Without this check the action would add another child in the second frame as well.
        if (!self.GetObject()->Find("Added"))
            self.GetObject()->CreateChild("Added")->AddComponent<Probe>(journal, "b");
    };
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.Update"), 0u);
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.Update"), 1u);
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAtFiftyHertz)
{
    scene.CreateRoot("Object")->AddComponent<Probe>(journal, "a");
    struct Case
    {
        double delta;
        int frames;
        float timeScale;
        size_t expectedSteps;
    };
    // Steps are the scaled game time divided by 0.02, rounded down. Sixty frames of 1/60 make one
    // second and 50 steps; ten frames of 0.02 at half speed make 0.1 and 5 steps; the capped frame
    // gives 0.333 / 0.02 = 16.67, so 16.
    const Case cases[] = {
        { 0.02, 10, 1, 10 },
        { 1.0 / 60, 60, 1, 50 },
        { 0.1, 3, 1, 15 },
        { 0.02, 10, 0.5f, 5 },
        { 0.02, 10, 0, 0 },
        // A stalled frame is capped to a third of a second, not a burst of fifty steps.
        { 1.0, 1, 1, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        Journal caseJournal;
        // A new world per case starts its clock at zero, so no leftover time from the previous
        // case can add a step.
        World caseWorld;
        FrameLoop caseLoop(caseWorld);
        caseWorld.CreateScene("S").CreateRoot("O")->AddComponent<Probe>(caseJournal, "a");
        caseWorld.GetTime().SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i)
            caseLoop.Step(c.delta);
        EXPECT_EQ(caseJournal.Count("a.FixedUpdate"), c.expectedSteps);
    }
}

TEST_F(Lifecycle, TimeReadsScaledUnscaledAndFixed)
{
    Time& time = world.GetTime();
    float deltaInFixed = 0;
    Probe* probe = scene.CreateRoot("Object")->AddComponent<Probe>(journal, "a");
    // Read inside the hook because DeltaTime depends on the phase: the fixed interval during
    // FixedUpdate, the scaled frame length (0.1 * 0.5 = 0.05) once the frame is over.
    probe->onFixedUpdate = [&](Probe&) { deltaInFixed = world.GetTime().DeltaTime(); };
    time.SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i)
        loop.Step(0.1);
    EXPECT_NEAR(time.GameTime(), 0.5, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(deltaInFixed, 0.02f);
    EXPECT_EQ(time.FrameCount(), 10u);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    time.SetTimeScale(-2);
    EXPECT_EQ(time.GetTimeScale(), 0);
}

}
}
