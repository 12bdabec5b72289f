#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Event.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class RectTransform;
struct PointerEventData;
}

namespace shell {

// Lets the player drag its element (or a copy of it) across the canvas, once the gesture passes
// the start restriction: a mostly horizontal or mostly vertical move of more than 50 pixels, or
// a press held still for a delay. Until then the gesture is reported through the three drag
// events, so the owner can hand it to a scroll view. The dragged object stops blocking pointer
// rays, so the drop target under the pointer sees the pointer enter, leave and drop.
class UI_DragSource : public platform::ui::UIBehaviour
{
public:
    enum class Restriction
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        PressAndHold = 3
    };
    enum class PressAndHoldState
    {
        None = 0,
        Ok = 1,
        Failed = 2,
        Checking = 3
    };
    using DragEventHandler = platform::ui::Event<UI_DragSource&, platform::ui::PointerEventData&>;

    static constexpr float k_RestrictionDistance = 50;
    static constexpr float k_HoldWobbleSquared = 100;

    Restriction restriction { Restriction::None };
    bool cloneOnDrag { true };
    float pressAndHoldDelay { 1.0f };
    DragEventHandler m_DragStart;
    DragEventHandler m_DragContinue;
    DragEventHandler m_DragEnd;

    bool IsDragging() const { return m_isDragging; }
    bool IsTesting() const { return m_isStartRestriction; }
    PressAndHoldState GetPressHoldState() const { return m_restrictPressHoldState; }
    platform::scene::SceneObject* GetDraggingObject() const { return m_DraggingObject.Get(); }

    void StartDragging(platform::scene::Vector2 position);
    void SetDraggedPosition(platform::scene::Vector2 position);

    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    bool OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

protected:
    void Update() override;

private:
    void BeginTesting(platform::scene::Vector2 position, PressAndHoldState state);
    double Now() const;

    platform::scene::Handle<platform::scene::SceneObject> m_DraggingObject;
    platform::scene::Handle<platform::ui::RectTransform> m_DraggingPlane;
    platform::scene::Handle<platform::scene::SceneObject> mParent;
    platform::scene::Handle<platform::scene::SceneObject> mCanvas;
    bool m_isDragging { false };
    platform::scene::Vector2 m_startDragPos {};
    double m_startDragTime { 0 };
    bool m_isStartRestriction { false };
    platform::scene::Vector2 m_restrictPosDelta {};
    PressAndHoldState m_restrictPressHoldState { PressAndHoldState::None };
};

}
