#pragma once

#include "game/IDetailsPopup_TurnTrack.h"
#include "game/Popup_Base.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "popups/PopupTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace motion {
class KelvorAnimationLocator;
}

namespace popups {

using SceneRef = platform::scene::Handle<platform::scene::SceneObject>;

// The DEFCON level and both sides' military operations in full; opened from the heads-up track.
class DetailsPopup_Defcon : public game::Popup_Base
{
public:
    struct MilOpsSpace
    {
        SceneRef USSR, USA, Both;
    };

    static DetailsPopup_Defcon* Build(platform::scene::SceneObject& slot);
    void UpdateDisplay(int32_t defcon, int32_t USSROps, int32_t USOps);

    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;

    // Space j for j operations; the last for that many or more.
    std::vector<MilOpsSpace> m_milOpsSpaces;
    // Lamp j stands for DEFCON 5 - j.
    std::vector<SceneRef> m_defconTrack;
    SceneRef m_USSR_Display, m_USA_Display, m_ActionButton_Check;
};

// Both sides on the space race track with the abilities each holds; the alternate track when the
// game plays it.
class DetailsPopup_SpaceRace : public game::Popup_Base
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    struct SpaceRaceSpace
    {
        SceneRef USSR, USA, Both, ActiveAbilityUSSR, ActiveAbilityUSA, AbilityUsedUSSR, AbilityUsedUSA;
    };

    static DetailsPopup_SpaceRace* Build(platform::scene::SceneObject& slot);
    void UpdateDisplay(game::KelvorDrovik& controller);

    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;

    SceneRef m_StandardTrack, m_AlternateTrack;
    std::vector<SpaceRaceSpace> m_spaceRaceSpaces, m_AlternateSpaceRaceSpaces;
    SceneRef m_USSR_Display, m_USA_Display, m_ActionButton_Check;
};

// The turn track: the current turn, the cards each side played in a chosen turn, and the piles.
class DetailsPopup_TurnTrack : public game::IDetailsPopup_TurnTrack
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr size_t k_Places = 9;
    static constexpr int32_t k_Turns = 10;

    static DetailsPopup_TurnTrack* Build(platform::scene::SceneObject& slot);
    void Setup(game::KelvorDrovik& controller) override;
    void UpdateDisplay();
    void SetActive(bool bActive);
    void DisplayTurn(int32_t turnNumber, bool isCurrentTurn = false);
    // Bound to the track's per-turn buttons.
    void ChangeTurnDisplay(int32_t turnNumber);
    int32_t GetCurrentTurn() const { return m_currentTurn; }
    // The instance ids on display, 0 for an empty place.
    std::array<int32_t, k_Places> CardsShown(bool bUSA) const;

    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;

    std::array<platform::scene::Handle<motion::KelvorAnimationLocator>, k_Places> m_cardLocatorListUSSR,
        m_cardLocatorListUSA;
    platform::scene::Handle<platform::ui::CanvasGroup> m_USSRAction7, m_USSRAction8, m_USAAction7, m_USAAction8;
    float m_actionAlpha { 0.3f };
    std::vector<SceneRef> m_currentTurnHighlights, m_selectedTurnHighlights;
    platform::scene::Handle<platform::ui::Text> m_playerNameUSSR, m_playerNameUSA, m_currentTurnText, m_viewingTurnText,
        m_drawPileCountText, m_discardPileCountText, m_removedPileCountText;
    SceneRef m_ActionButton_Check;

private:
    void ClearCards();

    std::array<DisplayCopy, k_Places> m_playedCardsUSSR, m_playedCardsUSA;
    platform::scene::Handle<game::KelvorDrovik> m_KD;
    int32_t m_currentTurn { -1 };
};

}
