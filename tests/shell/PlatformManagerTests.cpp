/*
 * Checks how PlatformManager sorts screens and what it does with objects of other platforms.
 * Classify builds a throwaway world around a FixedDisplay, attaches a manager that measures it
 * through a Device, and hands the results back as a Classified value that outlives that world. The
 * table test runs screens through this path, while the second test fills in the manager's fields
 * by hand before attaching it.
 */
#include "platform/device/Device.h"
#include "platform/device/DisplayBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "shell/PlatformManager.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shell {
namespace {

// A screen of any size and density.
class FixedDisplay : public platform::device::DisplayBackend
{
public:
    FixedDisplay(int width, int height, float dpi) : m_width(width), m_height(height), m_dpi(dpi) { }
    int ScreenWidth() const override { return m_width; }
    int ScreenHeight() const override { return m_height; }
    float Dpi() const override { return m_dpi; }
    platform::device::ScreenResolution CurrentResolution() const override { return { m_width, m_height }; }
    std::vector<platform::device::ScreenResolution> Resolutions() const override { return { CurrentResolution() }; }
    bool IsFullScreen() const override { return false; }
    // Requests are ignored, so the size given to the constructor stays the size measured.
    void SetResolution(int, int, bool) override { }

private:
    int m_width;
    int m_height;
    float m_dpi;
};

struct Classified
{
    PlatformManager::DeviceType type;
    // Worked out from the diagonal alone, so it can say phone or tablet while type says desktop.
    PlatformManager::DeviceType handHeld;
    float diagonal;
    PlatformManager::AspectRatioType aspect;
};

Classified Classify(int width, int height, float dpi)
{
    platform::test::LogCapture quiet;
    // Declared before the device, which holds only its address, so the display is destroyed after
    // the device and the world that use it.
    FixedDisplay display(width, height, dpi);
    platform::device::Device device;
    device.SetDisplay(&display);
    platform::scene::World world;
    auto* manager = world.CreateScene("Platform").CreateRoot("PlatformManager")->AddComponent<PlatformManager>(&device);
    return { manager->GetDeviceType(), manager->HandHeldTypeFor(manager->GetScreenDiagonal()),
             manager->GetScreenDiagonal(), manager->GetAspectRatioType() };
}

TEST(PlatformManager, ThisBuildIsTheDesktopAndTheScreenIsMeasured)
{
    using Type = PlatformManager::DeviceType;
    using Aspect = PlatformManager::AspectRatioType;
    struct Case
    {
        int width;
        int height;
        float dpi;
        float diagonal;
        Type handHeld;
        Aspect aspect;
    };
    // The diagonal in inches is the pixel diagonal over the density: 2048 by 1536 gives 2560
    // pixels, and 2560 / 264 is about 9.7. Aspect does not depend on density. The 2400 by 1080
    // screen, ratio 2.22, still counts as 16:9, while a portrait 1080 by 1920 matches no known
    // ratio.
    const Case cases[] = {
        { 1920, 1080, 440, 5.0f, Type::PHONE, Aspect::ASPECT_16_9 },
        { 1920, 1080, 200, 11.0f, Type::TABLET, Aspect::ASPECT_16_9 },
        { 2048, 1536, 264, 9.7f, Type::TABLET, Aspect::ASPECT_4_3 },
        { 2400, 1080, 400, 6.6f, Type::TABLET, Aspect::ASPECT_16_9 },
        { 1280, 800, 160, 9.4f, Type::TABLET, Aspect::ASPECT_16_10 },
        { 1080, 1920, 440, 5.0f, Type::PHONE, Aspect::ASPECT_UNKNOWN },
        // No density known: the diagonal is unknown, never infinite.
        { 1920, 1080, 0, 0.0f, Type::PHONE, Aspect::ASPECT_16_9 },
    };
    for (const Case& c : cases) {
        const Classified result = Classify(c.width, c.height, c.dpi);
        EXPECT_EQ(result.type, Type::DESKTOP) << c.width << "x" << c.height;
        // The table holds rounded diagonals, hence the tolerance: 1920 by 1080 at 200 comes to
        // 11.01, not 11.
        EXPECT_NEAR(result.diagonal, c.diagonal, 0.1f) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_TRUE(std::isfinite(result.diagonal));
        EXPECT_EQ(result.handHeld, c.handHeld) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(result.aspect, c.aspect) << c.width << "x" << c.height;
    }
    // Exactly the phone's largest diagonal is still a phone.
    platform::device::Device device;
    platform::scene::World world;
    platform::test::LogCapture quiet;
    auto* manager = world.CreateScene("Platform").CreateRoot("PlatformManager")->AddComponent<PlatformManager>(&device);
    EXPECT_EQ(manager->HandHeldTypeFor(6.0f), Type::PHONE);
    EXPECT_EQ(manager->HandHeldTypeFor(6.01f), Type::TABLET);
}

TEST(PlatformManager, NoObjectOfAnotherPlatformStays)
{
    platform::test::LogCapture quiet;
    platform::device::Device device;
    platform::scene::World world;
    platform::scene::Scene& scene = world.CreateScene("Platform");
    platform::scene::SceneObject* steam = scene.CreateRoot("Steam");
    platform::scene::SceneObject* android = scene.CreateRoot("Android");
    platform::scene::SceneObject* object = scene.CreateRoot("PlatformManager");
    // Set before the component wakes, as a scene builder sets its fields.
    auto component = std::make_unique<PlatformManager>(&device);
    component->m_Platform_Steam = steam;
    component->m_Platform_Android = android;
    // The object takes over ownership here, so only the returned raw pointer may be used
    // afterwards.
    auto* manager = static_cast<PlatformManager*>(object->AttachComponent(std::move(component)));
    EXPECT_EQ(world.Find("/Steam"), nullptr);
    EXPECT_EQ(world.Find("/Android"), nullptr);
    // The field was set to a live object above, so a null here shows that the reference notices
    // the destruction instead of dangling.
    EXPECT_EQ(manager->m_Platform_Steam.Get(), nullptr);
    EXPECT_EQ(manager->GetActivePlatformCount(), 0u);
    EXPECT_EQ(PlatformManager::Instance(), manager);
    EXPECT_FALSE(manager->LoadHalfCards());
}

}
}
