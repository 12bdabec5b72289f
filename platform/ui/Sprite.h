#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <string>

namespace platform::ui {

// Borders of a nine-slice sprite in source pixels: the corners keep their size, the edges and the
// middle stretch.
struct SpriteBorder
{
    float left { 0 };
    float bottom { 0 };
    float right { 0 };
    float top { 0 };

    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A region of a shared bitmap, as an Image shows it. The region is in bitmap pixels with y from
// the top row; an empty region means the whole bitmap.
struct Sprite
{
    std::shared_ptr<const Bitmap> bitmap;
    Rect region {};
    SpriteBorder border {};
    std::string name;

    static Sprite Whole(std::shared_ptr<const Bitmap> bitmap, std::string name = {});
    bool IsEmpty() const { return !bitmap || bitmap->IsEmpty(); }
    // The region actually shown (the whole bitmap when none was set).
    Rect SourceRect() const;
    Vector2 Size() const { return SourceRect().Size(); }
    friend bool operator==(const Sprite& a, const Sprite& b)
    {
        return a.bitmap == b.bitmap && a.region == b.region && a.border == b.border;
    }
};

}
