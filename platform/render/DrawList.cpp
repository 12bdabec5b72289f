#include "platform/render/DrawList.h"

#include "platform/render/Rasterizer.h"

#include <algorithm>

namespace platform::render {

void DrawList::Clear()
{
    m_ClearPixel.reset();
    m_Commands.clear();
    m_Kept.clear();
}

void DrawList::AddFill(const PixelRect& clip, const Parallelogram& shape, uint32_t colour)
{
    Command& command = m_Commands.emplace_back();
    command.kind = EKind::Fill;
    command.clip = clip;
    command.colour = colour;
    command.shape = shape;
}

void DrawList::AddBlit(const PixelRect& clip, const Framebuffer& image, const ui::Rect& source,
                       const Parallelogram& shape, uint32_t tint)
{
    Command& command = m_Commands.emplace_back();
    command.kind = EKind::Blit;
    command.clip = clip;
    command.colour = tint;
    command.shape = shape;
    command.image = &image;
    command.source = source;
}

void DrawList::AddMask(const PixelRect& clip, const AlphaMask& mask, int x, int y, uint32_t colour)
{
    Command& command = m_Commands.emplace_back();
    command.kind = EKind::Mask;
    command.clip = clip;
    command.colour = colour;
    command.mask = &mask;
    command.x = x;
    command.y = y;
}

const Framebuffer& DrawList::Keep(Framebuffer picture)
{
    m_Kept.push_back(std::move(picture));
    return m_Kept.back();
}

void DrawList::Replay(Framebuffer& target, const PixelRect& band) const
{
    const PixelRect rows = band.Intersect(target.Bounds());
    if (rows.IsEmpty())
        return;
    if (m_ClearPixel)
        for (int y = rows.y; y < rows.Bottom(); ++y)
            std::fill(target.Row(y) + rows.x, target.Row(y) + rows.Right(), *m_ClearPixel);
    Rasterizer rasterizer(target);
    for (const Command& command : m_Commands) {
        const PixelRect clip = command.clip.Intersect(rows);
        if (clip.IsEmpty())
            continue;
        rasterizer.SetClip(clip);
        switch (command.kind) {
        case EKind::Fill:
            rasterizer.FillParallelogram(command.shape, command.colour);
            break;
        case EKind::Blit:
            rasterizer.Blit(*command.image, command.source, command.shape, command.colour);
            break;
        case EKind::Mask:
            rasterizer.BlitMask(*command.mask, command.x, command.y, command.colour);
            break;
        }
    }
}

}
