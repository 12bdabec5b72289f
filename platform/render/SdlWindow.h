#pragma once

#include "platform/device/DisplayBackend.h"
#include "platform/render/AcceleratedPainter.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlEventTranslator.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::render {

// The app's window: resizable and high-DPI aware. Where SDL's renderer runs on a graphics device
// (AcceleratedPainter::Supports, and not GL drawn by the processor), each frame is painted whole by
// it at the drawable size.
// Otherwise the software renderer paints the frame and the parts it painted are uploaded to a
// streaming texture. Frames are presented in step with the display's refresh where the renderer
// has it. A frame that painted nothing new is not presented, unless the window was uncovered or
// its renderer lost its textures. It is also the device's display (screen size, modes, full screen), and hands SDL's
// events to the input queue.
class SdlWindow : public RenderBackend, public device::DisplayBackend
{
public:
    // Null when SDL has no video or the window cannot be made (the reason is logged).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    ~SdlWindow() override;
    // True for the name of a GL device that is the processor (Mesa's rasterisers): it repaints a
    // whole frame many times slower than the software renderer repaints what changed.
    static bool IsProcessorGl(std::string_view glDevice);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PumpEvents(input::InputQueue& input) override;
    int GetWidth() const override { return m_DrawableWidth; }
    int GetHeight() const override { return m_DrawableHeight; }
    ui::Painter& BeginFrame() override;
    void Present() override;
    bool NeedsFrame() const override { return m_bNeedsFrame; }

    int ScreenWidth() const override { return m_DrawableWidth; }
    int ScreenHeight() const override { return m_DrawableHeight; }
    float Dpi() const override;
    device::ScreenResolution CurrentResolution() const override;
    std::vector<device::ScreenResolution> Resolutions() const override;
    bool IsFullScreen() const override;
    void SetResolution(int width, int height, bool bFullScreen) override;

    // The software renderer's picture (empty while the accelerated one paints).
    const Framebuffer& GetFramebuffer() { return m_Painter.GetFramebuffer(); }
    bool IsAccelerated() const { return m_Accelerated != nullptr; }
    // How many frames reached the screen.
    uint64_t GetPresentedFrames() const { return m_PresentedFrames; }

private:
    SdlWindow() = default;
    void UpdateSizes();
    // A texture of the frame's size; false when none can be made.
    bool FitTexture(const Framebuffer& frame);

    SDL_Window* m_Window { nullptr };
    SDL_Renderer* m_Renderer { nullptr };
    SDL_Texture* m_Texture { nullptr };
    int m_TextureWidth { 0 };
    int m_TextureHeight { 0 };
    int m_DrawableWidth { 0 };
    int m_DrawableHeight { 0 };
    bool m_bNeedsFrame { true };
    uint64_t m_PresentedFrames { 0 };
    SdlEventTranslator m_Translator;
    TextRunCache m_Text;
    SoftwarePainter m_Painter { m_Text };
    std::unique_ptr<AcceleratedPainter> m_Accelerated;
};

}
