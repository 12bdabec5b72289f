#pragma once

#include "platform/device/ScreenResolution.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "shell/INotifyParentMenu.h"
#include "shell/UIC_ScreenResolutionList.h"

#include <array>
#include <string>
#include <vector>

namespace platform::audio {
class AudioSource;
}
namespace platform::device {
class Device;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Slider;
class Text;
class Toggle;
}

namespace shell {

class AudioSettingsHandler;
class RegisterPopup;

// The settings screen: the three volumes (stored as the sliders move), the announcements,
// animation speed, music and card art options, the help button, and the screen resolution with a
// confirmation and a countdown that takes the change back unless it is kept, and the windowed
// mode. Every option is read from the preference store when the screen is entered and written
// when it is left.
class UI_SettingsMenu : public platform::scene::Component, public INotifyParentMenu
{
public:
    static constexpr const char* k_AnnouncementsKey = "Option_Announcements";
    static constexpr const char* k_AnimSpeedsKey = "Option_AnimSpeeds";
    static constexpr const char* k_AudioBlocksKey = "Option_AudioBlocks";
    static constexpr const char* k_CardTypeKey = "Option_CardType";
    static constexpr const char* k_ShowHelpButtonKey = "Option_ShowHelpButton";
    static constexpr const char* k_AmbianceVolumeKey = "Settings_AmbianceVolume";
    static constexpr const char* k_ResolutionListPopup = "Resolution List Popup";
    static constexpr const char* k_ConfirmPopup = "Confirm Resolution";
    static constexpr const char* k_CountdownPopup = "Countdown Resolution";
    static constexpr float k_CountdownSeconds = 15;
    static constexpr float k_DefaultVolume = 0.5f;

    // One option shown as a line of text that opens a popup of toggles; toggle i is value i.
    struct OptionGroup
    {
        std::vector<platform::scene::Handle<platform::ui::Toggle>> toggles;
        std::vector<std::string> labels;
        platform::scene::Handle<platform::ui::Text> screenText;
        platform::scene::Handle<platform::ui::Text> popupTitleText;
        platform::scene::Handle<platform::scene::SceneObject> popup;
    };

    UI_SettingsMenu(platform::store::PreferenceStore* preferences, platform::device::Device* device);

    platform::scene::Handle<AudioSettingsHandler> m_audioSettingsHandler;
    platform::scene::Handle<platform::ui::Slider> m_musicVolumeSlider;
    platform::scene::Handle<platform::ui::Slider> m_effectsVolumeSlider;
    platform::scene::Handle<platform::ui::Slider> m_ambianceVolumeSlider;
    OptionGroup m_announcements;
    OptionGroup m_animationSpeed;
    OptionGroup m_audioBlocks;
    OptionGroup m_cardType;
    platform::scene::Handle<platform::ui::Toggle> m_toggleShowHelp;
    UIC_ScreenResolutionList m_screenResolutionList;
    platform::scene::Handle<RegisterPopup> m_resolutionListPopup;
    platform::scene::Handle<RegisterPopup> m_resolutionConfirmPopup;
    platform::scene::Handle<RegisterPopup> m_resolutionCountdownPopup;
    platform::scene::Handle<platform::ui::Text> m_resolutionConfirmPopupText;
    platform::scene::Handle<platform::ui::Text> m_resolutionCountdownPopupTextCount;
    platform::scene::Handle<platform::ui::Text> m_resoultionTitleText;
    platform::scene::Handle<platform::ui::Text> m_resoultionPopupTitleText;
    platform::scene::Handle<platform::ui::Toggle> m_windowedScreenToggle;
    platform::audio::AudioSource* m_screenResolutionSelect { nullptr };
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_ButtonsToDisableOnMobile;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnAnnouncementsChanged();
    void OnAnimSpeedChanged();
    void OnAudioBlockChanged();
    void OnCardTypeChanged();
    void OnVolumeSettingsChanged();
    void OnVolumeRestoreDefaultsPressed();
    void OnAchievementsButtonPressed();
    void HandleWindowModeChange();
    void HandleResolutionSelection(const platform::device::ScreenResolution& resolution);
    void Notified(PopupNotificationType type, const std::string& popupName,
                  platform::scene::SceneObject* data) override;

    bool IsIgnoringChanges() const { return m_bignoreChanges; }
    bool IsCountingDown() const { return m_countdown.IsRunning(); }

protected:
    void Start() override;

private:
    static void FillGroup(OptionGroup& group, int value);
    static void GroupChanged(OptionGroup& group, const std::vector<int>& order);
    // The first value from 1 up whose toggle is on, else 0.
    static int StoredValue(const OptionGroup& group);
    void RefreshResolutionTitle();
    void StopCountdown();
    platform::scene::Routine ResolutionCountdownTimerHandler(float totalTime);

    platform::store::PreferenceStore* m_preferences;
    platform::device::Device* m_device;
    bool m_bignoreChanges { false };
    platform::device::ScreenResolution m_pendingResolution;
    int m_currentScreenWidth { 0 };
    int m_currentScreenHeight { 0 };
    platform::scene::RoutineHandle m_countdown;
};

}
