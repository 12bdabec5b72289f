/*
 * Checks the popup that asks a card's question and its twin that reports two-sided dice contests.
 * For a question the fake engine offers a list of options, the controller opens the popup by
 * itself, and a pressed button is turned back into a position in that list, which the tests read
 * from the move buffer. Abilities, unlisted cards and results are filled by direct calls and then
 * activated. Frames are stepped between openings so that one closing does not run into the next
 * question.
 */
#include "PopupTableFixture.h"

#include "cards/KelvorCardInPlay.h"
#include "cards/KelvorCardManager.h"
#include "engine/records/InstanceType.h"
#include "game/ECard.h"
#include "popups/ActionPopup_Defcon.h"
#include "popups/ActionPopup_YesNo.h"
#include "popups/PopupPark.h"

namespace popupstest {
namespace {

using game::SoundEffects;
using popups::ActionPopup_YesNo;

// Card numbers are what the popup's decision and result calls take.
constexpr int32_t Card(game::ECard card)
{
    return static_cast<int32_t>(card);
}
// Card copies and options carry instance ids, which are the card number plus 100, in sixteen bits.
constexpr uint16_t Instance(game::ECard card)
{
    return static_cast<uint16_t>(Card(card) + 100);
}

// Questions and results are two popups of the same type under different ids, so a test must
// address the one it opened.
class YesNoPopupTest : public PopupTable
{
protected:
    ActionPopup_YesNo& YesNo() const { return *Popup<ActionPopup_YesNo>(EPopups::YES_NO); }
    ActionPopup_YesNo& Results() const { return *Popup<ActionPopup_YesNo>(EPopups::RESULTS); }
    // The controller opens the question itself for a list that offers the card's interface.
    void OfferQuestion(game::ECard card, std::vector<GameOption> answers)
    {
        // The interface entry goes in front, so the answers start at position 1 and not 0.
        // Expected positions in the tests below are one higher than an answer's index in its own
        // list.
        answers.insert(answers.begin(), Option(Instance(card), SelectionHint::SPECIAL_CARD_INTERFACE, ""));
        Offer(std::move(answers));
        Step(20);
    }
    // Collects the labels of the visible buttons in slot order and passes over hidden ones, so one
    // comparison covers number, order and wording. The name hides the base class's Shown, which is
    // why other calls name PopupTable explicitly.
    std::vector<std::string> Shown(const std::string& prefix, size_t count) const
    {
        std::vector<std::string> labels;
        for (size_t i = 0; i < count; ++i)
            if (PopupTable::Shown(YesNo(), "Panel/Button_" + prefix + std::to_string(i)))
                labels.push_back(TextOf(YesNo(), "Panel/Button_" + prefix + std::to_string(i) + "/Text"));
        return labels;
    }
    using Labels = std::vector<std::string>;
};

TEST_F(YesNoPopupTest, EachListedCardAsksItsQuestion)
{
    struct Case
    {
        game::ECard card;
        std::vector<GameOption> answers;
        const char* question;
        Labels large;
        Labels small;
    };
    // The wording has different sources. Yes and no answers get labels chosen for the card,
    // effects show the option's own text with its markup intact, and the region question lists all
    // six regions although only Europe is on offer.
    const Case cases[] = {
        { game::ECard::OLYMPICGAMES,
          { Option(0, SelectionHint::YES), Option(0, SelectionHint::NO) },
          "Participate in Olympic Games?",
          { "Participate", "Boycott" },
          {} },
        { game::ECard::WARGAMES,
          { Option(0, SelectionHint::YES), Option(0, SelectionHint::NO) },
          "Give your opponent 6 VP & end the game?",
          { "End the Game", "Keep Playing" },
          {} },
        { game::ECard::WARSAWPACTFORMED,
          { Option(0, SelectionHint::CHOOSE_EFFECT, "Remove USSR influence"),
            Option(0, SelectionHint::CHOOSE_EFFECT, "Add <b>influence</b>") },
          "Choose Effect:",
          { "Remove USSR influence", "Add <b>influence</b>" },
          {} },
        { game::ECard::CHERNOBYL,
          { Option(0, SelectionHint::SELECT_REGION_EUROPE) },
          "Select a Region",
          {},
          { "Africa", "Asia", "Central America", "Europe", "Middle East", "South America" } },
    };
    for (const Case& c : cases) {
        OfferQuestion(c.card, c.answers);
        ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::YES_NO) << Card(c.card);
        EXPECT_EQ(TextOf(YesNo(), "Panel/Description"), c.question);
        EXPECT_EQ(TextOf(YesNo(), "Panel/Heading"), "OPTIONS");
        EXPECT_EQ(Shown("Large", ActionPopup_YesNo::k_LargeButtons), c.large) << Card(c.card);
        EXPECT_EQ(Shown("Option", ActionPopup_YesNo::k_SmallButtons), c.small) << Card(c.card);
        // The small list is present only when the question uses small buttons.
        EXPECT_EQ(PopupTable::Shown(YesNo(), "Panel/SmallList"), !c.small.empty());
        EXPECT_EQ(CardOn(YesNo(), "Panel/Card"), Instance(c.card));
        // A card's question has to be answered: there is no check, cancel or roll button, only the
        // one that parks it.
        EXPECT_FALSE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Check"));
        EXPECT_FALSE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Cancel"));
        EXPECT_FALSE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Roll"));
        EXPECT_TRUE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Hide"));
        m_Popups->SetPopup(EPopups::NONE);
        Step(20);
    }
    // The four questions play the sound once each, so closing or stepping adds none.
    EXPECT_EQ(Count(SoundEffects::OpenTray), 4u);
}

TEST_F(YesNoPopupTest, AnswersSelectByHintOrByListPosition)
{
    OfferQuestion(game::ECard::OLYMPICGAMES, { Option(0, SelectionHint::YES), Option(0, SelectionHint::NO) });
    EXPECT_TRUE(Press(YesNo(), "Panel/Button_Large1"));
    ASSERT_EQ(m_Fake.MoveBuffer().size(), 1u);
    // The second large button stands for No. The list is interface, Yes, No, which puts No at
    // position 2.
    EXPECT_EQ(m_Fake.MoveBuffer()[0].position, 2);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    Step(20);

    // The second effect is chosen by its position even though both carry the same hint.
    OfferQuestion(game::ECard::SOUTHAFRICANUNREST,
                  { Option(0, SelectionHint::CHOOSE_EFFECT, "South Africa only"),
                    Option(0, SelectionHint::CHOOSE_EFFECT, "And its neighbours") });
    EXPECT_TRUE(Press(YesNo(), "Panel/Button_Large1"));
    // Both effects have the same hint, and a search by hint would stop at position 1; 2 shows that
    // the button remembers its place.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 2);
    Step(20);

    OfferQuestion(game::ECard::CHERNOBYL,
                  { Option(0, SelectionHint::SELECT_REGION_ASIA), Option(0, SelectionHint::SELECT_REGION_EUROPE) });
    // Small buttons keep the fixed order of regions, so index 3 is Europe: Africa 0, Asia 1,
    // Central America 2, Europe 3. The hint then finds Europe at position 2 of the offered list,
    // after the interface and Asia.
    EXPECT_TRUE(Press(YesNo(), "Panel/Button_Option3"));
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 2);
    Step(20);

    // An answer no longer on offer selects nothing and still closes.
    OfferQuestion(game::ECard::CHERNOBYL, { Option(0, SelectionHint::SELECT_REGION_ASIA) });
    // The buffer's size is noted first, because earlier answers may still be in it. Button 0 is
    // Africa, which this list does not contain.
    const size_t sent = m_Fake.MoveBuffer().size();
    EXPECT_TRUE(Press(YesNo(), "Panel/Button_Option0"));
    EXPECT_EQ(m_Fake.MoveBuffer().size(), sent);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(YesNoPopupTest, MoreEffectsThanButtonsShowAsManyAsThereAreButtons)
{
    std::vector<GameOption> effects;
    // Two effects more than there are buttons; the surplus must be left out without disturbing the
    // labels of those that fit.
    for (size_t i = 0; i < ActionPopup_YesNo::k_LargeButtons + 2; ++i)
        effects.push_back(Option(0, SelectionHint::CHOOSE_EFFECT, "Effect " + std::to_string(i)));
    OfferQuestion(game::ECard::WARSAWPACTFORMED, effects);
    EXPECT_EQ(Shown("Large", ActionPopup_YesNo::k_LargeButtons).size(), ActionPopup_YesNo::k_LargeButtons);
    EXPECT_EQ(TextOf(YesNo(), "Panel/Button_Large3/Text"), "Effect 3");
}

TEST_F(YesNoPopupTest, AnUnlistedCardLeavesNoButtonOfAnEarlierList)
{
    OfferQuestion(
        game::ECard::WARSAWPACTFORMED,
        { Option(0, SelectionHint::CHOOSE_EFFECT, "Remove"), Option(0, SelectionHint::CHOOSE_EFFECT, "Add") });
    m_Popups->SetPopup(EPopups::NONE);
    Step(20);
    // Summit asks no question, so the popup is filled by a direct call. The buttons, texts and
    // remembered positions of the previous card must all be cleared by it.
    YesNo().UpdateDisplayDecision(Card(game::ECard::SUMMIT));
    m_Popups->SetPopup(EPopups::YES_NO);
    EXPECT_TRUE(Shown("Large", ActionPopup_YesNo::k_LargeButtons).empty());
    EXPECT_TRUE(Shown("Option", ActionPopup_YesNo::k_SmallButtons).empty());
    EXPECT_EQ(TextOf(YesNo(), "Panel/Description"), "");
    // Even pressed from code, the cleared buttons point at no position of the new list.
    Offer({ Option(0, SelectionHint::CHOOSE_EFFECT), Option(0, SelectionHint::CHOOSE_EFFECT) });
    YesNo().OnButtonPressedLarge(1);
    EXPECT_TRUE(m_Fake.MoveBuffer().empty());
}

TEST_F(YesNoPopupTest, TheAbilityPopupListsOnlyThatCardsAbilities)
{
    // The card in play has its own instance id, 900, apart from the id of the card it shows, and
    // owns a single ability, 901.
    constexpr int32_t k_InPlay = 900;
    // The record is stored before the card is created, so that its ability list can be looked up
    // from then on.
    m_Fake.SetRecord(
        "GetInstanceData", { static_cast<int64_t>(engine::records::InstanceType::Cards_InPlay), k_InPlay },
        engine::records::GameData::CardInPlayData { .ability_count = 1, .ability_instance_id_list = { 901, 0, 0, 0 } });
    auto* manager = m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<cards::KelvorCardManager>();
    cards::KelvorCardInPlay* inPlay = manager->CreateCardInPlay(k_InPlay, Instance(game::ECard::COMECON));
    ASSERT_NE(inPlay, nullptr);
    // Ability 950 belongs to another card and comes first, so a popup that took the options
    // unfiltered would show the wrong label in the first slot.
    Offer({ Option(950, SelectionHint::USE_ABILITY, "Another card's ability"),
            Option(901, SelectionHint::USE_ABILITY, "Use it") });
    YesNo().UpdateDisplayUseAbility(inPlay);
    m_Popups->SetPopup(EPopups::YES_NO);
    Step(20);
    EXPECT_EQ(Shown("Large", ActionPopup_YesNo::k_LargeButtons), (Labels { "Use it" }));
    EXPECT_EQ(TextOf(YesNo(), "Panel/Description"), "Use Ability:");
    EXPECT_EQ(CardOn(YesNo(), "Panel/Card"), Instance(game::ECard::COMECON));
    // Using an ability is optional, so the buttons are the reverse of a question's: Cancel is
    // there and parking is not.
    EXPECT_TRUE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Cancel"));
    EXPECT_FALSE(PopupTable::Shown(YesNo(), "Panel/Buttons/Button_Hide"));
    EXPECT_TRUE(Press(YesNo(), "Panel/Buttons/Button_Cancel"));
    EXPECT_TRUE(m_Fake.MoveBuffer().empty()) << "Cancel uses no ability";
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
}

TEST_F(YesNoPopupTest, TheResultsOfTheTwoDiceContests)
{
    struct Case
    {
        game::ECard card;
        int32_t rollUSSR;
        int32_t modifyUSSR;
        int32_t rollUSA;
        int32_t modifyUSA;
        const char* line;
        const char* description;
        const char* usModifier;
        const char* ussrModifier;
    };
    // The higher total of roll and modifier wins and equal totals tie. Summit with 3 + 2 against 4
    // + 1 is 5 to 5; 6 + 0 against 2 - 1 goes to the USSR by 6 to 1; 1 + 0 against 5 + 2 goes to
    // the USA by 7 to 1. In the last case the USSR rolls higher, but 2 + 2 brings the USA level at
    // 4. The text for a tie depends on the card. A zero modifier reads "+0" here, unlike in the
    // war popup.
    const Case cases[] = {
        { game::ECard::SUMMIT, 3, 2, 4, 1, "Tie", "Summit ends without incident", "+1", "+2" },
        { game::ECard::SUMMIT, 6, 0, 2, -1, "USSR Wins!", "USSR Gains 2 VP", "-1", "+0" },
        { game::ECard::OLYMPICGAMES, 1, 0, 5, 2, "USA Wins!", "USA Gains 2 VP", "+2", "+0" },
        { game::ECard::OLYMPICGAMES, 4, 0, 2, 2, "Tie", "Olympics end in a Draw", "+2", "+0" },
    };
    for (const Case& c : cases) {
        // The USSR's roll and modifier come first in this call, while the case table names the US
        // modifier text before the USSR one.
        Results().UpdateDisplayResult(Card(c.card), c.rollUSSR, c.modifyUSSR, c.rollUSA, c.modifyUSA);
        m_Popups->SetPopup(EPopups::RESULTS);
        Step();
        EXPECT_EQ(TextOf(Results(), "Panel/Heading"), "RESULT");
        EXPECT_EQ(TextOf(Results(), "Panel/Description"), c.description);
        EXPECT_EQ(TextOf(Results(), "Panel/Dice/Dice/Message"), c.line);
        EXPECT_EQ(TextOf(Results(), "Panel/Dice/USModifier/Value"), c.usModifier);
        EXPECT_EQ(TextOf(Results(), "Panel/Dice/USSRModifier/Value"), c.ussrModifier);
        EXPECT_EQ(TextOf(Results(), "Panel/Dice/USFinal/Value"), std::to_string(c.rollUSA + c.modifyUSA));
        EXPECT_EQ(TextOf(Results(), "Panel/Dice/USSRFinal/Value"), std::to_string(c.rollUSSR + c.modifyUSSR));
        EXPECT_TRUE(PopupTable::Shown(Results(), "Panel/Buttons/Button_Check"));
        EXPECT_TRUE(Press(Results(), "Panel/Buttons/Button_Check"));
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
        Step(20);
    }
    // Another card sets no dice.
    Results().UpdateDisplayResult(Card(game::ECard::DUCKANDCOVER), 1, 0, 2, 0);
    m_Popups->SetPopup(EPopups::RESULTS);
    EXPECT_FALSE(PopupTable::Shown(Results(), "Panel/Dice"));
}

TEST_F(YesNoPopupTest, AParkedQuestionHoldsTheGameAndASecondParkIsRefused)
{
    OfferQuestion(game::ECard::OLYMPICGAMES, { Option(0, SelectionHint::YES), Option(0, SelectionHint::NO) });
    EXPECT_TRUE(Press(YesNo(), "Panel/Buttons/Button_Hide"));
    Step(2);
    EXPECT_EQ(m_Popups->GetHiddenPopup(), EPopups::YES_NO);
    EXPECT_TRUE(YesNo().GetIsHidden());
    // Parking takes the question off the screen but does not answer it, so the game must stay
    // held.
    EXPECT_TRUE(m_Popups->BlockGameUpdate());

    // A DEFCON choice opened beside it cannot be parked as well.
    auto& defcon = *Popup<popups::ActionPopup_Defcon>(EPopups::DEFCON);
    defcon.UpdateDisplay(Card(game::ECard::DUCKANDCOVER), -1, *m_Controller);
    m_Popups->SetPopup(EPopups::DEFCON);
    Step(20);
    // The press itself goes through, since the button is there; it is the parking that is refused,
    // and the popup stays active with its panel showing.
    EXPECT_TRUE(Press(defcon, "Panel/Buttons/Button_Hide"));
    EXPECT_FALSE(defcon.GetIsHidden());
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::DEFCON);
    EXPECT_TRUE(PopupTable::Shown(defcon, "Panel"));
    // Closing the second popup must leave the parked one parked, as the show button is still
    // needed to bring it back.
    m_Popups->SetPopup(EPopups::NONE);
    Step(20);

    EXPECT_TRUE(Press(YesNo(), "Parked/Button_Show"));
    Step(20);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::YES_NO);
    EXPECT_TRUE(Press(YesNo(), "Panel/Button_Large0"));
    // Yes is the first answer after the interface entry, hence position 1, and it is still valid
    // after the parking.
    EXPECT_EQ(m_Fake.MoveBuffer().back().position, 1);
    // The closing plays out, then the popup goes and its card copy with it.
    Step(static_cast<int>(popups::PopupPark::k_CloseSeconds * 60) + 3);
    EXPECT_FALSE(YesNo().GetObject()->IsActiveSelf());
    EXPECT_EQ(Part(YesNo(), "Panel/Card")->GetChildCount(), 0u);
}

TEST_F(YesNoPopupTest, Snapshot)
{
    OfferQuestion(game::ECard::OLYMPICGAMES, { Option(0, SelectionHint::YES), Option(0, SelectionHint::NO) });
    Snapshot("popup-yesno");
    m_Popups->SetPopup(EPopups::NONE);
    Step(20);
    // 3 + 2 against 5 + 1 is 5 to 6, so the picture shows a win for the USA.
    Results().UpdateDisplayResult(Card(game::ECard::SUMMIT), 3, 2, 5, 1);
    m_Popups->SetPopup(EPopups::RESULTS);
    Step(20);
    Snapshot("popup-results");
}

}
}
