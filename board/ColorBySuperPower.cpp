/*
 * Writes the USSR or USA variant of each scene entry into the elements that entry names. Colorize
 * does the chat panel first, then tints, then button and toggle states, then sprites. The side
 * comes only from the argument and is not remembered, so a change of side needs another call.
 */
#include "board/ColorBySuperPower.h"

namespace board {

namespace {

// Calls apply on every element of the list that is still there.
template <typename T, typename Apply>
void ForEachSet(const std::vector<platform::scene::Handle<T>>& list, Apply apply)
{
    for (const auto& element : list)
        if (T* target = element.Get())
            apply(*target);
}

}

void ColorBySuperPower::ColorizeChat(bool bIsUSA)
{
    // Without a chat panel only this step is skipped; Colorize still goes on to the other lists.
    ChatPanelColors* chat = m_chatReplacement.chat.Get();
    if (!chat)
        return;
    const ChatReplacementEntry& entry = m_chatReplacement;
    const platform::ui::Color opponent = bIsUSA ? entry.USA_color_opp : entry.USSR_color_opp;
    chat->m_localChatColor = bIsUSA ? entry.USA_color_local : entry.USSR_color_local;
    chat->m_otherChatColor1 = opponent;
    // An entry holds one opponent colour per side, so both opponent fields get the same value.
    chat->m_otherChatColor2 = opponent;
    // Must come last, as the markup is rebuilt from the colours set above.
    chat->ResetColorStrings();
}

void ColorBySuperPower::Colorize(bool bIsUSA)
{
    ColorizeChat(bIsUSA);
    for (const ColorizeImageTextEntry& entry : m_RecolorImageTextEntries) {
        const platform::ui::Color color = bIsUSA ? entry.USA_color : entry.USSR_color;
        ForEachSet(entry.images, [&](platform::ui::Image& image) { image.SetColor(color); });
        ForEachSet(entry.textFields, [&](platform::ui::Text& text) { text.SetColor(color); });
    }
    for (const ColorizeButtonEntry& entry : m_RecolorButtonEntries) {
        const platform::ui::ColorBlock& colors = bIsUSA ? entry.USA_color : entry.USSR_color;
        ForEachSet(entry.buttons, [&](platform::ui::Button& button) { button.SetColors(colors); });
        ForEachSet(entry.toggles, [&](platform::ui::Toggle& toggle) { toggle.SetColors(colors); });
    }
    for (const ImageReplacementEntry& entry : m_ImageReplacementEntries) {
        const platform::ui::Sprite& sprite = bIsUSA ? entry.USA_image : entry.USSR_image;
        ForEachSet(entry.images, [&](platform::ui::Image& image) { image.SetSprite(sprite); });
    }
}

}
