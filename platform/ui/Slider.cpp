/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle rect.
 * Changes from code, pointer and keys all reach Set, which cleans the value, stores it, updates
 * the visuals and then tells listeners. Pointer positions first become a fraction of this object's
 * own rect, while keys add a step to the value. Range and whole-number changes send the current
 * value down the same path.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void Slider::OnCloned(const scene::CloneMap& map)
{
    Selectable::OnCloned(map);
    m_FillRect = map.Remap(m_FillRect);
    m_HandleRect = map.Remap(m_HandleRect);
}

// std::clamp needs min <= max, which SetRange keeps by sorting its arguments. Rounding takes
// halves away from zero, so 2.5 becomes 3.
float Slider::Clean(float value) const
{
    value = std::clamp(value, m_MinValue, m_MaxValue);
    return m_bWholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::Set(float value, bool bNotify)
{
    value = Clean(value);
    const bool bChanged = value != m_Value;
    m_Value = value;
    // Runs even for an unchanged value, because a new range moves the fraction, and before the
    // event, so listeners find the rects already placed.
    UpdateVisuals();
    if (bChanged && bNotify)
        OnValueChanged.Invoke(m_Value);
}

float Slider::GetNormalizedValue() const
{
    if (m_MaxValue <= m_MinValue)
        return 0;
    return (m_Value - m_MinValue) / (m_MaxValue - m_MinValue);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float minValue, float maxValue)
{
    m_MinValue = std::min(minValue, maxValue);
    m_MaxValue = std::max(minValue, maxValue);
    SetValue(m_Value);
}

void Slider::SetWholeNumbers(bool bWhole)
{
    m_bWholeNumbers = bWhole;
    if (bWhole) {
        m_MinValue = std::round(m_MinValue);
        m_MaxValue = std::round(m_MaxValue);
    }
    SetValue(m_Value);
}

void Slider::SetDirection(EDirection direction)
{
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_FillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_HandleRect = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float fraction = GetNormalizedValue();
    const int axis = IsHorizontal() ? 0 : 1;
    // Replaces one coordinate of a copy, so the cross axis keeps its anchors. At fraction 0.25 the
    // fill spans 0..0.25 and the handle sits at 0.25; reversed, they are at 0.75..1 and 0.75.
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_FillRect.Get()) {
        if (IsReversed())
            fill->SetAnchors(along(fill->GetAnchorMin(), 1 - fraction), along(fill->GetAnchorMax(), 1));
        else
            fill->SetAnchors(along(fill->GetAnchorMin(), 0), along(fill->GetAnchorMax(), fraction));
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        const float at = IsReversed() ? 1 - fraction : fraction;
        handle->SetAnchors(along(handle->GetAnchorMin(), at), along(handle->GetAnchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 screenPoint)
{
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const Rect local = rect->GetRect();
    const Vector2 point = rect->ScreenToLocal(screenPoint);
    const int axis = IsHorizontal() ? 0 : 1;
    const float length = axis == 0 ? local.width : local.height;
    if (length <= 0)
        return;
    // The rect's min corner is -pivot * size: at width 200 and pivot 0.5 it is -100, so a point at
    // -50 gives 50 / 200 = 0.25, or 0.75 when reversed.
    float fraction = std::clamp(((axis == 0 ? point.x - local.x : point.y - local.y)) / length, 0.0f, 1.0f);
    if (IsReversed())
        fraction = 1 - fraction;
    SetNormalizedValue(fraction);
}

bool Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.button == input::EMouseButton::Left && IsInteractable())
        SetFromPointer(data.position);
    return true;
}

bool Slider::OnBeginDrag(PointerEventData& data)
{
    return data.button == input::EMouseButton::Left && IsInteractable();
}

void Slider::OnDrag(PointerEventData& data)
{
    // Checked on each event, as the slider can be blocked in mid-drag.
    if (IsInteractable())
        SetFromPointer(data.position);
}

bool Slider::OnMove(EMoveDirection direction)
{
    if (!IsInteractable())
        return false;
    const bool bHorizontalKey = direction == EMoveDirection::Left || direction == EMoveDirection::Right;
    if (bHorizontalKey != IsHorizontal())
        return false;
    const bool bForward = direction == EMoveDirection::Right || direction == EMoveDirection::Up;
    const float step = m_bWholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
    // Right on a reversed horizontal slider lowers the value. A range of 0..50 moves by 5, or by 1
    // with whole numbers; at the range's end the value stays and the key still counts as used.
    SetValue(m_Value + ((bForward != IsReversed()) ? step : -step));
    return true;
}

}
