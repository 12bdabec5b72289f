#pragma once

#include "game/IActionPopup_Bidding.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace platform::ui {
class Button;
class Image;
class Text;
class Toggle;
}

namespace popups {

class HoldButton;

// The bid for sides: the local player names the side wanted and how much extra influence is
// offered for it (0 to 50 with arrows that repeat while held, and a USA-or-USSR toggle that keeps
// its state between openings), sent as the datum of the bid option; later the outcome: both bids
// and sides, the winner, the influence the loser receives and the side the local player plays.
class ActionPopup_Bidding : public game::IActionPopup_Bidding
{
public:
    static constexpr float m_kWaitTimeStart = 1.0f;
    static constexpr float m_kWaitTimeTick = 0.1f;
    static constexpr int32_t m_kMaxValue = 50;
    static constexpr int32_t k_maxDataSize = 256;

    static ActionPopup_Bidding* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay() override;
    void UpdateDisplayResults(const std::string& player1Name, const std::string& player2Name, int32_t player1Bid,
                              int32_t player2Bid, int32_t player1BidSide, int32_t player2BidSide,
                              int32_t tieBreaker) override;
    // The player ids behind the names, which the result event carries: the local player is found by
    // id, so two hot-seat players of the same name are told apart. 0 leaves the names to decide.
    void SetResultPlayerIDs(int32_t player1ID, int32_t player2ID);
    void OnUpArrowPress();
    void OnDownArrowPress();
    void OnArrowRelease();
    void UpdateCount();
    void ShowPopupButtons();
    void HidePopupButtons();

    void ActivatePopup() override;
    void DismissPopup() override;
    void OnActionButtonCheck() override;

    // The bid's datum: bid + 1 for the USA, its complement -(bid + 1) for the USSR.
    static uint32_t BidDatum(int32_t bid, bool bForUSA);
    int32_t GetValue() const { return m_value; }

    // Scene data.
    platform::scene::Handle<platform::ui::Text> m_numberText;
    platform::scene::Handle<platform::ui::Toggle> m_toggleUSA;
    platform::scene::Handle<HoldButton> m_upArrow;
    platform::scene::Handle<HoldButton> m_downArrow;
    platform::scene::Handle<platform::scene::SceneObject> m_baseNodeAction;
    platform::scene::Handle<platform::scene::SceneObject> m_baseNodeResults;
    platform::ui::Sprite m_spriteUSSR;
    platform::ui::Sprite m_spriteUSA;
    platform::scene::Handle<platform::ui::Text> m_player1Name;
    platform::scene::Handle<platform::ui::Text> m_player2Name;
    platform::scene::Handle<platform::ui::Text> m_player1Bid;
    platform::scene::Handle<platform::ui::Text> m_player2Bid;
    platform::scene::Handle<platform::ui::Image> m_player1SideImage;
    platform::scene::Handle<platform::ui::Image> m_player2SideImage;
    platform::scene::Handle<platform::ui::Text> m_winnerName;
    platform::scene::Handle<platform::ui::Text> m_loserName;
    platform::scene::Handle<platform::ui::Text> m_loserInfluence;
    platform::scene::Handle<platform::ui::Text> m_localPlayerSideText;
    platform::scene::Handle<platform::ui::Image> m_localPlayerSideImage;
    platform::scene::Handle<platform::ui::Button> m_ActionButton_Check;

protected:
    void Update() override;

private:
    // One step of an arrow: the sound, the timer back to 0 and the bid changed, held within its range.
    void Step(int32_t delta);
    // The held arrow's repeat; false when it is not held.
    void Repeat(int32_t& state, int32_t delta);
    // The local player's place among the two (1 or 2), 0 when neither.
    int32_t FindLocalPlayer(const std::string& player1Name, const std::string& player2Name) const;
    void ShowSide(const platform::scene::Handle<platform::ui::Image>& image, int32_t side) const;

    int32_t m_value { 0 };
    int32_t m_isPressingDown { 0 };
    int32_t m_isPressingUp { 0 };
    float m_currentTimer { 0 };
    int32_t m_player1ID { 0 };
    int32_t m_player2ID { 0 };
};

}
