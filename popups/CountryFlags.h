#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "popups/PopupKit.h"
#include "popups/Tooltip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
class Text;
}

namespace popups {

// One flag slot: the country's flag from the table's flag list ("/TempCountryManager") with its
// display name beneath, which is also the text of the slot's tooltip.
struct CountryFlag
{
    platform::scene::Handle<platform::ui::Image> flagImage;
    platform::scene::Handle<platform::ui::Text> nameText;
    platform::scene::Handle<Tooltip_Location> tooltip;

    // Makes the slot's object a tooltip source that a press reaches; its image takes the pointer.
    void AddTooltip(platform::scene::SceneObject& slot);
    // The name under the flag and in its tooltip.
    void SetCountryName(const std::string& name);
};

// A row of flag slots naming the countries that change a roll (adjacent countries a side
// controls, the target itself, the Chinese Civil War box).
class CountryFlags
{
public:
    static constexpr float k_SlotWidth = 120;
    static constexpr float k_SlotHeight = 74;

    // count slots left to right from the rect's top-left, each hidden.
    void Build(platform::scene::SceneObject& parent, std::string name, PopupKit::Rect rect, int count);
    // Shows a slot with a country; an index outside the slots does nothing.
    void Show(size_t slot, int32_t countryIndex);
    void Hide(size_t slot);
    size_t Size() const { return m_flags.size(); }
    const CountryFlag& At(size_t slot) const { return m_flags.at(slot); }

private:
    std::vector<CountryFlag> m_flags;
};

}
