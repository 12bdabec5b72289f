/*
 * Paints a rect as a flat colour, a whole sprite, a partly filled one or a nine-slice. Paint
 * starts from the local rect and the sprite's source rect, trims both together when filled, then
 * picks the drawing call. Each piece is worked out in local space and only mapped to target pixels
 * at the end, so rotation and scale carry over to it. The recurring care is the vertical axis,
 * which runs in opposite directions in the two spaces.
 */
#include "platform/ui/Image.h"

#include "platform/scene/SceneChanges.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

namespace {

Quad ToTarget(const scene::Affine& localToTarget, const Rect& local)
{
    Quad quad = Quad::FromRect(local);
    // All four corners are mapped separately, since a rotated rect is no longer axis-aligned in
    // the target.
    for (Vector2& corner : quad.corners)
        corner = localToTarget.Apply({ corner.x, corner.y, 0 }).XY();
    return quad;
}

// The source rect runs top-down in bitmap rows while local space runs bottom-up; a fraction of
// the local rect cut from one edge maps to the matching rows of the source.
void CutFill(Rect& local, Rect& source, float amount, bool bVertical, bool bFromEnd)
{
    if (!bVertical) {
        const float keptLocal = local.width * amount;
        const float keptSource = source.width * amount;
        if (bFromEnd) {
            local.x += local.width - keptLocal;
            source.x += source.width - keptSource;
        }
        local.width = keptLocal;
        source.width = keptSource;
        return;
    }
    const float keptLocal = local.height * amount;
    const float keptSource = source.height * amount;
    // Keeping a quarter of a 100-high rect with 40 source rows: from the top, local y rises by 75
    // and the first 10 rows stay; from the bottom, local y stays and the source skips 30 rows.
    if (bFromEnd)
        local.y += local.height - keptLocal;
    else
        source.y += source.height - keptSource;
    local.height = keptLocal;
    source.height = keptSource;
}

}

void Image::SetFillAmount(float amount)
{
    // CutFill relies on this range: a fraction above 1 would stretch both rects past their edges.
    scene::SceneChanges::Assign(m_FillAmount, std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetNativeSize()
{
    if (RectTransform* rect = GetRectTransform(); rect && HasSprite()) {
        rect->SetSizeWithCurrentAnchors(0, m_Sprite.Size().x);
        rect->SetSizeWithCurrentAnchors(1, m_Sprite.Size().y);
    }
}

void Image::Paint(Painter& painter, const scene::Affine& localToTarget)
{
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform)
        return;
    Rect local = rectTransform->GetRect();
    Rect source = m_Sprite.SourceRect();
    // The cut comes before the sprite check so that a plain coloured rectangle can also act as a
    // progress bar.
    if (m_Type == EType::Filled) {
        if (m_FillAmount <= 0)
            return;
        CutFill(local, source, m_FillAmount, m_FillMethod == EFillMethod::Vertical, m_FillOrigin == EFillOrigin::End);
    }
    if (!HasSprite()) {
        painter.FillQuad(ToTarget(localToTarget, local), GetDrawColor());
        return;
    }
    // A sliced image whose sprite has no border falls through to the ordinary stretched draw
    // below.
    if (m_Type == EType::Sliced && !m_Sprite.border.IsZero()) {
        PaintSliced(painter, localToTarget, local, GetDrawColor());
        return;
    }
    painter.DrawImage(*m_Sprite.bitmap, source, ToTarget(localToTarget, local), GetDrawColor());
}

void Image::PaintSliced(Painter& painter, const scene::Affine& localToTarget, const Rect& rect, Color color) const
{
    const Rect source = m_Sprite.SourceRect();
    const SpriteBorder& border = m_Sprite.border;
    // Borders wider than the rect shrink evenly so the corners still meet.
    const float scaleX = border.left + border.right > rect.width ? rect.width / (border.left + border.right) : 1.0f;
    const float scaleY = border.bottom + border.top > rect.height ? rect.height / (border.bottom + border.top) : 1.0f;
    // Four cut positions per axis bound three slices. Borders of 30 and 30 in a rect 40 wide scale
    // by 2/3 to 20 each, so both inner cuts fall at 20 and the middle slice has no width.
    const float localX[4] { rect.x, rect.x + border.left * scaleX, rect.x + rect.width - border.right * scaleX,
                            rect.x + rect.width };
    const float localY[4] { rect.y, rect.y + border.bottom * scaleY, rect.y + rect.height - border.top * scaleY,
                            rect.y + rect.height };
    const float sourceX[4] { source.x, source.x + border.left, source.x + source.width - border.right,
                             source.x + source.width };
    // Source rows run downwards, so the bottom slice is the last rows.
    const float sourceY[4] { source.y + source.height, source.y + source.height - border.bottom, source.y + border.top,
                             source.y };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect local
                = Rect::FromMinMax({ localX[column], localY[row] }, { localX[column + 1], localY[row + 1] });
            // The source cuts descend as the row index grows, so row + 1 holds the smaller y.
            const Rect piece
                = Rect::FromMinMax({ sourceX[column], sourceY[row + 1] }, { sourceX[column + 1], sourceY[row] });
            // Zero borders or a squeezed-out middle leave empty slices, which are skipped.
            if (!local.IsEmpty() && !piece.IsEmpty())
                painter.DrawImage(*m_Sprite.bitmap, piece, ToTarget(localToTarget, local), color);
        }
    }
}

}
