#include "platform/assets/PictureDecoder.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform::assets {

namespace {

constexpr std::size_t k_bytesPerPixel = 4;
// Far above any picture the app ships; a file that declares more would have the decoder ask for
// gigabytes before it finds the data missing.
constexpr std::uint32_t k_maxSide = 8192;
// No file of these formats packs more pixels into a byte than a PNG can: deflate turns a byte into
// at most 1032 bytes of rows, and a row byte holds at most 8 pixels. A header that declares more
// pixels than its file could hold is damaged, and decoding it would fill a huge picture in vain.
constexpr std::uint64_t k_maxPixelsPerByte = 1032 * 8;

struct Declared
{
    const char* type { nullptr };
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

std::int32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | bytes[at + i];
    return static_cast<std::int32_t>(value);
}

// The format and the size a PNG, BMP or JPEG file declares, read from its header before decoding;
// no type for anything else.
Declared ReadDeclared(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t k_png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), k_png, sizeof k_png) == 0)
        return { "PNG", BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4) };
    if (bytes.size() >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        if (LittleEndian32(bytes, 14) == 12)
            return { "BMP", static_cast<std::uint32_t>(bytes[18] | (bytes[19] << 8)),
                     static_cast<std::uint32_t>(bytes[20] | (bytes[21] << 8)) };
        const std::int64_t width = LittleEndian32(bytes, 18);
        const std::int64_t height = LittleEndian32(bytes, 22);
        return { "BMP", static_cast<std::uint32_t>(std::min<std::int64_t>(std::abs(width), UINT32_MAX)),
                 static_cast<std::uint32_t>(std::min<std::int64_t>(std::abs(height), UINT32_MAX)) };
    }
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        // The frame header (any SOF marker but the DHT, JPG and DAC ones) holds the size.
        for (std::size_t at = 2; at + 9 <= bytes.size();) {
            if (bytes[at] != 0xFF)
                return {};
            const std::uint8_t marker = bytes[at + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return { "JPG", BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2) };
            at += 2 + BigEndian(bytes, at + 2, 2);
        }
    }
    return {};
}

}

std::shared_ptr<const ui::Bitmap> PictureDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view name)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::Warning("The picture {} is too large", name);
        return nullptr;
    }
    const Declared declared = ReadDeclared(bytes);
    if (!declared.type) {
        log::Warning("Cannot read the picture {}: not a PNG, JPEG or BMP file", name);
        return nullptr;
    }
    if (declared.width > k_maxSide || declared.height > k_maxSide) {
        log::Warning("The picture {} declares {} x {} pixels, more than it may", name, declared.width, declared.height);
        return nullptr;
    }
    if (std::uint64_t { declared.width } * declared.height > k_maxPixelsPerByte * bytes.size()) {
        log::Warning("The picture {} declares {} x {} pixels, more than its {} bytes can hold", name, declared.width,
                     declared.height, bytes.size());
        return nullptr;
    }
    SDL_Surface* loaded
        = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, declared.type);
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
