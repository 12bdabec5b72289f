/*
 * Keeps the region buttons in step with the map: on each Update it lights the button whose index
 * equals the map's auto position, and it hands a press on to the map.
 */
#include "board/AutoAnimateRegions.h"

#include "platform/scene/World.h"

#include <algorithm>

namespace board {

TransformMap* AutoAnimateRegions::FindMap()
{
    if (!m_map) {
        const platform::scene::World* world = GetWorld();
        const platform::scene::SceneObject* object = world ? world->Find(TransformMap::k_ScenePath) : nullptr;
        m_map = object ? object->GetComponent<TransformMap>() : nullptr;
    }
    return m_map.Get();
}

void AutoAnimateRegions::Update()
{
    const TransformMap* map = FindMap();
    const int32_t current = map ? map->GetAutoPosition() : TransformMap::k_NoAutoPosition;
    // The shorter of the two limits wins: four lit states give 4, eight give 6, so neither the
    // list nor the button range is overrun.
    const size_t count = std::min(m_OnStates.size(), static_cast<size_t>(k_RegionButtonCount));
    for (size_t i = 0; i < count; ++i)
        if (m_OnStates[i])
            m_OnStates[i]->SetActive(static_cast<int32_t>(i) == current);
}

void AutoAnimateRegions::OnRegionButtonPresed(int32_t regionIndex)
{
    if (TransformMap* map = FindMap())
        map->AutoAnimateToRegion(regionIndex, true);
}

}
