/*
 * Shows a text box beside the pointer once a press on a source has been held still long enough. A
 * Tooltip_Location reports press, release, exit and disabling to the one Tooltip_Object it found
 * in the scene. That object copies the source's text, pivot, offset and hold time, then counts
 * still time in Update and reveals the box. Hiding switches off only the box's components, not its
 * object, so Update keeps following the pointer while nothing is shown.
 */
#include "popups/Tooltip.h"

#include "platform/input/InputQueue.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using platform::scene::Vector2;

namespace {

constexpr float k_OffsetScale = 1.5f;

// The search resumes behind the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty, or the loop would keep finding a match.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Where the pointer is in screen units: the first touch, else the mouse.
Vector2 PointerPosition()
{
    const platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
    const platform::input::InputQueue* input = events != nullptr ? events->GetInput() : nullptr;
    if (input == nullptr)
        return {};
    // Without an event system or input the position is (0, 0). With several touches the first
    // entry counts, and the mouse is read only when there are none.
    if (!input->Touches().empty())
        return input->Touches().begin()->second;
    return input->GetMousePosition();
}

template <typename T>
void Enable(const platform::scene::Handle<T>& handle, bool bEnabled)
{
    if (T* component = handle.Get())
        component->SetEnabled(bEnabled);
}

}

// Matching is case-sensitive, hence the two passes: "Click or click" becomes "Tap or tap", while
// "CLICK" stays.
std::string Tooltip_Location::ForTouch(std::string text)
{
    ReplaceAll(text, "Click", "Tap");
    ReplaceAll(text, "click", "tap");
    return text;
}

void Tooltip_Location::Start()
{
    // A display assigned beforehand is kept; the scene is searched only when there is none.
    if (m_tooltip.Get() == nullptr)
        if (const platform::scene::World* world = GetWorld())
            if (SceneObject* display = world->Find(Tooltip_Object::k_ScenePath))
                m_tooltip = display->GetComponent<Tooltip_Object>();
    // Scales the stored offset in place, so (10, -20) becomes (15, -30). This must happen once per
    // source, and an offset assigned after Start is used unscaled.
    m_tooltipOffset = { m_tooltipOffset.x * k_OffsetScale, m_tooltipOffset.y * k_OffsetScale };
    m_tooltipText = ForTouch(std::move(m_tooltipText));
}

// A source without a text never touches the display, neither here nor in HandleStop.
void Tooltip_Location::HandleStart()
{
    if (Tooltip_Object* display = m_tooltip.Get(); display != nullptr && !m_tooltipText.empty())
        display->SetCurrentTooltipLocation(*this);
}

void Tooltip_Location::HandleStop()
{
    if (Tooltip_Object* display = m_tooltip.Get(); display != nullptr && !m_tooltipText.empty())
        display->StopTooltip();
}

// A source disabled in mid-press would otherwise leave its box on screen.
void Tooltip_Location::OnDisable()
{
    HandleStop();
}

bool Tooltip_Location::OnPointerDown(platform::ui::PointerEventData&)
{
    HandleStart();
    // A source with a text takes the press, so that its release comes back here and hides the box;
    // the other behaviours of its object (a button) still see the press, and a drag starts apart.
    return !m_tooltipText.empty();
}

void Tooltip_Location::OnPointerUp(platform::ui::PointerEventData&)
{
    HandleStop();
}

void Tooltip_Location::OnPointerExit(platform::ui::PointerEventData&)
{
    HandleStop();
}

void Tooltip_Object::Start()
{
    Reset();
}

void Tooltip_Object::ShowBox(bool bShown)
{
    Enable(m_displayText, bShown);
    Enable(m_displayBase, bShown);
    Enable(m_displayBorder, bShown);
}

// Leaves the current source alone, which lets SetCurrentTooltipLocation call it right after
// storing the new one; ReleaseTooltip clears the source itself.
void Tooltip_Object::Reset()
{
    m_tooltipOffset = {};
    ShowBox(false);
    m_timer = 0;
    m_bDisplaying = false;
    m_bUseOverrideTime = false;
}

void Tooltip_Object::SetCurrentTooltipLocation(Tooltip_Location& location)
{
    m_currentLocation = &location;
    // Has to precede the copying below, because it clears the offset and the override flag. It
    // also restarts the hold time for the new source.
    Reset();
    if (platform::ui::RectTransform* rect = GetRectTransform())
        rect->SetPivot(location.m_tooltipPivot);
    if (platform::ui::Text* text = m_displayText.Get())
        text->SetText(location.m_tooltipText);
    m_tooltipOffset = { location.m_tooltipOffset.x, location.m_tooltipOffset.y, 0 };
    m_bUseOverrideTime = location.m_bUseOverrideTimer;
    m_OverrideTime = location.m_OverrideTooltipHoldTime;
}

void Tooltip_Object::ReleaseTooltip()
{
    m_currentLocation.Reset();
    Reset();
}

void Tooltip_Object::StopTooltip()
{
    ReleaseTooltip();
}

void Tooltip_Object::Update()
{
    const Vector2 pointer = PointerPosition();
    GetObject()->SetWorldPosition({ pointer.x + m_tooltipOffset.x, pointer.y + m_tooltipOffset.y, 0 });
    // Time counts only while the pointer stays on exactly the same spot, and any movement sets it
    // back to 0. With a delay of 0.5 s and frames of 0.125 s the box appears on the fourth still
    // frame. Once shown, it follows the pointer without being timed again.
    if (m_currentLocation.Get() != nullptr && !m_bDisplaying) {
        const platform::scene::World* world = GetWorld();
        if (pointer.x == m_lastMouseX && pointer.y == m_lastMouseY)
            m_timer += world != nullptr ? world->GetTime().DeltaTime() : 0;
        else
            m_timer = 0;
        if (m_timer >= (m_bUseOverrideTime ? m_OverrideTime : m_delayTimer)) {
            m_bDisplaying = true;
            ShowBox(true);
        }
    }
    // Stored even when no source is active, so the first frame after a press already has a
    // position to compare with.
    m_lastMouseX = pointer.x;
    m_lastMouseY = pointer.y;
}

Tooltip_Object* Tooltip_Object::Build(SceneObject& hud, float delayTimer)
{
    SceneObject* object = PopupKit::AddBox(hud, "ToolTip_Text", { 0, 0, 360, 64 });
    // The box never takes the pointer: the element under it keeps its press.
    auto* tooltip = object->AddComponent<Tooltip_Object>();
    tooltip->m_delayTimer = delayTimer;
    SceneObject* border = PopupKit::AddFolder(*object, "Border");
    tooltip->m_displayBorder = PopupKit::AddImage(*border, PopupKit::k_Frame);
    // Inset by 2 units on each side (360 - 4 = 356, 64 - 4 = 60), which leaves the border visible
    // as a thin frame.
    SceneObject* base = PopupKit::AddBox(*object, "Base", { 2, 2, 356, 60 });
    tooltip->m_displayBase = PopupKit::AddImage(*base, PopupKit::k_Panel);
    tooltip->m_displayText = PopupKit::AddText(*object, "Text", { 8, 4, 344, 56 }, "", 22);
    // Hides the freshly added images and text at once instead of waiting for Start.
    tooltip->Reset();
    return tooltip;
}

}
