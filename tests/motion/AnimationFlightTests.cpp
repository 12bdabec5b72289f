/*
 * Steps the animation manager frame by frame and checks when flights start, arrive, pause and end,
 * and what listeners and waiting code see meanwhile. A flight moves an object towards a
 * placeholder under its destination, reports arrival, waits out its pause, then reports its end
 * and leaves the object on the destination. The manager keeps running entries and queued legs, and
 * callers use them to ask whether something is still on its way. The expected numbers rest on 64
 * frames a second and, at the fast setting, 16 units a frame for a move of 1024.
 */
#include "MotionFixture.h"

#include "game/EAnimationLocatorIndex.h"
#include "motion/AnimatePlaceholder.h"
#include "motion/WorldPlacement.h"

#include <cmath>
#include <vector>

namespace motion::testing {
namespace {

using game::EAnimationLocatorIndex;

constexpr int32_t k_DrawPile = game::LocatorIndex(EAnimationLocatorIndex::DRAWPILE);
constexpr int32_t k_Discard = game::LocatorIndex(EAnimationLocatorIndex::DISCARD);
constexpr int32_t k_Removed = game::LocatorIndex(EAnimationLocatorIndex::REMOVED);
constexpr int32_t k_Announcement = game::LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT);
constexpr int32_t k_Country = game::LocatorIndex(EAnimationLocatorIndex::COUNTRY);
constexpr int32_t k_VPCounter = game::LocatorIndex(EAnimationLocatorIndex::VPCOUNTER);

// What the manager told its listeners, as "begin:<destination>" and "end:<destination>".
struct ManagerLog
{
    // Both callbacks hold this, so the log must stay where it is and live as long as flights can
    // still report to it.
    explicit ManagerLog(AnimationManager& manager)
    {
        manager.AddOnBeginAnimationCallback([this](AnimateObject*, int32_t, int32_t, int32_t destination, int32_t) {
            entries.push_back("begin:" + std::to_string(destination));
        });
        manager.AddOnEndAnimationCallback([this](AnimateObject*, int32_t, int32_t, int32_t destination, int32_t) {
            entries.push_back("end:" + std::to_string(destination));
        });
    }
    std::vector<std::string> entries;
};

class AnimationFlightTest : public MotionFixture
{
protected:
    // The distances of 512 and 1024 units divide evenly by 16 units a frame, so arrivals fall on
    // whole frames.
    AnimationFlightTest()
    {
        drawPile = AddLocator("DrawPile", { 0, 0, 0 }, k_DrawPile);
        discard = AddLocator("Discard", { 1024, 0, 0 }, k_Discard);
        removed = AddLocator("Removed", { 0, 512, 0 }, k_Removed);
        announcement = AddLocator("Announcement", { 512, 0, 0 }, k_Announcement);
    }

    AnimationLocator* drawPile { nullptr };
    AnimationLocator* discard { nullptr };
    AnimationLocator* removed { nullptr };
    AnimationLocator* announcement { nullptr };
};

struct SpeedCase
{
    int setting;
    float pause;
    // Frames are counted from 1, the first Step after the flight is started.
    int reachFrame;
    // The pause includes the frame of arrival, so half a second ends at 128 + 32 - 1 = 159. With
    // no pause the end comes one frame after arrival.
    int endFrame;
};

TEST_F(AnimationFlightTest, AMoveOf1024UnitsTakesItsTimeAtEachSpeedSetting)
{
    // Slow doubles the time, medium takes 1.5 times, fast (and any unknown setting) one second;
    // the pause counts in plain seconds whatever the setting.
    const SpeedCase cases[] = {
        { 0, 0, 128, 129 }, { 1, 0, 96, 97 }, { 2, 0, 64, 65 }, { 7, 0, 64, 65 }, { 0, 0.5f, 128, 159 },
    };
    for (const SpeedCase& speed : cases) {
        SCOPED_TRACE(::testing::Message() << "setting " << speed.setting << " pause " << speed.pause);
        // The setting must be in place before the object is added, because an object keeps the
        // speed it started with.
        SetSpeedSetting(speed.setting);
        AnimateObject* card = AddObject("Card", { 0, 0, 0 });
        int frame = 0;
        // -1 stands for not yet, which also keeps the loop below running until the end callback
        // has been called.
        int reached = -1;
        int ended = -1;
        card->AddOnReachDestinationCallback(
            [&](AnimateObject*, AnimationLocator*, AnimationLocator*) { reached = frame; });
        card->AddOnEndAnimationCallback([&](AnimateObject*, AnimationLocator*, AnimationLocator*) { ended = frame; });
        ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Discard, 0, 0, speed.pause));
        float halfwayX = 0;
        // The limit of 400 frames lets a flight that never ends fail the checks below instead of
        // looping forever.
        while (ended < 0 && frame < 400) {
            ++frame;
            Step();
            // At half the flight time the card must be at half the distance, x = 512, so the speed
            // has to be even over the flight.
            if (frame == speed.reachFrame / 2)
                halfwayX = card->GetObject()->GetWorldPosition().x;
        }
        EXPECT_EQ(reached, speed.reachFrame);
        EXPECT_EQ(ended, speed.endFrame);
        EXPECT_NEAR(halfwayX, 512, 0.05);
        EXPECT_EQ(card->GetObject()->GetParent(), discard->GetObject());
        EXPECT_FLOAT_EQ(card->GetObject()->GetWorldPosition().x, 1024);
        EXPECT_FALSE(manager->IsAnimationToDestination(k_Discard));
        // The callbacks refer to locals of this pass of the loop, so the card must go before they
        // do. It also leaves the discard empty for the next case.
        card->GetObject()->DestroyImmediate();
    }
}

TEST_F(AnimationFlightTest, ASettingChangedLaterAppliesToObjectsThatStartLater)
{
    AnimateObject* early = AddObject("Early", { 0, 0, 0 });
    // One frame lets the first object start and read its setting before the setting changes.
    Step();
    SetSpeedSetting(0);
    AnimateObject* late = AddObject("Late", { 0, 0, 0 });
    Step();
    EXPECT_FLOAT_EQ(early->GetOptionScalar(), 1.0f);
    EXPECT_FLOAT_EQ(late->GetOptionScalar(), 2.0f);
}

TEST_F(AnimationFlightTest, ASecondFlightInTheSameFrameRedirectsTheFirst)
{
    ManagerLog log(*manager);
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Discard, 0, 0, 0));
    // The placeholder is kept to show below that the second flight moves the same one instead of
    // making another.
    SceneObject* placeholder = card->GetPlaceholder(false);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Removed, 0, 0, 0));

    // The numbers are the locator indices of the discard and the removed pile. The first flight is
    // closed before the second is announced, so a listener that pairs begins with ends stays in
    // balance.
    EXPECT_EQ(log.entries, (std::vector<std::string> { "begin:4", "end:4", "begin:5" }));
    EXPECT_EQ(card->GetPlaceholder(false), placeholder);
    EXPECT_EQ(placeholder->GetParent(), removed->GetObject());
    // A placeholder left in the discard would keep a gap open there for a card that is no longer
    // coming.
    EXPECT_EQ(discard->GetObject()->GetChildCount(), 0u);
    EXPECT_FALSE(manager->IsAnimationToDestination(k_Discard));
    EXPECT_TRUE(manager->IsAnimationToDestination(k_Removed));
    EXPECT_EQ(manager->GetRunningCount(), 1u);

    StepUntil([&] { return !card->IsAnimating(); });
    EXPECT_EQ(card->GetObject()->GetParent(), removed->GetObject());
}

TEST_F(AnimationFlightTest, AQueuedLegWaitsForTheRunningLegToArriveAndPause)
{
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    int begins = 0;
    int ends = 0;
    card->AddOnBeginAnimationCallback([&](AnimateObject*, AnimationLocator*, AnimationLocator*) { ++begins; });
    card->AddOnEndAnimationCallback([&](AnimateObject*, AnimationLocator*, AnimationLocator*) { ++ends; });
    ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Announcement, 0, 0, 0.25f));
    ASSERT_TRUE(manager->QueueAnimation(card, k_Announcement, 0, k_Discard, 0, 0, 0));
    EXPECT_EQ(manager->GetQueuedCount(), 1u);
    // A queued leg already counts as on its way to its destination, before it starts.
    EXPECT_TRUE(manager->IsAnimationToDestination(k_Discard));

    // 512 units at 16 a frame, then a quarter second at the announcement slot.
    Step(32);
    EXPECT_TRUE(card->HasReachedDestination());
    // The pause of 16 frames counts from frame 32, so the first leg runs out on frame 32 + 16 - 1
    // = 47. After 46 frames the card still stands at the announcement slot.
    Step(14);
    EXPECT_FLOAT_EQ(card->GetObject()->GetWorldPosition().x, 512);
    EXPECT_EQ(begins, 1);
    Step();
    // Frame 47 takes the queued leg, which becomes the running entry in the same frame.
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(manager->GetQueuedCount(), 0u);
    EXPECT_EQ(manager->GetCurrentAnimationEntry(card)->m_DestinationLocatorIndex, k_Discard);
    // The change of legs gives the object no end callback; only the last leg does.
    EXPECT_EQ(ends, 0);

    StepUntil([&] { return !card->IsAnimating(); });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(card->GetObject()->GetParent(), discard->GetObject());
}

TEST_F(AnimationFlightTest, QueueingWithoutARunningFlightStartsAtOnce)
{
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    EXPECT_TRUE(manager->QueueAnimation(card, k_DrawPile, 0, k_Discard, 0, 7, 0));
    // With nothing running there is no leg to wait for, so the flight becomes the running entry
    // and the queue stays empty.
    EXPECT_EQ(manager->GetQueuedCount(), 0u);
    ASSERT_NE(manager->GetCurrentAnimationEntry(card), nullptr);
    EXPECT_EQ(manager->GetCurrentAnimationEntry(card)->m_AnimationHint, 7);
}

TEST_F(AnimationFlightTest, WaitingHoldsUntilNoRunningOrQueuedFlightGoesThere)
{
    AddLocator("VP", { 0, 256, 0 }, k_VPCounter);
    // Nothing is flying to the counter yet, so a wait for it must not hold anything up.
    manager->AddWaitForDestination(k_VPCounter);
    EXPECT_FALSE(manager->PauseForAnimationManager());

    // The wait must hold across the change of legs, when the queued leg becomes the running one.
    AnimateObject* marker = AddObject("Marker", { 0, 0, 0 });
    ASSERT_TRUE(manager->StartAnimation(marker, 0, 0, k_Announcement, 0, 0, 0));
    ASSERT_TRUE(manager->QueueAnimation(marker, 0, 0, k_VPCounter, 0, 0, 0));
    // The wait is added again now that a flight to the counter is queued. The running leg goes
    // elsewhere, so the queued one alone has to hold it.
    manager->AddWaitForDestination(k_VPCounter);
    bool bHeldUntilLanded = true;
    const int frames = StepUntil([&] {
        // The two must agree at each check: a pause that ends early, or one that outlasts the
        // flight, both clear the flag.
        if (marker->IsAnimating() != manager->PauseForAnimationManager())
            bHeldUntilLanded = false;
        return !marker->IsAnimating();
    });
    // The first leg alone takes 512 / 16 = 32 frames, so more than that shows the second leg was
    // flown too.
    EXPECT_GT(frames, 32);
    EXPECT_TRUE(bHeldUntilLanded);
    EXPECT_FALSE(manager->PauseForAnimationManager());
}

TEST_F(AnimationFlightTest, AFlightWithoutADestinationIsRefusedAndLeavesTheObjectSwitchedOn)
{
    AnimateObject* card = AddObject("Card", { 5, 5, 0 });
    card->GetObject()->SetActive(false);
    // No locator is registered under id 99. The object is still switched on and moved to its
    // source, from (5, 5) to the draw pile at (0, 0), before the flight is refused.
    EXPECT_FALSE(manager->StartAnimation(card, k_DrawPile, 0, k_Discard, 99, 0, 0));
    EXPECT_TRUE(card->GetObject()->IsActiveSelf());
    // Activated at its source.
    EXPECT_EQ(card->GetObject()->GetWorldPosition(), (Vector3 { 0, 0, 0 }));
    EXPECT_FALSE(card->IsAnimating());
    EXPECT_EQ(manager->GetRunningCount(), 0u);
    // The casts choose between the two overloads, since a bare nullptr would fit both.
    EXPECT_FALSE(manager->StartAnimation(static_cast<AnimateObject*>(nullptr), k_DrawPile, 0, k_Discard, 0, 0, 0));
    EXPECT_FALSE(manager->StartAnimation(static_cast<SceneObject*>(nullptr), k_DrawPile, 0, k_Discard, 0, 0, 0));
}

TEST_F(AnimationFlightTest, AListenerMayStartTheNextFlightFromTheEndOfTheLastOne)
{
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    int hops = 0;
    manager->AddOnEndAnimationCallback([&](AnimateObject* object, int32_t, int32_t, int32_t destination, int32_t) {
        // The count goes up only for this card arriving at the discard, because the conditions
        // before it are tested first. The first such end starts the next flight, and the flight to
        // the removed pile does not match.
        if (object == card && destination == k_Discard && hops++ == 0)
            manager->StartAnimation(card, k_Discard, 0, k_Removed, 0, 0, 0);
    });
    ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Discard, 0, 0, 0));
    // The card has left its first flight when the second begins, so the test waits for its new
    // parent as well as for it to be idle.
    StepUntil([&] { return card->GetObject()->GetParent() == removed->GetObject() && !card->IsAnimating(); });
    EXPECT_EQ(hops, 1);
    EXPECT_EQ(card->GetObject()->GetParent(), removed->GetObject());
    // The entry made inside the callback must not be lost or left over when the manager finishes
    // closing the old one.
    EXPECT_EQ(manager->GetRunningCount(), 0u);
    EXPECT_FALSE(manager->IsAnimationToDestination(k_Removed));
}

TEST_F(AnimationFlightTest, ListenersMayCancelFlightsAndRemoveThemselvesWhileCalled)
{
    AnimateObject* first = AddObject("First", { 0, 0, 0 });
    AnimateObject* second = AddObject("Second", { 0, 0, 0 });
    manager->StartAnimation(second, k_DrawPile, 0, k_Discard, 0, 0, 0);
    int calls = 0;
    // Declared ahead of the callback, which refers to it and reads the id when called, after the
    // assignment has been made.
    AnimationManager::CallbackID once = 0;
    // On the next flight's start, cancel the second's, and stop listening.
    once = manager->AddOnBeginAnimationCallback([&](AnimateObject*, int32_t, int32_t, int32_t, int32_t) {
        ++calls;
        // The listener removes itself while the manager is going through its listeners, and the
        // next listener must still be called.
        manager->RemoveOnBeginAnimationCallback(once);
        second->StopAnimation();
    });
    // A begin listener that takes out the very flight being recorded leaves no entry behind.
    manager->AddOnBeginAnimationCallback([&](AnimateObject* object, int32_t, int32_t, int32_t destination, int32_t) {
        // The listener acts only on the first object's flight, so the later flight of the second
        // object keeps its entry.
        if (object == first && destination == k_Removed)
            manager->RemoveFromAnimationList(first, true);
    });
    manager->StartAnimation(first, k_DrawPile, 0, k_Removed, 0, 0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(second->IsAnimating());
    // Both entries are gone: one flight was stopped, the other was taken out of the list by its
    // own begin listener.
    EXPECT_EQ(manager->GetRunningCount(), 0u);
    EXPECT_FALSE(manager->IsAnimationToDestination(k_Removed));
    EXPECT_FALSE(manager->IsAnimationToDestination(k_Discard));
    manager->StartAnimation(second, k_DrawPile, 0, k_Discard, 0, 0, 0);
    // The later flight did not reach the listener that had removed itself.
    EXPECT_EQ(calls, 1);

    // Taking the entry off the manager's list does not stop the object: it flies on and still
    // lands on the removed pile.
    StepUntil([&] { return !first->IsAnimating(); });
    EXPECT_EQ(first->GetObject()->GetParent(), removed->GetObject());
}

TEST_F(AnimationFlightTest, AnEndListenerReadsTheRunningEntryOfItsObject)
{
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    int32_t hintSeen = 0;
    card->AddOnEndAnimationCallback([&](AnimateObject* object, AnimationLocator*, AnimationLocator*) {
        // The entry must outlive the object's own end callbacks, so that a listener can still read
        // the hint. It is gone once the flight is closed, as the last check shows.
        if (const AnimationEntry* entry = manager->GetCurrentAnimationEntry(object))
            hintSeen = entry->m_AnimationHint;
    });
    manager->StartAnimation(card, k_DrawPile, 0, k_Discard, 0, 0x8002, 0);
    StepUntil([&] { return !card->IsAnimating(); });
    EXPECT_EQ(hintSeen, 0x8002);
    EXPECT_EQ(manager->GetCurrentAnimationEntry(card), nullptr);
}

// How a flight's placeholder, destination or object can go away under it.
enum class EDisappearance
{
    Placeholder,
    Destination,
    Object,
    // The object still exists but is no longer active in the scene.
    SwitchedOff
};

TEST_F(AnimationFlightTest, AFlightWhoseGapOrObjectGoesAwayEndsInsteadOfHoldingTheFrameLoop)
{
    for (EDisappearance gone : { EDisappearance::Placeholder, EDisappearance::Destination, EDisappearance::Object,
                                 EDisappearance::SwitchedOff }) {
        SCOPED_TRACE(static_cast<int>(gone));
        // Handles are used because one pass destroys the target and another the marker; a handle
        // tests false once its object is gone, where a plain pointer would dangle.
        const platform::scene::Handle<AnimationLocator> target(AddLocator("Target", { 2048, 0, 0 }, k_VPCounter));
        AnimateObject* marker = AddObject("Marker", { 0, 0, 0 });
        int managerEnds = 0;
        const auto listener = manager->AddOnEndAnimationCallback(
            [&](AnimateObject*, int32_t, int32_t, int32_t, int32_t) { ++managerEnds; });
        ASSERT_TRUE(manager->StartAnimation(marker, 0, 0, k_VPCounter, 0, 0, 0));
        manager->AddWaitForDestination(k_VPCounter);
        // At the fast setting, four frames cover 64 of the 2048 units, so the flight is well under
        // way when something disappears.
        Step(4);
        const platform::scene::Handle<AnimateObject> alive(marker);
        switch (gone) {
        case EDisappearance::Placeholder:
            marker->GetPlaceholder(false)->DestroyImmediate();
            break;
        case EDisappearance::Destination:
            target->GetObject()->DestroyImmediate();
            break;
        case EDisappearance::Object:
            marker->GetObject()->DestroyImmediate();
            break;
        case EDisappearance::SwitchedOff:
            marker->GetObject()->SetActive(false);
            break;
        }
        Step(2);
        // Code that waits for the counter must be let go within two frames, long before the 128
        // the full flight would need.
        EXPECT_FALSE(manager->PauseForAnimationManager());
        EXPECT_EQ(manager->GetRunningCount(), 0u);
        // The manager reports the end once, neither leaving it out nor repeating it, whichever
        // part disappeared.
        EXPECT_EQ(managerEnds, 1);
        // The marker pointer may be used only while its handle still holds; in the Object case it
        // has been destroyed.
        if (alive) {
            EXPECT_FALSE(marker->IsAnimating());
            EXPECT_EQ(marker->GetPlaceholder(false), nullptr);
        }
        // A gap lost on its own still lands the object on its locator.
        if (gone == EDisappearance::Placeholder) {
            EXPECT_EQ(marker->GetObject()->GetParent(), target->GetObject());
        }
        // The callback refers to managerEnds, which belongs to this pass of the loop, so it has to
        // be removed before the next.
        manager->RemoveOnEndAnimationCallback(listener);
        if (alive)
            marker->GetObject()->DestroyImmediate();
        // The next pass registers a new target under the same index and id, so the old one is
        // cleared away.
        if (target)
            target->GetObject()->DestroyImmediate();
    }
}

TEST_F(AnimationFlightTest, AMarkerDestroyedAfterItsFlightGoesInTheFrameItsPauseRunsOut)
{
    SceneObject* country = scene.CreateRoot("Country");
    country->SetLocalPosition({ 160, 0, 0 });
    // The country has no locator: the flight goes to a gap supplied by the caller, and the index
    // and id merely name the destination in the entry.
    SceneObject* gap = country->CreateChild("Gap");
    AnimateObject* marker = AddObject("Marker", { 0, 0, 0 });
    bool bEntrySeenAtEnd = false;
    marker->AddOnEndAnimationCallback([&](AnimateObject* object, AnimationLocator*, AnimationLocator*) {
        bEntrySeenAtEnd = manager->GetCurrentAnimationEntry(object) != nullptr;
    });
    ASSERT_TRUE(manager->StartAnimationToPlaceholder(marker, gap, k_Country, 42, 0.125f, 0));
    marker->SetDestroyAfterAnimation(true);
    // Entries are matched by index and id together, so country 41 has none.
    EXPECT_EQ(manager->GetCurrentAnimationEntriesToDestination(k_Country, 42).size(), 1u);
    EXPECT_TRUE(manager->GetCurrentAnimationEntriesToDestination(k_Country, 41).empty());

    const platform::scene::Handle<AnimateObject> alive(marker);
    // 10 frames to fly 160 units; the pause of 8 frames counts down from the frame of arrival.
    const int frames = StepUntil([&] { return !alive; });
    // 160 units at 16 a frame take 10 frames, and an eighth of a second is 8, the arrival frame
    // being one of them: 10 + 8 - 1 = 17.
    EXPECT_EQ(frames, 17);
    // The marker's destruction must wait until its end listeners have been able to read the entry.
    EXPECT_TRUE(bEntrySeenAtEnd);
    EXPECT_FALSE(manager->IsAnimationToDestination(k_Country));
    EXPECT_EQ(country->GetChildCount(), 0u) << "the gap went with the flight";
}

TEST_F(AnimationFlightTest, AFlightStandsForAsManyLaterLibraryFlightsAsItsIgnoreCount)
{
    SceneObject* counter = scene.CreateRoot("VPCounter");
    AnimateObject* marker = AddObject("Marker", { 0, 0, 0 });
    EXPECT_FALSE(manager->IgnoreMatchingAnimationEntry(k_VPCounter, 0));
    // The last argument is the ignore count: this flight may stand for one later one.
    ASSERT_TRUE(manager->StartAnimationToPlaceholder(marker, counter->CreateChild("Gap"), k_VPCounter, 0, 0, 1));
    // A different id does not match and leaves the count as it was, so the next call still
    // succeeds.
    EXPECT_FALSE(manager->IgnoreMatchingAnimationEntry(k_VPCounter, 1));
    EXPECT_TRUE(manager->IgnoreMatchingAnimationEntry(k_VPCounter, 0));
    // The count of 1 is used up although the flight is still running, so a second matching flight
    // has to be shown in its own right.
    EXPECT_FALSE(manager->IgnoreMatchingAnimationEntry(k_VPCounter, 0));
}

TEST_F(AnimationFlightTest, AnArrivedObjectStaysOnItsGapWhileTheRowMovesItDuringThePause)
{
    AnimateObject* card = AddObject("Card", { 0, 0, 0 });
    ASSERT_TRUE(manager->StartAnimation(card, k_DrawPile, 0, k_Announcement, 0, 0, 1.0f));
    StepUntil([&] { return card->HasReachedDestination(); });
    // Moves the gap within its parent, as a row does when it lays out its cards again. The
    // announcement slot is at x = 512, so the card must follow to 552, 30.
    card->GetPlaceholder(false)->SetLocalPosition({ 40, 30, 0 });
    Step();
    EXPECT_EQ(card->GetObject()->GetWorldPosition(), (Vector3 { 552, 30, 0 }));
    EXPECT_TRUE(card->IsAnimating());
}

TEST_F(AnimationFlightTest, TurnsAreTakenAsTheyAreAndScaleEasesToItsTarget)
{
    AnimateObject* card = AddObject("Card", { 1024, 0, 0 });
    // From 350 to 10 degrees the turn runs back through 340 degrees, not forward through 20 across
    // zero. The card already lies at the position of the discard, so the turn and the scale decide
    // how long the flight lasts.
    card->GetObject()->SetLocalRotationZ(350);
    discard->GetObject()->SetLocalRotationZ(10);
    card->SetTargetScale(1.5f);
    ASSERT_TRUE(manager->StartAnimation(card, 0, 0, k_Discard, 0, 0, 0));
    // One frame turns the card by 720 / 64 = 11.25 degrees, from 350 to 338.75.
    Step();
    // 340 degrees back at 720 a second, and half a unit of scale at 1.8 a second, limit the step.
    EXPECT_NEAR(WorldRotationOf(*card->GetObject()), 350 - 720.0f / 64, 1e-3);
    StepUntil([&] { return !card->IsAnimating(); });
    EXPECT_FLOAT_EQ(card->GetCurrentScale(), 1.5f);
    EXPECT_NEAR(WorldRotationOf(*card->GetObject()), 10, 1e-3);

    // Idle, the scale eases at 1.8 a second whatever the speed setting.
    SetSpeedSetting(0);
    card->SetTargetScale(0.6f);
    // 16 frames at 1.8 / 64 take off 0.45, half of the way from 1.5 to 0.6, so the scale stands at
    // 1.05.
    Step(16);
    EXPECT_NEAR(card->GetCurrentScale(), 1.5f - 16 * 1.8f / 64, 1e-4);
    EXPECT_FLOAT_EQ(card->GetObject()->LocalTransform().localScale.x, card->GetCurrentScale());
    // 16 more frames cover the other half and the seventeenth allows for rounding. The scale must
    // then stop at its target, not run past it.
    Step(17);
    EXPECT_FLOAT_EQ(card->GetCurrentScale(), 0.6f);
}

}
}
