/*
 * Gives asset tests a folder of files they can predict, written on demand below one temporary
 * root. The writers take paths relative to Root(), which is the path a test hands to the code that
 * loads them.
 */
#pragma once

#include "tests/platform/audio/WavFile.h"
#include "tests/platform/store/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace platform::test {

// An assets root made for one test: pictures written with SDL_image, sounds as hand-made WAVs
// and a font copied from the system's fonts.
class TestAssets
{
public:
    static constexpr const char* k_systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    const std::filesystem::path& Root() const { return m_Folder.Path(); }

    // A width x 1 picture whose pixel x is (x, 10, 20, 255 - x).
    void WritePng(const std::filesystem::path& relative, int width) const
    {
        // RGBA32 means the bytes lie in R, G, B, A order on either endianness, which the byte
        // writes below rely on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA32);
        // On failure this leaves only WritePng; the calling test runs on.
        ASSERT_NE(surface, nullptr);
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        for (int x = 0; x < width; ++x) {
            pixels[x * 4 + 0] = static_cast<std::uint8_t>(x);
            pixels[x * 4 + 1] = 10;
            pixels[x * 4 + 2] = 20;
            // The casts keep the low eight bits, so the pattern repeats after 256 pixels.
            pixels[x * 4 + 3] = static_cast<std::uint8_t>(255 - x);
        }
        // IMG_SavePNG does not create missing folders.
        std::filesystem::create_directories((Root() / relative).parent_path());
        EXPECT_EQ(IMG_SavePNG(surface, (Root() / relative).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    void WriteWav(const std::filesystem::path& relative, int frames) const
    {
        m_Folder.WriteFile(relative, MakeWav(frames, 2, 44100));
    }
    void WriteFile(const std::filesystem::path& relative, std::string_view content) const
    {
        m_Folder.WriteFile(relative, content);
    }
    void CopyFont(const std::filesystem::path& relative) const
    {
        std::filesystem::create_directories((Root() / relative).parent_path());
        // Throws if the system font is missing or the target already exists.
        std::filesystem::copy_file(k_systemFont, Root() / relative);
    }

private:
    TempFolder m_Folder;
};

}
