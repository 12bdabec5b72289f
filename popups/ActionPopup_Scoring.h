#pragma once

#include "engine/records/GameData.h"
#include "game/IActionPopup_Scoring.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/CountryFlags.h"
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

// How one region scores: for each side the battlegrounds, other countries and countries beside the
// enemy superpower it controls, its standing in the region and the points of each part, the net
// result and whether it ends the game. Three modes: the local player's own scoring card (Commit or
// Cancel), the opponent's scoring card (Check), and a region's standing from its score panel (Check,
// back to the final scoring while that is shown). All numbers come from the library's region record.
class ActionPopup_Scoring : public game::IActionPopup_Scoring
{
public:
    static constexpr int32_t k_maxDataSize = 512;
    static constexpr std::size_t k_BattlegroundSlots = 7;
    static constexpr std::size_t k_NonBattlegroundSlots = 18;
    static constexpr std::size_t k_AdjacentSlots = 6;
    static constexpr int32_t k_WinningTrack = 20;
    // A side's state points above this: control of Europe wins the game.
    static constexpr int32_t k_EuropeWinPoints = 99;
    static constexpr int32_t k_WinNet = 101;

    // The library's region numbers, as its region records name them.
    enum class ERegion : int32_t
    {
        Europe = 1,
        Asia = 2,
        MiddleEast = 3,
        Africa = 4,
        CentralAmerica = 5,
        SouthAmerica = 6,
        SoutheastAsia = 7,
    };
    // The regions with countries beside an enemy superpower, which show the adjacency rows.
    static bool HasAdjacencyRow(int32_t region);

    enum EWinner : int32_t
    {
        NoWinner = 0,
        WinnerUSSR = 1,
        WinnerUSA = 2,
    };

    // One side's part of the popup.
    struct Side
    {
        platform::scene::Handle<platform::scene::SceneObject> m_Display;
        platform::scene::Handle<platform::ui::Text> m_BattlegroundText;
        platform::scene::Handle<platform::ui::Text> m_NonBattlegroundText;
        platform::scene::Handle<platform::ui::Text> m_AdjacentText;
        platform::scene::Handle<platform::ui::Text> m_RegionText;
        platform::scene::Handle<platform::ui::Text> m_FinalText;
        platform::scene::Handle<platform::ui::Text> m_BattlegroundVPText;
        platform::scene::Handle<platform::ui::Text> m_NonBattlegroundVPText;
        platform::scene::Handle<platform::ui::Text> m_AdjacentVPText;
        platform::scene::Handle<platform::ui::Text> m_RegionVPText;
        platform::scene::Handle<platform::scene::SceneObject> m_PDC_Base;
        platform::scene::Handle<platform::scene::SceneObject> m_EuropeWin;
        platform::scene::Handle<platform::scene::SceneObject> m_AdjacentBase;
        platform::scene::Handle<platform::ui::Text> m_finalVP_Text;
        platform::scene::Handle<platform::scene::SceneObject> m_finalVP_Base;
        std::vector<CountryFlag> m_BattlegroundFlags;
        std::vector<CountryFlag> m_NonBattlegroundFlags;
        std::vector<CountryFlag> m_AdjacentFlags;
    };
    static constexpr std::size_t k_USSR = 0;
    static constexpr std::size_t k_USA = 1;

    // The prefab: the panel and all its fields under the popup's slot, hidden.
    static ActionPopup_Scoring* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerID, int32_t sourceCardNumber, cards::KelvorCard* animateCard,
                       game::KelvorDrovik& controller, bool bIsResult) override;
    void UpdateDisplayNoCard(int32_t region, game::KelvorDrovik& controller) override;
    // Fills every region field from the library's record; the winner on the victory-point track.
    EWinner UpdateRegionData(int32_t regionIndex, int32_t scoreCardNumber);
    static std::string GetRegionString(int32_t playerState);
    // The title of a scoring card: upper case, no "*", cut before " - ALLIED BERLIN".
    static std::string ScoringTitle(int32_t cardNumber);

    void DismissPopup() override;
    void HandleTutorialFlags(uint32_t flags) override;
    void OnActionButtonCancel() override;
    void OnActionButtonCheck() override;
    void OnActionButtonCommit() override;

    int32_t GetResultVictoryPoints() const { return m_ResultVictoryPoints.Signed(); }
    uint16_t GetScoringCardNumber() const { return m_ScoringCardNumber; }
    uint16_t GetSelectedScoringCardID() const { return m_SelectedScoringCardID; }
    platform::scene::SceneObject* GetOwnedCard() const { return m_ownedCard.Get(); }

    // Scene data.
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<platform::ui::Text> m_titleText;
    platform::scene::Handle<platform::ui::Text> m_leftText;
    std::array<Side, 2> m_Sides {};
    platform::scene::Handle<platform::scene::SceneObject> m_winner;
    platform::scene::Handle<platform::ui::Text> m_winnerText;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Cancel;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Check;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_Commit;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_DefconWarning;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_VictoryUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_VictoryUSA;

private:
    void ShowPopupButtons(bool bIsResult, EWinner winner, bool bDefconWarning);
    void HidePopupButtons();
    void ShowLocalSide();
    void ShowCardCopy();
    void FillSide(Side& side, const engine::records::GameData::RegionScoreSide& record, int32_t region);
    void FlyResult();
    void ResolveAnimateCard();
    void ReturnAnimateCard();

    DisplayCopy m_ownedCard;
    platform::scene::Handle<cards::KelvorCard> m_animateCard;
    platform::scene::Handle<game::KelvorDrovik> m_kd;
    uint16_t m_ScoringCardNumber { 0 };
    uint16_t m_SelectedScoringCardID { 0 };
    PendingVictoryPoints m_ResultVictoryPoints;
};

}
