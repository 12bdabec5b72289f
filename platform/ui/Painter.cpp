/*
 * Filters and prepares drawing before a backend sees it. Each draw call folds the current group
 * alpha into its colour and returns early when nothing could show; what remains goes to the
 * matching hook. Clip and alpha stacks hold combined values, so the top entry alone describes the
 * current state.
 */
#include "platform/ui/Painter.h"

namespace platform::ui {

void Painter::FillQuad(const Quad& quad, Color color)
{
    color.a *= GetAlpha();
    if (color.a <= 0 || IsClippedAway())
        return;
    OnFillQuad(quad, color);
}

void Painter::DrawImage(const Bitmap& bitmap, const Rect& source, const Quad& quad, Color tint)
{
    tint.a *= GetAlpha();
    if (tint.a <= 0 || bitmap.IsEmpty() || source.IsEmpty() || IsClippedAway())
        return;
    OnDrawImage(bitmap, source, quad, tint);
}

void Painter::DrawText(const TextLayout& layout, const scene::Affine& layoutToTarget, Color tint)
{
    tint.a *= GetAlpha();
    if (tint.a <= 0 || layout.lines.empty() || IsClippedAway())
        return;
    OnDrawText(layout, layoutToTarget, tint);
}

void Painter::PushClip(const Rect& rect)
{
    // Storing the intersection means a nested clip can only shrink the area, and popping brings
    // back the outer one without recomputing.
    m_Clips.push_back(m_Clips.empty() ? rect : m_Clips.back().Intersect(rect));
    OnSetClip(m_Clips.back());
}

void Painter::PopClip()
{
    if (m_Clips.empty())
        return;
    m_Clips.pop_back();
    // After the last pop this passes an empty optional, which lifts the clip.
    OnSetClip(GetClip());
}

std::optional<Rect> Painter::GetClip() const
{
    if (m_Clips.empty())
        return std::nullopt;
    return m_Clips.back();
}

void Painter::PushAlpha(float alpha, bool bReplace)
{
    // Pushing 0.5 twice gives 0.25; with bReplace the second push gives 0.5.
    m_Alphas.push_back(bReplace ? alpha : GetAlpha() * alpha);
}

void Painter::PopAlpha()
{
    if (!m_Alphas.empty())
        m_Alphas.pop_back();
}

bool Painter::IsClippedAway() const
{
    // No clip at all means everything may show; an empty clip rect means nothing can.
    return !m_Clips.empty() && m_Clips.back().IsEmpty();
}

}
