/*
 * Keeps a frame fitted around another interface element, which is looked up anew at each
 * placement, either by scene path or among the shown parts of the magnified card. Place works in
 * screen space: it measures how the frame reacts to a small move, then converts the target's size
 * and offset back into the frame's own units. Without a target the frame stays as it was last
 * placed.
 */
#include "tutorial/TutorialCalloutMarker.h"

#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tutorial {

using platform::scene::SceneObject;
using platform::scene::Vector2;

namespace {

struct Box
{
    Vector2 m_Low;
    Vector2 m_High;
    Vector2 Centre() const { return (m_Low + m_High) * 0.5f; }
};

Box WorldBox(const platform::ui::RectTransform& rect)
{
    // Corners may come in any order and either axis may be flipped, so the minimum and maximum are
    // taken per axis.
    const auto corners = rect.GetWorldCorners().corners;
    Box box { corners[0], corners[0] };
    for (const Vector2& corner : corners) {
        box.m_Low = { std::min(box.m_Low.x, corner.x), std::min(box.m_Low.y, corner.y) };
        box.m_High = { std::max(box.m_High.x, corner.x), std::max(box.m_High.y, corner.y) };
    }
    return box;
}

SceneObject* FindShownPart(SceneObject& root, std::string_view name)
{
    SceneObject* found = nullptr;
    root.VisitDepthFirst([&](const SceneObject& object) {
        // The test on found keeps the first match even if the visit goes on to other objects.
        if (found == nullptr && object.GetName() == name && object.IsActiveInHierarchy())
            found = const_cast<SceneObject*>(&object);
        return found == nullptr && object.IsActiveInHierarchy();
    });
    return found;
}

}

SceneObject* TutorialCalloutMarker::FindTarget() const
{
    const platform::scene::World* world = GetWorld();
    if (world == nullptr)
        return nullptr;
    if (m_Callout.m_Target == TutorialInterfaceCallout::ETarget::Scene) {
        SceneObject* target = world->Find(std::string(m_Callout.m_Part));
        return target != nullptr && target->IsActiveInHierarchy() ? target : nullptr;
    }
    SceneObject* controller = world->Find(game::KelvorDrovik::k_ScenePath);
    const auto* kd = controller != nullptr ? controller->GetComponent<game::KelvorDrovik>() : nullptr;
    SceneObject* card = kd != nullptr ? kd->m_MagnifiedCard.Get() : nullptr;
    return card != nullptr ? FindShownPart(*card, m_Callout.m_Part) : nullptr;
}

void TutorialCalloutMarker::Place()
{
    auto* rect = GetObject()->GetComponent<platform::ui::RectTransform>();
    const SceneObject* target = FindTarget();
    const auto* targetRect = target != nullptr ? target->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr || targetRect == nullptr)
        return;
    // How far one reference unit of the frame's position moves it on screen, per axis (the canvas may
    // scale, and its y runs up while the screen's runs down).
    const Vector2 position = rect->GetAnchoredPosition();
    const Vector2 before = WorldBox(*rect).Centre();
    rect->SetAnchoredPosition(position + Vector2 { 1, 1 });
    const Vector2 after = WorldBox(*rect).Centre();
    const Vector2 unit = after - before;
    if (std::abs(unit.x) < 1e-4f || std::abs(unit.y) < 1e-4f) {
        // Undoes the trial move, as dividing by a unit this small would throw the frame far off.
        rect->SetAnchoredPosition(position);
        return;
    }
    const Box marked = WorldBox(*targetRect);
    const Vector2 size = marked.m_High - marked.m_Low;
    // Sizes take the unit's absolute value, as y may be negative: with unit (2, -2) a 200 by 100
    // target gives 112 by 62, margins included.
    rect->SetSizeDelta({ size.x / std::abs(unit.x) + 2 * k_Margin, size.y / std::abs(unit.y) + 2 * k_Margin });
    // Measured after resizing, which can move the centre when the pivot is elsewhere. It also
    // absorbs the trial move, so that is not undone first.
    const Vector2 shift = marked.Centre() - WorldBox(*rect).Centre();
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() + Vector2 { shift.x / unit.x, shift.y / unit.y });
}

}
