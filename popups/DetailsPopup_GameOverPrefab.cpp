/*
 * Builds the game-over popup's widgets under the slot and stores the handles that UpdateDisplay
 * writes through. Texts that depend on the result start empty, while the victory lines are fixed
 * here. The park comes after the button row because it is given that row, and the slot is switched
 * off at the end.
 */
#include "popups/DetailsPopup_GameOver.h"

#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Rect = PopupKit::Rect;

DetailsPopup_GameOver* DetailsPopup_GameOver::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<DetailsPopup_GameOver>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    popup->m_TitleText = panel.title;
    panel.title->SetFontSize(36);
    popup->m_colorizer = panel.colorizer;
    // Both lists need at least one line, or a win would leave the description unchanged.
    popup->m_USSR_VictoryLines
        = { "The red star rises over a world remade.", "History has chosen the workers of the world.",
            "From Berlin to Saigon, the revolution holds." };
    popup->m_USA_VictoryLines
        = { "Liberty endures, and the wall comes down.", "The free world stands, and stands together.",
            "Democracy wins the long twilight struggle." };

    // Leaves a margin of 24 on both sides of the panel.
    const float width = PopupKit::k_Width - 48;
    popup->m_NameWinner = PopupKit::AddText(root, "Winner", { 24, 90, width, 70 }, "", 52);
    popup->m_NameLoser = PopupKit::AddText(root, "Loser", { 24, 164, width, 44 }, "", 30, PopupKit::k_Dim);
    popup->m_TextDesc = PopupKit::AddText(root, "Description", { 24, 226, width, 80 }, "", 30);
    // The box is k_Width - 240 wide and starts at 120, which centres it; its text is inset by 10
    // on both sides.
    SceneObject* reason = PopupKit::AddBox(root, "Reason", { 120, 320, width - 192, 90 });
    PopupKit::AddImage(*reason, PopupKit::k_Well);
    popup->m_WinConditionText = PopupKit::AddText(*reason, "Text", { 10, 0, width - 212, 90 }, "", 32);
    popup->m_FinalScoreText = PopupKit::AddText(root, "FinalScore", { 24, 424, width, 60 }, "", 34);

    SceneObject* row = PopupKit::AddButtonRow(root);
    platform::ui::Button* check = PopupKit::AddButton(*row, "Check", { 0, 0, 280, PopupKit::k_ButtonHeight },
                                                      "Leave Game", PopupKit::k_CommitFace);
    PopupKit::AddLayoutSize(*check->GetObject(), 280, PopupKit::k_ButtonHeight);
    popup->m_checkButton = check->GetObject();
    // The button's image joins the panel's side tint, beside the colorizer that UpdateDisplay
    // drives.
    PopupKit::TintBySide(panel, check->GetObject()->GetComponent<platform::ui::Image>());
    popup->m_park.Build(slot, *row, *popup);
    slot.SetActive(false);
    return popup;
}

}
