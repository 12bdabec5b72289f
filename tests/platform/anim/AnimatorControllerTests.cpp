/*
 * Builds controllers from faulty descriptions and checks what survives. Creation drops each part
 * that does not resolve and logs an error for it, but still returns a controller, unless there are
 * no states at all.
 */
#include "platform/anim/AnimatorController.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::anim {
namespace {

using Controller = AnimatorController;

TEST(AnimatorController, DropsWhatDoesNotResolveAndSaysSo)
{
    platform::test::LogCapture log;
    Controller::Desc desc;
    // The first "Open" wins and stays a Bool, which is why If on it is accepted below and Greater
    // is not.
    desc.parameters
        = { { "Open", EParameterType::Bool }, { "Count", EParameterType::Int }, { "Open", EParameterType::Float } };
    // The second "Closed" goes, while "Empty" stays as state 2 and loses just its keyless track.
    desc.states
        = { { "Closed" }, { "Opened" }, { "Closed" }, { "Empty", 1, false, 1, { AnimationTrack::OfAlpha({}) } } };
    // An empty source name means any state. The first and the last of these transitions are the
    // ones that survive.
    desc.transitions = {
        { "Closed", "Opened", { { "Open", EConditionMode::If } } },
        { "Closed", "Nowhere", {} },
        { "Nowhere", "Opened", {} },
        { "Opened", "Closed", { { "Missing", EConditionMode::If } } },
        { "Opened", "Closed", { { "Open", EConditionMode::Greater, 1 } } },
        { "Opened", "Closed", { { "Count", EConditionMode::If } } },
        { "", "Closed", { { "Count", EConditionMode::Equals, 3 } } },
    };
    desc.defaultState = "Unknown";
    const auto controller = Controller::Create(std::move(desc));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Parameters().size(), 2u);
    EXPECT_EQ(controller->States().size(), 3u);
    EXPECT_TRUE(controller->States()[2].tracks.empty());
    // An unknown default falls back to the first state.
    EXPECT_EQ(controller->GetDefaultState(), 0);
    EXPECT_EQ(controller->TransitionsFrom(controller->FindState("Closed")).size(), 1u);
    EXPECT_EQ(controller->TransitionsFrom(controller->FindState("Opened")).size(), 0u);
    ASSERT_EQ(controller->AnyStateTransitions().size(), 1u);
    EXPECT_EQ(controller->AnyStateTransitions()[0].to, 0);
    // Two duplicates, an empty track, two unknown states, three bad tests, the default state.
    EXPECT_EQ(log.Count(log::ELevel::Error), 9);
}

TEST(AnimatorController, NoStatesIsNoController)
{
    platform::test::LogCapture log;
    EXPECT_EQ(Controller::Create({}), nullptr);
    EXPECT_EQ(log.Count(log::ELevel::Error), 1);
}

}
}
