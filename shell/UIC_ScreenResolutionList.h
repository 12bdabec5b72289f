#pragma once

#include "platform/device/ScreenResolution.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::device {
class Device;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Button;
class Text;
}

namespace shell {

// One button of the resolution list.
class UIP_ScreenResolutionSlot : public platform::scene::Component
{
public:
    using ClickCallback = std::function<void(UIP_ScreenResolutionSlot&)>;

    platform::scene::Handle<platform::ui::Text> m_resolutionText;
    platform::scene::Handle<platform::ui::Button> m_button;

    int32_t ResolutionIndex() const { return m_resolutionIndex; }
    void SetResolutionIndex(int32_t index) { m_resolutionIndex = index; }
    std::string ResolutionTextString() const;
    void SetResolutionTextString(const std::string& text);
    void SetClickListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    void OnSelect();

private:
    int32_t m_resolutionIndex { -1 };
    ClickCallback m_clickCallback;
};

// The buttons of the screen resolutions the display offers, one per size of at least 1024 x 768
// (the first listed refresh rate of a size), the current size not pressable.
class UIC_ScreenResolutionList
{
public:
    using ClickCallback = std::function<void(const platform::device::ScreenResolution&)>;
    // Makes one button under the content panel; scene data.
    using SlotFactory = std::function<UIP_ScreenResolutionSlot*(platform::scene::SceneObject& parent)>;

    static constexpr int k_MinimumWidth = 1024;
    static constexpr int k_MinimumHeight = 768;

    platform::scene::Handle<platform::scene::SceneObject> m_contentPanel;
    SlotFactory m_slotFactory;
    std::vector<platform::device::ScreenResolution> m_availableResolutions;

    void PopulateScreenResolutionList(platform::device::Device& device);
    void DestroyScreenResolutionList();
    void SetClickListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    void HandleClickOnSlot(UIP_ScreenResolutionSlot& slot);

    const std::vector<platform::scene::Handle<UIP_ScreenResolutionSlot>>& Slots() const { return m_slots; }

private:
    std::vector<platform::scene::Handle<UIP_ScreenResolutionSlot>> m_slots;
    ClickCallback m_clickCallback;
};

}
