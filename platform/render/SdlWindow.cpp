/*
 * Opens an SDL window, picks one of two painters for its whole life, and moves pixels out and
 * events in. Open decides between the accelerated painter and the software one. After that a frame
 * runs BeginFrame, drawing, then Present, which for the software painter uploads the changed
 * rectangles into a streaming texture. PumpEvents keeps the sizes current and records in
 * m_bNeedsFrame that the screen must be refreshed even if nothing is repainted. UpdateSizes is the
 * one place that sets the drawable size, so painters and the event translator agree on it.
 */
#include "platform/render/SdlWindow.h"

#include "platform/device/HeadlessDisplay.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace platform::render {

namespace {

// The GL device of the current context (that of a GL renderer just made), or "" without GL.
std::string GlDevice()
{
    constexpr unsigned k_glRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    SDL_ClearError();
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString needs a current context. The empty name returned here matches no rasteriser, so
    // the choice of painter then rests on AcceleratedPainter::Supports alone.
    if (!getString || !SDL_GL_GetCurrentContext())
        return {};
    const unsigned char* name = getString(k_glRenderer);
    // A std::string must not be built from a null pointer, so a null name becomes an empty string.
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("SdlWindow: no video: {}", SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so each later early return runs the destructor, which frees what was
    // made so far and balances SDL_InitSubSystem. The constructor is private, which rules out
    // make_unique.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_Window) {
        log::Error("SdlWindow: cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    window->m_Renderer = SDL_CreateRenderer(window->m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!window->m_Renderer) {
        // No GPU (a virtual display): SDL's own software renderer still presents.
        log::Warning("SdlWindow: no accelerated renderer ({}), using software", SDL_GetError());
        window->m_Renderer = SDL_CreateRenderer(window->m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!window->m_Renderer) {
        log::Error("SdlWindow: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    // Asked only after the renderer exists, because creating a GL renderer is what makes a context
    // current.
    const std::string device = GlDevice();
    if (!IsProcessorGl(device) && AcceleratedPainter::Supports(window->m_Renderer))
        window->m_Accelerated = std::make_unique<AcceleratedPainter>(window->m_Renderer, window->m_Text);
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(window->m_Renderer, &info);
    log::Message("SdlWindow: SDL renderer '{}' on '{}', painted by the {} renderer", info.name, device,
                 window->m_Accelerated ? "accelerated" : "software");
    // Needs both the window and the renderer. It gives the translator its scale before the first
    // event is pumped.
    window->UpdateSizes();
    return window;
}

bool SdlWindow::IsProcessorGl(std::string_view glDevice)
{
    // Driver names carry extra details, so this looks for a substring: "llvmpipe (256 bits)"
    // matches. The comparison is case-sensitive.
    for (const std::string_view rasteriser : { "llvmpipe", "softpipe", "Software Rasterizer" })
        if (glDevice.find(rasteriser) != std::string_view::npos)
            return true;
    return false;
}

SdlWindow::~SdlWindow()
{
    // Teardown runs from dependent to owner: the painter uses the renderer, the texture belongs to
    // the renderer, and the renderer draws to the window. Destroying the renderer first would free
    // its textures and leave m_Texture dangling.
    m_Accelerated.reset();
    if (m_Texture)
        SDL_DestroyTexture(m_Texture);
    if (m_Renderer)
        SDL_DestroyRenderer(m_Renderer);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::UpdateSizes()
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    // On a high-DPI display an 800x600 window may have a 1600x1200 output. If the output size
    // cannot be read, one pixel per point is assumed.
    if (SDL_GetRendererOutputSize(m_Renderer, &m_DrawableWidth, &m_DrawableHeight) != 0) {
        m_DrawableWidth = windowWidth;
        m_DrawableHeight = windowHeight;
    }
    // Keeps the drawable size at least 1x1, so neither painter is given an empty frame.
    m_DrawableWidth = std::max(1, m_DrawableWidth);
    m_DrawableHeight = std::max(1, m_DrawableHeight);
    m_Translator.SetSizes(windowWidth, windowHeight, m_DrawableWidth, m_DrawableHeight);
}

void SdlWindow::PumpEvents(input::InputQueue& input)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // SDL sends this for resizes by the user and by the program alike. Sizes are updated
        // before the event is translated, so pointer events later in the queue are mapped with the
        // new scale.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateSizes();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            m_bNeedsFrame = true;
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // The texture's content (or the texture itself) is gone: upload the whole frame again.
            if (m_Texture)
                SDL_DestroyTexture(m_Texture);
            // A null texture makes the next software Present upload the whole frame, even if the
            // painter changed nothing.
            m_Texture = nullptr;
            if (m_Accelerated)
                m_Accelerated->ForgetTextures();
            m_bNeedsFrame = true;
        }
        m_Translator.Translate(event, input);
    }
}

ui::Painter& SdlWindow::BeginFrame()
{
    if (m_Accelerated) {
        m_Accelerated->BeginFrame(m_DrawableWidth, m_DrawableHeight);
        return *m_Accelerated;
    }
    m_Painter.BeginFrame(m_DrawableWidth, m_DrawableHeight);
    return m_Painter;
}

bool SdlWindow::FitTexture(const Framebuffer& frame)
{
    // A texture is kept across frames because partial uploads rely on its old content outside the
    // changed rectangles.
    if (m_Texture && m_TextureWidth == frame.GetWidth() && m_TextureHeight == frame.GetHeight())
        return true;
    if (m_Texture)
        SDL_DestroyTexture(m_Texture);
    m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.GetWidth(),
                                  frame.GetHeight());
    // After a failure m_Texture is null, so the next call tries again whatever the stored size
    // says.
    if (!m_Texture) {
        log::Error("SdlWindow: cannot create the frame texture: {}", SDL_GetError());
        return false;
    }
    // The frame is opaque; copying skips blending.
    SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_NONE);
    m_TextureWidth = frame.GetWidth();
    m_TextureHeight = frame.GetHeight();
    return true;
}

void SdlWindow::Present()
{
    // The accelerated path presents on each call, with no test for changes.
    if (m_Accelerated) {
        m_Accelerated->EndFrame();
        SDL_RenderPresent(m_Renderer);
        m_bNeedsFrame = false;
        ++m_PresentedFrames;
        return;
    }
    // Must come before GetPainted is read, since the changed area is worked out when the recorded
    // frame is flushed.
    m_Painter.EndFrame();
    const Framebuffer& frame = m_Painter.GetFramebuffer();
    // Worked out before FitTexture, which replaces the texture and updates its size, after which
    // the two cases could no longer be told apart.
    const bool bNewTexture = !m_Texture || m_TextureWidth != frame.GetWidth() || m_TextureHeight != frame.GetHeight();
    const DirtyRegion& painted = m_Painter.GetPainted();
    if (!bNewTexture && painted.IsEmpty() && !m_bNeedsFrame)
        return;
    if (!FitTexture(frame))
        return;
    if (bNewTexture) {
        SDL_UpdateTexture(m_Texture, nullptr, frame.Data(), frame.GetWidth() * 4);
    } else {
        for (const PixelRect& rect : painted.Rects()) {
            const SDL_Rect area { rect.x, rect.y, rect.width, rect.height };
            // The pointer starts at the rectangle's first pixel, but the pitch is still a full
            // frame row in bytes. For a rectangle at (10, 5) in an 800-pixel-wide frame that is
            // pixel 4010, with rows 3200 bytes apart.
            SDL_UpdateTexture(m_Texture, &area, frame.Row(rect.y) + rect.x, frame.GetWidth() * 4);
        }
    }
    // The whole texture is drawn even after a small upload, because the back buffer's content is
    // undefined after a present.
    SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr);
    SDL_RenderPresent(m_Renderer);
    m_bNeedsFrame = false;
    ++m_PresentedFrames;
}

float SdlWindow::Dpi() const
{
    float dpi = 0;
    // SDL returns a negative index on failure; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        return device::HeadlessDisplay::k_dpi;
    return dpi;
}

device::ScreenResolution SdlWindow::CurrentResolution() const
{
    SDL_DisplayMode mode {};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    SDL_GetCurrentDisplayMode(display, &mode);
    // The size is the window's drawable, not the display mode's; only the refresh rate comes from
    // the mode, and it stays 0 if the mode cannot be read.
    return { m_DrawableWidth, m_DrawableHeight, mode.refresh_rate };
}

std::vector<device::ScreenResolution> SdlWindow::Resolutions() const
{
    std::vector<device::ScreenResolution> modes;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode {};
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            continue;
        const device::ScreenResolution resolution { mode.w, mode.h, mode.refresh_rate };
        // SDL lists modes that differ only in pixel format separately; they would show up here as
        // duplicates.
        if (std::find(modes.begin(), modes.end(), resolution) == modes.end())
            modes.push_back(resolution);
    }
    std::sort(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
        // Largest first, by width, then height, then refresh rate: 1920x1080 at 60, 1920x1080 at
        // 30, 1280x720 at 60.
        return std::tie(a.width, a.height, a.refreshRate) > std::tie(b.width, b.height, b.refreshRate);
    });
    return modes;
}

bool SdlWindow::IsFullScreen() const
{
    // SDL's desktop full-screen flag includes this bit, so both kinds of full screen count.
    return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetResolution(int width, int height, bool bFullScreen)
{
    if (width <= 0 || height <= 0) {
        log::Warning("SdlWindow::SetResolution: refused {}x{}", width, height);
        return;
    }
    if (bFullScreen) {
        SDL_DisplayMode wanted {};
        wanted.w = width;
        wanted.h = height;
        SDL_DisplayMode closest {};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
        // Returns null when no mode is large enough. The window then goes full screen with the
        // display mode it already had.
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest))
            SDL_SetWindowDisplayMode(m_Window, &closest);
        SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first so that the new size applies to the ordinary window. That size
        // is in points, so the drawable may have more pixels than asked for.
        SDL_SetWindowFullscreen(m_Window, 0);
        SDL_SetWindowSize(m_Window, width, height);
    }
    // Refreshes the sizes at once, so a caller reading them straight after does not have to wait
    // for the next PumpEvents.
    UpdateSizes();
}

}
