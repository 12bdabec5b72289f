#pragma once

#include "platform/device/DisplayBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlEventTranslator.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::render {

// The app's window: resizable and high-DPI aware. Each frame is painted by the software renderer
// at the drawable size, uploaded to a streaming texture and presented. It is also the device's
// display (screen size, modes, full screen), and hands SDL's events to the input queue.
class SdlWindow : public RenderBackend, public device::DisplayBackend {
public:
    // Null when SDL has no video or the window cannot be made (the reason is logged).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PumpEvents(input::InputQueue& input) override;
    int GetWidth() const override { return m_drawableWidth; }
    int GetHeight() const override { return m_drawableHeight; }
    ui::Painter& BeginFrame() override;
    void Present() override;

    int ScreenWidth() const override { return m_drawableWidth; }
    int ScreenHeight() const override { return m_drawableHeight; }
    float Dpi() const override;
    device::ScreenResolution CurrentResolution() const override;
    std::vector<device::ScreenResolution> Resolutions() const override;
    bool IsFullScreen() const override;
    void SetResolution(int width, int height, bool bFullScreen) override;

    const Framebuffer& GetFramebuffer() { return m_painter.GetFramebuffer(); }

private:
    SdlWindow() = default;
    void UpdateSizes();

    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    int m_textureWidth { 0 };
    int m_textureHeight { 0 };
    int m_drawableWidth { 0 };
    int m_drawableHeight { 0 };
    SdlEventTranslator m_translator;
    TextRunCache m_text;
    SoftwarePainter m_painter { m_text };
};

}
