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
    m_clips.push_back(m_clips.empty() ? rect : m_clips.back().Intersect(rect));
    OnSetClip(m_clips.back());
}

void Painter::PopClip()
{
    if (m_clips.empty())
        return;
    m_clips.pop_back();
    OnSetClip(GetClip());
}

std::optional<Rect> Painter::GetClip() const
{
    if (m_clips.empty())
        return std::nullopt;
    return m_clips.back();
}

void Painter::PushAlpha(float alpha, bool bReplace)
{
    m_alphas.push_back(bReplace ? alpha : GetAlpha() * alpha);
}

void Painter::PopAlpha()
{
    if (!m_alphas.empty())
        m_alphas.pop_back();
}

bool Painter::IsClippedAway() const
{
    return !m_clips.empty() && m_clips.back().IsEmpty();
}

}
