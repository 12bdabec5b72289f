#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Bitmap;
class Image;
class Slider;
class Text;
}

namespace shell {

struct AchievementData;
class AchievementManagerWrapper;

// One entry of the achievements list: icon, title, description and, for an achievement still
// locked with a target above 1, a progress bar and "value/target".
class UIP_AchievementSlot : public platform::scene::Component
{
public:
    using IconLoader = std::function<std::shared_ptr<const platform::ui::Bitmap>(const std::string& path)>;

    platform::scene::Handle<platform::ui::Image> m_displayImage;
    platform::scene::Handle<platform::ui::Slider> m_progresSlider;
    platform::scene::Handle<platform::ui::Text> m_titleText;
    platform::scene::Handle<platform::ui::Text> m_descText;
    platform::scene::Handle<platform::ui::Text> m_progressText;
    IconLoader m_iconLoader;

    void Init(const AchievementData& row);
    const std::shared_ptr<const platform::ui::Bitmap>& LoadedSprite() const { return m_loadedSprite; }

protected:
    void OnDestroy() override;

private:
    void ReleaseIcon();

    std::shared_ptr<const platform::ui::Bitmap> m_loadedSprite;
};

// The achievements screen: every listed achievement of the layer, in table order, made afresh
// each time the screen is entered.
class UI_Achievements : public platform::scene::Component
{
public:
    static constexpr const char* k_LayerPath = "/ScreenManager";

    // Makes one entry under the content panel; scene data.
    std::function<UIP_AchievementSlot*(platform::scene::SceneObject& parent)> m_slotFactory;
    platform::scene::Handle<platform::scene::SceneObject> m_contentContainer;
    platform::scene::Handle<AchievementManagerWrapper> m_achievementManager;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);

    const std::vector<platform::scene::Handle<UIP_AchievementSlot>>& Slots() const { return m_achievementSlots; }

private:
    std::vector<platform::scene::Handle<UIP_AchievementSlot>> m_achievementSlots;
};

}
