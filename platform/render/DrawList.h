#pragma once

#include "platform/render/AlphaMask.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/PixelRect.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform::render {

// One frame of drawing, recorded in paint order and replayed later band by band: every band of
// rows replays the whole list cut to its rows, so bands can be rasterised on several threads and
// still give exactly the pixels of one pass in order. What a command points at (cached pictures,
// text runs) must live until the list is replayed; pictures made for this frame alone are kept
// by the list.
class DrawList
{
public:
    void Clear();
    bool IsEmpty() const { return m_Commands.empty() && !m_ClearPixel; }

    // Every pixel is set to pixel before the commands run.
    void SetClearPixel(uint32_t pixel) { m_ClearPixel = pixel; }
    void AddFill(const PixelRect& clip, const Parallelogram& shape, uint32_t colour);
    void AddBlit(const PixelRect& clip, const Framebuffer& image, const ui::Rect& source, const Parallelogram& shape,
                 uint32_t tint);
    void AddMask(const PixelRect& clip, const AlphaMask& mask, int x, int y, uint32_t colour);
    // Keeps a picture made for this frame (a rotated text run) until the list is cleared.
    const Framebuffer& Keep(Framebuffer picture);

    // Replays everything onto the rows of band.
    void Replay(Framebuffer& target, const PixelRect& band) const;

private:
    enum class EKind : uint8_t
    {
        Fill,
        Blit,
        Mask
    };
    struct Command
    {
        EKind kind { EKind::Fill };
        PixelRect clip;
        uint32_t colour { 0 };
        Parallelogram shape;
        const Framebuffer* image { nullptr };
        ui::Rect source;
        const AlphaMask* mask { nullptr };
        int x { 0 };
        int y { 0 };
    };

    std::optional<uint32_t> m_ClearPixel;
    std::vector<Command> m_Commands;
    std::deque<Framebuffer> m_Kept;
};

}
