/*
 * Lays out, paints and hit-tests the trees of interface objects under root canvases. Enabled
 * canvases register in g_canvases, from which RootCanvases picks those of one world in paint
 * order. PaintAll sets the shared screen size, lays out the roots, then paints them. Painting and
 * raycasting walk a tree alike, parent before children, multiplying matrices on the way down.
 * World y runs up from the bottom of the screen; painting flips it, raycasting does not. A raycast
 * works on the last layout, so UpdateLayout has to run before it.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/SceneChanges.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace platform::ui {

namespace {

Vector2 g_screenSize { 1920, 1080 };
// Every enabled canvas; walked as handles so a canvas destroyed meanwhile is skipped.
std::vector<scene::Handle<Canvas>> g_canvases;

// Tuples compare from left to right: sorting order decides, then the scene, then the root's place
// among its siblings. The persistent scene gets the index scenes.size(), one past the last, so its
// canvases paint over others of equal sorting order.
std::tuple<int, size_t, size_t> PaintOrderKey(const Canvas& canvas)
{
    scene::SceneObject* object = canvas.GetObject();
    scene::SceneObject* root = object->GetRoot();
    size_t sceneIndex = 0;
    if (scene::World* world = object->GetWorld()) {
        const auto& scenes = world->Scenes();
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].get() == object->GetScene())
                sceneIndex = i;
        if (object->GetScene() == &world->PersistentScene())
            sceneIndex = scenes.size();
    }
    return { canvas.GetSortingOrder(), sceneIndex, root->GetSiblingIndex() };
}

// Maps y to the screen height minus y: on a screen 1080 high, 100 becomes 980.
scene::Affine FlipToTarget()
{
    return { 1, 0, 0, -1, 0, g_screenSize.y, 0 };
}

// A rect is placed by its lower edge before the flip and by its upper edge after it, so its own
// height is subtracted too: y 100 with height 50 on 1080 gives 930.
Rect TargetBounds(const Quad& screenQuad)
{
    const Rect bounds = screenQuad.Bounds();
    return { bounds.x, g_screenSize.y - bounds.y - bounds.height, bounds.width, bounds.height };
}

// The object's parts: cached on its rect, or read now for an object without one.
const RectTransform::Parts& PartsOf(const scene::SceneObject& object, const RectTransform* rect,
                                    RectTransform::Parts& scratch)
{
    if (rect)
        return rect->GetParts();
    scratch = RectTransform::CollectParts(object);
    return scratch;
}

template <typename Visit>
void VisitChildren(const scene::SceneObject& object, const RectTransform* rect, Visit visit)
{
    if (rect) {
        rect->ForEachChild(visit);
        return;
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        visit(RectTransform::Child { object.GetChild(i), object.GetChild(i)->GetComponent<RectTransform>() });
}

// Most interface objects are not rotated: their matrix needs no trigonometry.
scene::Affine LocalMatrixOf(const scene::Transform& transform)
{
    if (transform.localRotationZ != 0)
        return transform.LocalMatrix();
    const scene::Vector3& p = transform.localPosition;
    return { transform.localScale.x, 0, 0, transform.localScale.y, p.x, p.y, p.z };
}

// All four corners are transformed, so a rotated rect keeps its true outline; callers that need an
// upright rect take the bounds.
Quad WorldQuad(const scene::Affine& world, const Rect& local)
{
    Quad quad = Quad::FromRect(local);
    for (Vector2& corner : quad.corners)
        corner = world.Apply({ corner.x, corner.y, 0 }).XY();
    return quad;
}

bool IsLive(const scene::Component* component)
{
    return component && component->IsActiveAndEnabled() && !component->IsDestroyQueued();
}

// Draws the object's own graphics before its children, so children land on top. A group's alpha
// and a mask's clip are pushed before both and popped after both, in reverse order, so they cover
// this subtree and nothing beside it.
void PaintObject(const scene::SceneObject& object, const RectTransform* rect, Painter& painter,
                 const scene::Affine& parentWorld)
{
    if (!object.IsActiveInHierarchy())
        return;
    RectTransform::Parts scratch;
    const RectTransform::Parts& parts = PartsOf(object, rect, scratch);
    const scene::Affine world = parentWorld.Then(LocalMatrixOf(object.LocalTransform()));
    // Both flags are fixed here so that each push meets its pop, even if a component is switched
    // off while the subtree paints.
    const bool bGroup = IsLive(parts.group);
    const bool bMask = IsLive(parts.mask) && rect;
    if (bGroup)
        painter.PushAlpha(parts.group->GetAlpha(), parts.group->GetIgnoreParentGroups());
    if (bMask)
        painter.PushClip(TargetBounds(WorldQuad(world, rect->GetRect())));
    const scene::Affine localToTarget = FlipToTarget().Then(world);
    for (Graphic* graphic : parts.graphics)
        if (IsLive(graphic))
            graphic->Paint(painter, localToTarget);
    VisitChildren(object, rect,
                  [&](const RectTransform::Child& child) { PaintObject(*child.object, child.rect, painter, world); });
    if (bMask)
        painter.PopClip();
    if (bGroup)
        painter.PopAlpha();
}

// Depth-first in draw order; the last graphic hit is the topmost.
void RaycastObject(const scene::SceneObject& object, const RectTransform* rect, const scene::Affine& parentWorld,
                   Vector2 point, std::optional<Rect> clip, bool bBlocks, Graphic*& hit)
{
    if (!object.IsActiveInHierarchy())
        return;
    RectTransform::Parts scratch;
    const RectTransform::Parts& parts = PartsOf(object, rect, scratch);
    const scene::Affine world = parentWorld.Then(LocalMatrixOf(object.LocalTransform()));
    // Blocking is inherited downwards: a group that has it off stops hits below it until a deeper
    // group ignores its parents and blocks again.
    if (const CanvasGroup* group = parts.group; group && group->IsEnabled() && !group->IsDestroyQueued())
        bBlocks = (bBlocks || group->GetIgnoreParentGroups()) && group->GetBlocksRaycasts();
    if (const RectMask* mask = parts.mask; mask && rect && mask->IsEnabled() && !mask->IsDestroyQueued()) {
        const Rect bounds = WorldQuad(world, rect->GetRect()).Bounds();
        clip = clip ? clip->Intersect(bounds) : bounds;
    }
    if (clip && !clip->Contains(point))
        return;
    // With blocking off only this object's graphics are skipped; the children are still visited,
    // because a group among them may turn it on again.
    if (bBlocks && rect) {
        std::optional<Quad> quad;
        for (Graphic* graphic : parts.graphics) {
            if (!graphic->IsRaycastTarget() || !IsLive(graphic))
                continue;
            if (!quad)
                quad = WorldQuad(world, rect->GetRect());
            if (quad->Contains(point))
                hit = graphic;
        }
    }
    VisitChildren(object, rect, [&](const RectTransform::Child& child) {
        RaycastObject(*child.object, child.rect, world, point, clip, bBlocks, hit);
    });
}

}

void Canvas::Awake()
{
    // UpdateLayout does nothing without a rect, so the canvas makes sure it has one.
    if (!GetObject()->GetComponent<RectTransform>())
        GetObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    g_canvases.emplace_back(this);
}

void Canvas::OnDisable()
{
    std::erase_if(g_canvases, [this](const scene::Handle<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

bool Canvas::IsRootCanvas() const
{
    const scene::SceneObject* parent = GetObject()->GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::ComputeScaleFactor(Vector2 screenSize) const
{
    if (m_ScaleMode == EScaleMode::ConstantPixelSize)
        return m_ConstantScale > 0 ? m_ConstantScale : 1.0f;
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // The smaller ratio keeps the whole reference area on screen: 3840 by 1080 against a reference
    // of 1920 by 1080 gives min(2, 1) = 1.
    if (m_ScaleMode == EScaleMode::Expand)
        return std::min(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
    // Blending logarithms makes doubling and halving equal steps: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25. Match 0 follows the width, 1 the height.
    const float logWidth = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_ReferenceResolution.y);
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::UpdateLayout()
{
    RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    // Only a root fits itself to the screen; a nested canvas keeps its own rect and is just
    // rebuilt. Each setter runs only on a difference, so a canvas already in place is not touched.
    if (IsRootCanvas()) {
        m_ScaleFactor = ComputeScaleFactor(g_screenSize);
        scene::SceneObject* object = GetObject();
        if (object->LocalTransform().localScale.x != m_ScaleFactor
            || object->LocalTransform().localScale.y != m_ScaleFactor)
            object->SetLocalScale({ m_ScaleFactor, m_ScaleFactor, 1 });
        if (object->LocalTransform().localRotationZ != 0)
            object->SetLocalRotationZ(0);
        if (rect->GetAnchorMin() != Vector2 {} || rect->GetAnchorMax() != Vector2 {})
            rect->SetAnchors({}, {});
        if (rect->GetPivot() != Vector2 {})
            rect->SetPivot({});
        if (rect->GetAnchoredPosition() != Vector2 {})
            rect->SetAnchoredPosition({});
        // Size times scale has to equal the screen: 3840 by 2160 at scale 2 gives 1920 by 1080
        // units.
        const Vector2 size = g_screenSize * (1.0f / m_ScaleFactor);
        if (rect->GetSizeDelta() != size)
            rect->SetSizeDelta(size);
    }
    LayoutRebuilder::Rebuild(*rect);
}

void Canvas::Paint(Painter& painter) const
{
    const scene::SceneObject* object = GetObject();
    const scene::SceneObject* parent = object->GetParent();
    PaintObject(*object, GetRectTransform(), painter, parent ? parent->LocalToWorld() : scene::Affine {});
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const
{
    Graphic* hit = nullptr;
    const scene::SceneObject* object = GetObject();
    // The walk starts at this canvas, so the groups above it have to be asked here.
    const bool bBlocks = object->GetParent() ? CanvasGroup::AllowsRaycasts(*object->GetParent()) : true;
    const scene::SceneObject* parent = object->GetParent();
    RaycastObject(*object, GetRectTransform(), parent ? parent->LocalToWorld() : scene::Affine {}, screenPoint,
                  std::nullopt, bBlocks, hit);
    return hit;
}

void Canvas::SetScreenSize(Vector2 size)
{
    scene::SceneChanges::Assign(g_screenSize, size);
}

Vector2 Canvas::GetScreenSize()
{
    return g_screenSize;
}

std::vector<Canvas*> Canvas::RootCanvases(const scene::World& world)
{
    std::vector<Canvas*> canvases;
    // A nested canvas is left out because the walk from its root already reaches its objects.
    for (const auto& canvas : g_canvases)
        if (canvas && canvas->IsActiveAndEnabled() && canvas->GetObject()->GetWorld() == &world
            && canvas->IsRootCanvas())
            canvases.push_back(canvas.Get());
    // The stable sort keeps canvases with equal keys in the order in which they were enabled.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return PaintOrderKey(*a) < PaintOrderKey(*b); });
    return canvases;
}

void Canvas::UpdateAllLayouts(const scene::World& world)
{
    for (Canvas* canvas : RootCanvases(world))
        canvas->UpdateLayout();
}

void Canvas::PaintAll(const scene::World& world, Painter& painter, Vector2 targetSize)
{
    // The layouts below derive their scale from this size, so it is set first.
    SetScreenSize(targetSize);
    const std::vector<Canvas*> canvases = RootCanvases(world);
    for (Canvas* canvas : canvases)
        canvas->UpdateLayout();
    for (const Canvas* canvas : canvases)
        canvas->Paint(painter);
}

Graphic* Canvas::RaycastAll(const scene::World& world, Vector2 screenPoint)
{
    const std::vector<Canvas*> canvases = RootCanvases(world);
    // Goes backwards through the paint order, so the canvas drawn last, on top, is asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = (*it)->Raycast(screenPoint))
            return hit;
    return nullptr;
}

}
