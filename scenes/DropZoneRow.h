#pragma once

#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace scenes {

// The table's own row of drop zones, one per zone number of the drag manager. While a card is
// dragged exactly the zones that stand for one of its choices show, laid out side by side; when no
// card is dragged the row is empty. The action banners, once a scene has them, take over the zone
// numbers they carry.
class DropZoneRow : public platform::scene::Component {
public:
    platform::scene::Handle<motion::DragManager> m_DragManager;
    std::vector<platform::scene::Handle<motion::DragTargetZone>> m_Zones;

protected:
    // After the frame's pointer events, so a drag begun this frame shows its zones at once.
    void LateUpdate() override;
};

}
