#pragma once

#include "platform/render/Framebuffer.h"

#include <filesystem>
#include <optional>

namespace platform::render {

// Framebuffers to and from picture files through SDL_image. A PNG is encoded in memory and
// written atomically, so a crash never leaves half a picture under the final name.
class PngFile
{
public:
    static bool Save(const Framebuffer& picture, const std::filesystem::path& path);
    // Any format SDL_image reads; nullopt when the file is missing or not a picture.
    static std::optional<Framebuffer> Load(const std::filesystem::path& path);
};

}
