#include "platform/assets/PictureDecoder.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <climits>
#include <cstring>

namespace platform::assets {

namespace {

constexpr std::size_t k_bytesPerPixel = 4;

}

std::shared_ptr<const ui::Bitmap> PictureDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view name)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::Warning("The picture {} is too large", name);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        log::Warning("Cannot read the picture {}: {}", name, IMG_GetError());
        return nullptr;
    }
    // RGBA32 is R, G, B, A in memory order whatever the byte order of the machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Warning("Cannot convert the picture {}: {}", name, SDL_GetError());
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * k_bytesPerPixel;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    auto bitmap = std::make_shared<const ui::Bitmap>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return bitmap;
}

}
