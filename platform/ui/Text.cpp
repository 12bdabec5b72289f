/*
 * Turns a label's text and style into positioned runs and paints them, doing the costly work only
 * when something it depends on has changed. Setters store a value and call Invalidate when Assign
 * reports a change; nothing is laid out until a getter or Paint asks. GetLayout then rebuilds if
 * the rect's size differs from the cached one, and applies the colour as a separate, cheaper step.
 * The preferred sizes have their own caches and build temporary layouts, so asking for them leaves
 * the painted layout alone.
 */
#include "platform/ui/Text.h"

#include "platform/scene/SceneChanges.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayouter.h"

#include <algorithm>

namespace platform::ui {

void Text::SetText(std::string text)
{
    if (scene::SceneChanges::Assign(m_Text, std::move(text)))
        Invalidate();
}

std::string Text::GetDisplayedText() const
{
    return m_bRichText ? Markup::StripTags(m_Text) : m_Text;
}

void Text::SetFont(std::string fontPath)
{
    if (scene::SceneChanges::Assign(m_Font, std::move(fontPath)))
        Invalidate();
}

void Text::SetFontSize(float size)
{
    if (scene::SceneChanges::Assign(m_FontSize, std::clamp(size, Markup::k_minSize, Markup::k_maxSize)))
        Invalidate();
}

void Text::SetBold(bool bBold)
{
    if (scene::SceneChanges::Assign(m_bBold, bBold))
        Invalidate();
}

void Text::SetItalic(bool bItalic)
{
    if (scene::SceneChanges::Assign(m_bItalic, bItalic))
        Invalidate();
}

void Text::SetAlignment(EAlignment alignment)
{
    if (scene::SceneChanges::Assign(m_Alignment, alignment))
        Invalidate();
}

void Text::SetWrapping(bool bWrap)
{
    if (scene::SceneChanges::Assign(m_bWrap, bWrap))
        Invalidate();
}

void Text::SetLineSpacing(float spacing)
{
    if (scene::SceneChanges::Assign(m_LineSpacing, std::max(0.0f, spacing)))
        Invalidate();
}

void Text::SetRichText(bool bRich)
{
    if (scene::SceneChanges::Assign(m_bRichText, bRich))
        Invalidate();
}

// Negative values mark the caches as stale. m_PreferredHeight needs no reset because it is read
// only after its width key has matched.
void Text::Invalidate()
{
    m_LayoutArea = { -1, -1 };
    m_PreferredWidth = -1;
    m_PreferredHeightWidth = -1;
}

TextStyle Text::GetBaseStyle() const
{
    // Runs take the label's colour after layout, so a colour change needs no new line breaking.
    return { m_Font.empty() ? std::string(FontMetrics::k_defaultFace) : m_Font, m_FontSize, m_bBold, m_bItalic,
             Color::White() };
}

TextLayout Text::BuildLayout(float wrapWidth, Vector2 area) const
{
    const TextStyle base = GetBaseStyle();
    const auto spans = m_bRichText ? Markup::Parse(m_Text, base) : Markup::Plain(m_Text, base);
    return TextLayouter::Build(spans, base, { wrapWidth, area, m_Alignment, m_LineSpacing }, FontMetrics::Current());
}

const TextLayout& Text::GetLayout() const
{
    const RectTransform* rect = GetRectTransform();
    const Vector2 area = rect ? rect->GetSize() : Vector2 {};
    if (area != m_LayoutArea) {
        // A wrap width of 0 means no wrapping to the layouter, so a wrapping label in a rect of
        // zero width asks for 1 instead.
        m_Layout = BuildLayout(m_bWrap ? std::max(area.x, 1.0f) : 0.0f, area);
        m_LayoutArea = area;
        // New runs start out white. Without this reset an unchanged label colour would match the
        // old key, and ApplyColor would return before tinting them.
        m_LayoutColor = { -1, -1, -1, -1 };
    }
    ApplyColor();
    return m_Layout;
}

void Text::ApplyColor() const
{
    // Alpha is left out because Paint applies it to the whole text; a fade therefore touches no
    // runs, and transparency is not applied twice.
    const Color color = GetDrawColor().WithAlpha(1);
    if (color == m_LayoutColor)
        return;
    m_LayoutColor = color;
    for (TextLine& line : m_Layout.lines)
        for (TextRun& run : line.runs)
            if (!run.style.bColorTagged)
                run.style.color = color;
}

float Text::GetPreferredWidth() const
{
    // The unwrapped width does not depend on the rect, so a single stale mark is enough here.
    if (m_PreferredWidth < 0)
        m_PreferredWidth = BuildLayout(0, {}).size.x;
    return m_PreferredWidth;
}

float Text::GetPreferredHeight() const
{
    const RectTransform* rect = GetRectTransform();
    const float width = rect ? rect->GetSize().x : 0;
    // Only the width is compared: the rect's height and the alignment move lines but do not change
    // their total height.
    if (width != m_PreferredHeightWidth) {
        m_PreferredHeight = BuildLayout(m_bWrap ? std::max(width, 1.0f) : 0.0f, {}).size.y;
        m_PreferredHeightWidth = width;
    }
    return m_PreferredHeight;
}

void Text::Paint(Painter& painter, const scene::Affine& localToTarget)
{
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const TextLayout& layout = GetLayout();
    // Layout space has its origin at the rect's top-left with y down; the object's space is y up.
    const Rect local = rect->GetRect();
    // Flips y and moves the origin to the rect's top-left. With local.x = -50, local.y = -20 and
    // height 40, layout point (10, 5) lands at (-40, 15).
    const scene::Affine layoutToLocal { 1, 0, 0, -1, local.x, local.y + local.height, 0 };
    // Runs carry their colours; what is left to apply is the label's transparency.
    painter.DrawText(layout, localToTarget.Then(layoutToLocal), Color::White().WithAlpha(GetDrawColor().a));
}

}
