/*
 * Lets the player pick one of five DEFCON levels and sends the hint stored for that level back to
 * the game. SetDefconButtonHint decides which levels can be pressed, UpdateDisplay prepares the
 * panel for a choice or a result, DefconButtonPressed records the pick and OnActionButtonCheck
 * submits it and closes. They share the hints in m_defconButtons and m_selectedIndex, where index
 * 0 stands for DEFCON 1 and -1 for no pick. Reset clears both, so hints have to be set after a
 * reset and before the player presses a level.
 */
#include "popups/ActionPopup_Defcon.h"

#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

namespace popups {

using namespace platform;
using engine::records::EPlayer;
using engine::records::SelectionHint;

namespace {

constexpr float k_LevelSize = 132;
constexpr ui::Color k_Mark { 1, 1, 1, 1 };

}

ActionPopup_Defcon* ActionPopup_Defcon::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Defcon>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    panel.title->SetText(PopupKit::SpacedTitle("", k_Title));
    scene::SceneObject& root = *panel.panel;
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR DECIDES", "US DECIDES");
    popup->m_USSR_Display = badges.ussr;
    popup->m_USA_Display = badges.usa;

    PopupKit::AddText(root, "CardCaption", { 24, 78, 200, 26 }, "CARD", 20, PopupKit::k_Dim);
    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 34, 108, 180, 252 });
    PopupKit::AddText(root, "Explanation", { 260, 96, 900, 60 },
                      "Choose the level DEFCON is set to. DEFCON 1 ends the game.", 26);
    for (int32_t level = 1; level <= 5; ++level) {
        // Columns are 132 + 48 = 180 apart: level 1 starts at 260, level 2 at 440 and level 5 at
        // 980, ending at 1112.
        const float x = 260 + static_cast<float>(level - 1) * (k_LevelSize + 48);
        ui::Button* button
            = PopupKit::AddButton(root, "Defcon" + std::to_string(level), { x, 200, k_LevelSize, k_LevelSize },
                                  std::to_string(level), popup->m_colorInactive);
        if (ui::Text* label = PopupKit::ButtonLabel(*button))
            label->SetFontSize(72);
        // A bar 8 below the button that sticks out by 8 on either side: 132 + 16 = 148 wide.
        scene::SceneObject* mark
            = PopupKit::AddBox(*button->GetObject(), "Selected", { -8, k_LevelSize + 8, k_LevelSize + 16, 10 });
        PopupKit::AddImage(*mark, k_Mark);
        mark->SetActive(false);
        DefconButton& entry = popup->m_defconButtons[static_cast<size_t>(level - 1)];
        // This is the image on the button's own object, which SetDefconButtonHint recolours.
        entry.Base = button->GetObject()->GetComponent<ui::Image>();
        entry.Selected = mark;
        entry.button = button;
        // The handle is tested at each press, so a click that arrives after the popup is gone does
        // nothing. The level is captured by value and turned into the zero-based index here.
        button->OnClick.Add([self = scene::Handle<ActionPopup_Defcon>(popup), level] {
            if (self)
                self->DefconButtonPressed(level - 1);
        });
    }

    scene::SceneObject* row = PopupKit::AddButtonRow(root);
    popup->m_park.Build(slot, *row, *popup);
    popup->m_ActionButton_Check = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Check, "Check",
                                                            { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight },
                                                            "Confirm", PopupKit::k_CommitFace);
    // Has to follow the park and the Check button, since it hides a button of each.
    popup->HidePopupButtons();
    // Without a hint every level starts in the inactive colour and takes no press.
    for (int32_t i = 0; i < 5; ++i)
        popup->SetDefconButtonHint(i, 0);
    slot.SetActive(false);
    return popup;
}

// A hint of 0 means the level is not offered; any other value is kept as it is and handed to the
// game on confirmation. For example, a nonzero hint at index 2 lights up DEFCON 3. An index
// outside the five levels is ignored.
void ActionPopup_Defcon::SetDefconButtonHint(int32_t index, uint16_t hint)
{
    if (index < 0 || index >= static_cast<int32_t>(m_defconButtons.size()))
        return;
    DefconButton& entry = m_defconButtons[static_cast<size_t>(index)];
    entry.hint = hint;
    if (ui::Image* base = entry.Base.Get())
        base->SetColor(hint != 0 ? m_colorActive : m_colorInactive);
    // A level the library does not offer takes no press.
    if (ui::Button* button = entry.button.Get())
        button->SetInteractable(hint != 0);
}

// A result of -1 asks for a choice, and any other value puts the popup in result mode. The value
// is only compared with -1 and is not itself displayed here.
void ActionPopup_Defcon::UpdateDisplay(int32_t playedCardID, int32_t result, game::KelvorDrovik& controller)
{
    // The badge and the colours follow the local player's side.
    const bool bUSA = PopupTable::SideOf(&controller, controller.GetLocalPlayerIndex()) == EPlayer::US;
    PopupKit::SetShown(m_USA_Display.Get(), bUSA);
    PopupKit::SetShown(m_USSR_Display.Get(), !bUSA);
    PopupKit::Colorize(*this, bUSA);
    PopupTable::PlaySound(&controller, game::SoundEffects::OpenTray);
    // Drops an earlier pick, so Check can't submit a level chosen for a previous card.
    m_selectedIndex = -1;
    m_bDisplayingResult = result != -1;
    // In result mode Check shows at once; during a choice it stays hidden until
    // DefconButtonPressed accepts a level.
    ShowPopupButtons(result != -1);
    PopupKit::SetShown(m_park.m_buttonSpacer.Get(), false);
    // The copy stays on the popup until ReturnCard releases it.
    m_playedCard.Set(PopupTable::CreateCardCopy(&controller, playedCardID + 100, m_cardLocator.Get()));
}

// The hint is checked here as well as on the button, because this method is public and can be
// called without a click. Pressing again on another level moves the mark: after index 3, only
// DEFCON 4 is marked.
void ActionPopup_Defcon::DefconButtonPressed(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_defconButtons.size())
        || m_defconButtons[static_cast<size_t>(index)].hint == 0)
        return;
    m_selectedIndex = index;
    for (size_t i = 0; i < m_defconButtons.size(); ++i)
        PopupKit::SetShown(m_defconButtons[i].Selected.Get(), static_cast<int32_t>(i) == index);
    PopupKit::ShowButton(m_ActionButton_Check, true);
}

// In result mode, or with no level picked, this only closes the popup. Otherwise it submits the
// hint first, since a reset would set both the pick and the hints back to their empty values. With
// index 1 selected, the hint stored for DEFCON 2 is sent.
void ActionPopup_Defcon::OnActionButtonCheck()
{
    if (!m_bDisplayingResult && m_selectedIndex != -1)
        game::GameOptions::SelectOptionByHint(
            static_cast<SelectionHint>(m_defconButtons[static_cast<size_t>(m_selectedIndex)].hint));
    PopupKit::Close(*this);
}

void ActionPopup_Defcon::SetHideValue(bool bIsHidden)
{
    m_park.SetHideValue(*this, bIsHidden);
}

void ActionPopup_Defcon::HidePopup(bool bIsHidden)
{
    m_park.HidePopup(bIsHidden);
}

// Unparks the popup in either direction, so it never opens or closes in the parked state. Only
// closing resets it, which means that hints and the card set before opening survive, while on
// closing they are gone before the animation starts.
void ActionPopup_Defcon::SetActive(bool bActive)
{
    HidePopup(false);
    if (!bActive)
        Reset();
    m_park.Animate(*GetObject(), bActive);
}

// The park button shows in both modes, so the player can look at the map during a choice and
// during a result.
void ActionPopup_Defcon::ShowPopupButtons(bool bIsResult)
{
    PopupKit::ShowButton(m_ActionButton_Check, bIsResult);
    PopupKit::ShowButton(m_park.m_hideButton, true);
}

void ActionPopup_Defcon::HidePopupButtons()
{
    PopupKit::ShowButton(m_ActionButton_Check, false);
    PopupKit::ShowButton(m_park.m_hideButton, false);
}

void ActionPopup_Defcon::ReturnCard()
{
    m_playedCard.Reset();
}

// Goes through SetDefconButtonHint instead of clearing the fields directly, so colour and
// interactivity change along with the hint.
void ActionPopup_Defcon::Reset()
{
    m_selectedIndex = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(m_defconButtons.size()); ++i) {
        SetDefconButtonHint(i, 0);
        PopupKit::SetShown(m_defconButtons[static_cast<size_t>(i)].Selected.Get(), false);
    }
    ReturnCard();
}

void ActionPopup_Defcon::ActivatePopup()
{
    SetActive(true);
}

// Hides the buttons before the closing animation begins.
void ActionPopup_Defcon::DismissPopup()
{
    HidePopupButtons();
    Reset();
    SetActive(false);
}

void ActionPopup_Defcon::LateUpdate()
{
    m_park.LateCheck(*GetObject());
}

}
