/*
 * Lays out a grid of small flag plates and fills or hides them by index. Building creates the
 * slots once, hidden, and keeps handles to each one's flag image, name text and tooltip; showing a
 * country rewrites those and makes the slot visible. The slot object itself is not stored but
 * reached as the parent of the flag image, so that nesting has to stay as built. Until slots are
 * built, showing and hiding do nothing.
 */
#include "popups/CountryFlags.h"

#include "board/Country.h"
#include "board/TempCountryManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace popups {

using namespace platform;

namespace {

constexpr ui::Color k_NoFlag { 0.3f, 0.33f, 0.38f, 1 };
// The tooltip stands above the finger, centred on it, so the finger does not hide it.
constexpr scene::Vector2 k_TooltipPivot { 0.5f, 0 };
constexpr scene::Vector2 k_TooltipOffset { 0, 40 };

}

// The raycast flag goes on an image the slot already carries, so the plate image has to be added
// before this call.
void CountryFlag::AddTooltip(scene::SceneObject& slot)
{
    auto* source = slot.AddComponent<Tooltip_Location>();
    source->m_tooltipPivot = k_TooltipPivot;
    source->m_tooltipOffset = k_TooltipOffset;
    tooltip = source;
    if (auto* image = slot.GetComponent<ui::Image>())
        image->SetRaycastTarget(true);
}

void CountryFlag::SetCountryName(const std::string& name)
{
    PopupKit::SetText(nameText, name);
    if (Tooltip_Location* source = tooltip.Get())
        source->m_tooltipText = name;
}

void CountryFlags::Build(scene::SceneObject& parent, std::string name, PopupKit::Rect rect, int count)
{
    scene::SceneObject* row = PopupKit::AddBox(parent, std::move(name), rect);
    for (int i = 0; i < count; ++i) {
        // Slots wrap after three columns with a gap of 6: slot 4 falls in column 1 of row 1, at x
        // = 126 and y = 80.
        scene::SceneObject* slot
            = PopupKit::AddBox(*row, "Flag" + std::to_string(i),
                               { static_cast<float>(i % 3) * (k_SlotWidth + 6),
                                 static_cast<float>(i / 3) * (k_SlotHeight + 6), k_SlotWidth, k_SlotHeight });
        PopupKit::AddImage(*slot, PopupKit::k_Well);
        scene::SceneObject* flag = PopupKit::AddBox(*slot, "Image", { (k_SlotWidth - 54) / 2, 4, 54, 36 });
        CountryFlag entry;
        entry.flagImage = PopupKit::AddImage(*flag, k_NoFlag);
        entry.nameText = PopupKit::AddText(*slot, "Name", { 2, 42, k_SlotWidth - 4, 30 }, "", 17);
        entry.AddTooltip(*slot);
        m_flags.push_back(std::move(entry));
        slot->SetActive(false);
    }
}

void CountryFlags::Show(size_t slot, int32_t countryIndex)
{
    if (slot >= m_flags.size())
        return;
    CountryFlag& entry = m_flags[slot];
    ui::Image* image = entry.flagImage.Get();
    if (!image)
        return;
    // The display name is also the key of the flag lookup below, so one string decides label,
    // tooltip and picture.
    const std::string name = board::Country::GetCountryDisplayName(countryIndex);
    entry.SetCountryName(name);
    // A missing world, manager object, component or flag all end as a null flag, which selects the
    // plain plate.
    const scene::World* world = image->GetObject()->GetWorld();
    scene::SceneObject* managerObject = world ? world->Find(board::TempCountryManager::k_ScenePath) : nullptr;
    const auto* manager = managerObject ? managerObject->GetComponent<board::TempCountryManager>() : nullptr;
    const ui::Sprite* flag = manager ? manager->GetFlag(name) : nullptr;
    // Without a flag picture the name alone stands for the country on a plain plate.
    image->SetSprite(flag ? *flag : ui::Sprite {});
    // The colour is set both ways because the slot may have shown another country before: white
    // keeps a flag's own colours, where the plate's grey would tint it.
    image->SetColor(flag ? ui::Color::White() : k_NoFlag);
    image->GetObject()->GetParent()->SetActive(true);
}

void CountryFlags::Hide(size_t slot)
{
    if (slot < m_flags.size())
        if (ui::Image* image = m_flags[slot].flagImage.Get())
            image->GetObject()->GetParent()->SetActive(false);
}

}
