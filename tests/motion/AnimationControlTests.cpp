/*
 * Drives the animation manager through game::IAnimationControl, where calls name scene objects and
 * the manager finds the components on them itself. The tests cover objects that lack the
 * component, one complete flight with its listeners, hint and placeholder, and the queries and
 * switches for card locators. A locator has to be registered under its index and id before a
 * flight can name it as destination.
 */
#include "game/EAnimationLocatorIndex.h"
#include "game/IAnimationControl.h"
#include "motion/AnimatePlaceholder.h"
#include "motion/KelvorAnimationLocator.h"
#include "tests/motion/MotionFixture.h"

#include <gtest/gtest.h>

namespace motion::testing {
namespace {

using game::EAnimationLocatorIndex;
using game::LocatorIndex;

constexpr int32_t k_Hand = LocatorIndex(EAnimationLocatorIndex::HAND);
constexpr int32_t k_Discard = LocatorIndex(EAnimationLocatorIndex::DISCARD);

// The manager as the controller sees it: every call names scene objects.
class AnimationControlTest : public MotionFixture
{
protected:
    game::IAnimationControl& Control() { return *manager; }
};

TEST_F(AnimationControlTest, ObjectsWithoutTheirComponentAreSkipped)
{
    // A scene object with no animation component, used below both as the moving object and as the
    // locator.
    SceneObject* bare = scene.CreateRoot("Bare");
    game::IAnimationControl& control = Control();
    EXPECT_FALSE(control.SetAnimationLocator(k_Hand, 1, bare));
    EXPECT_FALSE(control.SetAnimationLocator(k_Hand, 1, nullptr));
    EXPECT_FALSE(control.IsCardLocator(bare));
    EXPECT_FALSE(control.HasAnimateObject(bare));
    EXPECT_FALSE(control.StartAnimation(bare, 0, 0, k_Discard, 0, 0, 0));
    EXPECT_FALSE(control.QueueAnimation(bare, 0, 0, k_Discard, 0, 0, 0));
    EXPECT_EQ(control.GetPlaceholder(bare, true), nullptr);
    EXPECT_EQ(control.GetPlaceholderOwner(bare), nullptr);
    EXPECT_EQ(control.GetCurrentAnimationEntry(bare), nullptr);
    EXPECT_EQ(control.GetCurrentAnimationHint(bare), 0);
    // Listener id 0 means that nothing was registered.
    EXPECT_EQ(control.AddEndAnimationListener(bare, [](SceneObject*) {}), 0U);
    EXPECT_EQ(control.AddReachDestinationListener(nullptr, [](SceneObject*) {}), 0U);
    // None of these may touch a missing component.
    control.SetAnimateScale(bare, 2);
    control.SetDestroyAfterAnimation(bare);
    control.AttachAnimateObject(bare);
    control.PlaceAnimateObject(bare, bare, true);
    control.SetVisibleToLocalPlayer(bare, true);
    // The scale of 2 asked for above must not have reached the transform.
    EXPECT_EQ(bare->LocalTransform().localScale.x, 1.0f);
    EXPECT_EQ(manager->GetRunningCount(), 0U);
}

TEST_F(AnimationControlTest, AFlightNamedInObjectsReportsItsHintDestinationAndEnd)
{
    AnimationLocator* discard = AddLocator("Discard", { 160, 0, 0 });
    game::IAnimationControl& control = Control();
    // The index and the id together name a locator, so the flight below has to give 7 as well.
    // Registering also gives the locator its manager.
    ASSERT_TRUE(control.SetAnimationLocator(k_Discard, 7, discard->GetObject()));
    EXPECT_EQ(manager->GetAnimationLocator(k_Discard, 7), discard);
    EXPECT_EQ(discard->GetAnimationManager(), manager);

    SceneObject* card = scene.CreateRoot("Card");
    card->AddComponent<AnimateObject>();
    control.AttachAnimateObject(card);
    std::vector<std::string> heard;
    control.AddReachDestinationListener(card,
                                        [&](SceneObject* object) { heard.push_back("reach " + object->GetName()); });
    const auto end = control.AddEndAnimationListener(
        card, [&](SceneObject* object) { heard.push_back("end " + object->GetName()); });

    ASSERT_TRUE(control.StartAnimation(card, 0, 0, k_Discard, 7, 0x8002, 0));
    EXPECT_EQ(control.GetCurrentAnimationHint(card), 0x8002);
    EXPECT_EQ(control.GetCurrentDestinationID(card), 7);
    SceneObject* placeholder = control.GetPlaceholder(card, false);
    ASSERT_NE(placeholder, nullptr);
    // The lookup works both ways: from the card to its placeholder and from the placeholder back
    // to the card.
    EXPECT_EQ(control.GetPlaceholderOwner(placeholder), card);
    StepUntil([&] { return manager->GetRunningCount() == 0; });
    // Arrival is reported before the end, once each, even with no pause between them.
    EXPECT_EQ(heard, (std::vector<std::string> { "reach Card", "end Card" }));
    EXPECT_EQ(card->GetParent(), discard->GetObject());
    EXPECT_EQ(control.GetCurrentAnimationEntry(card), nullptr);

    // A removed listener hears no later flight.
    control.RemoveEndAnimationListener(card, end);
    // The reach listener is still registered, so an empty list also shows that placing an object
    // directly reports no arrival.
    heard.clear();
    control.PlaceAnimateObject(discard->GetObject(), card, true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnimationControlTest, CardLocatorsAreToldApartAndTurnTheirCards)
{
    auto* hidden = AddLocator<KelvorAnimationLocator>("OpponentHand", { 0, 0, 0 });
    // Hidden is set first so that the visibility call below has something to change.
    hidden->SetHidden(true);
    AnimationLocator* plain = AddLocator("Plain", { 0, 0, 0 });
    game::IAnimationControl& control = Control();
    // The KelvorAnimationLocator counts as a card locator, the plain AnimationLocator does not.
    EXPECT_TRUE(control.IsCardLocator(hidden->GetObject()));
    EXPECT_FALSE(control.IsCardLocator(plain->GetObject()));
    control.SetVisibleToLocalPlayer(hidden->GetObject(), true);
    EXPECT_FALSE(hidden->IsHiddenToLocalPlayer());
    // Linking takes no index or id; it only gives the locator its manager.
    control.LinkLocator(plain->GetObject());
    EXPECT_EQ(plain->GetAnimationManager(), manager);
}

}
}
