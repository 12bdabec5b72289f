/*
 * Declares a slider control that keeps its range, current value, whole-number option and direction
 * as plain fields, which the getters return as stored. The direction is split into two independent
 * questions, which axis it runs along and whether it is reversed, so code that moves the visuals
 * or reads the pointer need not handle four cases. The fill and handle rects are held through
 * scene handles. Clone copies the whole component, those handles included, and OnCloned receives
 * the clone map.
 */
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class RectTransform;

// A value between a minimum and a maximum (0..1 by default, or whole numbers), set by pressing
// or dragging along the slider's rect or with the arrow keys. The fill rect's far anchor and the
// handle's anchors follow the value.
class Slider : public Selectable
{
public:
    enum class EDirection
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    Event<float> OnValueChanged;

    float GetValue() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    float GetMinValue() const { return m_MinValue; }
    float GetMaxValue() const { return m_MaxValue; }
    void SetRange(float minValue, float maxValue);
    bool GetWholeNumbers() const { return m_bWholeNumbers; }
    void SetWholeNumbers(bool bWhole);
    EDirection GetDirection() const { return m_Direction; }
    void SetDirection(EDirection direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    // The copy constructor carries the settings over, while listeners are dropped, as for every
    // interface component.
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Slider>(*this); }
    void OnCloned(const scene::CloneMap& map) override;

protected:
    bool OnPointerDown(PointerEventData& data) override;
    bool OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool OnMove(EMoveDirection direction) override;

private:
    void Set(float value, bool bNotify);
    float Clean(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();
    bool IsHorizontal() const
    {
        return m_Direction == EDirection::LeftToRight || m_Direction == EDirection::RightToLeft;
    }
    // Independent of the axis: TopToBottom gives IsHorizontal() false and IsReversed() true, while
    // LeftToRight gives true and false.
    bool IsReversed() const { return m_Direction == EDirection::RightToLeft || m_Direction == EDirection::TopToBottom; }

    float m_MinValue { 0 };
    float m_MaxValue { 1 };
    float m_Value { 0 };
    bool m_bWholeNumbers { false };
    EDirection m_Direction { EDirection::LeftToRight };
    scene::Handle<RectTransform> m_FillRect;
    scene::Handle<RectTransform> m_HandleRect;
};

}
