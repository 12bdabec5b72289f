#include "platform/render/AcceleratedPainter.h"

#include "platform/log/Log.h"
#include "platform/render/BitmapCache.h"
#include "platform/render/PixelMath.h"
#include "platform/render/RasterisedRuns.h"
#include "platform/render/SoftwarePainter.h"

#include <cmath>
#include <cstring>

namespace platform::render {

namespace {

// Source and destination are premultiplied: source + destination * (1 - source alpha).
SDL_BlendMode PremultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Color ToSdlColor(uint32_t pixel)
{
    return { static_cast<Uint8>(pixel::Channel(pixel, 0)), static_cast<Uint8>(pixel::Channel(pixel, 1)),
             static_cast<Uint8>(pixel::Channel(pixel, 2)), static_cast<Uint8>(pixel::Alpha(pixel)) };
}

}

bool AcceleratedPainter::Supports(SDL_Renderer* renderer)
{
    SDL_RendererInfo info {};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || std::strcmp(info.name, "software") == 0)
        return false;
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    const bool bBlends = SDL_SetRenderDrawBlendMode(renderer, PremultipliedBlend()) == 0;
    SDL_SetRenderDrawBlendMode(renderer, previous);
    return bBlends;
}

AcceleratedPainter::AcceleratedPainter(SDL_Renderer* renderer, TextRunCache& text)
    : m_Renderer(renderer), m_Text(&text), m_Blend(PremultipliedBlend())
{ }

AcceleratedPainter::~AcceleratedPainter()
{
    for (auto& [bitmap, entry] : m_Bitmaps)
        SDL_DestroyTexture(entry.texture);
    for (auto& [stamp, entry] : m_Runs)
        SDL_DestroyTexture(entry.texture);
}

void AcceleratedPainter::BeginFrame(int width, int height, ui::Color clear)
{
    m_Width = width;
    m_Height = height;
    m_bClippedAway = false;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    const SDL_Color colour = ToSdlColor(SoftwarePainter::ToPixel(clear));
    SDL_SetRenderDrawColor(m_Renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(m_Renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, m_Blend);
}

void AcceleratedPainter::EndFrame()
{
    auto dropUnused = [](auto& textures) {
        std::erase_if(textures, [](auto& item) {
            if (item.second.bUsed)
                return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
        for (auto& [key, entry] : textures)
            entry.bUsed = false;
    };
    dropUnused(m_Bitmaps);
    dropUnused(m_Runs);
    m_Text->Trim();
}

void AcceleratedPainter::ForgetTextures()
{
    for (auto& [bitmap, entry] : m_Bitmaps)
        SDL_DestroyTexture(entry.texture);
    for (auto& [stamp, entry] : m_Runs)
        SDL_DestroyTexture(entry.texture);
    m_Bitmaps.clear();
    m_Runs.clear();
}

bool AcceleratedPainter::ReadPixels(Framebuffer& target) const
{
    target.Resize(m_Width, m_Height);
    const SDL_Rect whole { 0, 0, m_Width, m_Height };
    if (SDL_RenderReadPixels(m_Renderer, &whole, SDL_PIXELFORMAT_RGBA32, target.Data(), m_Width * 4) != 0) {
        log::Warning("AcceleratedPainter: cannot read the picture back: {}", SDL_GetError());
        return false;
    }
    return true;
}

SDL_Texture* AcceleratedPainter::MakeTexture(const Framebuffer& pixels)
{
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             pixels.GetWidth(), pixels.GetHeight());
    if (!texture) {
        log::Warning("AcceleratedPainter: no texture of {}x{}: {}", pixels.GetWidth(), pixels.GetHeight(),
                     SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.Data(), pixels.GetWidth() * 4);
    SDL_SetTextureBlendMode(texture, m_Blend);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* AcceleratedPainter::TextureOf(const ui::Bitmap& bitmap)
{
    Texture& entry = m_Bitmaps[&bitmap];
    if (!entry.texture || entry.revision != bitmap.GetRevision() || entry.width != bitmap.GetWidth()
        || entry.height != bitmap.GetHeight()) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
        Framebuffer pixels;
        BitmapCache::Convert(bitmap, pixels);
        entry.texture = MakeTexture(pixels);
        entry.revision = bitmap.GetRevision();
        entry.width = bitmap.GetWidth();
        entry.height = bitmap.GetHeight();
    }
    entry.bUsed = true;
    return entry.texture;
}

SDL_Texture* AcceleratedPainter::TextureOf(const TextRun& run)
{
    Texture& entry = m_Runs[run.stamp];
    if (!entry.texture) {
        // White scaled by coverage: tinted by the run's colour, it is the colour times coverage.
        Framebuffer white(run.mask.width, run.mask.height);
        for (size_t i = 0; i < run.mask.coverage.size(); ++i)
            white.Data()[i] = pixel::Scale(0xFFFFFFFFu, run.mask.coverage[i]);
        entry.texture = MakeTexture(white);
        entry.width = run.mask.width;
        entry.height = run.mask.height;
    }
    entry.bUsed = true;
    return entry.texture;
}

void AcceleratedPainter::Draw(SDL_Texture* texture, const Parallelogram& shape, float u0, float v0, float u1, float v1,
                              uint32_t colour)
{
    const SDL_Color sdlColour = ToSdlColor(colour);
    const float x = shape.originX;
    const float y = shape.originY;
    const SDL_Vertex vertices[4] = {
        { { x, y }, sdlColour, { u0, v0 } },
        { { x + shape.widthAxisX, y + shape.widthAxisY }, sdlColour, { u1, v0 } },
        { { x + shape.widthAxisX + shape.heightAxisX, y + shape.widthAxisY + shape.heightAxisY },
          sdlColour,
          { u1, v1 } },
        { { x + shape.heightAxisX, y + shape.heightAxisY }, sdlColour, { u0, v1 } },
    };
    static constexpr int k_indices[6] = { 0, 1, 2, 0, 2, 3 };
    SDL_RenderGeometry(m_Renderer, texture, vertices, 4, k_indices, 6);
}

void AcceleratedPainter::OnFillQuad(const ui::Quad& quad, ui::Color color)
{
    if (!m_bClippedAway)
        Draw(nullptr, SoftwarePainter::ToParallelogram(quad), 0, 0, 0, 0, SoftwarePainter::ToPixel(color));
}

void AcceleratedPainter::OnDrawImage(const ui::Bitmap& bitmap, const ui::Rect& source, const ui::Quad& quad,
                                     ui::Color tint)
{
    if (m_bClippedAway)
        return;
    SDL_Texture* texture = TextureOf(bitmap);
    if (!texture)
        return;
    const float width = static_cast<float>(bitmap.GetWidth());
    const float height = static_cast<float>(bitmap.GetHeight());
    // An upright picture drawn at another size lands on whole pixels, as the software renderer
    // places it (unless it is stretched past the screen).
    Parallelogram shape = SoftwarePainter::ToParallelogram(quad);
    const PixelRect area
        = SoftwarePainter::ToPixelRect({ shape.originX, shape.originY, shape.widthAxisX, shape.heightAxisY });
    const bool bUpright = shape.IsAxisAligned() && shape.widthAxisX > 0 && shape.heightAxisY > 0;
    const bool bScaled = area.width != static_cast<int>(source.width) || area.height != static_cast<int>(source.height);
    if (bUpright && bScaled && !area.IsEmpty()
        && static_cast<int64_t>(area.width) * area.height <= static_cast<int64_t>(m_Width) * m_Height)
        shape = Parallelogram::FromRect(static_cast<float>(area.x), static_cast<float>(area.y),
                                        static_cast<float>(area.width), static_cast<float>(area.height));
    Draw(texture, shape, source.x / width, source.y / height, (source.x + source.width) / width,
         (source.y + source.height) / height, SoftwarePainter::ToPixel(tint));
}

void AcceleratedPainter::OnDrawText(const ui::TextLayout& layout, const scene::Affine& layoutToTarget, ui::Color tint)
{
    if (m_bClippedAway)
        return;
    // As the software renderer places them: on whole pixels when upright, else along the axes.
    const bool bUpright = layoutToTarget.b == 0 && layoutToTarget.c == 0;
    const float scale = TextScale(layoutToTarget);
    const scene::Vector2 across = layoutToTarget.ApplyVector({ 1, 0 }) * (1 / scale);
    const scene::Vector2 down = layoutToTarget.ApplyVector({ 0, 1 }) * (1 / scale);
    ForEachRasterisedRun(
        *m_Text, layout, layoutToTarget, tint, [&](const TextRun& run, scene::Vector3 baseline, ui::Color colour) {
            SDL_Texture* texture = TextureOf(run);
            if (!texture)
                return;
            const float width = static_cast<float>(run.mask.width);
            const float height = static_cast<float>(run.mask.height);
            const uint32_t pixel = SoftwarePainter::ToPixel(colour);
            if (bUpright) {
                const float x = static_cast<float>(std::lround(baseline.x));
                const float y = static_cast<float>(std::lround(baseline.y) - run.ascent);
                Draw(texture, Parallelogram::FromRect(x, y, width, height), 0, 0, 1, 1, pixel);
                return;
            }
            const scene::Vector2 origin = baseline.XY() - down * static_cast<float>(run.ascent);
            Draw(texture, { origin.x, origin.y, across.x * width, across.y * width, down.x * height, down.y * height },
                 0, 0, 1, 1, pixel);
        });
}

void AcceleratedPainter::OnSetClip(const std::optional<ui::Rect>& clip)
{
    if (!clip) {
        m_bClippedAway = false;
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const PixelRect pixels = SoftwarePainter::ToPixelRect(*clip).Intersect({ 0, 0, m_Width, m_Height });
    m_bClippedAway = pixels.IsEmpty();
    if (m_bClippedAway)
        return;
    const SDL_Rect rect { pixels.x, pixels.y, pixels.width, pixels.height };
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

}
