/*
 * Drives the card magnifier on a test table and checks both what the panel shows and which option
 * positions reach the faked game library. A test offers a list of options, magnifies a card
 * through the card manager, steps frames until the flights land, and then reads the controller's
 * handles, the scene parents and the recorded calls. Panel state and choices are checked straight
 * after the call, parents and row order after the landing. The same setup is extended for a card
 * in play whose icon is held, and a separate fixture checks the child order of a sorted discard
 * tray.
 */
#include "TableFixture.h"

#include "cards/KelvorCardInPlay.h"
#include "motion/DragObject.h"
#include "motion/KelvorAnimationLocatorSorted.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::records::ECardLocation;
using game::KelvorDrovik;

// The USSR's hand of cards 10, 11 and 12 on the table, with the magnify panel, its step buttons
// and three action buttons.
class MagnifyPanelTest : public TableScene
{
protected:
    // The panel, its buttons and the tray setting are handed to the controller before Start, and
    // the cards are dealt only after it.
    MagnifyPanelTest()
    {
        KelvorDrovik& kd = *m_Controller;
        kd.m_MagnifyCardPanel = Hidden("MagnifyPanel");
        kd.m_MagnifiedCardButtonLeft = Hidden("Left");
        kd.m_MagnifiedCardButtonRight = Hidden("Right");
        kd.m_MagnifiedCardActionButtonPanel = Hidden("Actions");
        for (int i = 0; i < 3; ++i) {
            // Label and Marked look up these same child names, "Button", "Text" and "Opp_Event",
            // so a rename has to be made there too.
            SceneObject* button = kd.m_MagnifiedCardActionButtonPanel->CreateChild("Action" + std::to_string(i));
            button->CreateChild("Button")->CreateChild("Text")->AddComponent<platform::ui::Text>();
            // Starts inactive, so a marker found on later was switched on by the controller and
            // not by this setup.
            button->Find(platform::scene::ObjectPath("Button"))->CreateChild("Opp_Event")->SetActive(false);
            kd.m_MagnifiedCardActionButtons.emplace_back(button);
        }
        // The local hand shows its faces.
        kd.m_LocalPlayerHandTray->GetComponent<motion::KelvorAnimationLocator>()->SetHidden(false);
        Start();
        m_Controller->SetLocalSuperpowerAppearance();
        // The dealing order is the row order the neighbour tests count on: 10 has no left
        // neighbour, and 11 stands between 10 and 12.
        for (const int32_t number : { 10, 11, 12 })
            World().SetCardLocation(number, ECardLocation::USSRHAND, true);
    }

    // Objects start inactive, so a test that finds one active knows the controller turned it on.
    SceneObject* Hidden(const std::string& name)
    {
        SceneObject* object = m_Table->CreateChild(name);
        object->SetActive(false);
        return object;
    }
    // Delivered in a frame; the calls start afresh after it.
    void OfferList(std::vector<GameOption> options)
    {
        m_Fake.QueueOptionList("Choose", std::move(options));
        Step();
        // Several tests expect exact numbers of calls, so whatever the delivery itself recorded
        // must not be counted with them.
        m_Fake.ClearCalls();
    }
    SceneObject* Button(std::size_t i) const { return m_Controller->m_MagnifiedCardActionButtons.at(i).Get(); }
    std::string Label(std::size_t i) const
    {
        return Button(i)
            ->Find(platform::scene::ObjectPath("Button/Text"))
            ->GetComponent<platform::ui::Text>()
            ->GetText();
    }
    bool Marked(std::size_t i) const
    {
        return Button(i)->Find(platform::scene::ObjectPath("Button/Opp_Event"))->IsActiveSelf();
    }
    // The values are places in the list on offer at the time, counted from 0, and not card
    // numbers: { 0, 3 } means the first option of one list and then the fourth of the next.
    std::vector<int64_t> Selections() const
    {
        std::vector<int64_t> positions;
        for (const auto& call : m_Fake.Calls("SelectGameOption"))
            positions.push_back(call.Int(0));
        return positions;
    }
    // Reads the child order by name. A card that landed in the wrong place, or an extra child left
    // in the row, makes two snapshots differ.
    std::vector<std::string> HandOrder()
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_Controller->m_LocalPlayerHandTray->GetChildCount(); ++i)
            names.push_back(m_Controller->m_LocalPlayerHandTray->GetChild(i)->GetName());
        return names;
    }
};

// The other tests act on the fixture's pointers and expect the controller to use the same
// instances, so the wiring is checked here. The casts give both sides the same interface type, so
// the addresses can be compared.
TEST_F(MagnifyPanelTest, TheRealComponentsServeTheController)
{
    EXPECT_EQ(m_Controller->GetAnimationControl(), static_cast<game::IAnimationControl*>(m_Manager));
    EXPECT_EQ(m_Controller->GetObject()->GetComponent<game::IKelvorCardManager>(),
              static_cast<game::IKelvorCardManager*>(m_Cards));
    EXPECT_EQ(View(10).GetController(), m_Controller);
    EXPECT_EQ(Card(10)->GetComponent<motion::AnimateObject>()->GetAnimationManager(), m_Manager);
}

// A headline option becomes a labelled button and is not picked by opening the card, so the
// selections stay empty through opening and closing.
TEST_F(MagnifyPanelTest, AHeadlineCardShowsItsChoiceWithoutChoosingAndComesBackToItsPlace)
{
    OfferList({ Offer(110, SelectionHint::SELECT_HEADLINE_EVENT, "Headline it") });
    // Taken before magnifying, because the card leaves the row while it is magnified.
    const std::vector<std::string> hand = HandOrder();
    m_Cards->Magnify(Card(10), false);

    // No frame has run since Magnify, so everything checked from here to the wait is set within
    // that call, while the card is still flying.
    EXPECT_EQ(std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), game::SoundEffects::MagnifyCard), 1);
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), Card(10));
    EXPECT_TRUE(m_Controller->m_MagnifyCardPanel->IsActiveSelf());
    // The first card of the row has only a right neighbour.
    EXPECT_FALSE(m_Controller->m_MagnifiedCardButtonLeft->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_MagnifiedCardButtonRight->IsActiveSelf());
    EXPECT_EQ(m_Controller->m_MagnifiedCardNeighborRight.Get(), Card(11));
    EXPECT_TRUE(m_Controller->m_MagnifiedCardActionButtonPanel->IsActiveSelf());
    EXPECT_TRUE(Button(0)->IsActiveSelf());
    EXPECT_EQ(Label(0), "Headline it");
    EXPECT_FALSE(Marked(0));
    // One option for this card fills one button; the two spare ones must be off.
    EXPECT_FALSE(Button(1)->IsActiveSelf());
    EXPECT_FALSE(Button(2)->IsActiveSelf());
    EXPECT_TRUE(Selections().empty());
    EXPECT_TRUE(m_Cards->IsMagnifying(Card(10)));

    StepUntilLanded();
    EXPECT_EQ(Parent(10), m_Controller->m_MagnifyCardLocator.Get());
    EXPECT_EQ(View(10).GetActiveDisplayState(), motion::EKelvorCardDisplayState::DISPLAY_FULL);
    // IsMagnifying tells of the flight, not of the magnified state: it is false again after
    // landing although the card stays in the panel.
    EXPECT_FALSE(m_Cards->IsMagnifying(Card(10)));
    // The frame loop is frozen meanwhile: the library was not pumped.
    EXPECT_TRUE(m_Fake.Calls("UpdateGame").empty());
    // Zero here means that the single call counted at the end belongs to the card's return.
    EXPECT_TRUE(m_Fake.Calls("GetCardEventResolveState").empty());

    m_Cards->Unmagnify(Card(10), false, true);
    // The controller lets go of the card and hides the panel at once; only the hand order has to
    // wait for the flight home.
    EXPECT_FALSE(m_Controller->m_MagnifiedCard);
    EXPECT_FALSE(m_Controller->m_MagnifyCardPanel->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_MagnifiedCardButtonRight->IsActiveSelf());
    StepUntilLanded();
    // No cancel was offered, so nothing was sent; the card is back where it was, and the hand's
    // unplayable marks were asked for again on its arrival.
    EXPECT_TRUE(Selections().empty());
    EXPECT_EQ(HandOrder(), hand);
    EXPECT_EQ(m_Fake.Calls("GetCardEventResolveState").size(), 1U);
    EXPECT_FALSE(View(10).IsMagnifying());
}

// Opening the card sends position 0, its only option. The forced update then brings the second
// list, whose first three entries label the buttons, and closing the card sends that list's
// CANCEL.
TEST_F(MagnifyPanelTest, APlayableCardIsChosenOnOpeningAndCancelledOnClosing)
{
    OfferList({ Offer(111, SelectionHint::PLAY_EVENT_CARD) });
    // What the library answers to the choice of the card, before the forced update returns.
    m_Fake.QueueOptionList("Use the card",
                           { Offer(111, SelectionHint::SELECT_OPERATIONS_INFLUENCE, "Influence"),
                             Offer(111, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, "Their event"),
                             Offer(111, SelectionHint::SELECT_SPACE_RACE, "Space race"),
                             Offer(0, SelectionHint::CANCEL, "Back") });
    // The second list has to be queued by now, since it is taken up inside this call; no frame is
    // stepped before the labels are read.
    m_Cards->Magnify(Card(11), false);

    EXPECT_EQ(Selections(), std::vector<int64_t> { 0 });
    EXPECT_EQ(m_Fake.Calls("ForceUpdateStateMachineInput").size(), 1U);
    EXPECT_EQ((std::vector<std::string> { Label(0), Label(1), Label(2) }),
              (std::vector<std::string> { "Influence", "Their event", "Space race" }));
    // Operations that trigger the opponent's event carry the marker; the space race does not.
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(2));
    // The middle card has both neighbours.
    EXPECT_TRUE(m_Controller->m_MagnifiedCardButtonLeft->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_MagnifiedCardButtonRight->IsActiveSelf());

    m_Cards->Unmagnify(Card(11), false, true);
    // The 0 counted in the first list; the 3 counts in the second, where CANCEL stands fourth.
    EXPECT_EQ(Selections(), (std::vector<int64_t> { 0, 3 }));
    // Both choices force an update, one on opening and one on closing.
    EXPECT_EQ(m_Fake.Calls("ForceUpdateStateMachineInput").size(), 2U);
}

TEST_F(MagnifyPanelTest, ACardShowingItsBackStaysWhereItIs)
{
    World().SetCardLocation(20, ECardLocation::USHAND, true);
    m_Controller->m_CardLimbo->GetComponent<motion::KelvorAnimationLocator>()->SetVisibleToLocalPlayer(false);
    // If the card showed its face, the checks below would say nothing about card backs, so the
    // test stops here.
    ASSERT_TRUE(View(20).IsShowingCardBack());
    m_Cards->Magnify(Card(20), false);
    EXPECT_FALSE(m_Controller->m_MagnifiedCard);
    EXPECT_FALSE(View(20).IsMagnified());
    // No animation may even have been started; checking the card's flags alone would not show
    // that.
    EXPECT_EQ(m_Manager->GetRunningCount(), 0U);
}

TEST_F(MagnifyPanelTest, WhileAPopupIsUpOnlyTheStepButtonsShow)
{
    // Card 11 has an option on offer, so the hidden action panel below is due to the popup and not
    // to a lack of choices.
    OfferList({ Offer(111, SelectionHint::SELECT_HEADLINE_EVENT) });
    m_Popups->SetPopup(EPopups::COUP);
    m_Cards->Magnify(Card(11), false);
    EXPECT_TRUE(m_Controller->m_MagnifiedCardButtonLeft->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_MagnifiedCardButtonRight->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_MagnifiedCardActionButtonPanel->IsActiveSelf());
    // The action buttons refuse to act while the popup is up.
    m_Controller->OnMagnifiedCardActionButtonPressed(Button(0));
    EXPECT_TRUE(Selections().empty());
}

// Under a popup the hand row stays in reach of the pointer: a second card tapped while one is
// magnified takes its place, and the first goes back to its row.
TEST_F(MagnifyPanelTest, ASecondCardMagnifiedSendsTheFirstHome)
{
    const std::vector<std::string> hand = HandOrder();
    m_Popups->SetPopup(EPopups::COUP);
    m_Cards->Magnify(Card(10), false);
    StepUntilLanded();
    // Card 10 is not unmagnified first: this call has to release it, and the one wait below covers
    // both flights.
    m_Cards->Magnify(Card(12), false);
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), Card(12));
    StepUntilLanded();
    EXPECT_EQ(Parent(12), m_Controller->m_MagnifyCardLocator.Get());
    EXPECT_EQ(Parent(10), m_Controller->m_LocalPlayerHandTray.Get());
    EXPECT_FALSE(View(10).IsMagnifying());
    m_Cards->Unmagnify(Card(12), false, true);
    StepUntilLanded();
    EXPECT_EQ(HandOrder(), hand);
}

TEST_F(MagnifyPanelTest, AnActionButtonMakesItsChoiceAndSendsTheCardToResolve)
{
    // The offer for 120 comes first on purpose, so that the list position of card 10's option
    // differs from the number of its button.
    OfferList({ Offer(120, SelectionHint::SELECT_HEADLINE_EVENT),
                Offer(110, SelectionHint::SELECT_HEADLINE_EVENT, "Headline it") });
    m_Cards->Magnify(Card(10), false);
    StepUntilLanded();
    m_Controller->OnMagnifiedCardActionButtonPressed(Button(1));
    EXPECT_TRUE(Selections().empty()) << "a button past the card's choices does nothing";
    m_Controller->OnMagnifiedCardActionButtonPressed(Button(0));
    // Button 0 stands for the card's first choice, but what is sent is that option's place in the
    // whole list: 120 holds position 0, so card 10's option is 1.
    EXPECT_EQ(Selections(), std::vector<int64_t> { 1 });
    EXPECT_FALSE(m_Controller->m_MagnifiedCard);
    StepUntilLanded();
    // A chosen card goes on to the resolving tray, unlike an unmagnified one, which flies back to
    // the hand.
    EXPECT_EQ(Parent(10), m_Controller->m_ResolvingCardsTray.Get());
    // The gap it left in the hand closed behind it.
    EXPECT_EQ(m_Controller->m_LocalPlayerHandTray->GetChildCount(), 2U);
}

TEST_F(MagnifyPanelTest, TheStepButtonsWalkTheRowThroughTheGapsOfCardsFlyingBack)
{
    // The empty list leaves the cards without choices; walking along the row needs none.
    OfferList({});
    m_Cards->Magnify(Card(10), false);
    StepUntilLanded();
    m_Controller->OnMagnifiedCardButtonRightPressed();
    // Card 10 flies back into its gap, which stands for it as card 11's left neighbour.
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), Card(11));
    EXPECT_EQ(m_Controller->m_MagnifiedCardNeighborLeft.Get(), Card(10));
    EXPECT_EQ(m_Controller->m_MagnifiedCardNeighborRight.Get(), Card(12));
    StepUntilLanded();
    EXPECT_EQ(Parent(11), m_Controller->m_MagnifyCardLocator.Get());
    EXPECT_EQ(Parent(10), m_Controller->m_LocalPlayerHandTray.Get());
    // Index 0 shows that the card landed in its own gap and was not appended behind 12.
    EXPECT_EQ(Card(10)->GetSiblingIndex(), 0U);

    // Stepping back reaches the start of the row again, so the left button must go off.
    m_Controller->OnMagnifiedCardButtonLeftPressed();
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), Card(10));
    EXPECT_FALSE(m_Controller->m_MagnifiedCardButtonLeft->IsActiveSelf());
}

// A US card in play with card 50 as its icon.
class IconMagnifyTest : public MagnifyPanelTest
{
protected:
    // The base constructor has already started the controller and dealt the hand. Waiting here
    // lets the new card come to rest, so each test begins with the icon in place.
    IconMagnifyTest()
    {
        World().PutCardInPlay(501, 150, k_USPlayer, 1);
        m_Source = m_Cards->GetCardInPlaySourceCard(World().GetCardsInPlay().at(0).m_Object.Get());
        m_Icon = m_Source->GetComponent<cards::KelvorCard>();
        StepUntilLanded();
    }

    // Plain pointers, good only while the card in play exists; the tests that destroy it watch the
    // drawing through a handle.
    SceneObject* m_Source { nullptr };
    cards::KelvorCard* m_Icon { nullptr };
};

TEST_F(IconMagnifyTest, HoldingTheIconFliesOutTheFullDrawingAndReleasingFoldsItBack)
{
    ASSERT_EQ(m_Icon->GetActiveDisplayState(), motion::EKelvorCardDisplayState::DISPLAY_ICON);
    SceneObject* full = m_Icon->m_FullCard.Get();
    // Kept because the flight out changes the scale, and the drawing must come home with the one
    // it had.
    const float scale = full->LocalTransform().localScale.x;
    m_Icon->OnHover(true);
    EXPECT_TRUE(m_Icon->IsMagnified());
    StepUntilLanded();
    EXPECT_EQ(full->GetParent(), m_Controller->m_MagnifyCardIconLocatorUSA.Get());
    EXPECT_TRUE(full->IsActiveSelf());
    EXPECT_NEAR(full->LocalTransform().localScale.x, 0.5f, 0.02f);
    EXPECT_FALSE(m_Icon->IsMagnifying());
    // The card itself stays on its card in play.
    EXPECT_EQ(m_Source->GetParent(), World().GetCardsInPlay().at(0).m_Object.Get());

    m_Icon->OnHover(false);
    // Releasing starts a second flight, so the flag is true again until the drawing is back under
    // its card.
    EXPECT_TRUE(m_Icon->IsMagnifying());
    StepUntilLanded();
    EXPECT_EQ(full->GetParent(), m_Source);
    EXPECT_FALSE(full->IsActiveSelf());
    EXPECT_FLOAT_EQ(full->LocalTransform().localScale.x, scale);
    // The drag component and the gap are looked for after one more frame, which leaves time for a
    // removal put off until then.
    Step();
    EXPECT_EQ(full->GetComponent<motion::DragObject>(), nullptr);
    EXPECT_EQ(m_Source->GetParent()->GetChildCount(), 1U) << "no gap stays on the card in play";
    EXPECT_FALSE(m_Icon->IsMagnifying());
    EXPECT_EQ(m_Icon->GetActiveDisplayState(), motion::EKelvorCardDisplayState::DISPLAY_ICON);
}

// While magnified, the drawing hangs under the locator and no longer under its card, so removing
// the card's own children would not reach it.
TEST_F(IconMagnifyTest, ACardInPlayRemovedWhileMagnifiedTakesItsDrawingAlong)
{
    m_Icon->OnHover(true);
    StepUntilLanded();
    // The handle turns false once its object is destroyed, which a plain pointer could not show.
    const platform::scene::Handle<SceneObject> full = m_Icon->m_FullCard;
    ASSERT_EQ(full->GetParent(), m_Controller->m_MagnifyCardIconLocatorUSA.Get());
    EXPECT_TRUE(World().RemoveCardFromPlay(501));
    Step();
    EXPECT_FALSE(full);
    EXPECT_EQ(m_Controller->m_MagnifyCardIconLocatorUSA->GetChildCount(), 0U);
    EXPECT_EQ(m_Manager->GetRunningCount(), 0U);
}

TEST_F(IconMagnifyTest, ACardDestroyedWithItsDrawingOutTakesTheDrawingAlong)
{
    m_Icon->OnHover(true);
    StepUntilLanded();
    const platform::scene::Handle<SceneObject> full = m_Icon->m_FullCard;
    ASSERT_EQ(full->GetParent(), m_Controller->m_MagnifyCardIconLocatorUSA.Get());
    // Destroys the object directly instead of asking the world to remove the card, so the clean-up
    // must follow from the destruction itself.
    World().GetCardsInPlay().at(0).m_Object->DestroyImmediate();
    Step();
    EXPECT_FALSE(full);
    EXPECT_EQ(m_Manager->GetRunningCount(), 0U);
}

// The discard tray as a sorted card locator.
class DiscardTrayOrderTest : public TableScene
{
protected:
    // The sorted tray replaces the controller's tray before Start. Start itself is left to
    // TrayOrderFor, which must set the local player first.
    DiscardTrayOrderTest()
    {
        SceneObject* tray = m_Table->CreateChild("SortedDiscardTray");
        tray->AddComponent<motion::KelvorAnimationLocatorSorted>();
        m_Controller->m_DiscardedCardsTray = tray;
    }
    // Cards going in out of order; 1 scoring; USSR 10 Blockade* (1), 12 Romanian Abdication* (1),
    // 8 Fidel* (2); US 19 Truman Doctrine* (1), 4 Duck and Cover (3); neutral 20 Olympic Games (2).
    std::vector<int32_t> TrayOrderFor(int32_t localPlayer)
    {
        // The sort order depends on the local player, so the answer is in place before Start and
        // before any card goes in.
        m_Fake.SetResult("GetLocalPlayerIndex", {}, localPlayer);
        Start();
        for (const int32_t number : { 20, 4, 10, 1, 12, 8, 19 })
            World().SetCardLocation(number, ECardLocation::DISCARDED, true);
        std::vector<int32_t> numbers;
        SceneObject* tray = m_Controller->m_DiscardedCardsTray.Get();
        for (std::size_t i = 0; i < tray->GetChildCount(); ++i)
            numbers.push_back(tray->GetChild(i)->GetComponent<cards::KelvorCard>()->GetDefinitionIndex());
        return numbers;
    }
};

TEST_F(DiscardTrayOrderTest, ForTheUSSRScoringFirstThenTheUSSRsCardsTheUSsAndTheNeutralOnes)
{
    // Within a side the lower figure goes first, whatever the card number: 10 and 12 (1) before 8
    // (2), and 19 (1) before 4 (3).
    EXPECT_EQ(TrayOrderFor(k_USSRPlayer), (std::vector<int32_t> { 1, 10, 12, 8, 19, 4, 20 }));
}

TEST_F(DiscardTrayOrderTest, ForTheUSTheUSsCardsComeBeforeTheUSSRs)
{
    // Only the two sides trade places: 19 and 4 move ahead of 10, 12 and 8, while scoring stays
    // first and neutral last.
    EXPECT_EQ(TrayOrderFor(k_USPlayer), (std::vector<int32_t> { 1, 19, 4, 10, 12, 8, 20 }));
}

}
}
