#pragma once

#include "engine/records/GamePlayerRecords.h"
#include "game/IActionPopup_SpaceRace.h"
#include "game/SoundEffects.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/DiceDisplay.h"
#include "popups/PendingVictoryPoints.h"
#include "popups/PopupTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cards {
class KelvorCard;
}

namespace popups {

// The marks of one space of the track.
struct SpaceRaceSpace
{
    platform::scene::Handle<platform::scene::SceneObject> USSR;
    platform::scene::Handle<platform::scene::SceneObject> USA;
    platform::scene::Handle<platform::scene::SceneObject> Both;
    platform::scene::Handle<platform::scene::SceneObject> ActiveAbilityUSSR;
    platform::scene::Handle<platform::scene::SceneObject> ActiveAbilityUSA;
    platform::scene::Handle<platform::scene::SceneObject> AbilityUsedUSSR;
    platform::scene::Handle<platform::scene::SceneObject> AbilityUsedUSA;
};

// A space race attempt: before it, the played card and both sides on the track with Roll and
// Cancel; after it (the local side's or the opponent's), the die, "SUCCESS!" or "FAILURE..." or the
// automatic success, the points gained and the acting side's new place, closed with Check. The
// library decides the attempt; the popup only shows it.
class ActionPopup_SpaceRace : public game::IActionPopup_SpaceRace
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    // Bit 8 of the game's additional card flags: the alternate track.
    static constexpr uint32_t k_AlternateTrackFlag = 8;
    // The alternate track's space whose ability is the coup reroll.
    static constexpr int32_t k_CoupRerollSpace = 4;

    static constexpr int32_t k_Spaces = 9;

    // The prefab: the panel, both tracks and the result area under the popup's slot, hidden.
    static ActionPopup_SpaceRace* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerID, int32_t playedCardNumber, cards::KelvorCard* animateCard,
                       int32_t rollResult) override;
    void UpdateDisplayResult(int32_t currentPlayerID, int32_t playedCardNumber, const Attempt& attempt) override;
    void DismissPopup() override;
    void HandleTutorialFlags(uint32_t flags) override;
    void OnActionButtonCancel() override;
    void OnActionButtonCheck() override;
    void OnActionButtonRoll() override;

    int32_t GetResultVictoryPoints() const { return m_ResultVictoryPoints.Amount(); }
    bool GetResultVPForUSA() const { return m_ResultVictoryPoints.IsForUSA(); }
    platform::scene::SceneObject* GetOwnedCard() const { return m_ownedCard.Get(); }

    // Scene data.
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_StandardTrack;
    std::vector<SpaceRaceSpace> m_spaceRaceSpaces;
    platform::scene::Handle<platform::scene::SceneObject> m_AlternateTrack;
    std::vector<SpaceRaceSpace> m_AlternateSpaceRaceSpaces;
    platform::scene::Handle<platform::scene::SceneObject> m_Result_VP_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_Result_VP_Display_USSR;
    platform::scene::Handle<platform::ui::Text> m_Result_VP_Text_USSR;
    platform::scene::Handle<platform::scene::SceneObject> m_Result_VP_Display_USA;
    platform::scene::Handle<platform::ui::Text> m_Result_VP_Text_USA;
    platform::scene::Handle<platform::scene::SceneObject> m_Results_DieRoll;
    platform::scene::Handle<DiceDisplay> m_Results_DieRoll_Dice;
    platform::scene::Handle<platform::scene::SceneObject> m_Results_AutoSuccess;
    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_USA_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Cancel;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Check;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Roll;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_DefconWarning;

private:
    static engine::records::GamePlayerSpaceRaceState ReadStanding(int32_t playerID);
    void Fill(int32_t actingPlayerID, int32_t playedCardNumber, cards::KelvorCard* animateCard, const Attempt& attempt,
              const engine::records::GamePlayerSpaceRaceState& record);
    void ShowPopupButtons(bool bIsResult);
    void HidePopupButtons();
    void ShowTrack(int32_t levelUS, int32_t levelUSSR, bool bUSSRUsedReroll, bool bUSUsedReroll);
    void PlaySound(game::SoundEffects effect) const;

    DisplayCopy m_ownedCard;
    platform::scene::Handle<cards::KelvorCard> m_animateCard;
    PendingVictoryPoints m_ResultVictoryPoints;
    // The track as shown.
    int32_t m_LevelUS { 0 };
    int32_t m_LevelUSSR { 0 };
};

}
