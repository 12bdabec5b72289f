/*
 * Sizes and fills the pixel storage; Resize and Clear both drop the opaque mark, so SetOpaque has
 * to be called after them, once the pixels are written.
 */
#include "platform/render/Framebuffer.h"

#include <algorithm>

namespace platform::render {

Framebuffer::Framebuffer(int width, int height, uint32_t fill)
{
    Resize(width, height, fill);
}

void Framebuffer::Resize(int width, int height, uint32_t fill)
{
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    m_bOpaque = false;
    m_Pixels.assign(static_cast<size_t>(m_Width) * m_Height, fill);
}

void Framebuffer::Clear(uint32_t pixel)
{
    m_bOpaque = false;
    std::fill(m_Pixels.begin(), m_Pixels.end(), pixel);
}

}
