/*
 * Puts a card's question, a card's abilities or the outcome of a two-dice contest into one shared
 * panel. Each of the three UpdateDisplay methods sets the bottom row, the card and the heading,
 * then refills the option area, which ClearOptionArea empties first. An option button carries
 * either a hint or a position in the current option list, and pressing it passes that to
 * GameOptions and closes the popup. Opening, closing and parking are handed on to m_park.
 */
#include "popups/ActionPopup_YesNo.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardInPlay.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

#include <array>

namespace popups {

using namespace platform;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using Rect = PopupKit::Rect;

namespace {

// Card ids in the form the UpdateDisplay methods receive them, without the 100 that SetUpCard adds
// for the card copy.
constexpr int32_t k_WarsawPactFormed = 16;
constexpr int32_t k_OlympicGames = 20;
constexpr int32_t k_Summit = 45;
constexpr int32_t k_SouthAfricanUnrest = 53;
constexpr int32_t k_Chernobyl = 94;
constexpr int32_t k_Wargames = 100;

// Chernobyl's regions, on the small buttons in this order.
const std::array<std::pair<const char*, SelectionHint>, 6> k_Regions { {
    { "Africa", SelectionHint::SELECT_REGION_AFRICA },
    { "Asia", SelectionHint::SELECT_REGION_ASIA },
    { "Central America", SelectionHint::SELECT_REGION_CENTRAL_AMERICA },
    { "Europe", SelectionHint::SELECT_REGION_EUROPE },
    { "Middle East", SelectionHint::SELECT_REGION_MIDDLE_EAST },
    { "South America", SelectionHint::SELECT_REGION_SOUTH_AMERICA },
} };

// The index bound here is the button's position in its own vector, so buttons must be appended in
// index order and never rearranged. The handler tells which vector is meant. The button starts
// hidden and without text; SetButton supplies both later.
ActionPopup_YesNo::YesNoButton AddOptionButton(scene::SceneObject& parent, std::string name, Rect rect,
                                               ActionPopup_YesNo& popup, void (ActionPopup_YesNo::*handler)(int32_t),
                                               int32_t index)
{
    ui::Button* button = PopupKit::AddButton(parent, std::move(name), rect, "", PopupKit::k_ButtonFace);
    ui::Text* label = PopupKit::ButtonLabel(*button);
    label->SetWrapping(true);
    // Holds the popup by handle and tests it, so a click that arrives after the popup is gone does
    // nothing.
    button->OnClick.Add([self = scene::Handle<ActionPopup_YesNo>(&popup), handler, index] {
        if (self)
            (self.Get()->*handler)(index);
    });
    button->GetObject()->SetActive(false);
    return { button->GetObject(), label };
}

// A die's modifier and modified roll under its caption.
void AddDieNumbers(scene::SceneObject& parent, std::string side, float x, scene::Handle<ui::Text>& modifier,
                   scene::Handle<ui::Text>& final)
{
    // The modifier and total fields stand below the caption, with space left between for the dice;
    // the pair is 200 wide, from x to x + 200.
    PopupKit::AddText(parent, side + "Caption", { x, 0, 200, 30 }, side, 24, PopupKit::k_Dim);
    modifier = PopupKit::AddValueField(parent, side + "Modifier", { x, 170, 96, 84 }, "MOD");
    final = PopupKit::AddValueField(parent, side + "Final", { x + 104, 170, 96, 84 }, "TOTAL");
}

}

// Creates all widgets once and leaves the slot inactive. The option buttons have to exist before
// any UpdateDisplay method runs, since those only relabel, show and hide them.
ActionPopup_YesNo* ActionPopup_YesNo::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_YesNo>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot, 28);
    scene::SceneObject& root = *panel.panel;
    popup->m_titleText = panel.title;
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR", "US");
    popup->m_USSR_Display = badges.ussr;
    popup->m_USA_Display = badges.usa;

    PopupKit::AddText(root, "CardCaption", { 24, 78, 200, 26 }, "CARD", 20, PopupKit::k_Dim);
    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 34, 108, 180, 252 });
    popup->m_descText = PopupKit::AddText(root, "Description", { 244, 84, 932, 70 }, "", 30);
    popup->m_rightText = PopupKit::AddText(root, "Heading", { 244, 160, 932, 30 }, "", 22, PopupKit::k_Dim);

    // Two columns, filled row by row: button 0 stands at 300, 200 and button 3 at 720, 330.
    for (size_t i = 0; i < k_LargeButtons; ++i)
        popup->m_buttonsLarge.push_back(
            AddOptionButton(root, "Large" + std::to_string(i),
                            { 300 + static_cast<float>(i % 2) * 420, 200 + static_cast<float>(i / 2) * 130, 400, 110 },
                            *popup, &ActionPopup_YesNo::OnButtonPressedLarge, static_cast<int32_t>(i)));
    // Only a frame: the small buttons are children of the root, not of this box, so hiding the
    // frame does not hide them and both must be switched separately.
    scene::SceneObject* small = PopupKit::AddBox(root, "SmallList", { 300, 196, 820, 300 });
    PopupKit::AddImage(*small, PopupKit::k_Well);
    small->SetActive(false);
    popup->m_scrollbar = small;
    for (size_t i = 0; i < k_SmallButtons; ++i)
        popup->m_buttons.push_back(
            AddOptionButton(root, "Option" + std::to_string(i),
                            { 320 + static_cast<float>(i % 2) * 400, 212 + static_cast<float>(i / 2) * 94, 380, 80 },
                            *popup, &ActionPopup_YesNo::OnButtonPressed, static_cast<int32_t>(i)));

    // Covers the same rectangle as the frame of the small buttons, so the two must not be shown
    // together.
    scene::SceneObject* dice = PopupKit::AddBox(root, "Dice", { 300, 196, 820, 300 });
    PopupKit::AddImage(*dice, PopupKit::k_Well);
    // The US stands on the left and the USSR on the right, the order DisplayDouble also uses for
    // the dice.
    AddDieNumbers(*dice, "US", 40, popup->m_leftDieModifier, popup->m_leftDieFinal);
    AddDieNumbers(*dice, "USSR", 580, popup->m_rightDieModifier, popup->m_rightDieFinal);
    popup->m_dice = DiceDisplay::Build(*dice, "Dice", { 150, 20, 520, 230 });
    popup->m_diceRollGroup = dice;
    dice->SetActive(false);

    scene::SceneObject* row = PopupKit::AddButtonRow(root);
    const Rect button { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight };
    popup->m_cancelButton = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Cancel, "Cancel", button,
                                                      "Cancel", PopupKit::k_CancelFace);
    popup->m_park.Build(slot, *row, *popup);
    popup->m_rollButton = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Roll, "Roll", button, "Roll",
                                                    PopupKit::k_RollFace);
    popup->m_checkButton = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Check, "Check", button, "OK",
                                                     PopupKit::k_CommitFace);
    // Comes after m_park.Build, because it also switches the hide button and the spacer that
    // belong to m_park.
    popup->ShowRowButtons(false, false, false);
    slot.SetActive(false);
    return popup;
}

// Sets every button of the row on each call, so nothing is left from the previous use. Questions
// offer only hiding, abilities only cancelling, results acknowledging and hiding. The roll button
// stays hidden in all of them.
void ActionPopup_YesNo::ShowRowButtons(bool bCheck, bool bCancel, bool bHide)
{
    PopupKit::ShowButton(m_rollButton, false);
    PopupKit::ShowButton(m_checkButton, bCheck);
    PopupKit::ShowButton(m_cancelButton, bCancel);
    PopupKit::ShowButton(m_park.m_hideButton, bHide);
    PopupKit::SetShown(m_park.m_buttonSpacer.Get(), false);
}

// Colours and badge follow the local player's side, not the side of the card. If no controller is
// found, the USSR look is used.
void ActionPopup_YesNo::SetUpCard(int32_t cardID)
{
    game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
    const bool bUSA = controller && PopupTable::SideOf(controller, controller->GetLocalPlayerIndex()) == EPlayer::US;
    PopupKit::SetShown(m_USA_Display.Get(), bUSA);
    PopupKit::SetShown(m_USSR_Display.Get(), !bUSA);
    PopupKit::Colorize(*this, bUSA);
    // Takes the plain card id and adds 100 for the copy, so card 45 is copied as 145, while the
    // name below is looked up with 45.
    m_playedCard.Set(PopupTable::CreateCardCopy(controller, cardID + 100, m_cardLocator.Get()));
    PopupKit::SetText(m_titleText, PopupKit::SpacedTitle("", cards::KelvorCardDefinitions::GetCardName(cardID)));
}

// The index counts only when bUseIndex is set; buttons that select by hint pass -1. The hint is
// stored in both cases.
void ActionPopup_YesNo::SetButton(YesNoButton& button, const std::string& label, uint16_t hint, int32_t index,
                                  bool bUseIndex)
{
    PopupKit::SetShown(button.m_base.Get(), true);
    // Option texts come from the library's records: escaped, they show as they are.
    PopupKit::SetText(button.m_text, ui::EscapeMarkup(label));
    button.m_hint = hint;
    button.m_hintIndex = index;
    button.m_bUseIndex = bUseIndex;
}

// Each method that fills the option area calls this first, because large buttons, small buttons
// and dice overlap. Whatever is needed must be shown again afterwards, the frame and the dice
// included.
void ActionPopup_YesNo::ClearOptionArea()
{
    for (auto* list : { &m_buttons, &m_buttonsLarge })
        for (YesNoButton& button : *list) {
            PopupKit::SetShown(button.m_base.Get(), false);
            button.m_hint = 0;
            button.m_hintIndex = -1;
            button.m_bUseIndex = false;
        }
    PopupKit::SetShown(m_scrollbar.Get(), false);
    PopupKit::SetShown(m_diceRollGroup.Get(), false);
}

// For questions with two fixed answers. The buttons select by hint, so the labels here are free
// text and need not match the option texts. The at() calls throw if Build has not made the
// buttons.
void ActionPopup_YesNo::SetTwoButtonInterface(SelectionHint yesHint, const std::string& yesString, SelectionHint noHint,
                                              const std::string& noString)
{
    ClearOptionArea();
    SetButton(m_buttonsLarge.at(0), yesString, static_cast<uint16_t>(yesHint), -1, false);
    SetButton(m_buttonsLarge.at(1), noString, static_cast<uint16_t>(noHint), -1, false);
}

// Stores the position in the whole option list, not the rank among the matches: if entries 0, 2
// and 5 match, the first three buttons hold 0, 2 and 5. Matches beyond the last large button get
// none. The positions fit only the list read here, so a changed list needs a new call.
void ActionPopup_YesNo::SetOptionButtons(SelectionHint hint, const std::function<bool(uint16_t)>& accepts)
{
    ClearOptionArea();
    const auto options = game::GameOptions::Options();
    size_t next = 0;
    for (size_t position = 0; position < options.size() && next < m_buttonsLarge.size(); ++position)
        if (options[position].selectionHint == hint && accepts(options[position].selectionID))
            SetButton(m_buttonsLarge[next++], options[position].optionText, static_cast<uint16_t>(hint),
                      static_cast<int32_t>(position), true);
}

// The hint alone decides here; every selection id is accepted.
void ActionPopup_YesNo::SetChooseEffectInterface()
{
    SetOptionButtons(SelectionHint::CHOOSE_EFFECT, [](uint16_t) { return true; });
}

void ActionPopup_YesNo::SetUseAbilityInterface(const cards::KelvorCardInPlay& cardInPlay)
{
    // Capturing the card by reference is enough because the filter is used only during this call
    // and is not stored.
    SetOptionButtons(SelectionHint::USE_ABILITY,
                     [&cardInPlay](uint16_t id) { return cardInPlay.IsAbilityInstance(id); });
}

// The row offers no cancel, so the player answers through an option button or parks the popup to
// look at the board.
void ActionPopup_YesNo::UpdateDisplayDecision(int32_t cardID)
{
    ShowRowButtons(false, false, true);
    PopupTable::PlaySound(PopupTable::FindController(*GetObject()), game::SoundEffects::OpenTray);
    SetUpCard(cardID);
    PopupKit::SetText(m_rightText, "OPTIONS");
    switch (cardID) {
    case k_WarsawPactFormed:
    case k_SouthAfricanUnrest:
        // The labels come from the option list, unlike the fixed answers of the other cards.
        SetChooseEffectInterface();
        PopupKit::SetText(m_descText, "Choose Effect:");
        break;
    case k_OlympicGames:
        SetTwoButtonInterface(SelectionHint::YES, "Participate", SelectionHint::NO, "Boycott");
        PopupKit::SetText(m_descText, "Participate in Olympic Games?");
        break;
    case k_Chernobyl:
        ClearOptionArea();
        // Regions go to the small buttons in table order, row by row: Africa and Asia on top,
        // Central America and Europe below them. Both sizes limit the loop, so neither array is
        // overrun.
        for (size_t i = 0; i < m_buttons.size() && i < k_Regions.size(); ++i)
            SetButton(m_buttons[i], k_Regions[i].first, static_cast<uint16_t>(k_Regions[i].second), -1, false);
        // Must follow ClearOptionArea, which hides this frame.
        PopupKit::SetShown(m_scrollbar.Get(), true);
        PopupKit::SetText(m_descText, "Select a Region");
        break;
    case k_Wargames:
        SetTwoButtonInterface(SelectionHint::YES, "End the Game", SelectionHint::NO, "Keep Playing");
        PopupKit::SetText(m_descText, "Give your opponent 6 VP & end the game?");
        break;
    default:
        // No question is known for the card: nothing of an earlier list may stay selectable.
        ClearOptionArea();
        PopupKit::SetText(m_descText, "");
        break;
    }
}

// Accepts null: the card id then falls back to 0 and no option button is shown.
void ActionPopup_YesNo::UpdateDisplayUseAbility(cards::KelvorCardInPlay* cardInPlay)
{
    ShowRowButtons(false, true, false);
    PopupTable::PlaySound(PopupTable::FindController(*GetObject()), game::SoundEffects::OpenTray);
    const cards::CardObject* source = cardInPlay ? cardInPlay->GetSourceCard() : nullptr;
    // Takes off the 100 that SetUpCard puts back on, so instance 120 is passed as 20.
    SetUpCard(source ? source->GetCardInstanceID() - 100 : 0);
    PopupKit::SetText(m_rightText, "OPTIONS");
    if (cardInPlay)
        SetUseAbilityInterface(*cardInPlay);
    else
        ClearOptionArea();
    PopupKit::SetText(m_descText, "Use Ability:");
}

// The USSR values come first in the parameters but are shown on the right. The winner is found
// from the totals, while the dice show the bare rolls, so the lower face can win: a US 3 with +2
// makes 5 and beats a USSR 4 with no modifier.
void ActionPopup_YesNo::UpdateDisplayResult(int32_t cardID, int32_t rollUSSR, int32_t modifyUSSR, int32_t rollUSA,
                                            int32_t modifyUSA)
{
    PopupTable::PlaySound(PopupTable::FindController(*GetObject()), game::SoundEffects::OpenTray);
    ShowRowButtons(true, false, true);
    SetUpCard(cardID);
    ClearOptionArea();
    PopupKit::SetText(m_rightText, "RESULT");
    PopupKit::SetText(m_leftDieModifier, PopupKit::Signed(modifyUSA));
    PopupKit::SetText(m_rightDieModifier, PopupKit::Signed(modifyUSSR));
    const int32_t finalUSA = rollUSA + modifyUSA;
    const int32_t finalUSSR = rollUSSR + modifyUSSR;
    PopupKit::SetText(m_leftDieFinal, std::to_string(finalUSA));
    PopupKit::SetText(m_rightDieFinal, std::to_string(finalUSSR));
    // For any other card the dice stay hidden, since ClearOptionArea has hidden them and only
    // DisplayDouble shows them again.
    if (cardID != k_Summit && cardID != k_OlympicGames)
        return;
    // The tie is the starting case, and equal totals leave it unchanged. Just the tie text depends
    // on the card; a win has the same wording for both.
    const char* line = "Tie";
    const char* description = cardID == k_Summit ? "Summit ends without incident" : "Olympics end in a Draw";
    if (finalUSSR > finalUSA) {
        line = "USSR Wins!";
        description = "USSR Gains 2 VP";
    } else if (finalUSA > finalUSSR) {
        line = "USA Wins!";
        description = "USA Gains 2 VP";
    }
    DisplayDouble(rollUSA, rollUSSR, line);
    PopupKit::SetText(m_descText, description);
}

// Shows the group that ClearOptionArea hides, so it has to be called after that. The message is
// passed on as given and not checked against the dice.
void ActionPopup_YesNo::DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message)
{
    PopupKit::SetShown(m_diceRollGroup.Get(), true);
    if (DiceDisplay* dice = m_dice.Get())
        dice->DisplayDouble(dieResultUS, dieResultUSSR, message);
}

// Turns a button back into a choice: by list position where several options can share one hint,
// otherwise by the hint alone.
void ActionPopup_YesNo::Press(const YesNoButton& button)
{
    if (button.m_bUseIndex)
        game::GameOptions::SelectOption(button.m_hintIndex);
    else
        game::GameOptions::SelectOptionByHint(static_cast<SelectionHint>(button.m_hint));
}

// The choice is made before the popup closes. An index outside the list selects nothing, but the
// popup still closes.
void ActionPopup_YesNo::OnButtonPressed(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_buttons.size())
        Press(m_buttons[static_cast<size_t>(index)]);
    PopupKit::Close(*this);
}

// Same course for the large buttons. The index refers to m_buttonsLarge, so this handler cannot
// stand in for the one above.
void ActionPopup_YesNo::OnButtonPressedLarge(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_buttonsLarge.size())
        Press(m_buttonsLarge[static_cast<size_t>(index)]);
    PopupKit::Close(*this);
}

// Closes without selecting an option, so the ability is left unused by this popup.
void ActionPopup_YesNo::OnActionButtonCancel()
{
    PopupKit::Close(*this);
}

// Acknowledges a result; there is no option to select.
void ActionPopup_YesNo::OnActionButtonCheck()
{
    PopupKit::Close(*this);
}

// Lifts the hidden state first in both directions, so neither opening nor closing starts from a
// parked popup. On closing, the card copy is let go before the animation is started.
void ActionPopup_YesNo::SetActive(bool bActive)
{
    HidePopup(false);
    if (!bActive)
        ReturnCard();
    m_park.Animate(*GetObject(), bActive);
}

// Parking is kept entirely in m_park, also the state GetIsHidden reports; this class holds no flag
// of its own.
void ActionPopup_YesNo::HidePopup(bool bIsHidden)
{
    m_park.HidePopup(bIsHidden);
}

void ActionPopup_YesNo::SetHideValue(bool bIsHidden)
{
    m_park.SetHideValue(*this, bIsHidden);
}

// Releases the copy made by SetUpCard; SetActive calls it on closing.
void ActionPopup_YesNo::ReturnCard()
{
    m_playedCard.Reset();
}

// Opens through SetActive, as DismissPopup closes through it, so both get the same unparking and
// animation.
void ActionPopup_YesNo::ActivatePopup()
{
    SetActive(true);
}

void ActionPopup_YesNo::DismissPopup()
{
    SetActive(false);
}

void ActionPopup_YesNo::LateUpdate()
{
    m_park.LateCheck(*GetObject());
}

}
