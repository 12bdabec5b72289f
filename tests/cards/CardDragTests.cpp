/*
 * Plays mouse gestures frame by frame against a small scene, then checks which game option was
 * selected and where the card ended up. The fixture constructor builds the canvas, locators, drop
 * zone and managers, and puts card 21 in the hand. The drag tests hand an option list to
 * GameOptions, queue mouse events and step the loop so that they take effect; the tap test works
 * without a list. Selections are read back from the calls the scripted library recorded, and the
 * card's place from its parent object. Flights last many frames, so the tests step until the card
 * arrives or a frame limit runs out.
 */
#include "cards/KelvorCard.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"
#include "motion/DragTargetZone.h"
#include "motion/InterfaceSelectionHints.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/cards/CardSceneFixture.h"
#include "tests/support/RectAt.h"

#include <gtest/gtest.h>

namespace cardstest {
namespace {

using engine::records::GameOption;
using engine::records::SelectionHint;
using motion::EKelvorCardDisplayState;
using platform::scene::Vector2;
using platform::ui::Rect;

// A power of two, so the step is exact in binary and elapsed time adds up without rounding: 64
// frames make one second.
constexpr double k_FrameTime = 1.0 / 64.0;

// A real card view in a hand row of an 800 x 600 screen, dragged with the mouse through the event
// system onto the operations-influence zone, with the game's animation and drag managers.
class CardDrag : public CardSceneFixture
{
protected:
    CardDrag()
    {
        platform::ui::Canvas::SetScreenSize({ 800, 600 });
        SceneObject* controller = m_Scene.CreateRoot("KelvorDrovik");
        m_Animations = controller->AddComponent<motion::AnimationManager>();
        m_Animations->SetPreferences(&m_Preferences);
        m_Drags = controller->AddComponent<motion::DragManager>();

        SceneObject* canvasObject = m_Scene.CreateRoot("Canvas");
        m_Canvas = canvasObject->AddComponent<platform::ui::Canvas>();
        // One canvas unit stays one pixel, so the rectangles below and the mouse positions in the
        // tests use the same numbers.
        m_Canvas->SetScaleMode(platform::ui::Canvas::EScaleMode::ConstantPixelSize);
        m_Scene.CreateRoot("EventSystem")->AddComponent<platform::ui::EventSystem>()->SetInput(&m_Input);

        m_Hand = AddLocator(canvasObject, "Hand", { 100, 20, 600, 160 }, EKelvorCardDisplayState::DISPLAY_HALF, 1);
        m_Hand->SetCardDragType(motion::EKelvorCardDragType::Always);
        m_Hand->SetVisibleToLocalPlayer(true);
        m_Animations->SetAnimationLocator(game::LocatorIndex(game::EAnimationLocatorIndex::HAND), 1, m_Hand);
        m_Resolving
            = AddLocator(canvasObject, "Resolving", { 20, 400, 120, 120 }, EKelvorCardDisplayState::DISPLAY_HALF, 0.5f);
        m_Animations->SetAnimationLocator(game::LocatorIndex(game::EAnimationLocatorIndex::RESOLVING), 0, m_Resolving);

        // Spans x 600 to 720 and y 450 to 550: a drop at (660, 500) hits its centre, while (400,
        // 350) misses it and also the hand and the tray.
        SceneObject* zone = support::AddRectAt(canvasObject, "OpsZone", { 600, 450, 120, 100 });
        zone->AddComponent<platform::ui::Image>();
        m_Zone = zone->AddComponent<motion::DragTargetZone>();
        m_Drags->SetDragTargetZone(motion::InterfaceSelectionHints::E_DRAGTARGET_OPS_INFLUENCE, m_Zone);
        SceneObject* dragLayer = support::AddRectAt(canvasObject, "DraggingCards", { 0, 0, 800, 600 });
        // This layer covers the whole screen, so it must let raycasts through, or it could hide
        // the zone from the pointer during a drag.
        dragLayer->AddComponent<platform::ui::CanvasGroup>()->SetBlocksRaycasts(false);
        m_Drags->SetDraggingCardsLayer(dragLayer);
        m_Animations->SetDefaultAnimationLayer(dragLayer);

        StartManager();
        // m_Manager is null until StartManager has run, so these links cannot be made any earlier.
        m_Manager->m_AnimationManager = m_Animations;
        m_Manager->m_DragManager = m_Drags;
        // Card 21 has instance id 121, the id that the card options in the tests carry.
        m_Card = &MakeCard(21);
        m_Hand->PlaceAnimateObject(m_Card->GetObject()->GetComponent<motion::DragObject>(), true, false, false);
        game::GameOptions::Initialize();
        // Has to be set before the first Step, so that the rectangles CardCentre reads have been
        // laid out.
        m_Loop.OnRender = [this] { m_Canvas->UpdateLayout(); };
        Step(2);
    }
    // The option list lives outside the fixture, so it is cleared here to keep one test's list
    // from reaching the next.
    ~CardDrag() override { game::GameOptions::Reset(); }

    // The state and scale set here are what a card takes on when it lands: the 0.5 given to the
    // resolving tray is the scale the first drag test reads back from the card.
    static motion::KelvorAnimationLocator* AddLocator(SceneObject* parent, const std::string& name, Rect rect,
                                                      EKelvorCardDisplayState state, float scale)
    {
        auto* locator = support::AddRectAt(parent, name, rect)->AddComponent<motion::KelvorAnimationLocator>();
        locator->SetCardDisplayState(state);
        locator->SetCardDisplayScale(scale);
        return locator;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(k_FrameTime);
    }

    // Averages two opposite corners of whichever display is active, so the point fits half and
    // full cards alike and follows a card that has moved.
    Vector2 CardCentre() const
    {
        const auto corners
            = m_Card->GetActiveCardDisplay()->GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
        return (corners.corners[0] + corners.corners[2]) * 0.5f;
    }

    // Presses on the card and moves the pointer to `to` in eight frames, keeping the button down.
    void PickUpAndMoveTo(Vector2 to)
    {
        const Vector2 from = CardCentre();
        m_Input.MouseMove(from);
        m_Input.MouseDown(from);
        // The press gets a frame of its own at the starting point, so the moves that follow begin
        // on the card.
        Step();
        for (int i = 1; i <= 8; ++i) {
            // The steps are even: i = 4 is halfway, and i = 8 gives the factor 1, which ends the
            // path at the target.
            m_Input.MouseMove(from + (to - from) * (i / 8.0f));
            Step();
        }
    }

    void DragTo(Vector2 to)
    {
        PickUpAndMoveTo(to);
        m_Input.MouseUp(to);
        Step();
    }

    // Argument 0 is the option's position in the current list, not its selectionID: option 121 in
    // second place shows up as 1.
    std::vector<int64_t> Selections() const
    {
        std::vector<int64_t> positions;
        for (const auto& call : m_Library.Calls("SelectGameOption"))
            positions.push_back(call.Int(0));
        return positions;
    }

    // The id is a card's instance id, or 0 for the cancel option; fields not named here keep their
    // defaults.
    static GameOption Option(uint16_t id, SelectionHint hint)
    {
        return GameOption { .selectionID = id, .selectionHint = hint };
    }

    // m_World belongs to the base class, so it is already constructed when the loop binds to it.
    platform::scene::FrameLoop m_Loop { m_World };
    platform::input::InputQueue m_Input;
    platform::ui::Canvas* m_Canvas { nullptr };
    motion::AnimationManager* m_Animations { nullptr };
    motion::DragManager* m_Drags { nullptr };
    motion::KelvorAnimationLocator* m_Hand { nullptr };
    motion::KelvorAnimationLocator* m_Resolving { nullptr };
    motion::DragTargetZone* m_Zone { nullptr };
    cards::KelvorCard* m_Card { nullptr };
};

TEST_F(CardDrag, ADropOnTheOperationsZoneSelectsItAndFliesTheCardToTheResolvingTray)
{
    ASSERT_EQ(m_Card->GetObject()->GetParent(), m_Hand->GetObject());
    // Cancel comes first so that a correct drop yields position 1, which cannot be confused with a
    // default of 0.
    const std::vector<GameOption> options { Option(0, SelectionHint::CANCEL),
                                            Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) };
    game::GameOptions::OnGameOptionsEndList(0, "Play a card", options);
    DragTo({ 660, 500 });
    EXPECT_EQ(Selections(), std::vector<int64_t> { 1 });
    EXPECT_FALSE(m_Card->IsCurrentlyDragging());
    // The limit of 400 frames is 6.25 seconds of scene time; a card that never arrives fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 400 && m_Card->GetObject()->GetParent() != m_Resolving->GetObject(); ++frame)
        Step();
    EXPECT_EQ(m_Card->GetObject()->GetParent(), m_Resolving->GetObject());
    EXPECT_EQ(m_Card->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
    EXPECT_FLOAT_EQ(m_Card->GetObject()->GetComponent<motion::DragObject>()->GetCurrentScale(), 0.5f);
}

TEST_F(CardDrag, AnEventCardIsChosenOnPickUpAndTheNextListsChoicesBecomeDropZonesAtOnce)
{
    game::GameOptions::OnGameOptionsEndList(0, "Play a card",
                                            std::vector { Option(121, SelectionHint::PLAY_EVENT_CARD) });
    // The button is still down after this, so the selection checked below comes from the pick-up
    // and not from a drop.
    PickUpAndMoveTo({ 400, 350 });
    ASSERT_TRUE(m_Card->IsCurrentlyDragging());
    EXPECT_EQ(m_Card->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_FULL);
    EXPECT_EQ(Selections(), std::vector<int64_t> { 0 });
    // The first list holds no operations choice, so the zone has no hint to offer yet.
    EXPECT_EQ(m_Zone->GetDragSelectionHint(), 0);

    game::GameOptions::OnGameOptionsEndList(0, "Then",
                                            std::vector { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) });
    // Called while the card is still held, this makes the new list's choices available to the
    // running drag.
    m_Card->MakeSelectable(0, true);
    EXPECT_EQ(m_Zone->GetDragSelectionHint(), static_cast<uint16_t>(SelectionHint::SELECT_OPERATIONS_INFLUENCE));
    m_Input.MouseMove({ 660, 500 });
    Step();
    m_Input.MouseUp({ 660, 500 });
    Step();
    // One selection from each list, both at position 0. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(Selections(), (std::vector<int64_t> { 0, 0 }));
}

TEST_F(CardDrag, ADropOnNothingCancelsAndTheCardReturnsToItsRow)
{
    game::GameOptions::OnGameOptionsEndList(
        0, "Play a card",
        std::vector { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE), Option(0, SelectionHint::CANCEL) });
    DragTo({ 400, 350 });
    // Position 1 is the cancel option here; the operations choice at 0 must stay unselected
    // because the drop missed its zone.
    EXPECT_EQ(Selections(), std::vector<int64_t> { 1 });
    for (int frame = 0; frame < 400 && m_Card->GetObject()->GetParent() != m_Hand->GetObject(); ++frame)
        Step();
    EXPECT_EQ(m_Card->GetObject()->GetParent(), m_Hand->GetObject());
    EXPECT_EQ(m_Card->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
}

// The same hand with the game controller and its magnify place in the middle of the screen.
class CardTap : public CardDrag
{
protected:
    CardTap()
    {
        // The base constructor has already created this root and the card, so the game controller
        // joins the animation and drag managers on the same object.
        SceneObject* controller = m_World.Find(platform::scene::ObjectPath("/KelvorDrovik"));
        m_Controller = controller->AddComponent<game::KelvorDrovik>();
        m_Card->SetController(m_Controller->GetObject());
        SceneObject* canvas = m_Canvas->GetObject();
        m_Controller->m_MagnifyCardLocator
            = AddLocator(canvas, "Magnify", { 300, 200, 200, 280 }, EKelvorCardDisplayState::DISPLAY_FULL, 1)
                  ->GetObject();
        // Gives the newly added controller a frame before a test taps.
        Step();
    }

    // Press and release share one point, so there is no movement that could turn the tap into a
    // drag. The centre is read anew for each tap, as the card may have moved.
    void Tap()
    {
        const Vector2 at = CardCentre();
        m_Input.MouseMove(at);
        m_Input.MouseDown(at);
        Step();
        m_Input.MouseUp(at);
        Step();
    }
    void StepUntilLanded()
    {
        // Returns at once when no animation is running, and gives up after 400 frames so that the
        // test's own checks report the failure.
        for (int frame = 0; frame < 400 && m_Animations->GetRunningCount() > 0; ++frame)
            Step();
    }

    game::KelvorDrovik* m_Controller { nullptr };
};

TEST_F(CardTap, ATapMagnifiesTheCardATapDuringTheFlightIsIgnoredAndTheNextTapBringsItBack)
{
    Tap();
    EXPECT_TRUE(m_Card->IsMagnified());
    EXPECT_TRUE(m_Card->IsMagnifying());
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), m_Card->GetObject());
    // The card is still flying here. Were this tap obeyed, it would undo the magnifying, and the
    // next check would fail.
    Tap();
    EXPECT_TRUE(m_Card->IsMagnified());
    StepUntilLanded();
    EXPECT_EQ(m_Card->GetObject()->GetParent(), m_Controller->m_MagnifyCardLocator.Get());
    EXPECT_EQ(m_Card->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_FULL);

    Tap();
    EXPECT_FALSE(m_Card->IsMagnified());
    EXPECT_FALSE(m_Controller->m_MagnifiedCard);
    StepUntilLanded();
    EXPECT_EQ(m_Card->GetObject()->GetParent(), m_Hand->GetObject());
    // A count of one shows that the round trip left nothing else behind in the hand.
    EXPECT_EQ(m_Hand->GetObject()->GetChildCount(), 1U);
    EXPECT_EQ(m_Card->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
    EXPECT_FALSE(m_Card->IsMagnifying());
}

}
}
