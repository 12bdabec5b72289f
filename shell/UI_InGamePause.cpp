/*
 * Moves volumes between the preferences, three sliders and the running music. Show fills the
 * sliders and OnExit reads them back; a slider change goes through OnMusicSettingChanged to the
 * same OnExit, so one change stores all the volumes at hand. Music and effects go through the
 * audio settings handler, which needs both sliders, while the ambience value is read and written
 * here directly.
 */
#include "shell/UI_InGamePause.h"

#include "game/IMusicHandler_Kelvor.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "shell/AmbianceController.h"
#include "shell/AudioSettingsHandler.h"

namespace shell {

void UI_InGamePause::Show()
{
    // Setting a slider may raise its change event. Without this flag that would run OnExit in
    // mid-fill and store sliders not yet filled. It must be cleared again at the end, or later
    // moves would be ignored.
    bIgnoreChanges = true;
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    AudioSettingsHandler* handler = m_audioSettingsHandler.Get();
    if (handler && music && effects)
        handler->RetrieveAudioSliderSettings(*music, *effects);
    if (game::IMusicHandler_Kelvor* musicHandler = m_musicHandler.Get(); musicHandler && music)
        musicHandler->UpdateMusicVolume(music->GetValue());
    if (platform::ui::Slider* ambience = m_ambienceVolumeSlider.Get())
        ambience->SetValue(m_preferences ? m_preferences->GetFloat(AmbianceController::k_VolumeKey,
                                                                   AmbianceController::k_DefaultVolume)
                                         : AmbianceController::k_DefaultVolume);
    bIgnoreChanges = false;
}

void UI_InGamePause::OnExit()
{
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    AudioSettingsHandler* handler = m_audioSettingsHandler.Get();
    if (handler && music && effects)
        handler->StoreAudioSliderSettings(*music, *effects);
    if (platform::ui::Slider* ambience = m_ambienceVolumeSlider.Get(); ambience && m_preferences)
        m_preferences->SetFloat(AmbianceController::k_VolumeKey, ambience->GetValue());
    if (game::IMusicHandler_Kelvor* musicHandler = m_musicHandler.Get(); musicHandler && music)
        musicHandler->UpdateMusicVolume(music->GetValue());
}

void UI_InGamePause::OnMusicSettingChanged()
{
    if (!bIgnoreChanges)
        OnExit();
}

}
