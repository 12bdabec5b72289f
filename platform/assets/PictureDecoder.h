#pragma once

#include "platform/ui/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform::assets {

// Turns the bytes of a picture file (PNG, JPEG, BMP, through SDL_image) into the interface's
// bitmap, so a loaded picture is shared as is by every sprite that shows it.
class PictureDecoder
{
public:
    // Null (and a warning naming the picture) when the bytes are no picture.
    static std::shared_ptr<const ui::Bitmap> Decode(std::span<const std::uint8_t> bytes, std::string_view name);
};

}
