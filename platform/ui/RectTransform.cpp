/*
 * Derives an object's size and local position from its parent's rect, its anchors, pivot, size
 * delta and anchored position. Setters store a value and then write the resulting position to the
 * scene object, going on to the children when their reference may have moved. OnHierarchyChanged
 * covers the other direction: it compares the object's position with the last one written here to
 * tell a moved reference from a move made outside. Component and parent lookups are cached against
 * StructureVersion, since layout asks for them often.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneChanges.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace platform::ui {

// Copies the placement values only. The cached parts and parent are left out because they point
// into the structure around the source object.
RectTransform::RectTransform(const RectTransform& other)
    : UIBehaviour(other)
    , m_AnchorMin(other.m_AnchorMin)
    , m_AnchorMax(other.m_AnchorMax)
    , m_Pivot(other.m_Pivot)
    , m_AnchoredPosition(other.m_AnchoredPosition)
    , m_SizeDelta(other.m_SizeDelta)
    , m_WrittenPosition(other.m_WrittenPosition)
{ }

RectTransform::Parts RectTransform::CollectParts(const scene::SceneObject& object)
{
    Parts parts;
    for (const auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<UIBehaviour*>(component.get());
        if (!behaviour)
            continue;
        // All graphics are gathered, but for the other kinds the first component found wins.
        // Disabled components are collected as well, so callers check IsActiveAndEnabled
        // themselves.
        if (auto* graphic = dynamic_cast<Graphic*>(behaviour))
            parts.graphics.push_back(graphic);
        else if (auto* group = dynamic_cast<CanvasGroup*>(behaviour); group && !parts.group)
            parts.group = group;
        else if (auto* mask = dynamic_cast<RectMask*>(behaviour); mask && !parts.mask)
            parts.mask = mask;
        else if (auto* layout = dynamic_cast<LayoutGroup*>(behaviour); layout && !parts.layoutGroup)
            parts.layoutGroup = layout;
        else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(behaviour); fitter && !parts.fitter)
            parts.fitter = fitter;
        else if (auto* element = dynamic_cast<LayoutElement*>(behaviour); element && !parts.element)
            parts.element = element;
    }
    parts.children.reserve(object.GetChildCount());
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        scene::SceneObject* child = object.GetChild(i);
        // The rect is null for a child without one; the entry stays so that indices match the
        // object's children.
        parts.children.push_back({ child, child->GetComponent<RectTransform>() });
    }
    return parts;
}

// The reference points into the cache, which a later call may refill after a structure change, so
// do not hold it or its lists across one.
const RectTransform::Parts& RectTransform::GetParts() const
{
    const scene::SceneObject* object = GetObject();
    bool bValid
        = m_bPartsValid && m_PartsVersion == StructureVersion() && m_Parts.children.size() == object->GetChildCount();
    // Compares the children in order as well, so a swapped or replaced child refreshes the cache
    // even if the version and count still match.
    for (size_t i = 0; bValid && i < m_Parts.children.size(); ++i)
        bValid = m_Parts.children[i].object == object->GetChild(i);
    if (!bValid) {
        m_Parts = CollectParts(*object);
        m_PartsVersion = StructureVersion();
        m_bPartsValid = true;
    }
    return m_Parts;
}

void RectTransform::Awake()
{
    ApplyPlacementSelf();
}

RectTransform* RectTransform::GetParentRect() const
{
    const scene::SceneObject* object = GetObject();
    const scene::SceneObject* parent = object ? object->GetParent() : nullptr;
    // A null parent rect is a cached result too; the version check notices when the same parent
    // may have gained or lost its rect.
    if (parent != m_ParentObject || m_ParentVersion != StructureVersion()) {
        m_ParentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        m_ParentObject = parent;
        m_ParentVersion = StructureVersion();
    }
    return m_ParentRect;
}

Vector2 RectTransform::GetSize() const
{
    const RectTransform* parent = GetParentRect();
    const Vector2 parentSize = parent ? parent->GetSize() : Vector2 {};
    // Recurses up to the first object without a parent rect, where the size is just the size
    // delta. A parent 200 wide, anchors 0 to 1 and a delta of -20 give 180.
    return parentSize * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

Rect RectTransform::GetRect() const
{
    const Vector2 size = GetSize();
    // The local origin is the pivot: width 100 and pivot 0.5 put x at -50.
    return { -m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y };
}

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = GetParentRect();
    if (!parent)
        return {};
    const Rect parentRect = parent->GetRect();
    // The pivot picks the point between the two anchors: 0.25 and 0.75 with pivot 0.5 give 0.5,
    // the middle of the parent.
    const Vector2 anchor = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return parentRect.Min() + parentRect.Size() * anchor;
}

Vector2 RectTransform::GetOffsetMin() const
{
    // The distance from the minimum anchor to the rect's minimum corner; the parent's size cancels
    // out.
    return m_AnchoredPosition - m_SizeDelta * m_Pivot;
}

Vector2 RectTransform::GetOffsetMax() const
{
    return m_AnchoredPosition + m_SizeDelta * (Vector2 { 1, 1 } - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // Taken before the fields change, as GetOffsetMin reads both. The maximum corner stays put:
    // size delta 100, pivot 0.5, position 0 and a new offset of -30 give change 20, size delta 80
    // and position 10, so the maximum offset is still 50.
    const Vector2 change = offset - GetOffsetMin();
    scene::SceneChanges::Assign(m_SizeDelta, m_SizeDelta - change);
    scene::SceneChanges::Assign(m_AnchoredPosition, m_AnchoredPosition + change * (Vector2 { 1, 1 } - m_Pivot));
    ApplyPlacement();
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 change = offset - GetOffsetMax();
    scene::SceneChanges::Assign(m_SizeDelta, m_SizeDelta + change);
    // The mirror case: moving by the pivot's share of the change holds the minimum corner still.
    scene::SceneChanges::Assign(m_AnchoredPosition, m_AnchoredPosition + change * m_Pivot);
    ApplyPlacement();
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    scene::SceneChanges::Assign(m_AnchorMin, anchor);
    ApplyPlacement();
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    scene::SceneChanges::Assign(m_AnchorMax, anchor);
    ApplyPlacement();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Both anchors are stored before placing, so the subtree is placed once and never with a
    // half-changed pair.
    scene::SceneChanges::Assign(m_AnchorMin, min);
    scene::SceneChanges::Assign(m_AnchorMax, max);
    ApplyPlacement();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    // The anchored position is kept, so the rect itself shifts around it when the size delta is
    // not zero.
    scene::SceneChanges::Assign(m_Pivot, pivot);
    ApplyPlacement();
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    scene::SceneChanges::Assign(m_AnchoredPosition, position);
    // Children are placed relative to this rect's size and pivot, which a move leaves alone, so
    // they need no update.
    ApplyPlacementSelf();
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    scene::SceneChanges::Assign(m_SizeDelta, size);
    ApplyPlacement();
}

void RectTransform::Stretch(float inset)
{
    scene::SceneChanges::Assign(m_AnchorMin, Vector2 { 0, 0 });
    scene::SceneChanges::Assign(m_AnchorMax, Vector2 { 1, 1 });
    // Stretched anchors already give the parent's full size, so the delta removes both insets: at
    // pivot 0.5, inset 10 gives offsets of 10 and -10.
    scene::SceneChanges::Assign(m_SizeDelta, Vector2 { -2 * inset, -2 * inset });
    scene::SceneChanges::Assign(m_AnchoredPosition, Vector2 {});
    ApplyPlacement();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const RectTransform* parent = GetParentRect();
    const Vector2 parentSize = parent ? parent->GetSize() : Vector2 {};
    // Solves the GetSize formula for the delta: a size of 150 in a parent 200 wide with anchors 0
    // to 0.5 needs 50.
    if (axis == 0)
        scene::SceneChanges::Assign(m_SizeDelta.x, size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x));
    else
        scene::SceneChanges::Assign(m_SizeDelta.y, size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y));
    ApplyPlacement();
}

Quad RectTransform::GetWorldCorners() const
{
    // Without an object there is no transform to apply and the corners stay in local space.
    Quad quad = Quad::FromRect(GetRect());
    if (const scene::SceneObject* object = GetObject()) {
        const scene::Affine world = object->LocalToWorld();
        for (Vector2& corner : quad.corners)
            corner = world.Apply({ corner.x, corner.y, 0 }).XY();
    }
    return quad;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const
{
    const scene::SceneObject* object = GetObject();
    if (!object)
        return screenPoint;
    return object->LocalToWorld().Inverse().Apply({ screenPoint.x, screenPoint.y, 0 }).XY();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    return GetWorldCorners().Contains(screenPoint);
}

void RectTransform::ApplyPlacementSelf()
{
    scene::SceneObject* object = GetObject();
    if (!object)
        return;
    const Vector2 position = AnchorReference() + m_AnchoredPosition;
    // Recorded even when the position is already right and nothing is written, because
    // OnHierarchyChanged compares against it.
    m_WrittenPosition = position;
    const scene::Vector3 current = object->LocalTransform().localPosition;
    if (current.x == position.x && current.y == position.y)
        return;
    // While this is set OnHierarchyChanged returns at once, so the write below is not mistaken for
    // a move from outside. The z value belongs to others and is kept.
    m_bWriting = true;
    object->SetLocalPosition({ position.x, position.y, current.z });
    m_bWriting = false;
}

void RectTransform::ApplyPlacement()
{
    ApplyPlacementSelf();
    scene::SceneObject* object = GetObject();
    if (!object)
        return;
    // A child without a rect ends the descent; rects further below it are not reached from here.
    ForEachChild([](const Child& child) {
        if (child.rect)
            child.rect->ApplyPlacement();
    });
}

void RectTransform::OnHierarchyChanged()
{
    if (m_bWriting)
        return;
    const scene::Vector3 local = GetObject()->LocalTransform().localPosition;
    // Exact comparison works because both sides hold the very values that were written; any other
    // value means somebody else moved the object.
    if (local.x == m_WrittenPosition.x && local.y == m_WrittenPosition.y) {
        // A new parent or a resized ancestor moves the anchors: follow them.
        ApplyPlacementSelf();
        return;
    }
    // Moved from outside: that place is now the anchored position.
    m_AnchoredPosition = Vector2 { local.x, local.y } - AnchorReference();
    // Without this the next hierarchy change would again look like an outside move, and the object
    // would stop following its anchors.
    m_WrittenPosition = { local.x, local.y };
}

}
