#pragma once

#include "board/ChatPanelColors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <vector>

namespace board {

// Recolours one part of the interface for a side: which images and texts take which tint, which
// buttons and toggles take which state colours, which images take which sprite, and which chat
// panel takes which line colours, each in a USSR and a USA variant. Every value is scene data;
// the component holds no colours of its own. Callers name the side (the local player, the side a
// popup or log entry concerns, the player to move, the winner).
class ColorBySuperPower : public platform::scene::Component
{
public:
    struct ColorizeImageTextEntry
    {
        platform::ui::Color USSR_color {};
        platform::ui::Color USA_color {};
        std::vector<platform::scene::Handle<platform::ui::Image>> images;
        std::vector<platform::scene::Handle<platform::ui::Text>> textFields;
    };
    struct ColorizeButtonEntry
    {
        platform::ui::ColorBlock USSR_color {};
        platform::ui::ColorBlock USA_color {};
        std::vector<platform::scene::Handle<platform::ui::Button>> buttons;
        std::vector<platform::scene::Handle<platform::ui::Toggle>> toggles;
    };
    struct ImageReplacementEntry
    {
        platform::ui::Sprite USSR_image {};
        platform::ui::Sprite USA_image {};
        std::vector<platform::scene::Handle<platform::ui::Image>> images;
    };
    struct ChatReplacementEntry
    {
        platform::ui::Color USSR_color_local {};
        platform::ui::Color USSR_color_opp {};
        platform::ui::Color USA_color_local {};
        platform::ui::Color USA_color_opp {};
        platform::scene::Handle<ChatPanelColors> chat;
    };

    // Applies the USA variant when bIsUSA is set, else the USSR variant. An element listed in
    // several entries ends with the last entry's value.
    void Colorize(bool bIsUSA);

    // Scene data.
    std::vector<ColorizeImageTextEntry> m_RecolorImageTextEntries;
    std::vector<ColorizeButtonEntry> m_RecolorButtonEntries;
    std::vector<ImageReplacementEntry> m_ImageReplacementEntries;
    ChatReplacementEntry m_chatReplacement;

private:
    void ColorizeChat(bool bIsUSA);
};

}
