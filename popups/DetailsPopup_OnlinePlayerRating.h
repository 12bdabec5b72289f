#pragma once

#include "game/IDetailsPopup_OnlinePlayerRating.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "popups/PopupPark.h"

#include <array>
#include <cstdint>

namespace popups {

// After an online game, both players' ratings before and after it. The server's result may come
// some frames after the popup opens: until then the ratings stay empty and the popup asks the
// library again every frame. Its buttons (through the controller) finish the game or ask for a
// rematch; it can be parked to look at the table.
class DetailsPopup_OnlinePlayerRating : public game::IDetailsPopup_OnlinePlayerRating
{
public:
    static constexpr int32_t k_maxDataSize = 256;

    // One side's row.
    struct Side
    {
        platform::scene::Handle<platform::ui::Text> m_PlayerName;
        platform::scene::Handle<platform::ui::Text> m_PreviousRating;
        platform::scene::Handle<platform::ui::Text> m_NewRating;
        platform::scene::Handle<platform::ui::Text> m_RatingChange;
        platform::scene::Handle<platform::scene::SceneObject> m_RatingArrowUp;
        platform::scene::Handle<platform::scene::SceneObject> m_RatingArrowDown;
    };
    static constexpr std::size_t k_USSR = 0;
    static constexpr std::size_t k_USA = 1;

    // The prefab: the panel, both rows, the buttons and the park under the popup's slot, hidden.
    // The scene binds the finish and rematch buttons to the controller.
    static DetailsPopup_OnlinePlayerRating* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay() override;
    // One attempt to show the server's result; true once it was there.
    bool UpdatePlayerRating();
    void ClearPlayerRating();
    bool HasPlayerRating() const { return m_bHasPlayerRating; }

    bool GetIsHidden() override { return m_park.IsHidden(); }
    void ActivatePopup() override;
    void DismissPopup() override;

    // Scene data; the park's buttons park and show the popup.
    PopupPark m_park;
    std::array<Side, 2> m_Sides {};
    platform::scene::Handle<platform::scene::SceneObject> m_checkButton;
    platform::scene::Handle<platform::scene::SceneObject> m_rematchButton;

protected:
    void Update() override;

private:
    void SetActive(bool bActive);

    bool m_bHasPlayerRating { false };
};

}
