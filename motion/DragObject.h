#pragma once

#include "motion/AnimateObject.h"
#include "platform/scene/Vector.h"

#include <cstdint>
#include <functional>

namespace motion {

class DragManager;

// The drag of a card: it follows the pointer from the dragging layer, leaves a return
// placeholder in its row that narrows as the card moves away and follows the card along the row,
// and flies back into that gap when the drop is not taken. The drop zone under the pointer gives
// it its hint before the drag ends, so the end listeners (the card view) know what the drop means
// and call ClearReturnToParent when they take it.
class DragObject : public AnimateObject
{
public:
    static constexpr float k_ScaleReturnPlaceholderByDistance = 0.5f;

    using DragObjectCallback = std::function<void(DragObject* dragObject, platform::ui::PointerEventData* eventData)>;

    DragManager* GetDragManager() const { return m_DragManager.Get(); }
    void SetDragManager(DragManager* manager);
    uint16_t GetDragSelectionID() const { return m_DragSelectionID; }
    void SetDragSelectionID(uint16_t selectionID) { m_DragSelectionID = selectionID; }
    uint16_t GetDragSelectionHint() const { return m_DragSelectionHint; }
    // Stores the hint and tells the hint listeners.
    void SetDragSelectionHint(uint16_t hint);
    bool IsDraggable() const { return m_bIsDraggable; }
    void SetIsDraggable(bool bDraggable) { m_bIsDraggable = bDraggable; }
    void SetSendHorizontalDragToParentScrollRect(bool bSend) { m_bSendHorizontalDragToParentScrollRect = bSend; }
    bool GetReturnToParent() const { return m_bReturnToParent; }
    bool IsDragging() const { return m_bIsDragging; }
    // The drop was taken: the card does not fly back when the drag ends.
    void ClearReturnToParent() { m_bReturnToParent = false; }

    // The gap that keeps the object's place in its row, made when missing.
    platform::scene::SceneObject* GetReturnPlaceholder();
    void DestroyReturnPlaceholder();
    // Flies the object into its return placeholder, which the flight then owns.
    void AnimateToReturnPlaceholder();

    CallbackID AddOnBeginDragCallback(DragObjectCallback listener)
    {
        return m_OnBeginDragCallback.Add(std::move(listener));
    }
    void RemoveOnBeginDragCallback(CallbackID id) { m_OnBeginDragCallback.Remove(id); }
    CallbackID AddOnEndDragCallback(DragObjectCallback listener)
    {
        return m_OnEndDragCallback.Add(std::move(listener));
    }
    void RemoveOnEndDragCallback(CallbackID id) { m_OnEndDragCallback.Remove(id); }
    CallbackID AddOnDragHintCallback(DragObjectCallback listener)
    {
        return m_OnDragHintCallback.Add(std::move(listener));
    }
    void RemoveOnDragHintCallback(CallbackID id) { m_OnDragHintCallback.Remove(id); }

    // Ends a running drag as a drop on nothing; eventData may be none.
    void OnCancelDrag(platform::ui::PointerEventData* eventData);

    std::unique_ptr<platform::scene::Component> Clone() const override;

protected:
    bool OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;
    void OnDestroy() override;

private:
    // A horizontal gesture on a card whose row scrolls goes to the nearest scroll view above.
    bool HandOverToScrollView(platform::ui::PointerEventData& data);
    void LeaveReturnPlaceholder();
    void FollowReturnPlaceholder();
    void EndDrag(platform::ui::PointerEventData* eventData);

    platform::scene::Handle<DragManager> m_DragManager;
    uint16_t m_DragSelectionID { 0 };
    uint16_t m_DragSelectionHint { 0 };
    platform::scene::Handle<platform::scene::SceneObject> m_ReturnPlaceholder;
    bool m_bReturnToParent { false };
    platform::scene::Handle<platform::scene::SceneObject> m_DragReturnToParent;
    platform::scene::Vector3 m_DragOffset {};
    platform::ui::Event<DragObject*, platform::ui::PointerEventData*> m_OnBeginDragCallback;
    platform::ui::Event<DragObject*, platform::ui::PointerEventData*> m_OnEndDragCallback;
    platform::ui::Event<DragObject*, platform::ui::PointerEventData*> m_OnDragHintCallback;
    bool m_bIsDraggable { true };
    bool m_bSendHorizontalDragToParentScrollRect { false };
    bool m_bIsDragging { false };
};

}
