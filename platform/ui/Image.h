#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

// A sprite (or, without one, a plain rectangle of its colour) drawn over its rect and tinted by
// its colour. Sliced keeps a nine-slice sprite's borders at their size; Filled shows only a
// fraction of the picture, cut horizontally or vertically from the fill origin (progress bars).
class Image : public Graphic
{
public:
    enum class EType
    {
        Simple,
        Sliced,
        Filled
    };
    enum class EFillMethod
    {
        Horizontal,
        Vertical
    };
    // Horizontal: from the left or right edge; vertical: from the bottom or top edge.
    enum class EFillOrigin
    {
        Start,
        End
    };

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(Sprite sprite) { scene::SceneChanges::Assign(m_Sprite, std::move(sprite)); }
    bool HasSprite() const { return !m_Sprite.IsEmpty(); }
    EType GetType() const { return m_Type; }
    void SetType(EType type) { scene::SceneChanges::Assign(m_Type, type); }
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    EFillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(EFillMethod method, EFillOrigin origin = EFillOrigin::Start)
    {
        scene::SceneChanges::Assign(m_FillMethod, method);
        scene::SceneChanges::Assign(m_FillOrigin, origin);
    }
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    Vector2 GetPreferredSize() const override { return m_Sprite.Size(); }
    void Paint(Painter& painter, const scene::Affine& localToTarget) override;

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    void PaintSliced(Painter& painter, const scene::Affine& localToTarget, const Rect& rect, Color color) const;

    Sprite m_Sprite;
    EType m_Type { EType::Simple };
    float m_FillAmount { 1 };
    EFillMethod m_FillMethod { EFillMethod::Horizontal };
    EFillOrigin m_FillOrigin { EFillOrigin::Start };
};

}
