#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace platform::scene {
class SceneObject;
class World;
}

namespace platform::ui {

class Graphic;
class Painter;
class RectTransform;

// The root of an interface: it sizes its rect to the screen (in canvas units, scaled from a
// reference resolution), runs the layout of everything below, paints its graphics in hierarchy
// order and finds the topmost graphic under a screen point. Canvases paint in ascending sorting
// order, ties in scene order; a canvas below another canvas is painted as part of that one.
// Screen space: pixels, origin at the bottom-left, y up; the painter's target has y down.
class Canvas : public UIBehaviour
{
public:
    // Expand scales so the whole reference area fits: the canvas grows in the screen's longer
    // direction and never cuts off a side of the reference layout.
    enum class EScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
        Expand
    };

    EScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(EScaleMode mode) { scene::SceneChanges::Assign(m_ScaleMode, mode); }
    Vector2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { scene::SceneChanges::Assign(m_ReferenceResolution, resolution); }
    // 0 matches the reference width, 1 its height, between blends them (logarithmically).
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { scene::SceneChanges::Assign(m_MatchWidthOrHeight, match); }
    // The factor used in ConstantPixelSize mode.
    void SetConstantScaleFactor(float factor) { scene::SceneChanges::Assign(m_ConstantScale, factor); }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { scene::SceneChanges::Assign(m_SortingOrder, order); }

    // Screen pixels per canvas unit, as of the last layout.
    float GetScaleFactor() const { return m_ScaleFactor; }
    float ComputeScaleFactor(Vector2 screenSize) const;
    bool IsRootCanvas() const;

    // Fits the root rect to the screen and runs every layout group and size fitter below.
    void UpdateLayout();
    // Paints everything below in hierarchy order onto a target of the screen's size.
    void Paint(Painter& painter) const;
    // The topmost raycast-target graphic under the point, honouring canvas groups and masks.
    Graphic* Raycast(Vector2 screenPoint) const;

    // The size of the screen (window) canvases fit themselves to.
    static void SetScreenSize(Vector2 size);
    static Vector2 GetScreenSize();
    // The root canvases of a world that are live, in paint order.
    static std::vector<Canvas*> RootCanvases(const scene::World& world);
    static void UpdateAllLayouts(const scene::World& world);
    // Sets the screen size to the target's, lays out and paints every root canvas of the world:
    // all a renderer has to do each frame.
    static void PaintAll(const scene::World& world, Painter& painter, Vector2 targetSize);
    // The topmost hit over every root canvas of the world.
    static Graphic* RaycastAll(const scene::World& world, Vector2 screenPoint);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Canvas>(*this); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EScaleMode m_ScaleMode { EScaleMode::ScaleWithScreenSize };
    Vector2 m_ReferenceResolution { 1920, 1080 };
    float m_MatchWidthOrHeight { 0.5f };
    float m_ConstantScale { 1 };
    int m_SortingOrder { 0 };
    float m_ScaleFactor { 1 };
};

}
