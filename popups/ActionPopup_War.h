#pragma once

#include "engine/records/GameData.h"
#include "game/IActionPopup_War.h"
#include "platform/scene/Handle.h"
#include "popups/CountryFlags.h"
#include "popups/CountryRollPopup.h"
#include "popups/DiceDisplay.h"
#include "popups/PendingVictoryPoints.h"
#include "popups/PopupTable.h"
#include "popups/RollButtons.h"

#include <array>
#include <cstdint>
#include <string>

namespace motion {
class KelvorAnimationLocator;
}
namespace platform::ui {
class Text;
}

namespace popups {

// A war card's attack on one country: the card, the country before and after, the causes of the
// die modifier as flags, the modifier and the number to reach, and before the roll which faces
// fail and which win with the chance of each; after the roll the die, "SUCCESS!" or "FAILURE...",
// the influence and military operations gained and on success the victory points, which fly to
// the victory-point counter when the player acknowledges. The numbers come from the library's war
// record. The popup takes the attacker's colours in both modes.
class ActionPopup_War : public CountryRollPopup<game::IActionPopup_War>
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr const char* k_TitlePrefix = "W A R   I N   ";
    static constexpr int32_t k_ChineseCivilWar = 87;

    static ActionPopup_War* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerIndex, int32_t countryDefIndex, game::KelvorDrovik& controller) override;
    void Reset() override;
    void ReturnCard();

    void OnActionButtonCheck() override;

    // The chances of failure and success in percent, truncated, for the lowest winning face.
    static std::array<int32_t, 2> Chances(int32_t need);

    int32_t GetResultVictoryPoints() const { return m_ResultVictoryPoints.Amount(); }
    bool GetResultVPForUSA() const { return m_ResultVictoryPoints.IsForUSA(); }

    // Scene data.
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    CountryFlags m_AdjacentCountryLocators;
    platform::scene::Handle<platform::ui::Text> m_modifierText;
    platform::scene::Handle<platform::ui::Text> m_rollTargetText;
    platform::scene::Handle<platform::scene::SceneObject> m_rightCountryPreviewLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_rightCountryResultLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSidePreview;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSideResult;
    platform::scene::Handle<platform::ui::Text> m_Preview_MilOpsText;
    platform::scene::Handle<platform::scene::SceneObject> m_Preview_VP_Display_USSR;
    platform::scene::Handle<platform::ui::Text> m_Preview_VP_Text_USSR;
    platform::scene::Handle<platform::scene::SceneObject> m_Preview_VP_Display_USA;
    platform::scene::Handle<platform::ui::Text> m_Preview_VP_Text_USA;
    std::array<platform::scene::Handle<platform::scene::SceneObject>, 6> m_FailureDiceLocators;
    std::array<platform::scene::Handle<platform::scene::SceneObject>, 6> m_SuccessDiceLocators;
    platform::scene::Handle<platform::ui::Text> m_FailureChanceText;
    platform::scene::Handle<platform::ui::Text> m_SuccessChanceText;
    // The rolled die in the attacker's tint, with its message.
    platform::scene::Handle<DiceDisplay> m_dieDisplay;
    platform::scene::Handle<platform::ui::Text> m_ResultInfluenceText;
    platform::scene::Handle<platform::ui::Text> m_ResultMilOpsText;
    platform::scene::Handle<platform::scene::SceneObject> m_Result_VP_Display_USSR;
    platform::scene::Handle<platform::ui::Text> m_Result_VP_Text_USSR;
    platform::scene::Handle<platform::scene::SceneObject> m_Result_VP_Display_USA;
    platform::scene::Handle<platform::ui::Text> m_Result_VP_Text_USA;

private:
    void ShowCauses(const engine::records::GameData::PlayerWarCountryState& war);
    void ShowCountryAfter(platform::scene::SceneObject* place,
                          const engine::records::GameData::PlayerWarCountryState& war);
    void ShowResult(const engine::records::GameData::PlayerWarCountryState& war, int32_t modifier, bool bAttackerUSA);
    void ShowPreview(const engine::records::GameData::PlayerWarCountryState& war, int32_t modifier, bool bAttackerUSA);

    DisplayCopy m_playedCard;
    PendingVictoryPoints m_ResultVictoryPoints;
    platform::scene::Handle<game::KelvorDrovik> m_KD;
};

}
