#pragma once

#include "board/hud/ScorePanel.h"
#include "game/IDetailsPopup_FinalScoring.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>

namespace popups {

// The final scoring region by region: each region's bars and net points with the side that gains
// them, the China card's point, each side's total and the net result. A region row opens that
// region's scoring; Done closes the popup (both bound to the controller in the scene).
class DetailsPopup_FinalScoring : public game::IDetailsPopup_FinalScoring
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr size_t k_Regions = 6;

    struct FinalScorePanel
    {
        platform::scene::Handle<platform::ui::Text> regionScore;
        platform::scene::Handle<hud::ScorePanel> scorePanel;
        platform::scene::Handle<platform::ui::Image> background;
        platform::scene::Handle<platform::scene::SceneObject> iconUSSR, iconUSA;
    };

    static DetailsPopup_FinalScoring* Build(platform::scene::SceneObject& slot, game::KelvorDrovik& controller);
    void UpdateDisplay(game::KelvorDrovik& controller) override;

    // A score as shown: the amount padded with "0" to at least two digits.
    static std::string Padded(int32_t amount);

    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display, m_USA_Display;
    platform::ui::Color m_colorUSSR, m_colorUSA, m_colorNeutral;
    std::array<FinalScorePanel, k_Regions> m_scorePanels;
    platform::scene::Handle<platform::scene::SceneObject> m_ChinaCardUSSR, m_ChinaCardUSA;
    platform::scene::Handle<platform::ui::Text> m_finalScoreUSSR, m_finalScoreUSA, m_finalScore;
    platform::scene::Handle<platform::ui::Image> m_finalScoreBackground;
};

}
