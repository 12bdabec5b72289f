#pragma once

#include "board/ColorBySuperPower.h"
#include "game/IDetailsPopup_GameOver.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "popups/PopupPark.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace popups {

// The end of a game: the winner and the loser by name in the winner's colours, a victory line of
// the winning side, how the game ended and the final standing of the victory-point track. A final
// scoring that leaves the track even has no winner and reads as a draw. Check leaves the game
// through the controller; the popup can be parked to look at the table one last time.
class DetailsPopup_GameOver : public game::IDetailsPopup_GameOver
{
public:
    static constexpr int32_t k_maxDataSize = 256;

    // The prefab: the panel, its texts, Check and the park under the popup's slot, hidden. The scene
    // binds Check to the controller's game-over handler.
    static DetailsPopup_GameOver* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t winnerID, engine::records::GameOverType endType) override;
    engine::records::GameOverType GetEndType() const { return m_EndType; }
    bool GetIsWinnerUSA() const { return m_bIsWinnerUSA; }
    // No player won: the library names no winner after an even final scoring.
    bool GetIsDraw() const { return m_bIsDraw; }

    // How the game ended, as the local player reads it.
    static std::string WinConditionText(engine::records::GameOverType endType, bool bLocalPlayerWon);
    // The victory-point track at the end: the side ahead and by how much.
    static std::string FinalScoreText(int32_t vpTrack);

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;

    // Scene data; the park's buttons park and show the popup.
    PopupPark m_park;
    platform::scene::Handle<platform::ui::Text> m_TitleText;
    platform::scene::Handle<platform::ui::Text> m_NameWinner;
    platform::scene::Handle<platform::ui::Text> m_NameLoser;
    platform::scene::Handle<platform::ui::Text> m_TextDesc;
    platform::scene::Handle<platform::ui::Text> m_WinConditionText;
    platform::scene::Handle<platform::ui::Text> m_FinalScoreText;
    std::vector<std::string> m_USSR_VictoryLines;
    std::vector<std::string> m_USA_VictoryLines;
    std::string m_DrawLine { "Neither side could claim the world." };
    platform::scene::Handle<board::ColorBySuperPower> m_colorizer;
    platform::scene::Handle<platform::scene::SceneObject> m_checkButton;

protected:
    void LateUpdate() override;

private:
    void SetActive(bool bActive);

    std::mt19937 m_Random { std::random_device {}() };
};

}
