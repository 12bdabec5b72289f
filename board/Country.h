#pragma once

#include "board/CountryDefinitions.h"
#include "board/GenericInfluence.h"
#include "board/IBoardController.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::scene {
class World;
}

namespace board {

// A country of the map: shows both sides' influence (each in base or control style), the
// stability number and the battleground header, lights its glow while it can be selected, lights
// its neighbours' adjacency glows while pressed, and turns a tap into the matching decision. The
// state mirror binds the widgets to the country table once per game and pushes the values in;
// the widget holds no rules. The table's operations are reached through this class.
class Country : public platform::ui::UIBehaviour, public CountryDefinitions
{
public:
    // Finds the widget of a table row by its widget name, links its neighbours, renames it to
    // the country name and resets it; null (and a log line) when the scene lacks it.
    static platform::scene::SceneObject* Create(const platform::scene::World& world, int32_t definitionIndex);
    // A copy of the bound widget with its values, inert to taps and presses, at the origin and
    // without a parent; null when the widget is not found.
    static std::unique_ptr<platform::scene::SceneObject> CreateTemporaryCountry(const platform::scene::World& world,
                                                                                int32_t definitionIndex);

    // What a tap does with the hints of the country's visible options: a coup before a
    // realignment before a war; empty when none of the three is offered.
    static std::optional<ECountryDecision> GetDecision(std::span<const engine::records::SelectionHint> hints);

    void SetInfluence(int32_t USSR_influence, int32_t US_influence);
    void SetStabilityValue(int32_t stability);
    void SetBattleground(bool bIsBattleground);
    // Shows the glow and enables the tap target together.
    void SetSelectable(bool bSelectable);
    bool IsColliderEnabled() const;

    // Bound to the widget's click.
    void SelectCountry();
    void HandleStart();
    void HandleStop();

    int32_t USSRInfluence() const { return m_USSRInfluence; }
    void SetUSSRInfluence(int32_t influence) { m_USSRInfluence = influence; }
    int32_t USInfluence() const { return m_USInfluence; }
    void SetUSInfluence(int32_t influence) { m_USInfluence = influence; }
    int32_t DefinitionIndex() const { return m_DefinitionIndex; }
    void SetDefinitionIndex(int32_t index) { m_DefinitionIndex = index; }
    int32_t GetStabilityValue() const { return m_StabilityValue; }
    bool IsBattleground() const { return m_bIsBattleground; }
    const std::vector<platform::scene::Handle<Country>>& GetAdjacentCountries() const { return m_adjacentCountries; }

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene references.
    platform::scene::Handle<platform::ui::Text> m_NameText;
    platform::scene::Handle<platform::ui::Text> m_NameNoFlagText;
    platform::scene::Handle<platform::scene::SceneObject> m_BattlegroundHeader;
    platform::scene::Handle<platform::ui::Text> m_StabilityText;
    platform::scene::Handle<platform::ui::Image> m_FlagImage;
    platform::scene::Handle<platform::ui::Image> m_BaseColor;
    platform::scene::Handle<platform::ui::Image> m_OverlayColor;
    platform::scene::Handle<GenericInfluence> m_USSRInfluenceDisplay;
    platform::scene::Handle<GenericInfluence> m_USInfluenceDisplay;
    platform::scene::Handle<platform::scene::SceneObject> m_goGlow;
    platform::scene::Handle<platform::scene::SceneObject> m_adjacentGlow;
    // The tap target: its raycast flag is the widget's collider.
    platform::scene::Handle<platform::ui::Graphic> m_Collider;

protected:
    void OnPointerExit(platform::ui::PointerEventData& data) override;
    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    bool OnPointerClick(platform::ui::PointerEventData& data) override;

private:
    // Each side's marker in control style when its lead reaches the stability.
    void RefreshMarkers();
    void SetAdjacentGlows(bool bShown);
    static Country* FindWidget(const platform::scene::World& world, int32_t definitionIndex, bool usePrefabName);

    int32_t m_USSRInfluence { 0 };
    int32_t m_USInfluence { 0 };
    bool m_bIsBattleground { false };
    int32_t m_StabilityValue { 0 };
    int32_t m_DefinitionIndex { 0 };
    std::vector<platform::scene::Handle<Country>> m_adjacentCountries;
};

}
