#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

class RectTransform;

// Moves a content rect behind a viewport (its own rect unless one is set; give the viewport a
// RectMask to clip) by dragging and by the wheel, never past the content's edges. The
// normalised position is 0..1 per axis: x 0 shows the left edge, y 1 the top. A child that
// receives a drag it does not want (a vertical drag on a card of a horizontal hand) hands it over
// by setting PointerEventData::dragHandOver to this view.
class ScrollView : public UIBehaviour
{
public:
    Event<Vector2> OnValueChanged;

    RectTransform* GetContent() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }
    bool IsHorizontal() const { return m_bHorizontal; }
    bool IsVertical() const { return m_bVertical; }
    void SetAxes(bool bHorizontal, bool bVertical)
    {
        m_bHorizontal = bHorizontal;
        m_bVertical = bVertical;
    }
    float GetScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }
    bool IsDragging() const { return m_bDragging; }
    // A drag taken by a child that drags itself (a draggable list entry), handed on by its owner so
    // the view keeps scrolling with it.
    void ForwardBeginDrag(PointerEventData& data) { OnBeginDrag(data); }
    void ForwardDrag(PointerEventData& data) { OnDrag(data); }
    void ForwardEndDrag(PointerEventData& data) { OnEndDrag(data); }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<ScrollView>(*this); }
    void OnCloned(const scene::CloneMap& map) override;

protected:
    bool OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    bool OnScroll(PointerEventData& data) override;
    void LateUpdate() override;

private:
    // The content's rect in the viewport's space, and the viewport's own rect.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by delta (viewport units) on the enabled axes, then back inside the edges.
    void MoveContent(Vector2 delta);
    void ClampContent();
    void NotifyIfMoved();

    scene::Handle<RectTransform> m_Content;
    scene::Handle<RectTransform> m_Viewport;
    bool m_bHorizontal { false };
    bool m_bVertical { true };
    float m_ScrollSensitivity { 20 };
    bool m_bDragging { false };
    Vector2 m_DragStartPointer {};
    Vector2 m_DragStartContent {};
    Vector2 m_LastNotified { -1, -1 };
};

}
