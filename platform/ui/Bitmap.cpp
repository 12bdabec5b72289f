/*
 * Stores pixels as rows of four bytes and converts colours between floats and bytes on the way in
 * and out. SetPixel, Fill and the filling constructor all end in FillRect, so clipping and the new
 * revision are handled in one place.
 */
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Clamping comes first because a result above 255 would not fit the byte; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float component)
{
    return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}

// The buffer size is read from m_Width and m_Height, so they must stay declared before m_Rgba.
Bitmap::Bitmap(int width, int height, Color fill)
    : m_Width(std::max(0, width))
    , m_Height(std::max(0, height))
    , m_Rgba(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4)
{
    Fill(fill);
}

Bitmap::Bitmap(int width, int height, std::vector<uint8_t> rgba)
{
    if (width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        m_Width = width;
        m_Height = height;
        m_Rgba = std::move(rgba);
    }
}

Color Bitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return Color::Clear();
    const uint8_t* p = &m_Rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4];
    return { p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f };
}

void Bitmap::SetPixel(int x, int y, Color color)
{
    FillRect(x, y, 1, 1, color);
}

void Bitmap::Fill(Color color)
{
    FillRect(0, 0, m_Width, m_Height, color);
}

void Bitmap::FillRect(int x, int y, int width, int height, Color color)
{
    // Clips to the bitmap: x -2 with width 5 leaves columns 0 to 2, as the end is exclusive. If
    // nothing is left, the revision stays as it was.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_Width, x + width);
    const int y1 = std::min(m_Height, y + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const uint8_t bytes[4] { ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a) };
    for (int row = y0; row < y1; ++row) {
        uint8_t* p = &m_Rgba[(static_cast<size_t>(row) * static_cast<size_t>(m_Width) + static_cast<size_t>(x0)) * 4];
        for (int column = x0; column < x1; ++column, p += 4)
            std::copy(bytes, bytes + 4, p);
    }
    m_Revision = scene::SceneChanges::Stamp();
}

}
