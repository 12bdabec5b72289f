#pragma once

#include "motion/EKelvorCardDisplayState.h"
#include "motion/EKelvorCardDragType.h"
#include "platform/scene/SceneObject.h"
#include "scenes/TableLayout.h"

#include <string>

namespace game {
class KelvorDrovik;
}

namespace scenes {

// The places cards lie on and fly to, and the controller's references to them: the lower bar
// "/uGui_HUD/HUD_Lower" with its tray buttons, the hand, discard and removed rows (each a
// horizontal scroll view over a layout row that is the tray's card locator) and the draw pile; the
// table's headline slots, cards in play, announcement, resolving and revealed trays and the
// opponents' hands under their banners; and the magnify panel with its step and action buttons.
// Cards flying to the discard or removed pile land in their tray; cards flying to the draw pile or
// an opponent's hand land in the card limbo, which is never drawn.
class CardPlacesBuilder
{
public:
    using SceneObject = platform::scene::SceneObject;

    static constexpr int k_MagnifyActionButtons = 6;
    static constexpr float k_MagnifyScale = 2.0f;

    struct CardLocatorSettings
    {
        motion::EKelvorCardDisplayState display { motion::EKelvorCardDisplayState::DISPLAY_HALF };
        float scale { 1.0f };
        motion::EKelvorCardDragType drag { motion::EKelvorCardDragType::Never };
        bool bHidden { false };
        bool bSorted { false };
        bool bInterceptHorizontalDrag { false };
    };

    // The card limbo first: the other places send cards there.
    static SceneObject* BuildCardLimbo(SceneObject& hud, game::KelvorDrovik& controller);
    static void BuildLowerHud(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller);
    static void BuildTable(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller);
    static void BuildMagnifyPanel(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller);

    static SceneObject* AddCardLocator(SceneObject& parent, std::string name, TableLayout::Rect rect,
                                       const CardLocatorSettings& settings);
};

}
