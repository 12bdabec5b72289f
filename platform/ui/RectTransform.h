#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Quad.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace platform::ui {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;

// The placement of an interface object inside its parent's rectangle. Anchors (fractions of the
// parent rect) fix the reference area; the pivot is the point of this rect that anchoredPosition
// places relative to the anchors (interpolated by the pivot), and sizeDelta is what the rect adds
// to the anchors' span. Rotation and scale are the scene object's own. The rect is computed from
// the parent's whenever asked; the object's local position is kept equal to the pivot's place in
// the parent, and a local position set from outside (an animation moving the object) is read back
// into anchoredPosition. Units are canvas units, y up.
class RectTransform : public UIBehaviour
{
public:
    const Vector2& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2& GetPivot() const { return m_Pivot; }
    const Vector2& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2& GetSizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);

    // The rect's edges relative to its anchors: offsetMin from the anchors' min corner to the rect's
    // min corner, offsetMax likewise for the max corners.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Fills the parent with the given inset on every side (anchors 0..1).
    void Stretch(float inset = 0);
    // Sets one axis's size (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in this object's own space: its min corner is -pivot * size.
    Rect GetRect() const;
    Vector2 GetSize() const;
    // Corners in screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    Quad GetWorldCorners() const;
    // A screen point in this object's own space (the space of GetRect).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* GetParentRect() const;

    // The interface components of an object and its children with their rects, as the paint,
    // hit-test and layout walks need them every frame. A rect keeps its object's parts until an
    // interface component is made or destroyed or its children change.
    struct Child
    {
        scene::SceneObject* object;
        RectTransform* rect;
    };
    struct Parts
    {
        std::vector<Graphic*> graphics;
        CanvasGroup* group { nullptr };
        RectMask* mask { nullptr };
        LayoutGroup* layoutGroup { nullptr };
        ContentSizeFitter* fitter { nullptr };
        LayoutElement* element { nullptr };
        std::vector<Child> children;
    };
    const Parts& GetParts() const;
    static Parts CollectParts(const scene::SceneObject& object);
    // Calls visit(const Child&) for each child in order; a visit that adds or removes components
    // or children makes the next step read them again.
    template <typename Visit>
    void ForEachChild(Visit&& visit) const
    {
        const scene::SceneObject& object = *GetObject();
        for (size_t i = 0; i < object.GetChildCount(); ++i) {
            const bool bFresh = m_bPartsValid && m_PartsVersion == StructureVersion() && i < m_Parts.children.size()
                && m_Parts.children[i].object == object.GetChild(i);
            const Parts& parts = bFresh ? m_Parts : GetParts();
            if (i < parts.children.size())
                visit(parts.children[i]);
        }
    }

    // Writes the pivot's place into the object's local position, here and below.
    void ApplyPlacement();

    RectTransform() = default;
    // A copy takes the placement, never the cached lookups of the original.
    RectTransform(const RectTransform& other);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

protected:
    void Awake() override;
    void OnHierarchyChanged() override;

private:
    // The point of the parent's rect (parent space) that anchoredPosition is measured from.
    Vector2 AnchorReference() const;
    void ApplyPlacementSelf();

    Vector2 m_AnchorMin { 0.5f, 0.5f };
    Vector2 m_AnchorMax { 0.5f, 0.5f };
    Vector2 m_Pivot { 0.5f, 0.5f };
    Vector2 m_AnchoredPosition {};
    Vector2 m_SizeDelta { 100, 100 };
    // The local position this component last wrote: anything else came from outside.
    Vector2 m_WrittenPosition {};
    bool m_bWriting { false };
    mutable Parts m_Parts;
    mutable uint64_t m_PartsVersion { 0 };
    mutable bool m_bPartsValid { false };
    mutable RectTransform* m_ParentRect { nullptr };
    mutable const scene::SceneObject* m_ParentObject { nullptr };
    mutable uint64_t m_ParentVersion { 0 };
};

}
