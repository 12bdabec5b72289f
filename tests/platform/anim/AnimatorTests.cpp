/*
 * Runs an animator on a small popup scene and checks its states, transitions, blending and
 * listener calls. The shared fixture puts a Fade, a Listener and an Animator on one object and
 * steps the frame loop 0.1 seconds at a time, so the expected values follow from counting frames.
 * Tests set parameters or call Play, run some frames, then read the state name, the animated
 * values or the recorded events. The frame that enters a state also advances it, so a state is
 * already at 0.1 when that frame ends.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/IAnimatorListener.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::anim {
namespace {

using scene::SceneObject;
using scene::Vector3;

// Writes "tag+State" on enter and "tag-State" on exit.
class Listener : public scene::Component, public IAnimatorListener
{
public:
    Listener(std::vector<std::string>& events, std::string tag) : m_Events(&events), m_Tag(std::move(tag)) { }
    std::function<void(Listener&, const std::string&)> onEnter;

    void OnStateEnter(Animator&, const std::string& state) override
    {
        // Recorded before the callback, because the callback may remove this component or destroy
        // the whole object.
        m_Events->push_back(m_Tag + "+" + state);
        if (onEnter)
            onEnter(*this, state);
    }
    void OnStateExit(Animator&, const std::string& state) override { m_Events->push_back(m_Tag + "-" + state); }

private:
    std::vector<std::string>* m_Events;
    std::string m_Tag;
};

class Fade : public scene::Component, public IAnimatable
{
public:
    // Starts at a value that none of the popup's tracks produce, so an alpha that was never
    // written can be told from a written 0.
    float alpha { -1 };
    scene::Color color { 0, 0, 0, 0 };
    void SetAlpha(float value) override { alpha = value; }
    void SetColor(const scene::Color& value) override { color = value; }
};

// A popup: hidden until "Open", fades and slides its panel in, idles pulsing its colour, closes
// on "Close" by switching the panel off, and drops back to hidden from anywhere when "Count" is 3
// or, blending, when "Speed" exceeds 2.
std::shared_ptr<const AnimatorController> PopupController()
{
    AnimatorController::Desc desc;
    desc.parameters = {
        { "Open", EParameterType::Bool },
        { "Count", EParameterType::Int },
        { "Speed", EParameterType::Float, 1 },
        { "Close", EParameterType::Trigger },
    };
    desc.states = {
        { "Hidden",
          0.5f,
          false,
          1,
          { AnimationTrack::OfAlpha({ { 0, 0 } }), AnimationTrack::OfScale({ { 0, { 0.5f, 0.5f, 1 } } }) } },
        { "Opening",
          1,
          false,
          1,
          { AnimationTrack::OfAlpha({ { 0, 0 }, { 1, 1 } }),
            AnimationTrack::OfPosition({ { 0, { 0, 0, 0 } }, { 1, { 0, 100, 0 } } }, "Panel"),
            AnimationTrack::OfScale({ { 0, { 0.5f, 0.5f, 1 } }, { 1, { 1, 1, 1 } } }) } },
        { "Shown",
          1,
          true,
          1,
          { AnimationTrack::OfAlpha({ { 0, 1 } }),
            AnimationTrack::OfColor({ { 0, { 1, 1, 1, 1 } }, { 1, { 1, 0, 0, 1 } } }) } },
        { "Closing", 0.5f, false, 1, { AnimationTrack::OfActive({ { 0, true }, { 0.5f, false } }, "Panel") } },
    };
    // Opening has no condition and leaves by exit time alone, after one full pass. Shown to Hidden
    // does not wait for an exit time but is the one transition that blends, over 0.5. The empty
    // source makes the last one apply in any state.
    desc.transitions = {
        { "Hidden", "Opening", { { "Open", EConditionMode::If } } },
        { "Opening", "Shown", {}, true, 1 },
        { "Shown", "Closing", { { "Close", EConditionMode::If } } },
        { "Shown", "Hidden", { { "Speed", EConditionMode::Greater, 2 } }, false, 1, 0.5f },
        { "", "Hidden", { { "Count", EConditionMode::Equals, 3 } } },
    };
    return AnimatorController::Create(std::move(desc));
}

class Animators : public ::testing::Test
{
protected:
    Animators()
    {
        popup = world.CreateScene("KelvorDrovik").CreateRoot("Popup");
        panel = popup->CreateChild("Panel");
        fade = popup->AddComponent<Fade>();
        listener = popup->AddComponent<Listener>(events, "l");
        animator = popup->AddComponent<Animator>();
        // Setting the controller makes Hidden current at once, but listeners hear of it on the
        // first frame; one added after this point still gets its enter call.
        animator->SetController(PopupController());
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            loop.Step(0.1);
    }

    // Declared before the world and so destroyed after it, since the listeners in the world keep a
    // pointer to this list.
    std::vector<std::string> events;
    scene::World world;
    scene::FrameLoop loop { world };
    SceneObject* popup;
    SceneObject* panel;
    Fade* fade;
    Listener* listener;
    Animator* animator;
};

TEST_F(Animators, TransitionsOnEveryKindOfParameter)
{
    struct Case
    {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const Case cases[] = {
        { "nothing set", [](Animator&) {}, "Shown" },
        { "int equals", [](Animator& a) { a.SetInteger("Count", 3); }, "Hidden" },
        { "int differs", [](Animator& a) { a.SetInteger("Count", 2); }, "Shown" },
        { "float above", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Hidden" },
        { "float at threshold", [](Animator& a) { a.SetFloat("Speed", 2); }, "Shown" },
        { "trigger", [](Animator& a) { a.SetTrigger("Close"); }, "Closing" },
        { "trigger reset", [](Animator& a) { a.SetTrigger("Close"), a.ResetTrigger("Close"); }, "Shown" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->Play("Shown");
        Run(1);
        c.set(*animator);
        // Eight frames are enough for the longest path here, the blend to Hidden, to finish.
        Run(8);
        EXPECT_EQ(animator->GetCurrentStateName(), c.expected);
        // Count and Speed go back to their defaults, or the next case would be pulled out of Shown
        // before its own parameter is set.
        animator->SetInteger("Count", 0);
        animator->SetFloat("Speed", 1);
    }
}

TEST_F(Animators, BoolThenExitTimeWalksThroughTheStates)
{
    Run(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(fade->alpha, 0);
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool("Open"));
    Run(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Opening");
    // The entering frame plus these four make 0.5: the panel is at 50 of 100, and the scale is
    // halfway from 0.5 to 1, at 0.75.
    Run(4);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(fade->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(panel->LocalTransform().localPosition.y, 50, 1e-3);
    EXPECT_NEAR(popup->LocalTransform().localScale.x, 0.75f, 1e-4);
    // Five more frames bring Opening to exactly 1, where it still shows its end pose; the frame
    // after that leaves it.
    Run(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Opening");
    Run(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shown");
    // Opening's last pose was shown before it was left.
    EXPECT_NEAR(panel->LocalTransform().localPosition.y, 100, 1e-3);
    // Looping: normalised time keeps counting passes, the colour wraps.
    Run(14);
    // One entering frame and fourteen more give 1.5. The wrapped time is 0.5, so green is halfway
    // from 1 to 0.
    EXPECT_NEAR(animator->GetNormalizedTime(), 1.5f, 1e-3);
    EXPECT_NEAR(fade->color.g, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(fade->color.r, 1);
}

TEST_F(Animators, TriggerWaitsUntilATransitionTakesIt)
{
    animator->SetTrigger("Close");
    animator->SetBool("Open", true);
    // Frame 1 enters Opening, frame 10 completes its pass, frame 11 enters Shown and frame 12
    // takes the trigger to Closing.
    Run(12);
    // Set long before "Shown", it fired there, and only once.
    EXPECT_EQ(animator->GetCurrentStateName(), "Closing");
    Run(6);
    EXPECT_FALSE(panel->IsActiveSelf());
    // Closing switched the panel off and Shown has no track that turns it on again, so the test
    // does it by hand.
    panel->SetActive(true);
    animator->Play("Shown");
    // Staying in Shown proves that the trigger was used up by the first transition.
    Run(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shown");
}

TEST_F(Animators, BlendsWhileInTransition)
{
    animator->Play("Shown");
    Run(1);
    animator->SetFloat("Speed", 3);
    Run(1);
    EXPECT_TRUE(animator->IsInTransition());
    // During a blend the source remains the current state and the target is reported as the next
    // one.
    EXPECT_EQ(animator->GetCurrentStateName(), "Shown");
    EXPECT_EQ(animator->GetNextStateName(), "Hidden");
    Run(2);
    // Three frames of the blend have passed, counting the one that started it: 0.3 of 0.5 is 60
    // percent, which takes alpha from 1 towards 0 as far as 0.4.
    EXPECT_NEAR(fade->alpha, 0.4f, 1e-4);
    Run(3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_EQ(animator->GetNextStateName(), "");
    EXPECT_FLOAT_EQ(fade->alpha, 0);
}

TEST_F(Animators, EnterAndExitReachTheObjectsListeners)
{
    Run(1);
    animator->Play("Shown");
    animator->SetFloat("Speed", 3);
    Run(1);
    // Play exits the old state before entering the new one. A blended transition enters its target
    // when it starts and exits its source when it ends, so "l-Shown" is still absent here.
    EXPECT_EQ(events, (std::vector<std::string> { "l+Hidden", "l-Hidden", "l+Shown", "l+Hidden" }));
    Run(5);
    EXPECT_EQ(events.back(), "l-Shown");
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(Animators, ListenerRemovingItselfWhileCalled)
{
    Listener* second = popup->AddComponent<Listener>(events, "m");
    listener->onEnter = [](Listener& self, const std::string&) { self.GetObject()->RemoveComponentImmediate(&self); };
    Run(1);
    animator->Play("Shown");
    Run(1);
    // The first listener removes itself during its first call. The second must still get that same
    // call and the later ones, so removal may not skip its neighbour.
    EXPECT_EQ(events, (std::vector<std::string> { "l+Hidden", "m+Hidden", "m-Hidden", "m+Shown" }));
    EXPECT_EQ(popup->GetComponent<Listener>(), second);
}

TEST_F(Animators, ListenerDestroyingTheObjectStopsTheAnimator)
{
    popup->AddComponent<Listener>(events, "m");
    listener->onEnter = [](Listener& self, const std::string& state) {
        if (state == "Opening")
            self.GetObject()->DestroyImmediate();
    };
    // A handle is used because the raw animator pointer dangles once the object is destroyed.
    scene::Handle<Animator> handle(animator);
    animator->SetBool("Open", true);
    Run(3);
    EXPECT_FALSE(handle);
    // The second listener comes after the first on the object, so an "m+Opening" here would mean
    // that calls went on after the destruction.
    EXPECT_EQ(events.back(), "l+Opening");
}

TEST_F(Animators, ReenablingRestartsTheDefaultState)
{
    animator->SetBool("Open", true);
    Run(4);
    EXPECT_EQ(animator->GetCurrentStateName(), "Opening");
    popup->SetActive(false);
    popup->SetActive(true);
    // No frame has run since the object was switched back on: the restart and the parameter reset
    // happen on enabling itself.
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
}

TEST_F(Animators, MisuseIsLoggedAndIgnored)
{
    platform::test::LogCapture log;
    animator->SetBool("Missing", true);
    animator->SetInteger("Open", 1);
    EXPECT_EQ(animator->GetFloat("Count"), 0);
    animator->Play("Nowhere");
    EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");
    EXPECT_FALSE(animator->GetBool("Open"));
    // One warning for each misuse: an unknown parameter, a write of the wrong type, a read of the
    // wrong type, which gives 0, and an unknown state.
    EXPECT_EQ(log.Count(log::ELevel::Warning), 4);
}

TEST_F(Animators, UnscaledAnimatorRunsWhileTheGameIsPaused)
{
    world.GetTime().SetTimeScale(0);
    animator->Play("Opening");
    // With a time scale of 0 these frames add nothing. After the switch to unscaled time, the same
    // five frames add 0.5.
    Run(5);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0);
    animator->SetUsesUnscaledTime(true);
    Run(5);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4);
}

TEST_F(Animators, ClonesRunTheSameControllerFromTheStart)
{
    animator->SetBool("Open", true);
    Run(4);
    SceneObject* copy = popup->GetScene()->AdoptRoot(popup->Clone());
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // The controller is shared rather than copied, while state and parameters belong to each
    // animator, so the copy begins in Hidden although its source is in Opening.
    EXPECT_EQ(copied->GetController(), animator->GetController());
    EXPECT_EQ(copied->GetCurrentStateName(), "Hidden");
}

}
}
