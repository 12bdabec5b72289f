#pragma once

#include "board/TransformMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace board {

// The six region buttons: a press frames the region on the map (a second press of the lit
// button zooms back out), and each button's lit state shows while the map stands at its region.
class AutoAnimateRegions : public platform::scene::Component
{
public:
    static constexpr int32_t k_RegionButtonCount = 6;

    // Bound to the region buttons; the name is spelled so in the scene bindings.
    void OnRegionButtonPresed(int32_t regionIndex);

    // Scene data: the lit state of each region button.
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_OnStates;

protected:
    void Update() override;

private:
    // Looks the map up until it is found.
    TransformMap* FindMap();

    platform::scene::Handle<TransformMap> m_map;
};

}
