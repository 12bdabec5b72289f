#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace board {

// The marker that shows a victory-point gain: the gaining side's token with "+" and the amount.
// Negative points are the USSR's gain, positive the US's.
class MarkerVictoryPoints : public platform::scene::Component
{
public:
    void SetVictoryPoints(int32_t vp);
    void SetOff();

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene references.
    platform::scene::Handle<platform::scene::SceneObject> m_VictoryPointsBase_USSR;
    platform::scene::Handle<platform::ui::Text> m_VictoryPointsText_USSR;
    platform::scene::Handle<platform::scene::SceneObject> m_VictoryPointsBase_US;
    platform::scene::Handle<platform::ui::Text> m_VictoryPointsText_US;
};

}
