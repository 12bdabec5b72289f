/*
 * Scrolls by changing the content's anchoredPosition, after measuring content and view as two
 * rects in the viewport's space. Drag and wheel both go through MoveContent, which drops disabled
 * axes, shifts the content, clamps it to the view and then notifies. SetNormalizedPosition works
 * out its own shift from the wanted fraction. LateUpdate repeats clamp and notification while no
 * drag runs, since either rect can change size between inputs. OnDrag does nothing until
 * OnBeginDrag has accepted the drag and recorded the start points.
 */
#include "platform/ui/ScrollView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

void ScrollView::OnCloned(const scene::CloneMap& map)
{
    m_Content = map.Remap(m_Content);
    m_Viewport = map.Remap(m_Viewport);
}

RectTransform* ScrollView::GetViewport() const
{
    if (RectTransform* viewport = m_Viewport.Get())
        return viewport;
    return GetRectTransform();
}

Rect ScrollView::ViewBounds() const
{
    const RectTransform* viewport = GetViewport();
    return viewport ? viewport->GetRect() : Rect {};
}

// Corners travel through screen pixels, so content and viewport may differ in scale or depth in
// the hierarchy.
Rect ScrollView::ContentBounds() const
{
    const RectTransform* viewport = GetViewport();
    const RectTransform* content = m_Content.Get();
    if (!viewport || !content)
        return {};
    const Quad corners = content->GetWorldCorners();
    Quad local;
    for (size_t i = 0; i < corners.corners.size(); ++i)
        local.corners[i] = viewport->ScreenToLocal(corners.corners[i]);
    return local.Bounds();
}

Vector2 ScrollView::GetNormalizedPosition() const
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    // The fraction is the part hidden before the view's min edge over the whole overflow: view
    // 0..100 and content from -50 with size 300 give 50 / 200 = 0.25. Content that fits has no
    // overflow to divide by, so it reports just 0 or 1.
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        return contentSize <= viewSize ? (viewMin > contentMin ? 1.0f : 0.0f)
                                       : (viewMin - contentMin) / (contentSize - viewSize);
    };
    return { axis(view.x, view.width, content.x, content.width), axis(view.y, view.height, content.y, content.height) };
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    // Inverse of the getter: with the same view and content size, 0.25 wants the content's min
    // edge at 0 - 0.25 * 200 = -50. An axis without overflow keeps a zero delta.
    Vector2 delta {};
    if (content.width > view.width)
        delta.x = (view.x - std::clamp(position.x, 0.0f, 1.0f) * (content.width - view.width)) - content.x;
    if (content.height > view.height)
        delta.y = (view.y - std::clamp(position.y, 0.0f, 1.0f) * (content.height - view.height)) - content.y;
    if (RectTransform* rect = m_Content.Get()) {
        rect->SetAnchoredPosition(rect->GetAnchoredPosition() + delta);
        NotifyIfMoved();
    }
}

void ScrollView::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({ GetNormalizedPosition().x, value });
}

void ScrollView::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({ value, GetNormalizedPosition().y });
}

void ScrollView::ClampContent()
{
    RectTransform* rect = m_Content.Get();
    if (!rect)
        return;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    auto offset = [](float viewMin, float viewMax, float contentMin, float contentMax, float pivot) {
        // Content smaller than the view stays where its pivot holds it.
        const float excess = (viewMax - viewMin) - (contentMax - contentMin);
        // Smaller content is treated as a box of the view's size, grown around the pivot. With a
        // view of 0..100 and content at 50..90 with pivot 1, the box is -10..90, so the content
        // moves up by 10 and rests at the top.
        if (excess > 0) {
            contentMin -= excess * pivot;
            contentMax += excess * (1 - pivot);
        }
        if (contentMin > viewMin)
            return viewMin - contentMin;
        if (contentMax < viewMax)
            return viewMax - contentMax;
        return 0.0f;
    };
    const Vector2 pivot = rect->GetPivot();
    const Vector2 correction { offset(view.x, view.x + view.width, content.x, content.x + content.width, pivot.x),
                               offset(view.y, view.y + view.height, content.y, content.y + content.height, pivot.y) };
    if (correction != Vector2 {})
        rect->SetAnchoredPosition(rect->GetAnchoredPosition() + correction);
}

void ScrollView::MoveContent(Vector2 delta)
{
    RectTransform* rect = m_Content.Get();
    if (!rect)
        return;
    if (!m_bHorizontal)
        delta.x = 0;
    if (!m_bVertical)
        delta.y = 0;
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() + delta);
    ClampContent();
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved()
{
    const Vector2 position = GetNormalizedPosition();
    if (position == m_LastNotified)
        return;
    // Stored before the call, so a listener that sets the same position again does not start
    // another round.
    m_LastNotified = position;
    OnValueChanged.Invoke(position);
}

bool ScrollView::OnBeginDrag(PointerEventData& data)
{
    const RectTransform* viewport = GetViewport();
    if (data.button != input::EMouseButton::Left || !m_Content || !viewport)
        return false;
    m_bDragging = true;
    m_DragStartPointer = viewport->ScreenToLocal(data.position);
    m_DragStartContent = m_Content->GetAnchoredPosition();
    return true;
}

void ScrollView::OnDrag(PointerEventData& data)
{
    const RectTransform* viewport = GetViewport();
    RectTransform* content = m_Content.Get();
    if (!m_bDragging || !viewport || !content)
        return;
    const Vector2 moved = viewport->ScreenToLocal(data.position) - m_DragStartPointer;
    // The target is counted from the drag's start, not from the last event: after a pull past an
    // edge, the content stays put until the pointer has come back by the excess.
    MoveContent(m_DragStartContent + moved - content->GetAnchoredPosition());
}

void ScrollView::OnEndDrag(PointerEventData&)
{
    m_bDragging = false;
}

bool ScrollView::OnScroll(PointerEventData& data)
{
    if (!m_Content)
        return false;
    Vector2 delta { -data.scrollDelta.x, -data.scrollDelta.y };
    // A wheel on a sideways-only view scrolls it sideways.
    if (m_bHorizontal && !m_bVertical && delta.x == 0)
        delta.x = data.scrollDelta.y;
    MoveContent(delta * m_ScrollSensitivity);
    return true;
}

void ScrollView::LateUpdate()
{
    // Content that shrank (rows removed) must not leave a gap at the edge.
    if (!m_bDragging) {
        ClampContent();
        NotifyIfMoved();
    }
}

}
