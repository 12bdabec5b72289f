#pragma once

#include "engine/records/GameData.h"
#include "platform/scene/Component.h"
#include <cstdint>

namespace game {

// A region score panel of the map. The controller reaches it only through this contract; the component
// that does the work derives from it.
class IScorePanel : public platform::scene::Component
{
public:
    virtual void UpdateBarsNormal(const engine::records::GameData::GameFinalRegionScoreState& score) = 0;
    virtual void UpdateBars_SEAsia(const engine::records::GameData::GameFinalRegionScoreState& score) = 0;

    // The region number, 1 to 7.
    int32_t m_index { 0 };
};

}
