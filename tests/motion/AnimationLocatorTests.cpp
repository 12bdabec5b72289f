/*
 * Checks the resting places for cards: looking them up by index and id in the manager, placing a
 * card directly or by a flight, finding the sibling position in a sorted one, and turning cards
 * over when visibility changes. Locators and cards are parented scene objects, so most results are
 * read back as parent, sibling index and world transform. The sorted tests rest on one rule: a
 * compare function gets the new object first and a present child second, and a positive or zero
 * result puts the new object behind that child. Flights need stepping until the card stops
 * animating before its final place can be read.
 */
#include "MotionFixture.h"

#include "motion/AnimatePlaceholder.h"
#include "motion/KelvorAnimationLocator.h"
#include "motion/KelvorAnimationLocatorSorted.h"
#include "motion/LocatorCard.h"

#include <map>
#include <vector>

namespace motion::testing {
namespace {

using platform::scene::Handle;

// A card view as far as the locators see one: it records what it was told.
class RecordingCard : public platform::scene::Component, public LocatorCard
{
public:
    // True asks for the back and false for the face, so the recorded list gives both the number of
    // turns and their order.
    void DisplayCardBack(bool bCardBackEnabled) override { calls.push_back(bCardBackEnabled); }
    std::vector<bool> calls;
};

// Adds one helper to the shared motion fixture, which supplies the scene, the manager and the
// stepping used below.
class AnimationLocatorTest : public MotionFixture
{
protected:
    // A card object lying on the locator.
    AnimateObject* AddCardOn(AnimationLocator* locator, const std::string& name)
    {
        // The third argument makes the locator's object the parent, so the card counts among the
        // children whose sibling indices the tests compare.
        AnimateObject* card = AddObject(name, {}, locator->GetObject());
        return card;
    }
};

TEST_F(AnimationLocatorTest, RegistrationRejectsBadIndicesReplacesByIdAndLinksTheManager)
{
    auto* hand = AddLocator("Hand", {});
    auto* opponentHand = AddLocator("OpponentHand", {});
    // Valid indices run from 0 to 31. -1 and 32 lie just outside, and a refused call must also
    // leave the locator without a manager.
    EXPECT_FALSE(manager->SetAnimationLocator(-1, 0, hand));
    EXPECT_FALSE(manager->SetAnimationLocator(32, 0, hand));
    EXPECT_EQ(hand->GetAnimationManager(), nullptr);
    EXPECT_TRUE(manager->SetAnimationLocator(31, 0, hand));
    EXPECT_EQ(manager->GetAnimationLocator(31, 0), hand);

    // One index can hold several locators told apart by id, so a lookup has to match both numbers.
    // An unused id, an empty index and an index out of range all give null.
    EXPECT_TRUE(manager->SetAnimationLocator(1, 100, hand));
    EXPECT_TRUE(manager->SetAnimationLocator(1, 200, opponentHand));
    EXPECT_EQ(hand->GetAnimationManager(), manager);
    EXPECT_EQ(manager->GetAnimationLocator(1, 100), hand);
    EXPECT_EQ(manager->GetAnimationLocator(1, 200), opponentHand);
    EXPECT_EQ(manager->GetAnimationLocator(1, 300), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(2, 100), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(-3, 100), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(40, 100), nullptr);

    // Registering an id again replaces its locator.
    EXPECT_TRUE(manager->SetAnimationLocator(1, 100, opponentHand));
    EXPECT_EQ(manager->GetAnimationLocator(1, 100), opponentHand);

    // Removal returns false when nothing is registered under the pair. Removing id 200 clears the
    // manager link of opponentHand, although the same locator can still be found under id 100.
    EXPECT_FALSE(manager->RemoveAnimationLocator(1, 300));
    EXPECT_FALSE(manager->RemoveAnimationLocator(33, 100));
    EXPECT_TRUE(manager->RemoveAnimationLocator(1, 200));
    EXPECT_EQ(opponentHand->GetAnimationManager(), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(1, 200), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(1, 100), opponentHand);

    // hand now stands under index 31 and index 1, so the lookups below show that clearing reaches
    // more than one index.
    manager->SetAnimationLocator(1, 100, hand);
    manager->RemoveAllAnimationLocators();
    EXPECT_EQ(hand->GetAnimationManager(), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(1, 100), nullptr);
    EXPECT_EQ(manager->GetAnimationLocator(31, 0), nullptr);
    // Registering again after the rebuild works as the first time.
    EXPECT_TRUE(manager->SetAnimationLocator(1, 100, hand));
    EXPECT_EQ(manager->GetAnimationLocator(1, 100), hand);
}

TEST_F(AnimationLocatorTest, PlacingWithoutAFlightPutsTheObjectLastOrAtItsPlaceAndTellsTheEndListeners)
{
    auto* tray = AddLocator("Tray", { 300, 200, 0 });
    // The tilt lets the test tell a card that takes over the locator's rotation from one that
    // keeps its own.
    tray->GetObject()->SetLocalRotationZ(30);
    AddCardOn(tray, "A");
    AddCardOn(tray, "B");
    AnimateObject* card = AddObject("Card", { 5, 5, 0 });
    std::vector<AnimationLocator*> ends;
    // A direct placement has no starting locator, so the listeners get a null source. Each
    // placement adds one entry to ends.
    card->AddOnEndAnimationCallback([&](AnimateObject*, AnimationLocator* source, AnimationLocator* destination) {
        EXPECT_EQ(source, nullptr);
        ends.push_back(destination);
    });

    // Position 1 puts the card between A and B, giving the order A, Card, B.
    card->PlaceOnAnimationLocator(tray, true, true, 1);
    EXPECT_EQ(card->GetObject()->GetParent(), tray->GetObject());
    EXPECT_EQ(card->GetObject()->GetSiblingIndex(), 1u);
    EXPECT_EQ(card->GetObject()->GetWorldPosition(), (Vector3 { 300, 200, 0 }));
    EXPECT_NEAR(card->GetObject()->LocalToWorld().RotationDegrees(), 30, 1e-3);

    // A position past the end puts it last.
    card->PlaceOnAnimationLocator(tray, false, false, 7);
    // The card was already in the tray, so there are still three children and the last index is 2,
    // not 3.
    EXPECT_EQ(card->GetObject()->GetSiblingIndex(), 2u);
    EXPECT_EQ(ends, (std::vector<AnimationLocator*> { tray, tray }));

    // The base locator places last; an override place locator takes the object instead, turned.
    auto* pile = AddLocator("Pile", { 50, 0, 0 });
    pile->GetObject()->SetLocalRotationZ(90);
    auto* redirecting = AddLocator("Redirecting", {});
    redirecting->SetOverridePlaceLocator(pile);
    // With false as the last argument the placement follows the override to the pile. The same
    // call with true below ignores the override and keeps the card on this locator.
    redirecting->PlaceAnimateObject(card, false, false, false);
    EXPECT_EQ(card->GetObject()->GetParent(), pile->GetObject());
    EXPECT_NEAR(card->GetObject()->LocalToWorld().RotationDegrees(), 90, 1e-3);
    redirecting->PlaceAnimateObject(card, false, false, true);
    EXPECT_EQ(card->GetObject()->GetParent(), redirecting->GetObject());
}

// One row of the insertion table: the compare result for each present child, in sibling order, and
// the index expected for the new object.
struct InsertCase
{
    const char* name;
    std::vector<int32_t> compareResults;
    int expected;
};

TEST_F(AnimationLocatorTest, SortedInsertGoesBehindEveryEqualChild)
{
    // In the mixed row the new object passes the child with 1 and both with 0, then stops before
    // the one with -1, which gives 3. Equal children therefore keep their places ahead of a
    // newcomer.
    const InsertCase cases[] = {
        { "empty row", {}, 0 },
        { "mixed", { 1, 0, 0, -1 }, 3 },
        { "all before", { 1, 1, 1 }, 3 },
        { "all after", { -1, -1, -1 }, 0 },
        { "all equal", { 0, 0, 0, 0, 0 }, 5 },
        { "between", { 1, 1, -1, -1, -1 }, 2 },
    };
    // This object never becomes a child of a tray, so the index counts only the children made for
    // the row.
    SceneObject* insert = scene.CreateRoot("Insert");
    for (const InsertCase& row : cases) {
        SCOPED_TRACE(row.name);
        auto* tray = AddLocator<KelvorAnimationLocatorSorted>("Tray", {});
        // -1 means there is no sorted position, which differs from 0, the answer for an empty tray
        // that has a function.
        EXPECT_EQ(tray->CalculateInsertSiblingIndex(insert), -1) << "no compare function yet";
        std::map<const SceneObject*, int32_t> results;
        for (int32_t result : row.compareResults)
            results[tray->GetObject()->CreateChild("Child")] = result;
        // The lookup with at() throws for an object that is not one of this row's children, so a
        // wrong second argument can't pass unnoticed.
        tray->SetSortCompateFunction([&](const SceneObject* a, const SceneObject* b) {
            EXPECT_EQ(a, insert);
            return results.at(b);
        });
        EXPECT_EQ(tray->CalculateInsertSiblingIndex(insert), row.expected);
        // The compare function refers to this row's local map, so the tray is destroyed before the
        // map goes out of scope.
        tray->GetObject()->DestroyImmediate();
    }
}

// The number a card sorts by, from its name ("7") or, for a placeholder, from its owner's.
int32_t SortNumber(const SceneObject* object)
{
    // A gap sorts by the card it is held for, so gap and card get the same place. Without an owner
    // the object's own name is used, and stoi throws if that is not a number.
    if (const auto* placeholder = object->GetComponent<AnimatePlaceholder>(); placeholder && placeholder->GetOwner())
        object = placeholder->GetOwner()->GetObject();
    return std::stoi(object->GetName());
}

TEST_F(AnimationLocatorTest, ACardFlyingToASortedTrayOpensItsGapAndLandsInItsSortedPlace)
{
    auto* tray = AddLocator<KelvorAnimationLocatorSorted>("Discard", { 400, 0, 0 }, 4);
    // The difference has the sign the tray expects: positive when a belongs behind b.
    tray->SetSortCompateFunction(
        [](const SceneObject* a, const SceneObject* b) { return SortNumber(a) - SortNumber(b); });
    for (const char* number : { "2", "5", "9" })
        AddCardOn(tray, number);
    AnimateObject* card = AddObject("6", {});
    ASSERT_TRUE(manager->StartAnimation(card, 0, 0, 4, 0, 0, 0));
    // 6 compares as 4, 1 and -3 against 2, 5 and 9, so the gap opens at index 2 while the card is
    // still in flight.
    EXPECT_EQ(card->GetPlaceholder(false)->GetSiblingIndex(), 2u);
    StepUntil([&] { return !card->IsAnimating(); });
    EXPECT_EQ(card->GetObject()->GetParent(), tray->GetObject());
    EXPECT_EQ(card->GetObject()->GetSiblingIndex(), 2u);
    // Three cards and the new one: the gap must be gone once the card has landed.
    EXPECT_EQ(tray->GetObject()->GetChildCount(), 4u);

    // Placed directly, a card goes to its sorted place too.
    AnimateObject* low = AddObject("1", {});
    // 1 minus 2 is negative at the first child, so the search stops at index 0.
    tray->PlaceAnimateObject(low, true, false, false);
    EXPECT_EQ(low->GetObject()->GetSiblingIndex(), 0u);

    // Without a function the tray behaves as a plain one: gap and card go last.
    tray->SetSortCompateFunction(nullptr);
    // Sorted, 3 would go to index 2 among 1, 2, 5, 6 and 9. Index 5 shows that it was put last.
    AnimateObject* unsorted = AddObject("3", {});
    ASSERT_TRUE(manager->StartAnimation(unsorted, 0, 0, 4, 0, 0, 0));
    EXPECT_EQ(unsorted->GetPlaceholder(false)->GetSiblingIndex(), 5u);
    StepUntil([&] { return !unsorted->IsAnimating(); });
    EXPECT_EQ(unsorted->GetObject()->GetSiblingIndex(), 5u);
}

TEST_F(AnimationLocatorTest, VisibilityTurnsTheActiveCardsBelowOnlyWhenItChanges)
{
    auto* hand = AddLocator<KelvorAnimationLocator>("OpponentHand", {});
    // Both settings are made before any card exists, so the call lists start empty.
    hand->SetHidden(true);
    hand->SetVisibleToLocalPlayer(true);
    // The extra level checks that the search for cards goes below the direct children.
    SceneObject* row = hand->GetObject()->CreateChild("Row");
    auto* deep = row->CreateChild("Deep")->AddComponent<RecordingCard>();
    auto* shallow = hand->GetObject()->CreateChild("Shallow")->AddComponent<RecordingCard>();
    SceneObject* offObject = hand->GetObject()->CreateChild("Off");
    auto* off = offObject->AddComponent<RecordingCard>();
    offObject->SetActive(false);

    hand->SetVisibleToLocalPlayer(true);
    EXPECT_TRUE(deep->calls.empty()) << "the same value changes nothing";
    EXPECT_FALSE(hand->IsHiddenToLocalPlayer());

    // Only hidden together with not visible to the local player counts as hidden, and then the
    // cards are told to show their backs.
    hand->SetVisibleToLocalPlayer(false);
    EXPECT_TRUE(hand->IsHiddenToLocalPlayer());
    EXPECT_EQ(deep->calls, (std::vector<bool> { true }));
    EXPECT_EQ(shallow->calls, (std::vector<bool> { true }));
    EXPECT_TRUE(off->calls.empty());

    hand->SetVisibleToLocalPlayer(true);
    EXPECT_EQ(deep->calls, (std::vector<bool> { true, false }));

    // On a locator that is not hidden any change shows the faces.
    auto* open = AddLocator<KelvorAnimationLocator>("Revealed", {});
    auto* face = open->GetObject()->CreateChild("Card")->AddComponent<RecordingCard>();
    // This first true already counts as a change, so a new locator starts as not visible to the
    // local player.
    open->SetVisibleToLocalPlayer(true);
    open->SetVisibleToLocalPlayer(false);
    EXPECT_EQ(face->calls, (std::vector<bool> { false, false }));
    EXPECT_FALSE(open->IsHiddenToLocalPlayer());
}

TEST_F(AnimationLocatorTest, ANewCardLocatorHasTheDefaultsAndACloneKeepsTheSceneSettings)
{
    auto* locator = AddLocator<KelvorAnimationLocatorSorted>("InPlay", {});
    EXPECT_EQ(locator->GetCardDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
    EXPECT_FLOAT_EQ(locator->GetCardDisplayScale(), 1.0f);
    EXPECT_EQ(locator->GetCardDragType(), EKelvorCardDragType::Never);
    EXPECT_FALSE(locator->IsHiddenToLocalPlayer());
    EXPECT_FALSE(locator->InterceptHorizontalCardDrag());

    // The icon is a child of the locator, so the clone gets its own copy for the override to point
    // to.
    SceneObject* icon = locator->GetObject()->CreateChild("Icon");
    auto* iconLocator = icon->AddComponent<AnimationLocator>();
    locator->SetOverridePlaceLocator(iconLocator);
    locator->SetHidden(true);
    locator->SetCardDisplayState(EKelvorCardDisplayState::DISPLAY_ICON);
    locator->SetCardDisplayScale(0.4f);
    locator->SetCardDragType(EKelvorCardDragType::Selectable);
    locator->SetInterceptHorizontalCardDrag(true);
    locator->SetSortCompateFunction([](const SceneObject*, const SceneObject*) { return 1; });

    SceneObject* copy = scene.AdoptRoot(locator->GetObject()->Clone());
    const auto* cloned = copy->GetComponent<KelvorAnimationLocatorSorted>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->IsHiddenToLocalPlayer());
    EXPECT_EQ(cloned->GetCardDisplayState(), EKelvorCardDisplayState::DISPLAY_ICON);
    EXPECT_FLOAT_EQ(cloned->GetCardDisplayScale(), 0.4f);
    EXPECT_EQ(cloned->GetCardDragType(), EKelvorCardDragType::Selectable);
    EXPECT_TRUE(cloned->InterceptHorizontalCardDrag());
    // The clone has one child and the function returns 1, so the index is 1. Had the function not
    // been copied, the answer would be -1.
    EXPECT_EQ(cloned->CalculateInsertSiblingIndex(icon), 1);
    // The override points into the copy, not back at the template.
    EXPECT_EQ(cloned->GetOverridePlaceLocator(),
              copy->Find(platform::scene::ObjectPath("Icon"))->GetComponent<AnimationLocator>());
}

}
}
