/*
 * Assembles country boxes and influence markers from plain images and texts, then hands the parts
 * to the Country and GenericInfluence components that drive them. BuildCountryWidget reads the
 * table row, lays out the box around its centre and calls BuildInfluenceMarker once per side. The
 * country table must be built first, or no box is made. Results are raw pointers to components on
 * objects added under the given parent.
 */
#include "board/CountryWidgetBuilder.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetKit.h"

namespace board {

using platform::scene::SceneObject;
using platform::scene::Vector2;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Text;
using Kit = platform::ui::WidgetKit;

namespace {

constexpr Color k_White { 1, 1, 1, 1 };
constexpr Color k_Ink { 0.1f, 0.1f, 0.1f, 1 };

// Only the box's base is hit-tested, so the collider alone decides whether a tap lands: images
// and texts made here take no pointer.
Image* AddImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size, Color color)
{
    // AddCentred takes size before position, the reverse of this helper. Both are Vector2, so a
    // swap would compile unnoticed.
    return Kit::AddImage(*Kit::AddCentred(parent, name, size, position), color);
}

Text* AddText(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize, Color color)
{
    // The text starts empty; callers fill it in later.
    return Kit::AddText(*Kit::AddCentred(parent, name, size, position), {}, { .size = fontSize, .color = color });
}

// One token of a marker: a square with the number on it, hidden until the marker shows it.
struct Token
{
    // The square, which is what gets shown or hidden; the number is its child.
    SceneObject* object;
    Text* number;
};

Token AddToken(SceneObject& marker, const std::string& name, Color fill, Color ink)
{
    Image* square = AddImage(marker, name, {}, CountryWidgetBuilder::k_MarkerSize, fill);
    Text* number = AddText(*square->GetObject(), "Text", {}, CountryWidgetBuilder::k_MarkerSize,
                           CountryWidgetBuilder::k_MarkerNumberSize, ink);
    // Hidden from the start, so a new marker shows nothing until it is given a value.
    square->GetObject()->SetActive(false);
    return { square->GetObject(), number };
}

}

// Spain/Portugal breaks after its slash into two lines; an index outside the table gives an empty
// name.
std::string CountryWidgetBuilder::BoxName(int32_t definitionIndex)
{
    std::string name = Country::GetCountryDisplayName(definitionIndex);
    if (name == "Czechoslovakia")
        return "Czecho-\nslovakia";
    // Only the first slash gets a break.
    if (const size_t slash = name.find('/'); slash != std::string::npos)
        name.insert(slash + 1, "\n");
    return name;
}

// Stacks five tokens on the same spot, so the marker relies on showing one at a time.
GenericInfluence* CountryWidgetBuilder::BuildInfluenceMarker(SceneObject& parent, const std::string& name,
                                                             Vector2 position)
{
    SceneObject* object = Kit::AddCentred(parent, name, k_MarkerSize, position);
    auto* marker = object->AddComponent<GenericInfluence>();
    // Base style: the side's number on white; control style: white on the side's colour.
    const Token ussrBase = AddToken(*object, "USSRBase", k_White, k_USSRColor);
    const Token ussrControl = AddToken(*object, "USSRControl", k_USSRColor, k_White);
    const Token usBase = AddToken(*object, "USBase", k_White, k_USColor);
    const Token usControl = AddToken(*object, "USControl", k_USColor, k_White);
    const Token zero = AddToken(*object, "Zero", k_White, k_Ink);
    // The zero token's number is fixed here, so the marker receives only its object and no text.
    zero.number->SetText("0");
    marker->m_USSRInfluenceBase = ussrBase.object;
    marker->m_USSRInfluenceBaseText = ussrBase.number;
    marker->m_USSRInfluenceControl = ussrControl.object;
    marker->m_USSRInfluenceControlText = ussrControl.number;
    marker->m_USInfluenceBase = usBase.object;
    marker->m_USInfluenceBaseText = usBase.number;
    marker->m_USInfluenceControl = usControl.object;
    marker->m_USInfluenceControlText = usControl.number;
    marker->m_ZeroInfluence = zero.object;
    return marker;
}

Country* CountryWidgetBuilder::BuildCountryWidget(SceneObject& regionFolder, int32_t definitionIndex, Vector2 position)
{
    const CountryDefinition* row = Country::GetDefinition(definitionIndex);
    // Checked before anything is added, so a bad index leaves the scene untouched.
    if (!row)
        return nullptr;
    const CountryDefinition& definition = *row;
    // Bears the prefab name because GetPathName with usePrefabName set looks for it under that
    // name.
    SceneObject* object = Kit::AddCentred(regionFolder, definition.PrefabName, k_BoxSize, position);
    auto* country = object->AddComponent<Country>();
    const float halfWidth = k_BoxSize.x / 2;
    const float halfHeight = k_BoxSize.y / 2;
    // 126 x 74 against the box's 116 x 64, so a glow sticks out 5 units on each side.
    const Vector2 glowSize { k_BoxSize.x + 10, k_BoxSize.y + 10 };
    // The name fills the upper half, the markers and the stability the lower one.
    const Vector2 upper { 0, halfHeight / 2 };
    const float lowerMiddle = -halfHeight / 2;
    // 28 - 2 = 26, slightly smaller than a marker.
    const float stabilitySide = k_MarkerSize.y - 2;

    Image* glow = AddImage(*object, "Glow", {}, glowSize, k_GlowColor);
    glow->GetObject()->SetActive(false);
    Image* adjacentGlow = AddImage(*object, "AdjacentGlow", {}, glowSize, k_AdjacentGlowColor);
    adjacentGlow->GetObject()->SetActive(false);
    Image* base = AddImage(*object, "Base", {}, k_BoxSize, k_BoxColor);
    Image* header = AddImage(*object, "BattlegroundHeader", upper, { k_BoxSize.x, halfHeight }, k_BattlegroundColor);
    Text* name = AddText(*object, "Name", upper, { k_BoxSize.x - 4, halfHeight }, k_NameSize, k_Ink);
    name->SetText(BoxName(definitionIndex));
    name->SetWrapping(true);
    name->SetLineSpacing(0.95f);
    // Centred at x = 58 - 13 - 4 = 41, so it spans 28 to 54 and stays 4 units inside the right
    // edge.
    Image* stabilityBox = AddImage(*object, "StabilityBox", { halfWidth - stabilitySide / 2 - 4, lowerMiddle },
                                   { stabilitySide, stabilitySide }, k_White);
    Text* stability
        = AddText(*stabilityBox->GetObject(), "Text", {}, { stabilitySide, stabilitySide }, k_StabilitySize, k_Ink);

    // 60 wide and centred at x = -19, so the pair spans -49 to 11 and ends 17 units short of the
    // stability box.
    SceneObject* markers = Kit::AddCentred(*object, "InfluenceMarker", { 2 * k_MarkerSize.x + 4, k_MarkerSize.y },
                                           { -stabilitySide / 2 - 6, lowerMiddle });
    // Offsets of 16 either way leave 4 units between the markers, US on the left and USSR on the
    // right.
    GenericInfluence* ussr = BuildInfluenceMarker(*markers, "USSRInfluence01", { k_MarkerSize.x / 2 + 2, 0 });
    GenericInfluence* us = BuildInfluenceMarker(*markers, "USAInfluence01", { -(k_MarkerSize.x / 2 + 2), 0 });

    country->m_NameText = name;
    country->m_BattlegroundHeader = header->GetObject();
    country->m_StabilityText = stability;
    country->m_BaseColor = base;
    country->m_USSRInfluenceDisplay = ussr;
    country->m_USInfluenceDisplay = us;
    country->m_goGlow = glow->GetObject();
    country->m_adjacentGlow = adjacentGlow->GetObject();
    country->m_Collider = base;
    country->SetBattleground(definition.bIsBattleground);
    country->SetStabilityValue(definition.Stability);
    // Must follow the handle assignments, since it acts on the glow and the collider set above.
    country->SetSelectable(false);
    return country;
}

}
