#pragma once

#include "platform/render/Framebuffer.h"
#include "platform/render/Parallelogram.h"
#include "platform/render/TextRunCache.h"
#include "platform/ui/Painter.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace platform::render {

// The interface painted by an SDL renderer on the graphics card: every frame is drawn whole as
// textured triangles, so a large window costs the card, not the processor. Bitmaps and text runs
// become textures of premultiplied texels, kept while they are drawn; colours, the blend and the
// bilinear filter are those of the software renderer, so both paint the same picture up to
// rounding (and the filter's half texel at the edge of a part of a picture).
class AcceleratedPainter : public ui::Painter
{
public:
    // True when renderer runs on a graphics device and blends premultiplied colour.
    static bool Supports(SDL_Renderer* renderer);

    AcceleratedPainter(SDL_Renderer* renderer, TextRunCache& text);
    ~AcceleratedPainter() override;
    AcceleratedPainter(const AcceleratedPainter&) = delete;
    AcceleratedPainter& operator=(const AcceleratedPainter&) = delete;

    // Clears the renderer's target; the clip stack must be empty.
    void BeginFrame(int width, int height, ui::Color clear = ui::Color::Black());
    // Drops the textures the frame did not draw.
    void EndFrame();
    // The textures are gone with the device: all are made again when next drawn.
    void ForgetTextures();
    // The renderer's target read back, width x height pixels (the size BeginFrame was given).
    bool ReadPixels(Framebuffer& target) const;

    size_t GetTextureCount() const { return m_Bitmaps.size() + m_Runs.size(); }

protected:
    void OnFillQuad(const ui::Quad& quad, ui::Color color) override;
    void OnDrawImage(const ui::Bitmap& bitmap, const ui::Rect& source, const ui::Quad& quad, ui::Color tint) override;
    void OnDrawText(const ui::TextLayout& layout, const scene::Affine& layoutToTarget, ui::Color tint) override;
    void OnSetClip(const std::optional<ui::Rect>& clip) override;

private:
    struct Texture
    {
        SDL_Texture* texture { nullptr };
        uint64_t revision { 0 };
        int width { 0 };
        int height { 0 };
        bool bUsed { false };
    };
    SDL_Texture* TextureOf(const ui::Bitmap& bitmap);
    SDL_Texture* TextureOf(const TextRun& run);
    SDL_Texture* MakeTexture(const Framebuffer& pixels);
    // Draws texels [u0, u1) x [v0, v1) (0..1 of the texture) over shape, times colour; without a
    // texture, colour alone.
    void Draw(SDL_Texture* texture, const Parallelogram& shape, float u0, float v0, float u1, float v1,
              uint32_t colour);

    SDL_Renderer* m_Renderer { nullptr };
    TextRunCache* m_Text { nullptr };
    SDL_BlendMode m_Blend { SDL_BLENDMODE_BLEND };
    int m_Width { 0 };
    int m_Height { 0 };
    bool m_bClippedAway { false };
    std::unordered_map<const ui::Bitmap*, Texture> m_Bitmaps;
    std::unordered_map<uint64_t, Texture> m_Runs;
};

}
