/*
 * Keeps two volumes apart: music is set on each music source, while effects use the listener
 * volume of the whole audio system. OnEnable applies the stored values, or the default when there
 * are none, and starts the music. The slider setters apply a change at once and put it in the
 * preferences; only StoreAudioSliderSettings also calls Save.
 */
#include "shell/AudioSettingsHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"

namespace shell {

AudioSettingsHandler::AudioSettingsHandler(platform::audio::AudioSystem* audio,
                                           platform::store::PreferenceStore* preferences)
    : m_audio(audio), m_preferences(preferences)
{ }

AudioSettingsHandler::~AudioSettingsHandler() = default;

// The list owns the source, and the returned pointer stays good while the list grows, since only
// the unique_ptr moves. Without an audio system the result is null. Add music before OnEnable,
// which gives it its volume and its exemption from the listener volume.
platform::audio::AudioSource* AudioSettingsHandler::AddMusic()
{
    if (!m_audio)
        return nullptr;
    return m_musicList.emplace_back(std::make_unique<platform::audio::AudioSource>(*m_audio)).get();
}

platform::audio::AudioSource* AudioSettingsHandler::AddSoundEffect()
{
    if (!m_audio)
        return nullptr;
    return m_soundEffectList.emplace_back(std::make_unique<platform::audio::AudioSource>(*m_audio)).get();
}

void AudioSettingsHandler::OnEnable()
{
    const float effects
        = m_preferences ? m_preferences->GetFloat(k_EffectsVolumeKey, k_DefaultVolume) : k_DefaultVolume;
    if (m_audio)
        m_audio->SetListenerVolume(effects);
    // Every child is switched on at each enable, even one that was switched off on its own before.
    for (size_t i = 0; i < GetObject()->GetChildCount(); ++i)
        GetObject()->GetChild(i)->SetActive(true);
    // Without this the listener volume, set above for effects, would act on the music too.
    for (auto& music : m_musicList)
        music->SetIgnoreListenerVolume(true);
    // Set before the music starts, so that it does not begin at another volume.
    ApplyMusicVolume(m_preferences ? m_preferences->GetFloat(k_MusicVolumeKey, k_DefaultVolume) : k_DefaultVolume);
    // The screens' music starts with them.
    for (auto& music : m_musicList)
        if (music->Clip() && !music->IsPlaying())
            music->Play();
}

void AudioSettingsHandler::ApplyMusicVolume(float volume)
{
    for (auto& music : m_musicList)
        music->SetVolume(volume);
}

void AudioSettingsHandler::SetMusicVolume(const platform::ui::Slider& slider)
{
    if (m_preferences)
        m_preferences->SetFloat(k_MusicVolumeKey, slider.GetValue());
    ApplyMusicVolume(slider.GetValue());
}

void AudioSettingsHandler::SetEffectsVolume(const platform::ui::Slider& slider)
{
    if (m_preferences)
        m_preferences->SetFloat(k_EffectsVolumeKey, slider.GetValue());
    if (m_audio)
        m_audio->SetListenerVolume(slider.GetValue());
}

// Uses the same keys and default as OnEnable, so with nothing stored the sliders show the level in
// use.
void AudioSettingsHandler::RetrieveAudioSliderSettings(platform::ui::Slider& music, platform::ui::Slider& effects) const
{
    music.SetValue(m_preferences ? m_preferences->GetFloat(k_MusicVolumeKey, k_DefaultVolume) : k_DefaultVolume);
    effects.SetValue(m_preferences ? m_preferences->GetFloat(k_EffectsVolumeKey, k_DefaultVolume) : k_DefaultVolume);
}

void AudioSettingsHandler::StoreAudioSliderSettings(const platform::ui::Slider& music,
                                                    const platform::ui::Slider& effects)
{
    // Both setters run first, so one Save covers the two values.
    SetMusicVolume(music);
    SetEffectsVolume(effects);
    if (m_preferences)
        m_preferences->Save();
}

// The clips are not cleared here, so the next OnEnable can start the music again.
void AudioSettingsHandler::StopAllMusic()
{
    for (auto& music : m_musicList)
        music->Stop();
}

void AudioSettingsHandler::DisableSoundEffects()
{
    m_bEffectsEnabled = false;
    for (auto& effect : m_soundEffectList)
        effect->Stop();
}

// Only the flag changes; effects cut off by DisableSoundEffects are not resumed.
void AudioSettingsHandler::EnableSoundEffects()
{
    m_bEffectsEnabled = true;
}

}
