#pragma once

#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

// Overrides the sizes a layout group reads for its object: each value that is not negative
// replaces what the object's graphics or group would report. An ignored element is placed by
// its own rect, not by the group.
class LayoutElement : public UIBehaviour {
public:
    static constexpr float k_unset = -1;

    float GetMinWidth() const { return m_minWidth; }
    float GetMinHeight() const { return m_minHeight; }
    float GetPreferredWidth() const { return m_preferredWidth; }
    float GetPreferredHeight() const { return m_preferredHeight; }
    float GetFlexibleWidth() const { return m_flexibleWidth; }
    float GetFlexibleHeight() const { return m_flexibleHeight; }
    bool GetIgnoreLayout() const { return m_bIgnoreLayout; }
    void SetMinWidth(float value) { m_minWidth = value; }
    void SetMinHeight(float value) { m_minHeight = value; }
    void SetPreferredWidth(float value) { m_preferredWidth = value; }
    void SetPreferredHeight(float value) { m_preferredHeight = value; }
    void SetFlexibleWidth(float value) { m_flexibleWidth = value; }
    void SetFlexibleHeight(float value) { m_flexibleHeight = value; }
    void SetIgnoreLayout(bool bIgnore) { m_bIgnoreLayout = bIgnore; }

    float GetMin(int axis) const { return axis == 0 ? m_minWidth : m_minHeight; }
    float GetPreferred(int axis) const { return axis == 0 ? m_preferredWidth : m_preferredHeight; }
    float GetFlexible(int axis) const { return axis == 0 ? m_flexibleWidth : m_flexibleHeight; }

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }

private:
    float m_minWidth { k_unset };
    float m_minHeight { k_unset };
    float m_preferredWidth { k_unset };
    float m_preferredHeight { k_unset };
    float m_flexibleWidth { k_unset };
    float m_flexibleHeight { k_unset };
    bool m_bIgnoreLayout { false };
};

}
