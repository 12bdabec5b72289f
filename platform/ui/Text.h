#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace platform::ui {

// A label: text with inline markup (see Markup) laid out in its rect with the font measured by
// FontMetrics. Text from outside (a player name, a chat line) goes through EscapeMarkup before it
// is put into a marked-up label, or into a label with rich text off. The layout is cached until
// the text, the style or the rect's size changes.
class Text : public Graphic
{
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    // What a player reads: the text with its markup applied and removed.
    std::string GetDisplayedText() const;

    const std::string& GetFont() const { return m_Font; }
    // A font file path; empty uses FontMetrics::k_defaultFace.
    void SetFont(std::string fontPath);
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    bool IsBold() const { return m_bBold; }
    void SetBold(bool bBold);
    bool IsItalic() const { return m_bItalic; }
    void SetItalic(bool bItalic);
    EAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(EAlignment alignment);
    bool IsWrapping() const { return m_bWrap; }
    void SetWrapping(bool bWrap);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool IsRichText() const { return m_bRichText; }
    void SetRichText(bool bRich);

    // The style markup starts from.
    TextStyle GetBaseStyle() const;
    // The lines as they are painted in the current rect, each run in the colour it shows in
    // (before canvas groups fade it): the label's colour, or its colour tag's.
    const TextLayout& GetLayout() const;
    // Width of the widest line unwrapped; height of the lines wrapped at the current width.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    Vector2 GetPreferredSize() const override { return { GetPreferredWidth(), GetPreferredHeight() }; }

    void Paint(Painter& painter, const scene::Affine& localToTarget) override;

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    TextLayout BuildLayout(float wrapWidth, Vector2 area) const;
    void Invalidate();
    void ApplyColor() const;

    std::string m_Text;
    std::string m_Font;
    float m_FontSize { 14 };
    bool m_bBold { false };
    bool m_bItalic { false };
    EAlignment m_Alignment { EAlignment::UpperLeft };
    bool m_bWrap { true };
    float m_LineSpacing { 1 };
    bool m_bRichText { true };

    mutable TextLayout m_Layout;
    mutable Vector2 m_LayoutArea { -1, -1 };
    mutable Color m_LayoutColor { -1, -1, -1, -1 };
    mutable float m_PreferredWidth { -1 };
    mutable float m_PreferredHeight { -1 };
    mutable float m_PreferredHeightWidth { -1 };
};

}
