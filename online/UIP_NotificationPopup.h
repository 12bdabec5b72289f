#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <array>
#include <cstdint>

namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Text;
class Toggle;
}

namespace online {

// The account's e-mail and its three notification switches (e-mail, iOS, Android), read from the
// online client when the popup opens and sent back as the player changes them.
class UIP_NotificationPopup : public platform::scene::Component
{
public:
    static constexpr int k_maxDataSize = 256;

    platform::scene::Handle<platform::ui::Toggle> m_ToggleEmail;
    platform::scene::Handle<platform::ui::Toggle> m_ToggleIOS;
    platform::scene::Handle<platform::ui::Toggle> m_ToggleAndroid;
    platform::scene::Handle<platform::ui::Text> m_DisplayEmail;
    platform::scene::Handle<platform::audio::AudioSource> m_ToggleAudio;
    bool m_bIgnoreToggles { false };

    void Setup();
    void SetData(int32_t index);

private:
    std::array<platform::scene::Handle<platform::ui::Toggle>, 3> Toggles() const
    {
        return { m_ToggleEmail, m_ToggleIOS, m_ToggleAndroid };
    }
};

}
