/*
 * Builds the ratings popup's widgets under the slot. AddRow makes one player's row and returns its
 * handles, which Build stores under the side's index, the same index UpdateDisplay uses for names
 * and ratings. The buttons and the park follow, and the slot is switched off at the end.
 */
#include "popups/DetailsPopup_OnlinePlayerRating.h"

#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;

namespace {

// The row's texts start empty or as captioned value fields, and the caller has to keep the
// returned handles, as they are how the popup reaches the row later.
DetailsPopup_OnlinePlayerRating::Side AddRow(SceneObject& root, const std::string& name, float y, PopupKit::Color face)
{
    DetailsPopup_OnlinePlayerRating::Side side;
    SceneObject* row = PopupKit::AddBox(root, name, { 24, y, PopupKit::k_Width - 48, 150 });
    PopupKit::AddImage(*row, face);
    side.m_PlayerName = PopupKit::AddText(*row, "Name", { 16, 8, 400, 134 }, "", 40);
    side.m_PreviousRating = PopupKit::AddValueField(*row, "Before", { 440, 12, 180, 126 }, "BEFORE");
    side.m_NewRating = PopupKit::AddValueField(*row, "After", { 640, 12, 180, 126 }, "AFTER");
    side.m_RatingChange = PopupKit::AddValueField(*row, "Change", { 840, 12, 180, 126 }, "CHANGE");
    // Both arrows take the same rectangle and start hidden; UpdatePlayerRating shows at most one,
    // as a rating cannot rise and fall at once.
    const auto arrow = [&](const std::string& arrowName, const std::string& label, PopupKit::Color color) {
        SceneObject* object = PopupKit::AddBox(*row, arrowName, { 1036, 40, 100, 70 });
        PopupKit::AddImage(*object, color);
        PopupKit::AddText(*object, "Text", { 0, 0, 100, 70 }, label, 30);
        object->SetActive(false);
        return object;
    };
    side.m_RatingArrowUp = arrow("Up", "UP", PopupKit::k_CommitFace);
    side.m_RatingArrowDown = arrow("Down", "DOWN", PopupKit::k_CancelFace);
    return side;
}

}

DetailsPopup_OnlinePlayerRating* DetailsPopup_OnlinePlayerRating::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<DetailsPopup_OnlinePlayerRating>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    panel.title->SetText(PopupKit::SpacedTitle("", "Ratings"));
    // Rows are 150 high, so this one ends at 240 and the next, from 260, ends at 410, just above
    // the note at 420.
    popup->m_Sides[k_USSR] = AddRow(root, "USSR", 90, PopupKit::k_USSR);
    popup->m_Sides[k_USA] = AddRow(root, "USA", 260, PopupKit::k_USA);
    PopupKit::AddText(root, "Waiting", { 24, 420, PopupKit::k_Width - 48, 60 },
                      "The server sends the new ratings when the game is recorded.", 24, PopupKit::k_Dim);

    SceneObject* row = PopupKit::AddButtonRow(root);
    const PopupKit::Rect button { 0, 0, 240, PopupKit::k_ButtonHeight };
    // Both tuples form one initializer list and must have the same type: a further button needs
    // plain string literals, a face of the same type and the address of a SceneObject handle. The
    // loop stores the new button's object through that address.
    for (auto [name, label, face, target] :
         { std::tuple { "Check", "Finish", PopupKit::k_CommitFace, &popup->m_checkButton },
           std::tuple { "Rematch", "Rematch", PopupKit::k_RollFace, &popup->m_rematchButton } }) {
        platform::ui::Button* added = PopupKit::AddButton(*row, name, button, label, face);
        PopupKit::AddLayoutSize(*added->GetObject(), button.width, button.height);
        *target = added->GetObject();
    }
    // The park receives the button row and the popup, so both have to exist by now.
    popup->m_park.Build(slot, *row, *popup);
    slot.SetActive(false);
    return popup;
}

}
