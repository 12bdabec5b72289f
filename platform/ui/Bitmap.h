#pragma once

#include "platform/scene/SceneChanges.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <vector>

namespace platform::ui {

// An RGBA picture in memory, 8 bits a channel, rows from the top, straight alpha: what a loaded
// picture becomes and what run-time drawing writes into. Every change takes a new revision, unique
// in the process, so a renderer that caches it as a texture knows when to upload it again, even
// when a new bitmap takes the memory of one it drew before.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());
    // Takes width * height * 4 bytes; a buffer of the wrong size leaves the bitmap empty.
    Bitmap(int width, int height, std::vector<uint8_t> rgba);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool IsEmpty() const { return m_Width <= 0 || m_Height <= 0; }
    const std::vector<uint8_t>& Pixels() const { return m_Rgba; }
    uint64_t GetRevision() const { return m_Revision; }

    // Out-of-range reads give a clear colour and writes are dropped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    void FillRect(int x, int y, int width, int height, Color color);

private:
    int m_Width { 0 };
    int m_Height { 0 };
    std::vector<uint8_t> m_Rgba;
    uint64_t m_Revision { scene::SceneChanges::Stamp() };
};

}
