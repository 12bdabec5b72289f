/*
 * Drives a single card view through its drawings, glow, markers, flights and drags, and checks
 * both what is shown and what is chosen. Scripted option lists go in through Offer, and each
 * choice the view makes is read back from the fake library's SelectGameOption calls as a position
 * in that list. Scale checks rest on one rule: on-screen width is the drawing's width times the
 * scale, so a change of drawing at equal width needs a new scale. Most tests have no controller;
 * one supplies a stub that counts tutorial steps back.
 */
#include "cards/KelvorCard.h"
#include "game/GameOptions.h"
#include "game/ICardController.h"
#include "motion/AnimateObject.h"
#include "motion/DragObject.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/RectTransform.h"
#include "tests/cards/CardSceneFixture.h"

#include <gtest/gtest.h>

namespace cardstest {
namespace {

using cards::KelvorCard;
using engine::records::GameOption;
using engine::records::SelectionHint;
using motion::EKelvorCardDisplayState;
using motion::EKelvorCardDragType;

// Expected scales are built from these two widths. A full card at scale 0.5 covers 0.5 *
// k_FullWidth, so an icon as wide needs the scale 0.5 * k_FullWidth / k_IconWidth.
constexpr float k_FullWidth = cards::CardArtStyle::k_FullWidth;
constexpr float k_IconWidth = cards::CardArtStyle::k_IconSize;

class KelvorCardView : public CardSceneFixture
{
protected:
    // The options are static, so they are set up before each test and cleared after it. A test
    // that offers nothing therefore sees no list from an earlier one.
    KelvorCardView() { game::GameOptions::Initialize(); }
    ~KelvorCardView() override { game::GameOptions::Reset(); }

    static motion::AnimateObject& Motion(KelvorCard& card)
    {
        return *card.GetObject()->GetComponent<motion::AnimateObject>();
    }
    static motion::DragObject& Drag(KelvorCard& card) { return *card.GetObject()->GetComponent<motion::DragObject>(); }

    // Makes a new root for each call, so a test can hold several locators at once. The scene owns
    // them, and the references stay good only while their objects live.
    motion::KelvorAnimationLocator& Locator(EKelvorCardDisplayState state, float scale, bool bHidden,
                                            EKelvorCardDragType dragType = EKelvorCardDragType::Never)
    {
        auto* locator = m_Scene.CreateRoot("Locator")->AddComponent<motion::KelvorAnimationLocator>();
        locator->SetCardDisplayState(state);
        locator->SetCardDisplayScale(scale);
        locator->SetHidden(bHidden);
        locator->SetCardDragType(dragType);
        return *locator;
    }

    // Replaces the list offered before. The order matters, since the tests expect positions in
    // this vector and not selection ids.
    static void Offer(std::vector<GameOption> options)
    {
        game::GameOptions::OnGameOptionsEndList(0, "Choose", options);
    }
    static GameOption Option(uint16_t id, SelectionHint hint, bool bHidden = false)
    {
        GameOption option;
        option.selectionID = id;
        option.selectionHint = hint;
        option.isHidden = bHidden ? 1 : 0;
        return option;
    }
    // Collects every choice since the last ClearCalls, oldest first. A test that offers several
    // lists must clear between them or earlier choices show up again.
    std::vector<int64_t> Selections() const
    {
        std::vector<int64_t> positions;
        for (const auto& call : m_Library.Calls("SelectGameOption"))
            positions.push_back(call.Int(0));
        return positions;
    }
};

TEST_F(KelvorCardView, EachShowOperationShowsOnlyItsDrawing)
{
    KelvorCard& card = MakeCard(21);
    struct Case
    {
        void (KelvorCard::*show)(float);
        const char* drawing;
        EKelvorCardDisplayState state;
    };
    // One card runs through all four cases, so each pass also proves that the drawing of the pass
    // before was switched off.
    const Case cases[] { { &KelvorCard::ShowFullCard, "Full", EKelvorCardDisplayState::DISPLAY_FULL },
                         { &KelvorCard::ShowDoubleHalfCard, "Halfx2", EKelvorCardDisplayState::DISPLAY_DOUBLEHALF },
                         { &KelvorCard::ShowIcon, "Icon", EKelvorCardDisplayState::DISPLAY_ICON },
                         { &KelvorCard::ShowHalfCard, "Half", EKelvorCardDisplayState::DISPLAY_HALF } };
    for (const Case& c : cases) {
        (card.*c.show)(0.75f);
        EXPECT_EQ(card.GetActiveDisplayState(), c.state) << c.drawing;
        EXPECT_EQ(card.GetActiveCardDisplay(), Child(card.GetObject(), c.drawing));
        for (const char* other : { "Full", "Half", "Halfx2", "Icon" })
            EXPECT_EQ(Child(card.GetObject(), other)->IsActiveSelf(), std::string(other) == c.drawing)
                << c.drawing << " " << other;
        // Current and target scale agree, which means the card jumps to its new size and no
        // scaling is left to animate.
        EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), 0.75f);
        EXPECT_FLOAT_EQ(Motion(card).GetTargetScale(), 0.75f);
        EXPECT_EQ(TextAt(card.GetActiveCardDisplay(), "Title"), "NATO");
    }
}

TEST_F(KelvorCardView, ANegativeScaleKeepsTheOnScreenWidth)
{
    KelvorCard& card = MakeCard(21);
    card.ShowFullCard(0.5f);
    card.ShowIcon(-1);
    EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), k_FullWidth * 0.5f / k_IconWidth);
    EXPECT_FLOAT_EQ(Motion(card).GetTargetScale(), k_FullWidth * 0.5f / k_IconWidth);
    // Asking for the state already shown with a negative scale changes nothing.
    card.SetCardDisplayState(EKelvorCardDisplayState::DISPLAY_ICON, -1);
    EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), k_FullWidth * 0.5f / k_IconWidth);
    // A positive scale is applied even though the icon is already shown; only a negative one
    // leaves the scale as it is.
    card.SetCardDisplayState(EKelvorCardDisplayState::DISPLAY_ICON, 2);
    EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), 2);
}

TEST_F(KelvorCardView, TheBackOfADoubleHalfCardIsAHalfCardAndStaysHalfAfterwards)
{
    KelvorCard& card = MakeCard(21);
    card.ShowDoubleHalfCard(1);
    // There is no back for the double half drawing, so the card falls to the half state. Turning
    // it face up again does not restore the double half. A card showing its back cannot be
    // dragged.
    card.DisplayCardBack(true);
    EXPECT_EQ(card.GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
    EXPECT_EQ(card.GetActiveCardDisplay(), card.m_CardBackHalfCard.Get());
    EXPECT_FALSE(Drag(card).IsDraggable());
    card.DisplayCardBack(false);
    EXPECT_EQ(card.GetActiveCardDisplay(), card.m_HalfCard.Get());
    EXPECT_FALSE(card.m_CardBackHalfCard->IsActiveSelf());
    EXPECT_FALSE(card.m_DoubleHalfHeight->IsActiveSelf());
}

TEST_F(KelvorCardView, TheGlowFollowsTheDrawingWhileSelectable)
{
    KelvorCard& card = MakeCard(21);
    card.ShowHalfCard(1);
    card.MakeSelectable(0, true);
    EXPECT_TRUE(card.m_CardGlowHalf->IsActiveSelf());
    card.ShowFullCard(1);
    EXPECT_FALSE(card.m_CardGlowHalf->IsActiveSelf());
    EXPECT_TRUE(card.m_CardGlowFull->IsActiveSelf());
    // This is about sibling order, not about which glow is lit: the half glow has to be the last
    // child even though it is dark by now.
    EXPECT_EQ(card.GetObject()->GetChild(card.GetObject()->GetChildCount() - 1), card.m_CardGlowHalf.Get());
    card.MakeSelectable(0, false);
    EXPECT_FALSE(card.m_CardGlowFull->IsActiveSelf());
    // The icon glow is switched directly. It comes on although the card is no longer selectable
    // and shows its full drawing.
    card.SetGlowIcon(true);
    EXPECT_TRUE(card.m_CardGlowIcon->IsActiveSelf());
}

TEST_F(KelvorCardView, UnplayableMarkersByTurn)
{
    KelvorCard& card = MakeCard(21);
    struct Case
    {
        bool bUnplayable;
        int turn;
        bool bPlain;
        bool bEarly;
    };
    // Turn 3 still uses the early marker and turn 4 the plain one, so the two are never lit
    // together. A playable card shows neither, whatever the turn.
    for (const Case& c :
         { Case { true, 3, false, true }, Case { true, 4, true, false }, Case { false, 2, false, false } }) {
        card.SetUnplayableIcon(c.bUnplayable, c.turn);
        EXPECT_EQ(card.m_UnplayableIcon->IsActiveSelf(), c.bPlain) << c.turn;
        EXPECT_EQ(card.m_UnplayableEarlyWarIcon->IsActiveSelf(), c.bEarly) << c.turn;
    }
    SceneObject* early = card.m_UnplayableEarlyWarIcon.Get();
    // With the early marker gone, turn 1 falls back to the plain one instead of leaving the card
    // unmarked.
    early->DestroyImmediate();
    card.SetUnplayableIcon(true, 1);
    EXPECT_TRUE(card.m_UnplayableIcon->IsActiveSelf());
}

TEST_F(KelvorCardView, FacedownIconBackgroundAndCrisisSections)
{
    KelvorCard& card = MakeCard(142);
    card.MakeFacedown(true);
    EXPECT_TRUE(card.m_FacedownLabel->IsActiveSelf());
    const platform::ui::Sprite background = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::US);
    card.SetIconBackground(background, engine::records::EPlayer::US);
    EXPECT_EQ(card.m_Icon->GetComponent<platform::ui::Image>()->GetSprite(), background);
    EXPECT_EQ(card.GetIconPlayer(), engine::records::EPlayer::US);
    // Results count from 1: result 3 lights the section at index 2 alone, and 0 lights none.
    // Running 0 after 3 checks that the earlier section goes dark.
    for (int result : { 3, 0, 7 }) {
        card.SetActiveCrisisCardResult(result);
        for (size_t i = 0; i < card.m_CrisisCardResultSections.size(); ++i)
            EXPECT_EQ(card.m_CrisisCardResultSections[i]->IsActiveSelf(), static_cast<int>(i) + 1 == result) << result;
    }
}

TEST_F(KelvorCardView, DragTypeDecidesWhetherTheCardCanBeDragged)
{
    KelvorCard& card = MakeCard(21);
    card.SetDragType(EKelvorCardDragType::Never);
    EXPECT_FALSE(Drag(card).IsDraggable());
    // With this type dragging follows selectability in both directions, as the next calls show.
    card.SetDragType(EKelvorCardDragType::Selectable);
    EXPECT_FALSE(Drag(card).IsDraggable());
    card.MakeSelectable(0, true);
    EXPECT_TRUE(Drag(card).IsDraggable());
    card.MakeSelectable(0, false);
    EXPECT_FALSE(Drag(card).IsDraggable());
    // The card is not selectable at this point, so being draggable comes from the drag type alone.
    card.SetDragType(EKelvorCardDragType::Always);
    EXPECT_TRUE(Drag(card).IsDraggable());
    EXPECT_EQ(Drag(card).GetDragSelectionID(), 121);
}

TEST_F(KelvorCardView, FlightsTakeFaceOrBackFromTheLocatorsAtEitherEnd)
{
    KelvorCard& card = MakeCard(21);
    auto& hiddenHand = Locator(EKelvorCardDisplayState::DISPLAY_HALF, 1, true);
    auto& hiddenHeadline = Locator(EKelvorCardDisplayState::DISPLAY_HALF, 1, true);
    auto& openDiscard = Locator(EKelvorCardDisplayState::DISPLAY_HALF, 1, false);
    card.DisplayCardBack(true);
    // Between two hidden places the back stays up for the whole flight. One open end, as in the
    // next flight, is enough to turn the card face up.
    card.BeginAnimationCallback(&Motion(card), &hiddenHand, &hiddenHeadline);
    EXPECT_TRUE(card.IsShowingCardBack());
    card.BeginAnimationCallback(&Motion(card), &hiddenHand, &openDiscard);
    EXPECT_FALSE(card.IsShowingCardBack());

    card.DisplayCardBack(true);
    card.SetUnplayableIcon(true, 5);
    // A plain locator carries no card settings and so does not count as hidden. The card turns
    // face up although it starts from a hidden hand, and its unplayable marker is off.
    auto* plain = m_Scene.CreateRoot("Plain")->AddComponent<motion::AnimationLocator>();
    card.BeginAnimationCallback(&Motion(card), &hiddenHand, plain);
    EXPECT_FALSE(card.IsShowingCardBack());
    EXPECT_FALSE(card.m_UnplayableIcon->IsActiveSelf());
}

TEST_F(KelvorCardView, AFullCardFliesInItsFullFaceAtTheWidthItWillLandWith)
{
    KelvorCard& card = MakeCard(21);
    auto& tray = Locator(EKelvorCardDisplayState::DISPLAY_ICON, 0.5f, false, EKelvorCardDragType::Always);
    card.ShowFullCard(1);
    card.BeginAnimationCallback(&Motion(card), nullptr, &tray);
    EXPECT_EQ(card.GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_FULL);
    // During the flight the full drawing shrinks to the width the icon will have. On landing the
    // drawing changes to the icon at scale 0.5, which covers the same 0.5 * k_IconWidth, so the
    // size does not jump.
    EXPECT_FLOAT_EQ(Motion(card).GetTargetScale(), 0.5f * k_IconWidth / k_FullWidth);
    card.EndAnimationCallback(&Motion(card), nullptr, &tray);
    EXPECT_EQ(card.GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_ICON);
    EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), 0.5f);
    // The locator's drag type comes first; showing the icon then forbids dragging.
    EXPECT_EQ(card.GetDragType(), EKelvorCardDragType::Never);

    // A half card switches to its full face at once at the same width, then grows.
    auto& magnify = Locator(EKelvorCardDisplayState::DISPLAY_FULL, 0.8f, false);
    card.ShowHalfCard(1);
    card.BeginAnimationCallback(&Motion(card), nullptr, &magnify);
    EXPECT_EQ(card.GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_FULL);
    EXPECT_FLOAT_EQ(Motion(card).GetCurrentScale(), 1);
    EXPECT_FLOAT_EQ(Motion(card).GetTargetScale(), 0.8f);
}

TEST_F(KelvorCardView, SelectCardChoosesTheCardsFirstOption)
{
    KelvorCard& card = MakeCard(21);
    // Card 21 has instance id 121, found at position 1 behind an option for another card.
    Offer({ Option(150, SelectionHint::PLAY_EVENT_CARD), Option(121, SelectionHint::PLAY_EVENT_CARD) });
    card.SelectCard();
    EXPECT_EQ(Selections(), std::vector<int64_t> { 1 });
    // Card 22 has no option here, so selecting it adds nothing and the list still holds only the
    // earlier choice.
    MakeCard(22).SelectCard();
    EXPECT_EQ(Selections(), std::vector<int64_t> { 1 });
}

TEST_F(KelvorCardView, DropsTurnIntoTheZonesOption)
{
    KelvorCard& card = MakeCard(21);
    SceneObject* zone = m_Scene.CreateRoot("Zone");
    // The hint is the one the drag carries, and selected lists the positions the drop must choose;
    // empty means that no option is taken.
    struct Case
    {
        const char* name;
        uint16_t hint;
        bool bOverZone;
        std::vector<GameOption> options;
        std::vector<int64_t> selected;
    };
    // In the ops zone case the cancel sits at 0 and the card's own option at 1, so a drop on the
    // zone chooses 1. Released over nothing, the first case takes its cancel instead, also at 1.
    // An option for id 122 never matches card 121, and neither scoring case chooses anything from
    // the drop itself.
    const Case cases[] {
        { "no target cancels",
          0xA030,
          false,
          { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE), Option(0, SelectionHint::CANCEL) },
          { 1 } },
        { "no target without cancel", 0xA030, false, { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) }, {} },
        { "ops zone",
          0xA030,
          true,
          { Option(0, SelectionHint::CANCEL), Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) },
          { 1 } },
        { "zone of another card", 0xA030, true, { Option(122, SelectionHint::SELECT_OPERATIONS_INFLUENCE) }, {} },
        { "hidden scoring is refused", 0xA011, true, { Option(121, SelectionHint::PLAY_SCORING_CARD, true) }, {} },
        { "scoring leaves the choice to its popup",
          0xA011,
          true,
          { Option(121, SelectionHint::PLAY_SCORING_CARD) },
          {} },
    };
    for (const Case& c : cases) {
        m_Library.ClearCalls();
        Offer(c.options);
        // The hint is set even when the drop is over nothing. Only the hovered object below tells
        // the two apart.
        Drag(card).SetDragSelectionHint(c.hint);
        platform::ui::PointerEventData data;
        if (c.bOverZone)
            data.hovered = zone;
        card.EndDragCallback(&Drag(card), &data);
        EXPECT_EQ(Selections(), c.selected) << c.name;
        EXPECT_FALSE(card.IsCurrentlyDragging());
    }
}

// The controller as the card views see it, counting the tutorial's steps back.
class BackupCountingController : public platform::scene::Component, public game::ICardController
{
public:
    void PlaySoundEffect(game::SoundEffects) override { }
    game::PopupManager* GetPopupManager() const override { return nullptr; }
    bool IsLocalHandTray(const SceneObject*) const override { return false; }
    void UpdatePlayerHandResolveState() override { }
    void DisplayHandTray() override { }
    void SetMagnifiedCard(SceneObject*, bool) override { }
    void RemoveMagnifiedCard(SceneObject*, bool) override { }
    bool IsMagnifiedForTutorial() const override { return false; }
    SceneObject* GetMagnifyPlace(bool) const override { return nullptr; }
    SceneObject* GetMagnifyIconPlace(engine::records::EPlayer) const override { return nullptr; }
    // The single call with an effect. The others do nothing or answer null or false, so the count
    // reflects the card's requests to step back and no more.
    void BackupTutorial() override { ++m_Backups; }
    void OpenScoringPopup(int32_t, cards::KelvorCard*) override { }
    void OpenSpaceRacePopup(int32_t, cards::KelvorCard*) override { }

    int m_Backups { 0 };
};

TEST_F(KelvorCardView, ADragReleasedOverNothingStepsBackOnlyWhenItsCancelIsTaken)
{
    KelvorCard& card = MakeCard(21);
    // The card is given the scene object and not the interface, so the controller has to be a
    // component on that object.
    auto* controller = m_Scene.CreateRoot("KelvorDrovik")->AddComponent<BackupCountingController>();
    card.SetController(controller->GetObject());
    struct Case
    {
        const char* name;
        std::vector<GameOption> options;
        int backups;
    };
    const Case cases[] {
        { "a cancel offered",
          { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE), Option(0, SelectionHint::CANCEL) },
          1 },
        { "no cancel offered", { Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) }, 0 },
        // (A tutorial's row hides the cancel too, and the card still goes back.)
        { "the cancel hidden", { Option(0, SelectionHint::CANCEL, true) }, 1 },
    };
    for (const Case& c : cases) {
        // The controller is shared by all cases, and without this the count of one case would run
        // into the next.
        controller->m_Backups = 0;
        Offer(c.options);
        Drag(card).SetDragSelectionHint(0xA030);
        platform::ui::PointerEventData data;
        card.EndDragCallback(&Drag(card), &data);
        EXPECT_EQ(controller->m_Backups, c.backups) << c.name;
    }
}

TEST_F(KelvorCardView, PickingUpAnEventCardChoosesItAtOnce)
{
    KelvorCard& card = MakeCard(21);
    card.ShowHalfCard(1);
    // The event option at position 1 is what makes picking up the card a choice, yet 0 is
    // recorded, because the card's first option is the one taken. The second list has no event
    // option, and the same pickup chooses nothing.
    Offer({ Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE), Option(121, SelectionHint::PLAY_EVENT_CARD) });
    card.BeginDragCallback(&Drag(card), nullptr);
    EXPECT_TRUE(card.IsCurrentlyDragging());
    EXPECT_EQ(card.GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_FULL);
    EXPECT_FLOAT_EQ(Motion(card).GetTargetScale(), 0.55f);
    EXPECT_EQ(Selections(), std::vector<int64_t> { 0 });

    m_Library.ClearCalls();
    Offer({ Option(121, SelectionHint::SELECT_OPERATIONS_INFLUENCE) });
    card.BeginDragCallback(&Drag(card), nullptr);
    EXPECT_TRUE(Selections().empty());
}

TEST_F(KelvorCardView, WithoutAControllerNothingIsMagnifiedOrLeftBehind)
{
    KelvorCard& card = MakeCard(21);
    // Counted before any attempt to magnify, so that a placeholder left in the scene would show up
    // as an extra root.
    const size_t roots = m_Scene.GetRootCount();
    card.Magnify(false);
    EXPECT_FALSE(card.IsMagnified());
    card.ShowIcon(1);
    card.OnHover(true);
    EXPECT_FALSE(card.IsMagnified());
    EXPECT_FALSE(card.IsMagnifying());
    // The full drawing must stay dark and must not have been given a drag object of its own.
    EXPECT_EQ(card.m_FullCard->GetComponent<motion::DragObject>(), nullptr);
    EXPECT_FALSE(card.m_FullCard->IsActiveSelf());
    // No gap was left for a card that never went.
    EXPECT_EQ(m_Scene.GetRootCount(), roots);
}

}
}
