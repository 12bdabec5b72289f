#pragma once

#include "platform/scene/Transform.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Quad.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"

#include <optional>
#include <vector>

namespace platform::ui {

// The drawing surface every widget paints through. Coordinates are target pixels with the origin
// at the top-left and y growing downwards. A backend (software, SDL window) implements the four
// Draw/SetClip hooks; this base keeps the clip and alpha stacks, applies the group alpha to every
// colour and skips what cannot show, so backends only rasterise.
class Painter
{
public:
    virtual ~Painter() = default;

    void FillQuad(const Quad& quad, Color color);
    // Draws the source rect of bitmap (bitmap pixels, y from the top row) stretched over quad;
    // quad.corners[0] receives the source's bottom-left, corners[2] its top-right.
    void DrawImage(const Bitmap& bitmap, const Rect& source, const Quad& quad, Color tint);
    // Draws every run of layout; layoutToTarget maps layout space (y down, canvas units) to target
    // pixels, so its scale is the canvas scale and a run's pixel size is style.size times that.
    void DrawText(const TextLayout& layout, const scene::Affine& layoutToTarget, Color tint = Color::White());

    // Clips later drawing to rect intersected with the current clip, until the matching PopClip.
    void PushClip(const Rect& rect);
    void PopClip();
    std::optional<Rect> GetClip() const;

    // Multiplies the alpha of later drawing (canvas groups), until the matching PopAlpha; with
    // bReplace the alpha is set instead (a group that ignores the groups above it).
    void PushAlpha(float alpha, bool bReplace = false);
    void PopAlpha();
    float GetAlpha() const { return m_Alphas.empty() ? 1.0f : m_Alphas.back(); }

protected:
    // Colours arrive with the group alpha already applied.
    virtual void OnFillQuad(const Quad& quad, Color color) = 0;
    virtual void OnDrawImage(const Bitmap& bitmap, const Rect& source, const Quad& quad, Color tint) = 0;
    // Each run's style.color times tint is the colour to draw it in.
    virtual void OnDrawText(const TextLayout& layout, const scene::Affine& layoutToTarget, Color tint) = 0;
    // Empty: no clip.
    virtual void OnSetClip(const std::optional<Rect>& clip) = 0;

private:
    bool IsClippedAway() const;

    std::vector<Rect> m_Clips;
    std::vector<float> m_Alphas;
};

}
