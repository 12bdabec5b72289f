#pragma once

#include "platform/render/AlphaMask.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/PixelRect.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::render {

// One frame of drawing, recorded in paint order and replayed later area by area: every area (a
// band of rows, a dirty rect) replays the list cut to it, so areas can be rasterised on several
// threads and still give exactly the pixels of one pass in order. What a command points at (cached
// pictures, text runs) must live until the list is replayed; pictures made for this frame alone
// are kept by the list. Two lists recorded over the same clear can be compared: the pixels outside
// the bounds of the commands in which they differ are the same in both pictures.
class DrawList
{
public:
    void Clear();
    bool IsEmpty() const { return m_Commands.empty() && !m_ClearPixel; }
    size_t GetCount() const { return m_Commands.size(); }

    // Every pixel is set to pixel before the commands run.
    void SetClearPixel(uint32_t pixel) { m_ClearPixel = pixel; }
    std::optional<uint32_t> GetClearPixel() const { return m_ClearPixel; }
    void AddFill(const PixelRect& clip, const Parallelogram& shape, uint32_t colour);
    // identity names what image shows: two blits of the same identity draw the same texels. With
    // bOpaque every texel of the image has full alpha.
    void AddBlit(const PixelRect& clip, const Framebuffer& image, uint64_t identity, bool bOpaque,
                 const ui::Rect& source, const Parallelogram& shape, uint32_t tint);
    // identity names the coverage of mask, as for AddBlit.
    void AddMask(const PixelRect& clip, const AlphaMask& mask, uint64_t identity, int x, int y, uint32_t colour);
    // Keeps a picture made for this frame (a rotated text run) until the list is cleared.
    const Framebuffer& Keep(Framebuffer picture);
    // Moves the commands of later (drawn after these) to the end of this list.
    void Append(DrawList&& later);

    // Replays everything onto the pixels of area: the clear, then each command cut to area,
    // starting at the last command that hides all of area.
    void Replay(Framebuffer& target, const PixelRect& area) const;
    // The bounds of what before and after draw differently, and of what changed its place in the
    // paint order among the rest, added to region.
    static void AddDifference(const DrawList& before, const DrawList& after, DirtyRegion& region);
    // The bounds of every command, added to region.
    void AddBounds(DirtyRegion& region) const;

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
        uint64_t identity { 0 };
        ui::Rect source;
        int x { 0 };
        int y { 0 };
        // Not compared: they follow from what is.
        const Framebuffer* image { nullptr };
        const AlphaMask* mask { nullptr };
        // The pixels the command may touch, inside its clip.
        PixelRect bounds;
        // The pixels it covers with full opacity, hiding whatever lies below.
        PixelRect cover;
        // A fill's pixels, whatever its opacity.
        PixelRect inside;

        bool SameDrawing(const Command& other) const;
        uint64_t Hash() const;
    };
    Command& Add(EKind kind, const PixelRect& clip, uint32_t colour);

    std::optional<uint32_t> m_ClearPixel;
    std::vector<Command> m_Commands;
    std::vector<std::unique_ptr<Framebuffer>> m_Kept;
};

}
