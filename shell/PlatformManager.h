#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <array>
#include <vector>

namespace platform::device {
class Device;
}
namespace platform::scene {
class SceneObject;
}

namespace shell {

// Classifies the device once, when it is created: this build runs on the desktop; the screen's
// physical diagonal (from its pixels and density) and its aspect class are worked out and logged
// as well. A density of 0 leaves the diagonal unknown (0) rather than infinite. Of the objects that
// serve one platform each, only the desktop's is kept.
class PlatformManager : public platform::scene::Component
{
public:
    enum class DeviceType
    {
        DESKTOP = 0,
        TABLET = 1,
        PHONE = 2
    };
    enum class AspectRatioType
    {
        ASPECT_UNKNOWN = 0,
        ASPECT_4_3 = 1,
        ASPECT_3_2 = 2,
        ASPECT_16_10 = 3,
        ASPECT_16_9 = 4
    };
    static constexpr std::array<float, 5> s_AspectRatioValues = { 0, 4.0f / 3, 1.5f, 1.6f, 16.0f / 9 };

    explicit PlatformManager(const platform::device::Device* device) : m_Device(device) { }

    platform::scene::Handle<platform::scene::SceneObject> m_Platform_Steam;
    platform::scene::Handle<platform::scene::SceneObject> m_Platform_iOS;
    platform::scene::Handle<platform::scene::SceneObject> m_Platform_Android;
    float m_MaxScreenDiagonalPhone { 6 };
    bool m_LoadHalfCardsDesktop { false };
    bool m_LoadHalfCardsTablet { false };
    bool m_LoadHalfCardsPhone { true };

    static PlatformManager* Instance() { return s_instance.Get(); }

    DeviceType GetDeviceType() const { return m_DeviceType; }
    bool IsDeviceIPhoneX() const { return false; }
    AspectRatioType GetAspectRatioType() const { return m_AspectRatioType; }
    float GetScreenDiagonal() const { return m_ScreenDiagonal; }
    float GetAspectRatioValue() const { return m_AspectRatioValue; }
    bool LoadHalfCards() const;
    size_t GetActivePlatformCount() const { return m_ActivePlatforms.size(); }

    // The size class a screen would have on a hand-held device: a tablet above the phone's
    // largest diagonal, else a phone; an unknown diagonal counts as a phone.
    DeviceType HandHeldTypeFor(float diagonal) const
    {
        return diagonal > m_MaxScreenDiagonalPhone ? DeviceType::TABLET : DeviceType::PHONE;
    }
    void DetermineDeviceType();
    void DetermineAspectRatioType();

    static const char* NameOf(DeviceType type);
    static const char* NameOf(AspectRatioType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static platform::scene::Handle<PlatformManager> s_instance;

    const platform::device::Device* m_Device;
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_ActivePlatforms;
    DeviceType m_DeviceType { DeviceType::DESKTOP };
    float m_ScreenDiagonal { 0 };
    float m_AspectRatioValue { 0 };
    AspectRatioType m_AspectRatioType { AspectRatioType::ASPECT_UNKNOWN };
};

}
