#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBehaviour.h"

#include <memory>
#include <string>

namespace popups {

class Tooltip_Location;

// The one tooltip box of the game screen ("/uGui_HUD/ToolTip_Text"). A source pressed and held
// still for the rest time shows its text beside the pointer; the box follows the pointer until the
// source lets go of it.
class Tooltip_Object : public platform::ui::UIBehaviour
{
public:
    static constexpr const char* k_ScenePath = "/uGui_HUD/ToolTip_Text";

    // The box under hud, hidden, with its rest time.
    static Tooltip_Object* Build(platform::scene::SceneObject& hud, float delayTimer);

    void SetCurrentTooltipLocation(Tooltip_Location& location);
    void Reset();
    void ReleaseTooltip();
    // The source's stop: forgets whichever source is current.
    void StopTooltip();

    bool IsDisplaying() const { return m_bDisplaying; }
    const Tooltip_Location* GetCurrentLocation() const { return m_currentLocation.Get(); }
    platform::scene::Vector2 GetOffset() const { return { m_tooltipOffset.x, m_tooltipOffset.y }; }

    // Scene data.
    float m_delayTimer { 0.6f };
    platform::scene::Handle<platform::ui::Text> m_displayText;
    platform::scene::Handle<platform::ui::Image> m_displayBase;
    platform::scene::Handle<platform::ui::Image> m_displayBorder;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowBox(bool bShown);

    platform::scene::Handle<Tooltip_Location> m_currentLocation;
    float m_timer { 0 };
    bool m_bDisplaying { false };
    float m_lastMouseX { 0 };
    float m_lastMouseY { 0 };
    bool m_bUseOverrideTime { false };
    float m_OverrideTime { 0 };
    platform::scene::Vector3 m_tooltipOffset {};
};

// What an element shows as its tooltip and where the box sits; a press on the element starts the
// wait, a release, an exit or the element's disabling ends it. Hovering shows nothing.
class Tooltip_Location : public platform::ui::UIBehaviour
{
public:
    // Mouse wording read on a touch screen: "Click" as "Tap", "click" as "tap".
    static std::string ForTouch(std::string text);

    void HandleStart();
    void HandleStop();

    std::string m_tooltipText;
    platform::scene::Vector2 m_tooltipPivot { 0, 0 };
    platform::scene::Vector2 m_tooltipOffset { 0, 0 };
    bool m_bUseOverrideTimer { false };
    float m_OverrideTooltipHoldTime { 0 };
    platform::scene::Handle<Tooltip_Object> m_tooltip;

protected:
    void Start() override;
    void OnDisable() override;
    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;
};

}
