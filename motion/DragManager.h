#pragma once

#include "game/IDragManager.h"
#include "motion/InterfaceSelectionHints.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Event.h"

#include <array>
#include <cstdint>

namespace platform::ui {
class EventSystem;
}

namespace motion {

class DragObject;
class DragTargetZone;

// The drag machinery of a game scene: the object being dragged, the layer it is dragged in, and
// the table of drop zones by zone number. While a card is dragged each zone stands for the hint
// of the card's options that the zone table maps to it. Losing or gaining focus cancels a drag,
// since its release may never arrive.
class DragManager : public game::IDragManager
{
public:
    bool IsDraggingObject() const override { return static_cast<bool>(m_DraggingObject); }
    DragObject* GetDraggingObject() const { return m_DraggingObject.Get(); }
    void SetDraggingObject(DragObject* object);
    platform::scene::SceneObject* GetDraggingCardsLayer() const { return m_DraggingCardsLayer.Get(); }
    void SetDraggingCardsLayer(platform::scene::SceneObject* layer) { m_DraggingCardsLayer = layer; }

    // The zone of a number (an InterfaceSelectionHints::EDragTargetType), or none.
    DragTargetZone* GetDragTargetZone(int32_t zoneIndex) const;
    // Numbers outside the table are ignored.
    void SetDragTargetZone(int32_t zoneIndex, DragTargetZone* zone);

    // Gives each zone the hint it stands for among the visible options of the selection id.
    void SetDragTargetZones(uint16_t selectionID);
    void ClearDragTargetZones();

    void OnApplicationFocus(bool bFocused);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Binds to the event system's focus events once one exists.
    void Update() override;

private:
    void BindFocusEvents();
    void UnbindFocusEvents();

    platform::scene::Handle<platform::scene::SceneObject> m_DraggingCardsLayer;
    std::array<platform::scene::Handle<DragTargetZone>, InterfaceSelectionHints::k_DragTargetZoneCount>
        m_DragTargetZones;
    platform::scene::Handle<DragObject> m_DraggingObject;
    platform::scene::Handle<platform::ui::EventSystem> m_FocusEvents;
    platform::ui::Event<bool>::Id m_FocusListener { 0 };
};

}
