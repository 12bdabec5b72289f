/*
 * Binds the country widgets of a scene to their definitions, shows influence and stability, and
 * turns a click into a choice. Create finds a widget by prefab name, links its neighbours and
 * gives it its country name, which CreateTemporaryCountry later uses to find it. The setters store
 * a value and push it to the displays. A click runs through SelectCountry to the board controller,
 * gated by the collider's raycast flag, while holding the pointer down lights the neighbours'
 * glows.
 */
#include "board/Country.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace board {

using engine::records::SelectionHint;
using platform::scene::SceneObject;
using platform::scene::World;

Country* Country::FindWidget(const World& world, int32_t definitionIndex, bool usePrefabName)
{
    SceneObject* object = world.Find(GetPathName(definitionIndex, usePrefabName));
    return object ? object->GetComponent<Country>() : nullptr;
}

SceneObject* Country::Create(const World& world, int32_t definitionIndex)
{
    const CountryDefinition* definition = GetDefinition(definitionIndex);
    if (!definition)
        return nullptr;
    Country* country = FindWidget(world, definitionIndex, true);
    if (!country) {
        platform::log::Error("ERROR: Couldn't find country " + definition->PrefabName);
        return nullptr;
    }
    country->m_DefinitionIndex = definitionIndex;
    country->SetStabilityValue(definition->Stability);
    // Links go one way, from this country to its neighbours; a neighbour with no widget in the
    // scene is left out without an error.
    for (const ECountry neighbourId : definition->AdjacentCountries) {
        // A neighbour bound earlier already carries its country name.
        const int32_t neighbourIndex = static_cast<int32_t>(neighbourId);
        Country* neighbour = FindWidget(world, neighbourIndex, false);
        if (!neighbour)
            neighbour = FindWidget(world, neighbourIndex, true);
        if (neighbour)
            country->m_adjacentCountries.emplace_back(neighbour);
    }
    SceneObject* object = country->GetObject();
    // Renamed only after the lookup by prefab name above; from here on the path with the country
    // name leads to this widget.
    object->SetName(definition->CountryName);
    country->SetBattleground(definition->bIsBattleground);
    country->SetStabilityValue(definition->Stability);
    country->SetInfluence(0, 0);
    return object;
}

std::unique_ptr<SceneObject> Country::CreateTemporaryCountry(const World& world, int32_t definitionIndex)
{
    if (!GetDefinition(definitionIndex))
        return nullptr;
    SceneObject* source = world.Find(GetPathName(definitionIndex, false));
    if (!source)
        return nullptr;
    std::unique_ptr<SceneObject> copy = source->Clone();
    if (!copy)
        return nullptr;
    Country* country = copy->GetComponent<Country>();
    // A clone without a Country component is still returned, just without values or the selectable
    // state set.
    if (!country)
        return copy;
    country->m_DefinitionIndex = definitionIndex;
    // Goes through the setters rather than the fields alone, so the header, stability text and
    // markers are refreshed too.
    if (const Country* original = source->GetComponent<Country>()) {
        country->SetBattleground(original->m_bIsBattleground);
        country->SetStabilityValue(original->m_StabilityValue);
        country->SetInfluence(original->m_USSRInfluence, original->m_USInfluence);
    }
    // Turns the glow and the collider off, so pressing or clicking the copy can't start a choice.
    country->SetSelectable(false);
    copy->SetLocalPosition({});
    return copy;
}

std::optional<ECountryDecision> Country::GetDecision(std::span<const SelectionHint> hints)
{
    // The order is the priority: a country that offers a coup and a realignment opens the coup.
    static constexpr std::pair<SelectionHint, ECountryDecision> k_Decisions[] = {
        { SelectionHint::SELECT_COUP_COUNTRY, ECountryDecision::COUP },
        { SelectionHint::SELECT_REALIGNMENT_COUNTRY, ECountryDecision::REALIGN },
        { SelectionHint::SELECT_WAR_COUNTRY, ECountryDecision::WAR },
    };
    // The outer loop runs over the decisions, so the order of the hints doesn't matter:
    // realignment listed before coup still gives COUP.
    for (const auto& [hint, decision] : k_Decisions)
        if (std::find(hints.begin(), hints.end(), hint) != hints.end())
            return decision;
    return std::nullopt;
}

void Country::SetInfluence(int32_t USSR_influence, int32_t US_influence)
{
    // Negative influence is stored as zero: -2 becomes 0.
    m_USSRInfluence = std::max(USSR_influence, 0);
    m_USInfluence = std::max(US_influence, 0);
    RefreshMarkers();
}

void Country::SetStabilityValue(int32_t stability)
{
    m_StabilityValue = stability;
    if (m_StabilityText)
        m_StabilityText->SetText(std::to_string(stability));
    // The markers compare the lead with the stability, so they can change without any change of
    // influence: a lead of 3 meets stability 3 but not 4.
    RefreshMarkers();
}

void Country::SetBattleground(bool bIsBattleground)
{
    m_bIsBattleground = bIsBattleground;
    if (m_BattlegroundHeader)
        m_BattlegroundHeader->SetActive(bIsBattleground);
}

void Country::RefreshMarkers()
{
    // The flag is set when this side's lead reaches the stability. With USSR 4, US 1 and stability
    // 3 the lead is 3, so it is true here and false for the US, whose lead is -3.
    if (m_USSRInfluenceDisplay)
        m_USSRInfluenceDisplay->SetInfluenceUSSROnly(m_USSRInfluence,
                                                     m_USSRInfluence - m_USInfluence >= m_StabilityValue);
    if (m_USInfluenceDisplay)
        m_USInfluenceDisplay->SetInfluenceUSAOnly(m_USInfluence, m_USInfluence - m_USSRInfluence >= m_StabilityValue);
}

void Country::SetSelectable(bool bSelectable)
{
    if (m_goGlow)
        m_goGlow->SetActive(bSelectable);
    if (m_Collider)
        m_Collider->SetRaycastTarget(bSelectable);
}

bool Country::IsColliderEnabled() const
{
    // Selectability has no field of its own; the raycast flag holds it, and a country without a
    // collider is never selectable.
    return m_Collider && m_Collider->IsRaycastTarget();
}

void Country::SelectCountry()
{
    // Checked here as well as in OnPointerClick, since SelectCountry can also be called directly.
    if (!IsColliderEnabled())
        return;
    IBoardController* controller = IBoardController::Find(GetWorld());
    if (!controller)
        return;
    const std::vector<SelectionHint> hints = controller->GetSelectionHints(m_DefinitionIndex);
    if (hints.empty())
        return;
    if (const std::optional<ECountryDecision> decision = GetDecision(hints)) {
        // A blocked popup drops the click altogether; it doesn't fall through to the direct choice
        // below.
        if (controller->IsDecisionPopupBlocked())
            return;
        controller->OpenCountryDecision(*decision, m_DefinitionIndex);
        controller->AdvanceTutorial();
        return;
    }
    // Placing influence and the like need no popup: the choice goes out at once.
    controller->SelectOptionByInstanceID(m_DefinitionIndex);
}

void Country::SetAdjacentGlows(bool bShown)
{
    // Lights the neighbours' glows, not this country's own; neighbours that are gone or have no
    // glow are passed over.
    for (const auto& neighbour : m_adjacentCountries)
        if (neighbour && neighbour->m_adjacentGlow)
            neighbour->m_adjacentGlow->SetActive(bShown);
}

void Country::HandleStart()
{
    SetAdjacentGlows(true);
}

void Country::HandleStop()
{
    SetAdjacentGlows(false);
}

void Country::OnPointerExit(platform::ui::PointerEventData&)
{
    // Leaving the widget ends the glow even if the pointer is still held down.
    HandleStop();
}

bool Country::OnPointerDown(platform::ui::PointerEventData&)
{
    if (!IsColliderEnabled())
        return false;
    HandleStart();
    return true;
}

void Country::OnPointerUp(platform::ui::PointerEventData&)
{
    // No collider check here, unlike on pointer down: a country that stops being selectable during
    // the press must still put its neighbours' glows out.
    HandleStop();
}

bool Country::OnPointerClick(platform::ui::PointerEventData&)
{
    if (!IsColliderEnabled())
        return false;
    SelectCountry();
    // True even when SelectCountry made no choice, for instance because no controller was found or
    // the popup was blocked.
    return true;
}

std::unique_ptr<platform::scene::Component> Country::Clone() const
{
    // A copy is for display: it keeps the values and references but links no neighbours.
    auto copy = std::make_unique<Country>();
    copy->m_USSRInfluence = m_USSRInfluence;
    copy->m_USInfluence = m_USInfluence;
    copy->m_bIsBattleground = m_bIsBattleground;
    copy->m_StabilityValue = m_StabilityValue;
    copy->m_DefinitionIndex = m_DefinitionIndex;
    // From here on the references still point at the source's objects. One added here needs its
    // line in OnCloned too.
    copy->m_NameText = m_NameText;
    copy->m_NameNoFlagText = m_NameNoFlagText;
    copy->m_BattlegroundHeader = m_BattlegroundHeader;
    copy->m_StabilityText = m_StabilityText;
    copy->m_FlagImage = m_FlagImage;
    copy->m_BaseColor = m_BaseColor;
    copy->m_OverlayColor = m_OverlayColor;
    copy->m_USSRInfluenceDisplay = m_USSRInfluenceDisplay;
    copy->m_USInfluenceDisplay = m_USInfluenceDisplay;
    copy->m_goGlow = m_goGlow;
    copy->m_adjacentGlow = m_adjacentGlow;
    copy->m_Collider = m_Collider;
    return copy;
}

// Swaps the copied references for their counterparts in the clone. Before this has run, a setter
// called on the copy would write to the source's displays.
void Country::OnCloned(const platform::scene::CloneMap& map)
{
    m_NameText = map.Remap(m_NameText);
    m_NameNoFlagText = map.Remap(m_NameNoFlagText);
    m_BattlegroundHeader = map.Remap(m_BattlegroundHeader);
    m_StabilityText = map.Remap(m_StabilityText);
    m_FlagImage = map.Remap(m_FlagImage);
    m_BaseColor = map.Remap(m_BaseColor);
    m_OverlayColor = map.Remap(m_OverlayColor);
    m_USSRInfluenceDisplay = map.Remap(m_USSRInfluenceDisplay);
    m_USInfluenceDisplay = map.Remap(m_USInfluenceDisplay);
    m_goGlow = map.Remap(m_goGlow);
    m_adjacentGlow = map.Remap(m_adjacentGlow);
    m_Collider = map.Remap(m_Collider);
}

}
