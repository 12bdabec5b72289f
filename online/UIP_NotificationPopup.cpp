/*
 * Loads the account's notification settings into three switches and sends a switch's state back
 * when the player changes it. Setup and SetData both index the array from Toggles(), and the same
 * index goes to the client library: 0 is e-mail, 1 iOS and 2 Android.
 */
#include "online/UIP_NotificationPopup.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "online/Network.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/SceneReferences.h"

namespace online {

using engine::records::GameData::NotificationData;

// Filling the switches must not send them back: their change handlers are told to ignore it.
void UIP_NotificationPopup::Setup()
{
    m_bIgnoreToggles = true;
    shell::SetLabel(m_DisplayEmail, platform::ui::EscapeMarkup(Network::m_loginName));
    const auto toggles = Toggles();
    for (int32_t index = 0; index < static_cast<int32_t>(toggles.size()); ++index) {
        // The client library writes one setting into this raw buffer, and Read then takes it out
        // as a NotificationData record.
        engine::RecordBuffer buffer(k_maxDataSize);
        engine::KelvorLib::NetworkGetNotificationSetting(buffer.Data(), index);
        const auto setting = buffer.Read<NotificationData>();
        platform::ui::Toggle* toggle = toggles[static_cast<std::size_t>(index)].Get();
        if (toggle == nullptr)
            continue;
        toggle->SetIsOn(setting.enabled != 0);
        const bool bAvailable = setting.available != 0;
        // Android's switch always shows; the others only where the service is there.
        toggle->GetObject()->SetActive(index == 2 || bAvailable);
        // Android's switch can therefore be visible but locked when its service is not available.
        toggle->SetInteractable(bAvailable);
    }
    m_bIgnoreToggles = false;
}

void UIP_NotificationPopup::SetData(int32_t index)
{
    // Returning before the sound keeps the popup silent while Setup fills the switches.
    if (m_bIgnoreToggles)
        return;
    if (platform::audio::AudioSource* audio = m_ToggleAudio.Get())
        audio->Play();
    const auto toggles = Toggles();
    if (index < 0 || index >= static_cast<int32_t>(toggles.size()))
        return;
    // The new state is read from the switch itself, so the caller passes just the index.
    if (const platform::ui::Toggle* toggle = toggles[static_cast<std::size_t>(index)].Get())
        engine::KelvorLib::NetworkSetNotificationSetting(index, toggle->IsOn() ? 1 : 0);
}

}
