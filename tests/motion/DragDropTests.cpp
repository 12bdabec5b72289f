/*
 * Drives card drags from queued pointer input through to the selected game option and checks where
 * the card ends up. A delivered option list gives the card its hints, the drag manager spreads
 * them over the drop zones, and a drop hands the zone's hint to the card before its end-of-drag
 * callbacks run. The callback installed here then either selects the option and starts a flight to
 * the resolving tray, or leaves the card to fly back into the gap kept in its row. The option list
 * is static state shared between tests, so the fixture sets it up and clears it again. Input has
 * no effect until a step is run.
 */
#include "MotionFixture.h"

#include "engine/KelvorLib.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/GameOptions.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"
#include "motion/DragTargetZone.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/input/InputQueue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/FakeKelvorLib.h"
#include "tests/support/RectAt.h"

#include <array>
#include <vector>

namespace motion::testing {
namespace {

using engine::records::GameOption;
using engine::records::SelectionHint;
using game::EAnimationLocatorIndex;
using game::GameOptions;
using platform::scene::Vector2;
using platform::ui::PointerEventData;
using platform::ui::Rect;
using Zone = InterfaceSelectionHints::EDragTargetType;

constexpr int32_t k_Hand = game::LocatorIndex(EAnimationLocatorIndex::HAND);
constexpr int32_t k_Resolving = game::LocatorIndex(EAnimationLocatorIndex::RESOLVING);
// Used both to build the cards and to find their centres, so the two stay in agreement.
constexpr Vector2 k_CardSize { 100, 140 };

// The optionIndex is 0 in each option made here. The number sent on a selection therefore has to
// come from the option's position in the list, which the drop test checks.
GameOption Option(uint16_t id, SelectionHint hint, bool bHidden = false)
{
    return GameOption { .optionIndex = 0,
                        .selectionID = id,
                        .selectionHint = hint,
                        .isHidden = bHidden ? uint8_t { 1 } : uint8_t { 0 },
                        .optionText = "option" };
}

// The game screen as far as a drag needs it: an 800 x 600 canvas with a scrolling hand row of
// three cards (instance ids 101 to 103), the thirteen drop zones along the top, the resolving
// tray and a dragging layer that lets the pointer see through the dragged card. Each card ends
// its drags the way the card view does: a drop with a hint selects that option and, when the list
// has it, takes the drop and flies the card to the resolving tray.
class DragDropTest : public MotionFixture
{
protected:
    DragDropTest()
    {
        // The screen size is set before the canvas is created, so the pixel positions used below
        // are also canvas positions.
        platform::ui::Canvas::SetScreenSize({ 800, 600 });
        SceneObject* canvasObject = scene.CreateRoot("Canvas");
        canvas = canvasObject->AddComponent<platform::ui::Canvas>();
        canvas->SetScaleMode(platform::ui::Canvas::EScaleMode::ConstantPixelSize);
        events = scene.CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>();
        events->SetInput(&input);
        dragManager = manager->GetObject()->AddComponent<DragManager>();

        SceneObject* handView = support::AddRectAt(canvasObject, "HandView", { 0, 0, 800, 150 });
        handView->AddComponent<platform::ui::Image>();
        scrollView = handView->AddComponent<platform::ui::ScrollView>();
        scrollView->SetAxes(true, false);
        // The row is twice as wide as the 800 units of its view, which leaves room for the
        // horizontal swipe to scroll.
        SceneObject* handRow = support::AddRectAt(handView, "Hand", { 0, 0, 1600, 150 });
        scrollView->SetContent(handRow->GetComponent<platform::ui::RectTransform>());
        hand = handRow->AddComponent<KelvorAnimationLocator>();
        manager->SetAnimationLocator(k_Hand, 1, hand);

        SceneObject* tray = support::AddRectAt(canvasObject, "Resolving", { 600, 300, 100, 140 });
        manager->SetAnimationLocator(k_Resolving, 0, tray->AddComponent<KelvorAnimationLocator>());

        // Zone 0 means that a hint has no zone, so numbering starts at 1 and no object is
        // registered for 0.
        for (int32_t zone = 1; zone < InterfaceSelectionHints::k_DragTargetZoneCount; ++zone) {
            SceneObject* object = support::AddRectAt(canvasObject, "Zone" + std::to_string(zone), ZoneRect(zone));
            object->AddComponent<platform::ui::Image>();
            dragManager->SetDragTargetZone(zone, object->AddComponent<DragTargetZone>());
        }

        SceneObject* dragLayer = support::AddRectAt(canvasObject, "DraggingCards", { 0, 0, 800, 600 });
        dragLayer->AddComponent<platform::ui::CanvasGroup>()->SetBlocksRaycasts(false);
        dragManager->SetDraggingCardsLayer(dragLayer);
        // Flights use the same layer as drags, so a card on its way to a locator doesn't block the
        // pointer either.
        manager->SetDefaultAnimationLayer(dragLayer);

        // The corners lie at x 100, 250 and 400, which puts the centres at 150, 300 and 450.
        for (uint16_t id = 101; id <= 103; ++id)
            cards.push_back(AddCard(handRow, id, { 100.0f + 150.0f * (id - 101), 10 }));

        GameOptions::Initialize();
        // The layout is brought up to date with each rendered frame. The direct call after it
        // gives valid rectangles before the first press, when no frame has run yet.
        loop.OnRender = [this] { canvas->UpdateLayout(); };
        canvas->UpdateLayout();
    }
    // The options and their handler are static and would outlive the fixture, so both are cleared
    // for the next test.
    ~DragDropTest() override
    {
        GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
    }

    // Zones are 50 wide and 60 apart: zone 1 starts at x 20 and zone 13 at 740, which ends at 790
    // and still fits the 800 wide canvas.
    static Rect ZoneRect(int32_t zone) { return { 20.0f + 60.0f * static_cast<float>(zone - 1), 500, 50, 50 }; }

    DragObject* AddCard(SceneObject* row, uint16_t id, Vector2 at)
    {
        SceneObject* object
            = support::AddRectAt(row, "Card" + std::to_string(id), { at.x, at.y, k_CardSize.x, k_CardSize.y });
        object->AddComponent<platform::ui::Image>();
        auto* sizes = object->AddComponent<platform::ui::LayoutElement>();
        sizes->SetPreferredWidth(k_CardSize.x);
        sizes->SetPreferredHeight(k_CardSize.y);
        auto* card = object->AddComponent<DragObject>();
        card->SetAnimationManager(manager);
        card->SetDragManager(dragManager);
        card->SetDragSelectionID(id);
        card->AddOnBeginDragCallback([this](DragObject*, PointerEventData*) { ++begins; });
        // The hint is noted before anything else, so a cancelled or refused drag leaves an entry
        // too. The pointer data is null when the manager cancels a drag, and such an end must not
        // select anything. A failed selection skips the block, which leaves the card's return to
        // its row in force.
        card->AddOnEndDragCallback([this](DragObject* drag, PointerEventData* data) {
            hintsAtEnd.push_back(drag->GetDragSelectionHint());
            const auto hint = static_cast<SelectionHint>(drag->GetDragSelectionHint());
            if (data && drag->GetDragSelectionHint() != 0
                && GameOptions::SelectOptionByInstanceIDAndHint(drag->GetDragSelectionID(), hint)) {
                // The return has to be called off before the new flight starts, since the card
                // would otherwise still be bound for its row.
                drag->ClearReturnToParent();
                manager->StartAnimation(drag, k_Resolving, 0, k_Resolving, 0, 0, 0);
            }
        });
        return card;
    }

    // Replaces the current option list, as the end of a list from the game library would. An empty
    // vector takes all options away.
    static void Deliver(std::vector<GameOption> options)
    {
        GameOptions::OnGameOptionsEndList(0, "Play a card", options);
    }

    // The world position is the card's lower left corner, so half the size is added. Card 101
    // starts at corner (100, 10), which gives (150, 80).
    static Vector2 CenterOf(const DragObject* card)
    {
        const Vector3 corner = card->GetObject()->GetWorldPosition();
        return { corner.x + k_CardSize.x / 2, corner.y + k_CardSize.y / 2 };
    }

    // Presses at from and moves to to in four steps; with bRelease the button comes up there.
    void Drag(Vector2 from, Vector2 to, bool bRelease = true)
    {
        input.MouseMove(from);
        input.MouseDown(from);
        // The steps end exactly on the target, because the last factor is 4 / 4. Several moves are
        // needed because the first one past the threshold begins the drag and later ones carry the
        // card along.
        for (int i = 1; i <= 4; ++i)
            input.MouseMove(platform::scene::Lerp(from, to, static_cast<float>(i) / 4));
        if (bRelease)
            input.MouseUp(to);
        Step();
    }
    // Ends a press that Drag left held, so a test can look at or change the state in between.
    void Release(Vector2 at)
    {
        input.MouseUp(at);
        Step();
    }
    // Steps until the flight is over; parent and sibling index are final only then.
    void Land(const DragObject* card)
    {
        StepUntil([card] { return !card->IsAnimating(); });
    }

    // The array is indexed by zone number and entry 0 stays 0, so a single comparison also proves
    // that no other zone has a hint.
    std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> ZoneHints() const
    {
        std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> hints {};
        for (int32_t zone = 1; zone < InterfaceSelectionHints::k_DragTargetZoneCount; ++zone)
            hints[static_cast<std::size_t>(zone)] = dragManager->GetDragTargetZone(zone)->GetDragSelectionHint();
        return hints;
    }
    // The count covers the whole test, so a test with several drops has to compare it with an
    // earlier value.
    std::size_t SelectionsSent() const { return fake.Calls("SelectGameOption").size(); }
    // The gap is an extra child of the row, recognised by the start of its name.
    bool HandHasAReturnGap() const
    {
        for (std::size_t i = 0; i < hand->GetObject()->GetChildCount(); ++i)
            if (hand->GetObject()->GetChild(i)->GetName().starts_with("[return]"))
                return true;
        return false;
    }

    // As a member, the fake library exists before the constructor body initialises the options and
    // is still there when the destructor body clears them.
    support::FakeKelvorLib fake;
    platform::input::InputQueue input;
    // These pointers refer to components created in the scene, and the fixture doesn't delete
    // them.
    platform::ui::Canvas* canvas { nullptr };
    platform::ui::EventSystem* events { nullptr };
    platform::ui::ScrollView* scrollView { nullptr };
    DragManager* dragManager { nullptr };
    KelvorAnimationLocator* hand { nullptr };
    std::vector<DragObject*> cards;
    int begins { 0 };
    // One entry per ended drag, oldest first; 0 stands for a drop on nothing.
    std::vector<uint16_t> hintsAtEnd;
};

// Pairs a hint with the zone that has to receive it.
struct HintZone
{
    SelectionHint hint;
    int32_t zone;
};

// Every row of the hint table, and hints that have no zone (zone 0).
const HintZone k_HintZones[] = {
    { SelectionHint::PLAY_SCORING_CARD, Zone::E_DRAGTARGET_SCORING },
    { SelectionHint::SELECT_HEADLINE_EVENT, Zone::E_DRAGTARGET_HEADLINE },
    { SelectionHint::SELECT_PLAY_EVENT, Zone::E_DRAGTARGET_PLAYEVENT },
    { SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, Zone::E_DRAGTARGET_OPPONENTEVENT },
    { SelectionHint::SELECT_OPERATIONS_INFLUENCE, Zone::E_DRAGTARGET_OPS_INFLUENCE },
    { SelectionHint::SELECT_OPERATIONS_REALIGNMENT, Zone::E_DRAGTARGET_OPS_REALIGNMENT },
    { SelectionHint::SELECT_OPERATIONS_COUP, Zone::E_DRAGTARGET_OPS_COUP },
    { SelectionHint::SELECT_SPACE_RACE, Zone::E_DRAGTARGET_SPACERACE },
    { SelectionHint::SELECT_CARD_TO_GIVE, Zone::E_DRAGTARGET_GENERIC },
    { SelectionHint::COPY_EFFECT, Zone::E_DRAGTARGET_GENERIC },
    { SelectionHint::PUT_DISCARD_IN_HAND, Zone::E_DRAGTARGET_GENERIC },
    { SelectionHint::DISCARD_CARD_FROM_HAND, Zone::E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FROM_OPP_HAND, Zone::E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, Zone::E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FOR_TRAP, Zone::E_DRAGTARGET_TRAP },
    { SelectionHint::DISCARD_CARD_FOR_TRAP_NEW, Zone::E_DRAGTARGET_TRAP },
    { SelectionHint::PLAY_SCORING_CARD_FOR_TRAP, Zone::E_DRAGTARGET_TRAP },
    { SelectionHint::SELECT_STATECRAFT_CARD, Zone::E_DRAGTARGET_STATECRAFT },
    { SelectionHint::ADD_CARD_TO_HAND, Zone::E_DRAGTARGET_PLAYERHAND },
    { SelectionHint::PLAY_EVENT_CARD, 0 },
    { SelectionHint::CANCEL, 0 },
    { SelectionHint::SELECT_COUP_COUNTRY, 0 },
};

TEST_F(DragDropTest, EachHintOfTheCardGoesToItsZoneAndNoOtherCardOrHiddenOptionCounts)
{
    for (const HintZone& row : k_HintZones) {
        SCOPED_TRACE(static_cast<int>(row.hint));
        // Two options must leave no trace: the one for card 102 and the hidden one for card 101.
        // Either would show up as a second filled zone in the rows that expect a different one.
        Deliver({ Option(102, SelectionHint::SELECT_SPACE_RACE), Option(101, row.hint),
                  Option(101, SelectionHint::SELECT_HEADLINE_EVENT, true) });
        dragManager->SetDragTargetZones(101);
        std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> expected {};
        // A hint without a zone leaves the expected array all zero, so such a row checks that the
        // previous row's hint was cleared as well.
        if (row.zone != 0)
            expected[static_cast<std::size_t>(row.zone)] = static_cast<uint16_t>(row.hint);
        EXPECT_EQ(ZoneHints(), expected);
    }
    dragManager->ClearDragTargetZones();
    EXPECT_EQ(ZoneHints(), (std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> {}));
}

TEST_F(DragDropTest, AZoneOfferedSeveralHintsStandsForTheLastInListOrder)
{
    // Two of these hints share the discard zone and the later one wins. The operations hint
    // between them goes to its own zone and doesn't disturb that.
    Deliver({ Option(101, SelectionHint::DISCARD_CARD_FROM_HAND),
              Option(101, SelectionHint::SELECT_OPERATIONS_INFLUENCE),
              Option(101, SelectionHint::DISCARD_CARD_FROM_DRAW_PILE) });
    dragManager->SetDragTargetZones(101);
    EXPECT_EQ(dragManager->GetDragTargetZone(Zone::E_DRAGTARGET_DISCARD)->GetDragSelectionHint(),
              static_cast<uint16_t>(SelectionHint::DISCARD_CARD_FROM_DRAW_PILE));
    EXPECT_EQ(dragManager->GetDragTargetZone(Zone::E_DRAGTARGET_OPS_INFLUENCE)->GetDragSelectionHint(),
              static_cast<uint16_t>(SelectionHint::SELECT_OPERATIONS_INFLUENCE));
    // The valid zones lie strictly between 0 and the count, so both limits give null.
    EXPECT_EQ(dragManager->GetDragTargetZone(0), nullptr);
    EXPECT_EQ(dragManager->GetDragTargetZone(InterfaceSelectionHints::k_DragTargetZoneCount), nullptr);
}

TEST_F(DragDropTest, ADropOnEachKindOfZoneSelectsItsOptionAndTheCardFliesToTheResolvingTray)
{
    DragObject* card = cards[0];
    // Kept so the card can be put back by hand after each row, since a taken drop leaves it on the
    // resolving tray.
    const Vector3 home = card->GetObject()->GetWorldPosition();
    for (const HintZone& row : k_HintZones) {
        if (row.zone == 0)
            continue;
        SCOPED_TRACE(static_cast<int>(row.hint));
        // Earlier rows have already sent selections, so only the increase by one counts.
        const std::size_t sentBefore = SelectionsSent();
        // The card's option sits at list position 1.
        Deliver({ Option(102, SelectionHint::SELECT_SPACE_RACE), Option(101, row.hint) });
        Drag(CenterOf(card), ZoneRect(row.zone).Center());
        EXPECT_EQ(hintsAtEnd.back(), static_cast<uint16_t>(row.hint))
            << "the drop reached the zone before the drag ended";
        ASSERT_EQ(SelectionsSent(), sentBefore + 1);
        // The first argument sent is the list position, here 1 because the option for card 102
        // comes first.
        EXPECT_EQ(fake.Calls("SelectGameOption").back().Int(0), 1);
        // The end of the drag has to empty the zones and the card's own hint, or the next drag
        // could act on a stale one.
        EXPECT_EQ(ZoneHints(), (std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> {}));
        EXPECT_FALSE(dragManager->IsDraggingObject());
        EXPECT_EQ(card->GetDragSelectionHint(), 0);
        EXPECT_FALSE(HandHasAReturnGap()) << "a taken drop closes the gap";
        Land(card);
        EXPECT_EQ(card->GetObject()->GetParent()->GetName(), "Resolving");

        // Placing puts the card at the locator's own position, so its place in the row is restored
        // separately. The step lets both take effect before the next row presses on it.
        card->PlaceOnAnimationLocator(hand, false, false, 0);
        card->GetObject()->SetWorldPosition(home);
        Step();
    }
}

// The ways a drop can fail: on a zone that has no hint for the card, on empty canvas, or on a
// matching zone whose option has been withdrawn during the drag.
enum class ERejection
{
    ZoneWithoutHint,
    OutsideEveryZone,
    OptionGoneBeforeTheDrop
};

TEST_F(DragDropTest, ADropThatIsNotTakenFliesTheCardBackIntoItsPlaceInTheRow)
{
    DragObject* card = cards[1];
    const Vector3 home = card->GetObject()->GetWorldPosition();
    for (ERejection rejection :
         { ERejection::ZoneWithoutHint, ERejection::OutsideEveryZone, ERejection::OptionGoneBeforeTheDrop }) {
        SCOPED_TRACE(static_cast<int>(rejection));
        // cards[1] has id 102, so only the influence zone gets a hint and the discard zone stays
        // without one.
        Deliver({ Option(102, SelectionHint::SELECT_OPERATIONS_INFLUENCE) });
        // The point (400, 350) lies above the hand, below the zones and left of the resolving
        // tray.
        const Vector2 target = rejection == ERejection::ZoneWithoutHint ? ZoneRect(Zone::E_DRAGTARGET_DISCARD).Center()
            : rejection == ERejection::OutsideEveryZone                 ? Vector2 { 400, 350 }
                                                        : ZoneRect(Zone::E_DRAGTARGET_OPS_INFLUENCE).Center();
        // The button stays down, so the gap and the drag state can be checked before the drop.
        Drag(CenterOf(card), target, false);
        EXPECT_TRUE(dragManager->IsDraggingObject());
        EXPECT_TRUE(HandHasAReturnGap());
        // The selection looks the option up again at the drop, so a hint taken at the start of the
        // drag is not enough.
        if (rejection == ERejection::OptionGoneBeforeTheDrop)
            Deliver({});
        // The gap follows the card along the row; the card comes back to wherever it now is.
        const std::size_t gapIndex = card->GetReturnPlaceholder()->GetSiblingIndex();
        Release(target);
        EXPECT_EQ(SelectionsSent(), 0u);
        EXPECT_FALSE(dragManager->IsDraggingObject());
        EXPECT_TRUE(card->IsAnimating()) << "flying back";
        Land(card);
        // The index is compared with the gap and the position with the starting point, because the
        // gap may have moved among its siblings during the drag.
        EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());
        EXPECT_EQ(card->GetObject()->GetSiblingIndex(), gapIndex);
        EXPECT_EQ(card->GetObject()->GetWorldPosition(), home);
        EXPECT_FALSE(HandHasAReturnGap());
        // Exactly the three cards remain, so neither a gap nor a second entry for the card is left
        // behind.
        EXPECT_EQ(hand->GetObject()->GetChildCount(), 3u);
    }
}

TEST_F(DragDropTest, TheReturnGapNarrowsWithDistanceAndFollowsTheCardAlongTheRow)
{
    DragObject* card = cards[0];
    // The drag begins at the first move past the threshold; the card then keeps its offset.
    const Vector2 start = CenterOf(card) + Vector2 { 0, 12 };
    input.MouseMove(CenterOf(card));
    input.MouseDown(CenterOf(card));
    input.MouseMove(start);
    // Farther than twice the card's width: no gap left.
    input.MouseMove(start + Vector2 { 0, 300 });
    Step();
    SceneObject* gap = card->GetReturnPlaceholder();
    ASSERT_EQ(gap->GetParent(), hand->GetObject());
    EXPECT_EQ(gap->GetSiblingIndex(), 0u);
    const auto* sizes = gap->GetComponent<platform::ui::LayoutElement>();
    // Preferred and minimum width have to shrink together; a remaining minimum would keep the gap
    // open.
    EXPECT_FLOAT_EQ(sizes->GetPreferredWidth(), 0);
    EXPECT_FLOAT_EQ(sizes->GetMinWidth(), 0);
    input.MouseMove(start + Vector2 { 0, 50 });
    Step();
    // The width falls in a straight line to 0 at twice the card's width: 100 * (1 - 50 / 200) =
    // 75.
    EXPECT_FLOAT_EQ(sizes->GetPreferredWidth(), 75);
    EXPECT_FLOAT_EQ(sizes->GetMinWidth(), 75);

    // Past the last card of the row the gap moves to the end.
    input.MouseMove(start + Vector2 { 350, 50 });
    Step();
    EXPECT_EQ(gap->GetSiblingIndex(), 2u);
    Release(start + Vector2 { 350, 50 });
    Land(card);
    EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());
    EXPECT_EQ(card->GetObject()->GetSiblingIndex(), 2u);
}

TEST_F(DragDropTest, ACardThatIsNotDraggableStaysInItsRow)
{
    DragObject* card = cards[2];
    card->SetIsDraggable(false);
    // A matching option is on offer, so the flag alone has to keep the card from being dragged.
    Deliver({ Option(103, SelectionHint::SELECT_OPERATIONS_COUP) });
    Drag(CenterOf(card), ZoneRect(Zone::E_DRAGTARGET_OPS_COUP).Center());
    EXPECT_EQ(begins, 0);
    EXPECT_FALSE(card->IsDragging());
    EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());
    EXPECT_EQ(SelectionsSent(), 0u);
    EXPECT_FALSE(HandHasAReturnGap());
}

TEST_F(DragDropTest, AHorizontalSwipeScrollsTheRowWhileAnUpwardDragTakesTheCard)
{
    DragObject* card = cards[0];
    // With this set, the direction of the first movement decides who gets the drag: the row's
    // scroll view or the card.
    card->SetSendHorizontalDragToParentScrollRect(true);
    const Vector2 start = CenterOf(card);
    // 120 units sideways against 5 upwards counts as horizontal, so the scroll view takes the drag
    // and the card's begin callback doesn't run.
    Drag(start, start + Vector2 { -120, 5 }, false);
    EXPECT_TRUE(scrollView->IsDragging());
    EXPECT_FALSE(card->IsDragging());
    EXPECT_EQ(begins, 0);
    EXPECT_FALSE(dragManager->IsDraggingObject());
    Release(start + Vector2 { -120, 5 });
    EXPECT_TRUE(hintsAtEnd.empty()) << "no drag of the card ended";
    EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());

    // The swipe may have moved the row, so the centre is read again before the second press.
    const Vector2 now = CenterOf(card);
    Drag(now, now + Vector2 { 10, 200 }, false);
    EXPECT_TRUE(card->IsDragging());
    EXPECT_FALSE(scrollView->IsDragging());
    Release(now + Vector2 { 10, 200 });
}

TEST_F(DragDropTest, LosingOrGainingFocusEndsTheDragAsADropOnNothing)
{
    DragObject* card = cards[0];
    Deliver({ Option(101, SelectionHint::SELECT_PLAY_EVENT) });
    // Registered after the fixture's own callback. It records only whether pointer data came with
    // the end, which tells a cancelled drag from a pointer's drop.
    std::vector<bool> eventDataGiven;
    card->AddOnEndDragCallback([&](DragObject*, PointerEventData* data) { eventDataGiven.push_back(data != nullptr); });

    // Focus coming back while a drag is held: the manager cancels it without pointer data.
    const Vector2 zone = ZoneRect(Zone::E_DRAGTARGET_PLAYEVENT).Center();
    Drag(CenterOf(card), zone, false);
    ASSERT_TRUE(card->IsDragging());
    // The zone does offer the option at this moment, so a normal release here would have selected
    // it.
    EXPECT_NE(dragManager->GetDragTargetZone(Zone::E_DRAGTARGET_PLAYEVENT)->GetDragSelectionHint(), 0);
    input.Signal(platform::input::EInputEvent::FocusGained);
    Step();
    EXPECT_FALSE(card->IsDragging());
    EXPECT_EQ(eventDataGiven, (std::vector<bool> { false }));
    EXPECT_EQ(dragManager->GetDragTargetZone(Zone::E_DRAGTARGET_PLAYEVENT)->GetDragSelectionHint(), 0);
    // The release that follows reaches a zone that no longer stands for anything.
    Release(zone);
    EXPECT_EQ(SelectionsSent(), 0u);
    // The late release must not end the same drag a second time.
    EXPECT_EQ(eventDataGiven.size(), 1u);
    // The card has to be back at rest before the second drag, which starts from its centre.
    Land(card);
    EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());

    // Focus lost: the pointer's press is dropped, which ends the drag on nothing.
    Drag(CenterOf(card), zone, false);
    input.Signal(platform::input::EInputEvent::FocusLost);
    Step();
    EXPECT_FALSE(card->IsDragging());
    EXPECT_FALSE(dragManager->IsDraggingObject());
    // The pointer is still over the zone, yet the drag ends with hint 0: losing focus is not a
    // drop on what lies below.
    EXPECT_EQ(hintsAtEnd.back(), 0);
    EXPECT_EQ(SelectionsSent(), 0u);
    Land(card);
    EXPECT_EQ(card->GetObject()->GetParent(), hand->GetObject());
}

TEST_F(DragDropTest, ACardDestroyedWhileDraggedLeavesNoGapAndNoZoneStandingFor)
{
    DragObject* card = cards[0];
    Deliver({ Option(101, SelectionHint::SELECT_OPERATIONS_INFLUENCE) });
    Drag(CenterOf(card), { 400, 350 }, false);
    ASSERT_TRUE(HandHasAReturnGap());
    // The card dies while the manager still counts it as dragged, so its destruction has to undo
    // the gap, the drag state and the zone hints. The pointer card must not be used after this.
    card->GetObject()->DestroyImmediate();
    EXPECT_FALSE(HandHasAReturnGap());
    EXPECT_FALSE(dragManager->IsDraggingObject());
    EXPECT_EQ(ZoneHints(), (std::array<uint16_t, InterfaceSelectionHints::k_DragTargetZoneCount> {}));
    // The button is still down at this point, so the release has to pass through with no dragged
    // card left.
    Release({ 400, 350 });
}

}
}
