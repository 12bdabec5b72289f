/*
 * Holds optional size overrides for one object, in min, preferred and flexible pairs, plus a flag
 * to leave it out of the layout. The setters store through SceneChanges::Assign, and the per-axis
 * getters let layout code treat width and height alike.
 */
#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/UIBehaviour.h"

namespace platform::ui {

// Overrides the sizes a layout group reads for its object: each value that is not negative
// replaces what the object's graphics or group would report. An ignored element is placed by
// its own rect, not by the group.
class LayoutElement : public UIBehaviour
{
public:
    // Zero is a real override, so only a negative value can stand for "not set".
    static constexpr float k_unset = -1;

    float GetMinWidth() const { return m_MinWidth; }
    float GetMinHeight() const { return m_MinHeight; }
    float GetPreferredWidth() const { return m_PreferredWidth; }
    float GetPreferredHeight() const { return m_PreferredHeight; }
    float GetFlexibleWidth() const { return m_FlexibleWidth; }
    float GetFlexibleHeight() const { return m_FlexibleHeight; }
    bool GetIgnoreLayout() const { return m_bIgnoreLayout; }
    void SetMinWidth(float value) { scene::SceneChanges::Assign(m_MinWidth, value); }
    void SetMinHeight(float value) { scene::SceneChanges::Assign(m_MinHeight, value); }
    void SetPreferredWidth(float value) { scene::SceneChanges::Assign(m_PreferredWidth, value); }
    void SetPreferredHeight(float value) { scene::SceneChanges::Assign(m_PreferredHeight, value); }
    void SetFlexibleWidth(float value) { scene::SceneChanges::Assign(m_FlexibleWidth, value); }
    void SetFlexibleHeight(float value) { scene::SceneChanges::Assign(m_FlexibleHeight, value); }
    void SetIgnoreLayout(bool bIgnore) { scene::SceneChanges::Assign(m_bIgnoreLayout, bIgnore); }

    // Axis 0 is the width and any other value the height. An unset size comes back as -1, so check
    // the sign before adding it up: 10 plus an unset 20 would otherwise give 9.
    float GetMin(int axis) const { return axis == 0 ? m_MinWidth : m_MinHeight; }
    float GetPreferred(int axis) const { return axis == 0 ? m_PreferredWidth : m_PreferredHeight; }
    float GetFlexible(int axis) const { return axis == 0 ? m_FlexibleWidth : m_FlexibleHeight; }

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }

private:
    // A new element overrides nothing until a setter is called.
    float m_MinWidth { k_unset };
    float m_MinHeight { k_unset };
    float m_PreferredWidth { k_unset };
    float m_PreferredHeight { k_unset };
    float m_FlexibleWidth { k_unset };
    float m_FlexibleHeight { k_unset };
    bool m_bIgnoreLayout { false };
};

}
