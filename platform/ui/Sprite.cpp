/*
 * Makes sprites that cover a whole bitmap and works out which bitmap rectangle a sprite shows.
 */
#include "platform/ui/Sprite.h"

namespace platform::ui {

Sprite Sprite::Whole(std::shared_ptr<const Bitmap> bitmap, std::string name)
{
    Sprite sprite;
    sprite.bitmap = std::move(bitmap);
    sprite.name = std::move(name);
    return sprite;
}

Rect Sprite::SourceRect() const
{
    if (!bitmap)
        return {};
    // Whole leaves the region empty, so the size is read from the bitmap at each call.
    if (region.IsEmpty())
        return { 0, 0, static_cast<float>(bitmap->GetWidth()), static_cast<float>(bitmap->GetHeight()) };
    return region;
}

}
