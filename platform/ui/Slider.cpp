#include "platform/ui/Slider.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void Slider::OnCloned(const scene::CloneMap& map)
{
    Selectable::OnCloned(map);
    m_fillRect = map.Remap(m_fillRect);
    m_handleRect = map.Remap(m_handleRect);
}

float Slider::Clean(float value) const
{
    value = std::clamp(value, m_minValue, m_maxValue);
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
    const bool bChanged = value != m_value;
    m_value = value;
    UpdateVisuals();
    if (bChanged && bNotify)
        OnValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const
{
    if (m_maxValue <= m_minValue)
        return 0;
    return (m_value - m_minValue) / (m_maxValue - m_minValue);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float minValue, float maxValue)
{
    m_minValue = std::min(minValue, maxValue);
    m_maxValue = std::max(minValue, maxValue);
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool bWhole)
{
    m_bWholeNumbers = bWhole;
    if (bWhole) {
        m_minValue = std::round(m_minValue);
        m_maxValue = std::round(m_maxValue);
    }
    SetValue(m_value);
}

void Slider::SetDirection(EDirection direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_handleRect = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float fraction = GetNormalizedValue();
    const int axis = IsHorizontal() ? 0 : 1;
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_fillRect.Get()) {
        if (IsReversed())
            fill->SetAnchors(along(fill->GetAnchorMin(), 1 - fraction), along(fill->GetAnchorMax(), 1));
        else
            fill->SetAnchors(along(fill->GetAnchorMin(), 0), along(fill->GetAnchorMax(), fraction));
    }
    if (RectTransform* handle = m_handleRect.Get()) {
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
    const float step = m_bWholeNumbers ? 1.0f : (m_maxValue - m_minValue) * 0.1f;
    SetValue(m_value + ((bForward != IsReversed()) ? step : -step));
    return true;
}

}
