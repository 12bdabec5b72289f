#pragma once

#include "platform/render/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::render {

// An RGBA picture in memory, premultiplied pixels (see PixelMath.h), rows packed without padding.
// The software renderer draws into one; sprites made at run time and pictures read from files are
// kept in the same form so blits need no conversion.
class Framebuffer
{
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, uint32_t fill = 0);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool IsEmpty() const { return m_Width <= 0 || m_Height <= 0; }
    PixelRect Bounds() const { return { 0, 0, m_Width, m_Height }; }

    // True when whoever filled it found every pixel fully opaque (a converted picture); drawing it
    // with a full-alpha tint then hides what lies below.
    bool IsOpaque() const { return m_bOpaque; }
    void SetOpaque(bool bOpaque) { m_bOpaque = bOpaque; }

    // Resizes and clears; the old content is dropped.
    void Resize(int width, int height, uint32_t fill = 0);
    void Clear(uint32_t pixel);

    uint32_t* Row(int y) { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }
    const uint32_t* Row(int y) const { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }
    uint32_t GetPixel(int x, int y) const { return Bounds().Contains(x, y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, uint32_t pixel)
    {
        if (Bounds().Contains(x, y))
            Row(y)[x] = pixel;
    }
    const std::vector<uint32_t>& Pixels() const { return m_Pixels; }
    uint32_t* Data() { return m_Pixels.data(); }
    const uint32_t* Data() const { return m_Pixels.data(); }

private:
    int m_Width { 0 };
    int m_Height { 0 };
    bool m_bOpaque { false };
    std::vector<uint32_t> m_Pixels;
};

}
