#pragma once

// Scene: each of "/MapCanvas/Map/GameMap/RegionScoring/Scoring_Europe" ... "Scoring_SouthEastAsia" (the
// controller numbers them 1 to 7 in its order). Give it the two bar images (filled images, filled to 0
// at first), the six icon objects and m_animateTime; the controller reference may be left empty (found at
// "/KelvorDrovik"). Bind the panel's button to WasPressed.

#include "engine/records/EPlayer.h"
#include "engine/records/GameData.h"
#include "game/IHudController.h"
#include "game/IScorePanel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

#include <cstdint>

namespace hud {

// A region's score panel on the map: one bar per side for how far it stands in the region's
// scoring right now, and icons for the special rules that bear on it. A bar glides to each new
// target. The local side reaching domination (or more) in a region counts towards an achievement.
class ScorePanel : public game::IScorePanel
{
public:
    using RegionScore = engine::records::GameData::GameFinalRegionScoreState;

    // Score states 0 to 4 (none, presence, domination, control, and all four quarters).
    void UpdateBarsNormal(const RegionScore& score) override;
    // Southeast Asia scores by victory points, up to 8; the panel goes once its scoring card is removed.
    void UpdateBars_SEAsia(const RegionScore& score) override;
    platform::scene::Routine AnimateBar(platform::scene::Handle<platform::ui::Image> image, float oldPosition,
                                        float newPosition, float totalMoveTime);
    // Bound to the panel's button: the controller opens the region's scoring details.
    void WasPressed();

    float GetTargetFillUSSR() const { return m_TargetFillUSSR; }
    float GetTargetFillUSA() const { return m_TargetFillUSA; }

    platform::scene::Handle<platform::ui::Image> m_ImageUSSR;
    platform::scene::Handle<platform::ui::Image> m_ImageUSA;
    float m_animateTime { 0.0f };
    platform::scene::Handle<platform::scene::SceneObject> m_IconScoringCardDiscarded;
    platform::scene::Handle<platform::scene::SceneObject> m_IconDefconRestiction;
    platform::scene::Handle<platform::scene::SceneObject> m_IconFormosanResolution;
    platform::scene::Handle<platform::scene::SceneObject> m_IconShuttleDiplomacy;
    platform::scene::Handle<platform::scene::SceneObject> m_IconChernobyl;
    platform::scene::Handle<platform::scene::SceneObject> m_IconAlliedBerlin;
    // The in-game controller's component.
    platform::scene::Handle<platform::scene::Component> m_KD;

protected:
    void Start() override;
    // Bar routines stop while the panel is hidden; a bar they left short of its target glides on.
    void OnEnable() override;

private:
    void FindController();
    // Starts a bar routine when the target moved; answers whether it moved up.
    bool MoveBar(const platform::scene::Handle<platform::ui::Image>& image, float& storedTarget, float target);
    void GlideBar(const platform::scene::Handle<platform::ui::Image>& image, float target);
    void CountDomination(uint16_t scoreState, bool bRoseTo, engine::records::EPlayer side) const;
    void ShowIcons(const RegionScore& score) const;

    float m_TargetFillUSSR { 0.0f };
    float m_TargetFillUSA { 0.0f };
};

}
