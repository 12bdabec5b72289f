/*
 * Moves the player's options between the stored preferences and the controls, and runs the change
 * of screen resolution. OnEnterMenu fills the controls, OnExitMenu writes them back and saves, and
 * volume changes are also stored as they happen unless m_bignoreChanges mutes them. Option groups
 * share one scheme: a toggle's position in its group is the value stored. A resolution change goes
 * through Notified in steps: pick from the list, confirm, apply, then keep it or fall back to the
 * former size before a countdown ends.
 */
#include "shell/UI_SettingsMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/RegisterPopup.h"
#include "shell/ScreenManager.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// The order in which a group's toggles write its texts: the last one that is on wins.
const std::vector<int> k_AnnouncementsOrder = { 2, 0, 1 };
// Ascending, so with several toggles on the highest value is the one left in the texts.
const std::vector<int> k_ValueOrder = { 0, 1, 2 };

// A missing toggle counts as not windowed, so the callers that negate the result ask for full
// screen.
bool IsWindowedOn(const platform::scene::Handle<platform::ui::Toggle>& toggle)
{
    const platform::ui::Toggle* windowed = toggle.Get();
    return windowed && windowed->IsOn();
}

// Gives null both for a value outside the group and for a toggle that no longer exists. That lets
// the fixed three-value orders above run over a group with fewer toggles.
platform::ui::Toggle* ToggleOf(const UI_SettingsMenu::OptionGroup& group, int value)
{
    return value >= 0 && value < static_cast<int>(group.toggles.size())
        ? group.toggles[static_cast<std::size_t>(value)].Get()
        : nullptr;
}

}

UI_SettingsMenu::UI_SettingsMenu(platform::store::PreferenceStore* preferences, platform::device::Device* device)
    : m_preferences(preferences), m_device(device)
{ }

void UI_SettingsMenu::Start()
{
    // Set without notifying, so that showing the present mode does not itself count as a change of
    // mode. Without a device the toggle is shown on.
    if (platform::ui::Toggle* windowed = m_windowedScreenToggle.Get())
        windowed->SetIsOnWithoutNotify(!(m_device && m_device->Display().IsFullScreen()));
    // No phone build: the objects meant only for phones stay hidden everywhere.
    for (auto& object : m_ButtonsToDisableOnMobile)
        if (platform::scene::SceneObject* alive = object.Get())
            alive->SetActive(false);
}

// Turns on the toggle at the given position and turns the others off. A value that fits no toggle,
// such as 3 in a group of three, leaves the whole group off, and StoredValue then reads it as 0.
void UI_SettingsMenu::FillGroup(OptionGroup& group, int value)
{
    for (int i = 0; i < static_cast<int>(group.toggles.size()); ++i)
        if (platform::ui::Toggle* toggle = ToggleOf(group, i))
            toggle->SetIsOn(i == value);
}

void UI_SettingsMenu::OnEnterMenu()
{
    // Setting the sliders below can raise change events. Muted, they cannot store a half-filled
    // screen, for example the new music volume together with an effects slider not yet loaded.
    m_bignoreChanges = true;
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    if (AudioSettingsHandler* handler = m_audioSettingsHandler.Get(); handler && music && effects)
        handler->RetrieveAudioSliderSettings(*music, *effects);
    if (platform::ui::Slider* ambience = m_ambianceVolumeSlider.Get())
        ambience->SetValue(m_preferences ? m_preferences->GetFloat(k_AmbianceVolumeKey, k_DefaultVolume)
                                         : k_DefaultVolume);
    // The fallback serves both a key that was never stored and a screen without a preference
    // store.
    auto stored = [this](const char* key, int fallback) {
        return m_preferences ? m_preferences->GetInt(key, fallback) : fallback;
    };
    FillGroup(m_announcements, stored(k_AnnouncementsKey, 1));
    // Called directly so that the texts are written even when filling the group changed no toggle
    // and raised no event. The same holds for the three groups below.
    OnAnnouncementsChanged();
    FillGroup(m_animationSpeed, stored(k_AnimSpeedsKey, 0));
    OnAnimSpeedChanged();
    FillGroup(m_audioBlocks, stored(k_AudioBlocksKey, 0));
    OnAudioBlockChanged();
    FillGroup(m_cardType, stored(k_CardTypeKey, 0));
    OnCardTypeChanged();
    RefreshResolutionTitle();
    if (RegisterPopup* list = m_resolutionListPopup.Get())
        list->ClosePopupCancel();
    if (platform::ui::Toggle* help = m_toggleShowHelp.Get())
        help->SetIsOn(stored(k_ShowHelpButtonKey, 1) != 0);
    m_bignoreChanges = false;
}

// Position 0 is never tested, because it is also the result when nothing is on. With toggles 1 and
// 2 both on, the lower one is found first and 1 is returned.
int UI_SettingsMenu::StoredValue(const OptionGroup& group)
{
    for (int value = 1; value < static_cast<int>(group.toggles.size()); ++value)
        if (const platform::ui::Toggle* toggle = ToggleOf(group, value); toggle && toggle->IsOn())
            return value;
    return 0;
}

void UI_SettingsMenu::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    // Comes before the preferences check because the handler does its own storing and does not
    // depend on m_preferences here. Both sliders must exist, since they are passed by reference.
    if (AudioSettingsHandler* handler = m_audioSettingsHandler.Get(); handler && music && effects)
        handler->StoreAudioSliderSettings(*music, *effects);
    if (!m_preferences)
        return;
    if (const platform::ui::Slider* ambience = m_ambianceVolumeSlider.Get())
        m_preferences->SetFloat(k_AmbianceVolumeKey, ambience->GetValue());
    m_preferences->SetInt(k_AnnouncementsKey, StoredValue(m_announcements));
    m_preferences->SetInt(k_AnimSpeedsKey, StoredValue(m_animationSpeed));
    m_preferences->SetInt(k_AudioBlocksKey, StoredValue(m_audioBlocks));
    const platform::ui::Toggle* help = m_toggleShowHelp.Get();
    m_preferences->SetInt(k_ShowHelpButtonKey, help && help->IsOn() ? 1 : 0);
    m_preferences->SetInt(k_CardTypeKey, StoredValue(m_cardType));
    // The options above are written now too, not only at the app's exit.
    m_preferences->Save();
}

// Writes the label of each toggle that is on, in the given order, to the screen and to the popup
// title, so later labels replace earlier ones. Every toggle that can be on needs a label at the
// same position, as labels are indexed without a range check.
void UI_SettingsMenu::GroupChanged(OptionGroup& group, const std::vector<int>& order)
{
    int on = 0;
    for (int value : order) {
        const platform::ui::Toggle* toggle = ToggleOf(group, value);
        if (!toggle || !toggle->IsOn())
            continue;
        ++on;
        const std::string& label = group.labels[static_cast<std::size_t>(value)];
        if (platform::ui::Text* text = group.screenText.Get())
            text->SetText(label);
        if (platform::ui::Text* title = group.popupTitleText.Get())
            title->SetText(label);
    }
    // The popup closes once the choice is settled. While the old and the new toggle are both on,
    // the count is 2 and it stays open; a group with nothing on leaves it open too.
    if (on == 1)
        if (platform::scene::SceneObject* popup = group.popup.Get())
            popup->SetActive(false);
}

void UI_SettingsMenu::OnAnnouncementsChanged()
{
    // With toggles 1 and 2 both on, this order leaves label 1 in the texts, the same value
    // StoredValue would return; ascending order would leave label 2.
    GroupChanged(m_announcements, k_AnnouncementsOrder);
}

void UI_SettingsMenu::OnAnimSpeedChanged()
{
    GroupChanged(m_animationSpeed, k_ValueOrder);
}

void UI_SettingsMenu::OnAudioBlockChanged()
{
    GroupChanged(m_audioBlocks, k_ValueOrder);
}

void UI_SettingsMenu::OnCardTypeChanged()
{
    GroupChanged(m_cardType, k_ValueOrder);
}

// Stores the volumes as soon as a slider moves. It does not call Save itself; OnExitMenu does
// that.
void UI_SettingsMenu::OnVolumeSettingsChanged()
{
    if (m_bignoreChanges)
        return;
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    if (AudioSettingsHandler* handler = m_audioSettingsHandler.Get(); handler && music && effects)
        handler->StoreAudioSliderSettings(*music, *effects);
    if (const platform::ui::Slider* ambience = m_ambianceVolumeSlider.Get(); ambience && m_preferences)
        m_preferences->SetFloat(k_AmbianceVolumeKey, ambience->GetValue());
}

void UI_SettingsMenu::OnVolumeRestoreDefaultsPressed()
{
    // The former state is put back at the end instead of a plain false, so a call made while
    // changes are already muted does not unmute them early.
    const bool bWasIgnoring = m_bignoreChanges;
    m_bignoreChanges = true;
    platform::ui::Slider* music = m_musicVolumeSlider.Get();
    platform::ui::Slider* effects = m_effectsVolumeSlider.Get();
    if (music)
        music->SetValue(k_DefaultVolume);
    if (effects)
        effects->SetValue(k_DefaultVolume);
    // The slider events are muted here, so the new values have to be stored explicitly.
    if (AudioSettingsHandler* handler = m_audioSettingsHandler.Get(); handler && music && effects)
        handler->StoreAudioSliderSettings(*music, *effects);
    if (platform::ui::Slider* ambience = m_ambianceVolumeSlider.Get()) {
        ambience->SetValue(k_DefaultVolume);
        if (m_preferences)
            m_preferences->SetFloat(k_AmbianceVolumeKey, k_DefaultVolume);
    }
    m_bignoreChanges = bWasIgnoring;
}

void UI_SettingsMenu::OnAchievementsButtonPressed()
{
    // The desktop has no platform achievements screen: our own list stands in for it.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushScene(game::IScreenManager::SceneNameRefs::Achievements, "Settings_Achievements");
}

void UI_SettingsMenu::HandleWindowModeChange()
{
    if (!m_device)
        return;
    const platform::ui::Toggle* windowed = m_windowedScreenToggle.Get();
    // The current size is passed back unchanged; only the last argument, full screen or not,
    // follows the toggle.
    m_device->Display().SetResolution(m_device->ScreenWidth(), m_device->ScreenHeight(),
                                      !(windowed && windowed->IsOn()));
}

void UI_SettingsMenu::RefreshResolutionTitle()
{
    if (!m_device)
        return;
    // For a 1920 by 1080 screen at 60 this reads "Resolution 1920x1080, 60Hz".
    const std::string title = "Resolution " + std::to_string(m_device->ScreenWidth()) + "x"
        + std::to_string(m_device->ScreenHeight()) + ", "
        + std::to_string(m_device->Display().CurrentResolution().refreshRate) + "Hz";
    if (platform::ui::Text* text = m_resoultionTitleText.Get())
        text->SetText(title);
    if (platform::ui::Text* text = m_resoultionPopupTitleText.Get())
        text->SetText(title);
}

void UI_SettingsMenu::HandleResolutionSelection(const platform::device::ScreenResolution& resolution)
{
    if (!m_device)
        return;
    // Picking what is already in use asks for no confirmation. A different refresh rate alone is
    // enough to go on.
    if (resolution.width == m_device->ScreenWidth() && resolution.height == m_device->ScreenHeight()
        && resolution.refreshRate == m_device->Display().CurrentResolution().refreshRate)
        return;
    // The size in use is noted before anything changes, since cancelling the countdown returns to
    // it. The new one waits in m_pendingResolution and is applied only when the confirm popup is
    // accepted.
    m_currentScreenWidth = m_device->ScreenWidth();
    m_currentScreenHeight = m_device->ScreenHeight();
    m_pendingResolution = resolution;
    if (platform::ui::Text* text = m_resolutionConfirmPopupText.Get())
        text->SetText("Change resolution to " + std::to_string(resolution.width) + "x"
                      + std::to_string(resolution.height));
    if (RegisterPopup* confirm = m_resolutionConfirmPopup.Get())
        confirm->OpenPopup();
}

// Drives the resolution change from popup events, told apart by popup name and by how the popup
// closed. Combinations not listed are ignored, so declining the confirm popup leaves the screen as
// it was.
void UI_SettingsMenu::Notified(PopupNotificationType type, const std::string& popupName,
                               platform::scene::SceneObject* data)
{
    (void)data;
    if (popupName == k_ResolutionListPopup && type == PopupNotificationType::PopupOpened) {
        // Filled anew at each opening, so the list comes from the device as it is at that moment.
        if (m_device)
            m_screenResolutionList.PopulateScreenResolutionList(*m_device);
        m_screenResolutionList.SetClickListener(
            [this](const platform::device::ScreenResolution& resolution) { HandleResolutionSelection(resolution); });
    } else if (popupName == k_ConfirmPopup && type == PopupNotificationType::PopupClosedConfirm) {
        if (m_screenResolutionSelect)
            m_screenResolutionSelect->Play();
        if (m_device)
            m_device->Display().SetResolution(m_pendingResolution.width, m_pendingResolution.height,
                                              !IsWindowedOn(m_windowedScreenToggle));
        if (RegisterPopup* countdown = m_resolutionCountdownPopup.Get())
            countdown->OpenPopup();
        // An earlier countdown must end before a new one starts; otherwise two would run and the
        // older could close the popup too soon.
        StopCountdown();
        m_countdown = StartRoutine(ResolutionCountdownTimerHandler(k_CountdownSeconds));
    } else if (popupName == k_CountdownPopup && type == PopupNotificationType::PopupClosedConfirm) {
        RefreshResolutionTitle();
        StopCountdown();
        if (RegisterPopup* list = m_resolutionListPopup.Get())
            list->ClosePopupConfirm();
    } else if (popupName == k_CountdownPopup && type == PopupNotificationType::PopupClosedCancel) {
        // Declining the new size leads here. The timer is stopped first so that it cannot act on
        // the popup again, then the size noted in HandleResolutionSelection is applied.
        StopCountdown();
        if (m_device)
            m_device->Display().SetResolution(m_currentScreenWidth, m_currentScreenHeight,
                                              !IsWindowedOn(m_windowedScreenToggle));
        if (RegisterPopup* list = m_resolutionListPopup.Get())
            list->ClosePopupCancel();
        // Comes after SetResolution so that the title is built from the screen values read after
        // the switch back.
        RefreshResolutionTitle();
    }
}

// Can be called with no countdown running; the member is then simply reset.
void UI_SettingsMenu::StopCountdown()
{
    if (m_countdown.IsRunning())
        StopRoutine(m_countdown);
    m_countdown = {};
}

// Counts down once per frame and treats running out of time as a cancel. It uses unscaled time, so
// slowing or pausing game time does not stretch the wait.
platform::scene::Routine UI_SettingsMenu::ResolutionCountdownTimerHandler(float totalTime)
{
    float elapsed = 0;
    bool bFirst = true;
    for (;;) {
        // The first pass adds nothing, because that frame's time passed before the countdown
        // began; the label therefore starts at the full total.
        if (!bFirst)
            elapsed += GetWorld()->GetTime().UnscaledDeltaTime();
        bFirst = false;
        // Rounded down to whole seconds: with a total of 10 and 3.2 elapsed, 6.8 is shown as 6.
        // The last frame usually overshoots, and -0.1 would round down to -1, so the value is held
        // at 0.
        if (platform::ui::Text* label = m_resolutionCountdownPopupTextCount.Get())
            label->SetText(std::to_string(static_cast<int>(std::max(0.0f, std::floor(totalTime - elapsed)))));
        if (elapsed >= totalTime)
            break;
        co_await platform::scene::EndOfFrame {};
    }
    // Cleared before the popup closes. A cancel event from that close can reach StopCountdown
    // through Notified, which must not find this routine, still executing, and try to stop it.
    m_countdown = {};
    if (RegisterPopup* countdown = m_resolutionCountdownPopup.Get())
        countdown->ClosePopupCancel();
}

}
