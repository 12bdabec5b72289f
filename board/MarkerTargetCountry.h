#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace board {

// The marker that flies to a country an opponent targets: one icon per target type the rules
// library reports (icon n for type n), in each side's colours.
class MarkerTargetCountry : public platform::scene::Component
{
public:
    // Hides the icon shown; then shows icon iconIndex of the side's list, when it has one.
    void SetTargetIcon(bool bUSSR, int32_t iconIndex);

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene references.
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_TargetIcons_USSR;
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_TargetIcons_US;
    platform::scene::Handle<platform::scene::SceneObject> m_ActiveTargetIcon;
};

}
