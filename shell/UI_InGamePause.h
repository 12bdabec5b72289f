#pragma once

#include "game/IUI_InGamePause.h"
#include "platform/scene/Handle.h"

namespace game {
class IMusicHandler_Kelvor;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Slider;
}

namespace shell {

class AudioSettingsHandler;

// The volume sliders of the in-game pause panel: filled from the preferences whenever the panel
// is shown (without storing anything), stored and applied to the running music as they move and
// when the panel is left.
class UI_InGamePause : public game::IUI_InGamePause
{
public:
    explicit UI_InGamePause(platform::store::PreferenceStore* preferences) : m_preferences(preferences) { }

    platform::scene::Handle<AudioSettingsHandler> m_audioSettingsHandler;
    platform::scene::Handle<game::IMusicHandler_Kelvor> m_musicHandler;
    platform::scene::Handle<platform::ui::Slider> m_musicVolumeSlider;
    platform::scene::Handle<platform::ui::Slider> m_effectsVolumeSlider;
    platform::scene::Handle<platform::ui::Slider> m_ambienceVolumeSlider;
    bool bIgnoreChanges { false };

    void Show();
    void OnExit() override;
    void OnMusicSettingChanged();

protected:
    void OnEnable() override { Show(); }

private:
    platform::store::PreferenceStore* m_preferences;
};

}
