/*
 * Assembles the crisis result panel in code: a caption, the band and icon sprites, and a column of
 * six buttons that serve as result slots. The sprite lists are filled in the order the panel later
 * indexes them, by band and by row of the card table. Each slot's parts are gathered as handles in
 * a display record and appended in slot order, so that record i - 1 belongs to button i. Slots and
 * panel both start hidden.
 */
#include "popups/CrisisCardResultPanel.h"

#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Bitmap.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;

namespace {

constexpr float k_SlotWidth = 168;
constexpr float k_SlotHeight = 84;
constexpr int k_Slots = 6;

platform::ui::Sprite Solid(PopupKit::Color color, std::string name)
{
    return platform::ui::Sprite::Whole(std::make_shared<platform::ui::Bitmap>(4, 4, color), std::move(name));
}

}

CrisisCardResultPanel* CrisisCardResultPanel::Build(SceneObject& parent, float x, float y)
{
    // The height covers the caption and all slots with their gaps: 6 * 90 + 36 = 576.
    SceneObject* object
        = PopupKit::AddBox(parent, "CrisisResults", { x, y, k_SlotWidth, k_Slots * (k_SlotHeight + 6) + 36 });
    auto* panel = object->AddComponent<CrisisCardResultPanel>();
    PopupKit::AddText(*object, "Caption", { 0, 0, k_SlotWidth, 32 }, "CRISES", 24);
    // Bands: middling, against the card's side, for it.
    panel->m_CrisisCardResultBaseSprites
        = { Solid(PopupKit::k_ButtonFace, "middling"), Solid(PopupKit::k_FailureInk, "against"),
            Solid(PopupKit::k_SuccessInk, "favours") };
    // Walking the card table itself keeps icon and table row at the same index.
    for (const CrisisCardDefinition& card : m_CrisisCardDefinitions)
        panel->m_CrisisCardSprites.push_back(
            Solid(card.m_CrisisCardFaction == cards::KelvorCardDefinition::E_CARDFACTION_USA ? PopupKit::k_USA
                                                                                             : PopupKit::k_USSR,
                  std::to_string(card.m_CrisisCardNumber)));
    for (int i = 1; i <= k_Slots; ++i) {
        // Slots start below the 36 kept for the caption and step by 90, so slot 3 lies at y = 216.
        platform::ui::Button* button
            = PopupKit::AddButton(*object, "CrisisResult" + std::to_string(i),
                                  { 0, 36 + static_cast<float>(i - 1) * (k_SlotHeight + 6), k_SlotWidth, k_SlotHeight },
                                  "", PopupKit::k_ButtonFace);
        SceneObject* slot = button->GetObject();
        // The handler holds a handle instead of the raw pointer, so a click after the panel is
        // gone does nothing; i is copied and stays this slot's number.
        button->OnClick.Add([self = platform::scene::Handle<CrisisCardResultPanel>(panel), i] {
            if (CrisisCardResultPanel* alive = self.Get())
                alive->OnCrisisCardResultDisplayPressed(i);
        });
        CrisisCardResultDisplay display;
        // The button's own object is the base, so hiding the base also hides icon, value and
        // button.
        display.m_ResultBase = slot;
        display.m_ResultBaseImage = slot->GetComponent<platform::ui::Image>();
        // The band sprite shows in its own colours.
        display.m_ResultBaseImage->SetColor({ 1, 1, 1, 1 });
        SceneObject* icon = PopupKit::AddBox(*slot, "Icon", { 8, 8, 68, 68 });
        display.m_CardIconImage = PopupKit::AddImage(*icon, PopupKit::k_Ink);
        display.m_ResultValue = PopupKit::AddText(*slot, "Value", { 84, 0, 76, k_SlotHeight }, "", 52);
        display.m_CrisisCardResultLocator
            = PopupKit::AddCardPlace(*slot, "Place", { 8, 8, 68, 68 }, false)->GetObject();
        slot->SetActive(false);
        panel->m_CrisisCardResultDisplays.push_back(display);
    }
    // Filling a slot activates only that slot's objects, so the panel object has to be activated
    // separately before any result can be seen.
    object->SetActive(false);
    return panel;
}

}
