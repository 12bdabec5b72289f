#pragma once

#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace platform::audio {
class AudioSource;
class AudioSystem;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Slider;
}

namespace shell {

// The sound of the screens it serves: music sources that follow "MusicVolume" and ignore the
// listener volume, and effect sources that the listener volume ("EffectsVolume") scales. It
// applies both stored volumes each time it is enabled, and starts the music it has clips for.
class AudioSettingsHandler : public platform::scene::Component
{
public:
    static constexpr const char* k_MusicVolumeKey = "MusicVolume";
    static constexpr const char* k_EffectsVolumeKey = "EffectsVolume";
    static constexpr float k_DefaultVolume = 0.5f;

    AudioSettingsHandler(platform::audio::AudioSystem* audio, platform::store::PreferenceStore* preferences);
    ~AudioSettingsHandler() override;

    // A new source of the handler's music or effects, owned by it.
    platform::audio::AudioSource* AddMusic();
    platform::audio::AudioSource* AddSoundEffect();

    void SetMusicVolume(const platform::ui::Slider& slider);
    void SetEffectsVolume(const platform::ui::Slider& slider);
    void RetrieveAudioSliderSettings(platform::ui::Slider& music, platform::ui::Slider& effects) const;
    void StoreAudioSliderSettings(const platform::ui::Slider& music, const platform::ui::Slider& effects);
    void StopAllMusic();
    void DisableSoundEffects();
    void EnableSoundEffects();

    const std::vector<std::unique_ptr<platform::audio::AudioSource>>& GetMusic() const { return m_musicList; }
    bool AreSoundEffectsEnabled() const { return m_bEffectsEnabled; }

protected:
    void OnEnable() override;

private:
    void ApplyMusicVolume(float volume);

    platform::audio::AudioSystem* m_audio;
    platform::store::PreferenceStore* m_preferences;
    std::vector<std::unique_ptr<platform::audio::AudioSource>> m_musicList;
    std::vector<std::unique_ptr<platform::audio::AudioSource>> m_soundEffectList;
    bool m_bEffectsEnabled { true };
};

}
