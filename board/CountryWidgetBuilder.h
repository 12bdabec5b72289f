#pragma once

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <string>

namespace board {

// Builds the map's country boxes and influence markers out of interface images and texts, drawn
// in solid colours: the scene builders place one box per table row, the popups and flights clone
// markers from one built here. A box carries its country name in its upper half (over the
// battleground header), the US and USSR markers under "InfluenceMarker" and the stability in its
// lower half, the selectable and adjacency glows, and a base image that is its only tap target.
// The type sizes are set so that the whole map at rest in a 1280 x 720 window still reads: names
// in type of 8 pixels, numbers in type of 14 (digits 10 pixels tall).
class CountryWidgetBuilder
{
public:
    static constexpr platform::scene::Vector2 k_BoxSize { 116, 64 };
    static constexpr platform::scene::Vector2 k_MarkerSize { 28, 28 };
    static constexpr float k_NameSize = 13.5f;
    static constexpr float k_MarkerNumberSize = 23;
    static constexpr float k_StabilitySize = 23;
    static constexpr platform::ui::Color k_USSRColor { 0.78f, 0.1f, 0.1f, 1 };
    static constexpr platform::ui::Color k_USColor { 0.12f, 0.3f, 0.75f, 1 };
    static constexpr platform::ui::Color k_BoxColor { 0.95f, 0.93f, 0.86f, 1 };
    static constexpr platform::ui::Color k_BattlegroundColor { 0.55f, 0.12f, 0.2f, 1 };
    static constexpr platform::ui::Color k_GlowColor { 1, 0.85f, 0.2f, 0.8f };
    static constexpr platform::ui::Color k_AdjacentGlowColor { 0.4f, 0.9f, 1, 0.6f };

    // A marker named name under parent, centred at position, everything hidden.
    static GenericInfluence* BuildInfluenceMarker(platform::scene::SceneObject& parent, const std::string& name,
                                                  platform::scene::Vector2 position);
    // The name as the box prints it, on one or two lines: a name with a slash breaks after it, and
    // the one word too long for the box is hyphenated, as on a printed board.
    static std::string BoxName(int32_t definitionIndex);
    // The box of a table row under its region folder, named by its widget name, centred at
    // position; not selectable until the state mirror says so. Null for an index outside the table.
    static Country* BuildCountryWidget(platform::scene::SceneObject& regionFolder, int32_t definitionIndex,
                                       platform::scene::Vector2 position);
};

}
