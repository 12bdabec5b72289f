/*
 * Classifies the screen in Awake and serves the results from stored fields. Awake claims the
 * shared instance if it is free, runs the device and aspect steps, then destroys the platform
 * objects not listed as active. Both steps treat a missing m_Device as a 0 by 0 screen.
 * LoadHalfCards picks its flag by the device type they leave behind.
 */
#include "shell/PlatformManager.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace shell {

platform::scene::Handle<PlatformManager> PlatformManager::s_instance;

const char* PlatformManager::NameOf(DeviceType type)
{
    switch (type) {
    case DeviceType::DESKTOP:
        return "DESKTOP";
    case DeviceType::TABLET:
        return "TABLET";
    case DeviceType::PHONE:
        return "PHONE";
    }
    return "DESKTOP";
}

const char* PlatformManager::NameOf(AspectRatioType type)
{
    switch (type) {
    case AspectRatioType::ASPECT_UNKNOWN:
        return "ASPECT_UNKNOWN";
    case AspectRatioType::ASPECT_4_3:
        return "ASPECT_4_3";
    case AspectRatioType::ASPECT_3_2:
        return "ASPECT_3_2";
    case AspectRatioType::ASPECT_16_10:
        return "ASPECT_16_10";
    case AspectRatioType::ASPECT_16_9:
        return "ASPECT_16_9";
    }
    return "ASPECT_UNKNOWN";
}

void PlatformManager::Awake()
{
    // The first live instance keeps the role; a later one still classifies the screen for itself
    // but does not replace it.
    if (!s_instance.Get())
        s_instance = this;
    DetermineDeviceType();
    DetermineAspectRatioType();
    // The desktop has no object of its own among the three: every one of them goes.
    for (platform::scene::Handle<platform::scene::SceneObject>* object :
         { &m_Platform_iOS, &m_Platform_Android, &m_Platform_Steam }) {
        const bool bKept
            = std::find(m_ActivePlatforms.begin(), m_ActivePlatforms.end(), *object) != m_ActivePlatforms.end();
        if (platform::scene::SceneObject* target = object->Get(); target && !bKept) {
            target->DestroyImmediate();
            object->Reset();
        }
    }
}

void PlatformManager::OnDestroy()
{
    // Only the registered instance clears the handle, so destroying a second one leaves the first
    // reachable.
    if (s_instance.Get() == this)
        s_instance.Reset();
}

void PlatformManager::DetermineDeviceType()
{
    const float width = m_Device ? static_cast<float>(m_Device->ScreenWidth()) : 0;
    const float height = m_Device ? static_cast<float>(m_Device->ScreenHeight()) : 0;
    const float density = m_Device ? m_Device->Dpi() : 0;
    // Pixels over density give inches: 1920 by 1080 at 96 dpi is 20 by 11.25, a diagonal of about
    // 22.9.
    m_ScreenDiagonal = density > 0 ? std::hypot(width / density, height / density) : 0;
    m_DeviceType = DeviceType::DESKTOP;
    platform::log::Message("Device Type is {} (screen diagonal {:.1f} in, as a hand-held {})", NameOf(m_DeviceType),
                           m_ScreenDiagonal, NameOf(HandHeldTypeFor(m_ScreenDiagonal)));
}

void PlatformManager::DetermineAspectRatioType()
{
    const float width = m_Device ? static_cast<float>(m_Device->ScreenWidth()) : 0;
    const float height = m_Device ? static_cast<float>(m_Device->ScreenHeight()) : 0;
    // A height of 0 gives ratio 0, which matches the first table entry exactly and so ends as
    // ASPECT_UNKNOWN.
    m_AspectRatioValue = height > 0 ? width / height : 0;
    float best = 100;
    int index = -1;
    // Picks the nearest table ratio. The index is cast to AspectRatioType, so table and enum must
    // keep the same order. 1920 by 1080 gives 1.78 and index 4, ASPECT_16_9; 1080 by 1920 gives
    // 0.56, nearest to 0, so ASPECT_UNKNOWN.
    for (size_t i = 0; i < s_AspectRatioValues.size(); ++i) {
        const float distance = std::abs(s_AspectRatioValues[i] - m_AspectRatioValue);
        if (distance < best) {
            best = distance;
            index = static_cast<int>(i);
        }
    }
    m_AspectRatioType = static_cast<AspectRatioType>(std::max(index, 0));
    platform::log::Message("Aspect Ratio Type is {}", NameOf(m_AspectRatioType));
}

bool PlatformManager::LoadHalfCards() const
{
    switch (m_DeviceType) {
    case DeviceType::DESKTOP:
        return m_LoadHalfCardsDesktop;
    case DeviceType::TABLET:
        return m_LoadHalfCardsTablet;
    case DeviceType::PHONE:
        return m_LoadHalfCardsPhone;
    }
    // Reached only by a value outside the enum.
    return true;
}

}
