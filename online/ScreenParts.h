#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/SceneReferences.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace online {

// The few ways the online screens touch their scene parts, each of which may be absent from a
// scene: an absent part is skipped (as shell's scene references do), an absent toggle counts as off.
struct ScreenParts
{
    // The game-type label of each scenario, by its number, which is also the order in which the
    // scenario toggles are examined (standard, Chinese Civil War, late war, Ostrel).
    static constexpr std::array<const char*, 4> k_GameTypeTexts { "Standard Game", "Chinese Civil War", "Late War",
                                                                  "Ostrel" };

    static void Show(const platform::scene::Handle<platform::scene::SceneObject>& node, bool bShown)
    {
        shell::ShowObject(node, bShown);
    }
    static void SetText(const platform::scene::Handle<platform::ui::Text>& label, std::string_view text)
    {
        shell::SetLabel(label, std::string(text));
    }
    // Text that came from another player (a name, a record): markup in it is shown, never applied.
    static void SetOutsideText(const platform::scene::Handle<platform::ui::Text>& label, std::string_view text)
    {
        if (platform::ui::Text* alive = label.Get())
            alive->SetText(platform::ui::EscapeMarkup(text));
    }
    static bool IsOn(const platform::scene::Handle<platform::ui::Toggle>& toggle)
    {
        const platform::ui::Toggle* alive = toggle.Get();
        return alive != nullptr && alive->IsOn();
    }
    // The additional card set bits of the four card-set toggles that are on.
    static uint32_t CardSetFlags(const platform::scene::Handle<platform::ui::Toggle>& optional,
                                 const platform::scene::Handle<platform::ui::Toggle>& promoOne,
                                 const platform::scene::Handle<platform::ui::Toggle>& promoTwo,
                                 const platform::scene::Handle<platform::ui::Toggle>& alternateSpace)
    {
        return (IsOn(optional) ? 1u : 0u) | (IsOn(promoOne) ? 2u : 0u) | (IsOn(promoTwo) ? 4u : 0u)
            | (IsOn(alternateSpace) ? 8u : 0u);
    }
    // The game-type label after the toggles are examined in their order, the last one on winning;
    // the popup copy takes it, and the popup closes when exactly one is on. The index of the winner,
    // or -1 when none is on.
    static int ShowGameType(std::span<const platform::scene::Handle<platform::ui::Toggle>* const> toggles,
                            std::span<const char* const> texts,
                            const platform::scene::Handle<platform::ui::Text>& label,
                            const platform::scene::Handle<platform::ui::Text>& popupCopy,
                            const platform::scene::Handle<platform::scene::SceneObject>& popup)
    {
        int winner = -1;
        int on = 0;
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (IsOn(*toggles[i])) {
                SetText(label, texts[i]);
                winner = static_cast<int>(i);
                ++on;
            }
        if (const platform::ui::Text* shown = label.Get())
            SetText(popupCopy, shown->GetText());
        if (on == 1)
            Show(popup, false);
        return winner;
    }
    // The extra-influence labels and badges: a positive value is extra influence for the USA.
    static void ShowInfluence(int32_t value, const platform::scene::Handle<platform::ui::Text>& usaLabel,
                              const platform::scene::Handle<platform::ui::Text>& ussrLabel,
                              const platform::scene::Handle<platform::scene::SceneObject>& usaBadge,
                              const platform::scene::Handle<platform::scene::SceneObject>& ussrBadge)
    {
        SetText(usaLabel, "+" + std::to_string(value > 0 ? value : 0));
        SetText(ussrLabel, "+" + std::to_string(value < 0 ? -value : 0));
        Show(usaBadge, value > 0);
        Show(ussrBadge, value < 0);
    }
    static void SetOn(const platform::scene::Handle<platform::ui::Toggle>& toggle, bool bOn)
    {
        if (platform::ui::Toggle* alive = toggle.Get())
            alive->SetIsOnWithoutNotify(bOn);
    }
};

}
