#pragma once

// Scene: the controller's m_lowerHUD. Give it the hand, discard and removed rows (root objects), their
// horizontal layout rows, the discard row's horizontal scroll view, the game log's tray and the
// colorizer of the tray. Bind the four tray buttons to OnClickDisplayHandCards,
// OnClickDisplayDiscardCards, OnClickDisplayRemovedCards and OnClickDisplayLog.

#include "board/ColorBySuperPower.h"
#include "game/IHUD_Lower.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>

namespace hud {

// The lower heads-up bar: its tray shows one row at a time, the local hand, the discard pile, the
// removed cards or the game log. The discard row opens at its right end, where the newest discards are.
class HUD_Lower : public game::IHUD_Lower
{
public:
    enum class DisplayState : int32_t
    {
        E_NONE_DISPLAY = 0,
        E_HAND_DISPLAY = 1,
        E_DISCARD_DISPLAY = 2,
        E_REMOVED_DISPLAY = 3,
        E_LOG_DISPLAY = 4,
    };

    void OnClickDisplayHandCards() override;
    void OnClickDisplayDiscardCards() override;
    void OnClickDisplayRemovedCards();
    void OnClickDisplayLog();
    void ResetDiscardScroll() override;
    DisplayState GetCurrentDisplayState() const { return m_currentDisplayState; }
    // Hand, discard, removed or log runs that row's handler; any other state does nothing.
    void SetDisplayState(DisplayState state);
    void SetTrayColors(engine::records::EPlayer side) override;

    platform::scene::Handle<platform::scene::SceneObject> m_handDisplayRootNode;
    platform::scene::Handle<platform::scene::SceneObject> m_discardDisplayRootNode;
    platform::scene::Handle<platform::scene::SceneObject> m_removedDisplayRootNode;
    // The game log strip; it takes the card rows' place, so the log never covers the hand.
    platform::scene::Handle<platform::scene::SceneObject> m_logDisplayRootNode;
    // Only the discard row's position is ever set; the other rows keep where the player left them.
    platform::scene::Handle<platform::ui::ScrollView> m_discardDisplayScrollView;
    platform::scene::Handle<platform::ui::HorizontalLayoutGroup> m_handDisplayGrid;
    platform::scene::Handle<platform::ui::HorizontalLayoutGroup> m_discardDisplayGrid;
    platform::scene::Handle<platform::ui::HorizontalLayoutGroup> m_removedDisplayGrid;
    platform::scene::Handle<board::ColorBySuperPower> m_colorizer;

protected:
    void Start() override;

private:
    // Shows the row of the state alone and lays it out again.
    void ShowRow(DisplayState state);

    DisplayState m_currentDisplayState { DisplayState::E_NONE_DISPLAY };
};

}
