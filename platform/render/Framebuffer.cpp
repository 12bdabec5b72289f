#include "platform/render/Framebuffer.h"

#include <algorithm>

namespace platform::render {

Framebuffer::Framebuffer(int width, int height, uint32_t fill)
{
    Resize(width, height, fill);
}

void Framebuffer::Resize(int width, int height, uint32_t fill)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, fill);
}

void Framebuffer::Clear(uint32_t pixel)
{
    std::fill(m_pixels.begin(), m_pixels.end(), pixel);
}

}
